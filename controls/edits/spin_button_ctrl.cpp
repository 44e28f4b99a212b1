/*
 * Keeps an edit and an up-down in step on one value, which the data type places in m_fValue, in
 * m_nValue or in the up-down's own position. A click reaches OnDeltaPos, which steps the value and
 * sets m_nUpdateSource to 1; the edit's next EN_UPDATE then makes OnUpdate write the formatted
 * value. In the other direction the edit's WM_GETTEXT and WM_SETTEXT handlers parse its text into
 * the value. The flags m_bReadText, m_bMayChangeValue, m_bSetText and m_bUpdating keep these two
 * directions from feeding each other.
 */
#include "controls/edits/spin_button_ctrl.h"

#include <cstdint>
#include <limits>

#include "controls/edits/spin_value_text.h"
#include "foundation/library.h"
#include "foundation/operand_text.h"
#include "win32/beep.h"
#include "win32/wide_ctype.h"

IMPLEMENT_DYNAMIC(QV_CSpinButtonCtrl, CObject)
IMPLEMENT_DYNAMIC(QV_CSpinEditControl, CEdit)

DWORD QV_CSpinButtonCtrl::s_nComCtlMajor = 0;
DWORD QV_CSpinButtonCtrl::s_nComCtlMinor = 0;
// Shared by all instances: the version is read once, at the first UDN_DELTAPOS that finds an
// owner.
bool QV_CSpinButtonCtrl::s_bComCtlVersionRead = false;

namespace {

// Sets a flag for the length of a scope and restores it.
class FlagScope {
public:
    FlagScope(BOOL& flag, BOOL value) : flag_(flag), old_(flag) { flag_ = value; }
    ~FlagScope() { flag_ = old_; }
    // A copy would restore the flag a second time, at the end of its own life.
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    BOOL& flag_;
    // The earlier value and not simply the opposite one, so that scopes over the same flag can
    // nest.
    BOOL old_;
};

bool HasExponent(const CString& text) { return text.Find(u'e') >= 0 || text.Find(u'E') >= 0; }

}  // namespace

// ---- QV_CSpinButtonCtrl ----------------------------------------------------------------------

QV_CSpinButtonCtrl::QV_CSpinButtonCtrl()
    : m_pEdit(new QV_CSpinEditControl),
      m_pSpin(new QV_CSpinButtonSpinCtrl),
      m_eDataType(eInteger),
      m_ePreviousDataType(eInteger),
      m_fValue(0.0f),
      m_fMin(0.0f),
      m_fMax(100.0f),
      m_fDelta(0.01f),
      m_bOwnsEdit(TRUE),
      m_nRightPrecision(3),
      m_nValue(0),
      m_nMin(0),
      m_nMax(32767),
      m_nDelta(1),
      m_bReadText(TRUE) {
    // Both children reach the shared state through this back pointer; without it their handlers
    // leave the value alone.
    m_pEdit->SetParentSpinButtonCtrl(this);
    m_pSpin->SetParentSpinButtonCtrl(this);
}

QV_CSpinButtonCtrl::~QV_CSpinButtonCtrl() {
    // An edit supplied by the caller may outlive this object, so it is only detached.
    if (m_bOwnsEdit)
        delete m_pEdit;
    else if (m_pEdit)
        m_pEdit->SetParentSpinButtonCtrl(nullptr);
    delete m_pSpin;
}

CString QV_CSpinButtonCtrl::GetFloatFormatString() { return u"%f"; }
CString QV_CSpinButtonCtrl::GetExponentialFormatString() { return u"%e"; }
CString QV_CSpinButtonCtrl::GetHexFormatString() { return u"16#%.4X"; }

bool QV_CSpinButtonCtrl::Wraps() const { return m_pSpin->GetSafeHwnd() && (m_pSpin->GetStyle() & UDS_WRAP) != 0; }

void QV_CSpinButtonCtrl::ClearReadTextIfNewControls() {
    // After a step the edit still shows the old text. Clearing the flag keeps a WM_GETTEXT that
    // comes before the rewrite from parsing that text over the new value.
    if (s_nComCtlMajor >= 5) m_bReadText = FALSE;
}

BOOL QV_CSpinButtonCtrl::IncrementIntLongValue(int delta) {
    bool moved = false;
    // A value outside the range is first pulled to the nearer limit, and that alone counts as a
    // change. With range 0 to 100, m_nDelta 7 and no wrapping, clicks up from 98 give 105, then
    // 100, both TRUE, and then FALSE. Only the sign of delta matters; the width of the step is
    // m_nDelta.
    if (m_nValue < m_nMin) {
        m_nValue = m_nMin;
        moved = true;
    } else if (m_nValue > m_nMax) {
        m_nValue = m_nMax;
        moved = true;
    }
    BOOL result;
    if (m_nValue == m_nMin && delta < 0 && Wraps()) {
        m_nValue = m_nMax;
        result = TRUE;
    } else if (m_nValue == m_nMax && delta > 0 && Wraps()) {
        m_nValue = m_nMin;
        result = TRUE;
    } else if ((m_nValue == m_nMin && delta < 0) || (m_nValue == m_nMax && delta > 0)) {
        result = moved ? TRUE : FALSE;
    } else {
        // The step may leave the range; the next click brings it back. It never overflows.
        m_nValue = delta >= 0 ? QvSaturatingAdd(m_nValue, m_nDelta)
                              : QvSaturatingAdd(m_nValue, m_nDelta == std::numeric_limits<int>::min()
                                                              ? std::numeric_limits<int>::max()
                                                              : -m_nDelta);
        result = TRUE;
    }
    if (result) ClearReadTextIfNewControls();
    return result;
}

BOOL QV_CSpinButtonCtrl::IncrementFloatValue(int delta) {
    // Taken before the step, because FALSE is meant for a value that already stood at a limit.
    // Exact comparison works here since clamping assigns the limit itself. With range 0 to 100 and
    // delta 0.01, a click up from 99.995 gives 100 and TRUE, the next one FALSE.
    bool atLimit = m_fValue == m_fMin || m_fValue == m_fMax;
    float before = m_fValue;
    m_fValue = delta >= 0 ? m_fValue + m_fDelta : m_fValue - m_fDelta;
    // A delta too small for a float of this size leaves the sum unchanged: at 1048576 neighbouring
    // floats lie 0.125 apart, so adding 0.01 does nothing. The step is then 1.
    if (m_fValue == before) m_fValue = delta >= 0 ? before + 1.0f : before - 1.0f;
    BOOL result = TRUE;
    if (m_fValue < m_fMin) {
        if (Wraps())
            m_fValue = m_fMax;
        else {
            m_fValue = m_fMin;
            if (atLimit) result = FALSE;
        }
    } else if (m_fValue > m_fMax) {
        if (Wraps())
            m_fValue = m_fMin;
        else {
            m_fValue = m_fMax;
            if (atLimit) result = FALSE;
        }
    }
    if (result) ClearReadTextIfNewControls();
    return result;
}

// Judges a single character and not the text it leads to: for eFloat, 1--2 passes. Backspace
// arrives as a character too and has to be let through for the user to delete.
BOOL QV_CSpinButtonCtrl::ValidateChar(UINT ch) {
    if (ch == u',') return FALSE;
    const bool common = ch == u' ' || ch == u'.' || ch == VK_BACK;
    switch (m_eDataType) {
    case eFloat:
    case eExponential: return crt::iswdigit(ch) || ch == u'+' || ch == u'-' || common || ch == u'e' || ch == u'E';
    case eInteger:
    case eLong: return crt::iswalnum(ch) || ch == u'+' || ch == u'-' || common;
    case eHex: return crt::iswalnum(ch) || ch == u'#' || ch == u'+' || ch == u'-' || common;
    case eOctal: return (crt::iswalnum(ch) && ch != u'8' && ch != u'9') || common;
    case eBinary: return ch == u'0' || ch == u'1' || common;
    default: return FALSE;
    }
}

void QV_CSpinButtonCtrl::ApplyBase() {
    if (!m_pSpin->GetSafeHwnd()) return;
    // An up-down knows only the bases 10 and 16, so octal also runs on 10 and is converted in the
    // handlers. Called after subclassing, since a type set earlier found no window to tell.
    m_pSpin->SetBase(m_eDataType == eHex ? 16 : 10);
}

BOOL QV_CSpinButtonCtrl::SubclassDlgItem(UINT spinId, CWnd* parent) {
    if (!m_pSpin->SubclassDlgItem(spinId, parent)) return FALSE;
    ApplyBase();
    return TRUE;
}

BOOL QV_CSpinButtonCtrl::SubclassDlgItem(UINT editId, UINT spinId, CWnd* parent) {
    if (!m_pEdit || !m_pEdit->SubclassDlgItem(editId, parent)) return FALSE;
    if (!m_pSpin->SubclassDlgItem(spinId, parent)) {
        // Undoes the first half, so that a failure leaves neither control attached.
        m_pEdit->UnsubclassWindow();
        return FALSE;
    }
    ApplyBase();
    return TRUE;
}

BOOL QV_CSpinButtonCtrl::SubclassDlgItem(QV_CSpinEditControl* edit, UINT spinId, CWnd* parent) {
    if (m_bOwnsEdit) delete m_pEdit;
    m_pEdit = edit;
    // Cleared before the up-down is attached: should that fail, the destructor must not delete the
    // caller's edit. The edit's own window is not subclassed here.
    m_bOwnsEdit = FALSE;
    if (!m_pSpin->SubclassDlgItem(spinId, parent)) {
        m_pEdit = nullptr;
        return FALSE;
    }
    ApplyBase();
    if (m_pEdit) m_pEdit->SetParentSpinButtonCtrl(this);
    return TRUE;
}

void QV_CSpinButtonCtrl::SetRange(int low, int high) {
    // Without a window nothing is stored, so the up-down has to be subclassed before this call.
    if (!m_pSpin->GetSafeHwnd()) return;
    BOOL dummy = TRUE;
    // Taking a new range can make the up-down exchange text with its edit; meanwhile the edit's
    // handlers must not touch the value.
    FlagScope scope(m_pEdit ? m_pEdit->m_bMayChangeValue : dummy, FALSE);
    m_pSpin->SetRange32(low < -32767 ? -32767 : low, high > 32767 ? 32767 : high);
    // The distance in 64 bits: a range across the whole 32 bits must not wrap to a small one.
    std::int64_t distance = static_cast<std::int64_t>(high) - low;
    // eLong keeps the value in m_nValue, outside the up-down's 16-bit position. For -20000 to
    // 20000 each limit fits, but the distance of 40000 does not.
    if (distance > 32767 || low > 32767 || high > 32767) SetDataType(eLong);
    m_nMin = low;
    m_nMax = high;
}

void QV_CSpinButtonCtrl::SetRange(float low, float high, int precision) {
    m_nRightPrecision = precision;
    {
        BOOL dummyChange = TRUE;
        int dummySource = 0;
        FlagScope change(m_pEdit ? m_pEdit->m_bMayChangeValue : dummyChange, FALSE);
        int& source = m_pEdit ? m_pEdit->m_nUpdateSource : dummySource;
        int oldSource = source;
        // With the source at 0, an EN_UPDATE raised meanwhile does not write the value into the
        // edit.
        source = 0;
        auto clampToInt = [](float v) {
            // Written as a negation so that NaN lands here as well; converting NaN or a float
            // beyond the int range would be undefined.
            if (!(v > -32767.0f)) return -32767;
            if (v > 32767.0f) return 32767;
            return static_cast<int>(v);
        };
        SetRange(clampToInt(low), clampToInt(high));
        source = oldSource;
    }
    // Has to follow the integer overload, which can switch to eLong: -100 to 40000 is clamped to
    // -100 to 32767, a distance of 32867. The float limits are stored even when there is no window
    // yet.
    SetDataType(eFloat);
    m_fMin = low;
    m_fMax = high;
}

void QV_CSpinButtonCtrl::SetBase(int base) { SetDataType(base == 16 ? eHex : base == 8 ? eOctal : eInteger); }

void QV_CSpinButtonCtrl::SetDataType(DATA_TYPE_ENUM kind) {
    // Setting the same type twice makes the previous type equal to the current one.
    m_ePreviousDataType = m_eDataType;
    m_eDataType = kind;
    if (!m_pSpin->GetSafeHwnd()) return;
    if (kind == eHex)
        m_pSpin->SetBase(16);
    else if (m_pSpin->GetBase() != 10)
        m_pSpin->SetBase(10);
}

void QV_CSpinButtonCtrl::SetText(CString& text) {
    if (!m_pEdit || !m_pEdit->GetSafeHwnd()) return;
    if (m_eDataType == eFloat || m_eDataType == eExponential)
        m_fValue = static_cast<float>(QvSpinTextToDouble(text));
    else if (m_eDataType == eLong)
        m_nValue = QvSpinTextToInt(text);
    m_pEdit->SetWindowText(text);
    // Comes after SetWindowText, because WM_SETTEXT clears an edit's modify flag.
    m_pEdit->SetModify(TRUE);
}

CString QV_CSpinButtonCtrl::GetText() {
    CString text;
    if (m_pEdit && m_pEdit->GetSafeHwnd()) m_pEdit->GetWindowText(text);
    return text;
}

int QV_CSpinButtonCtrl::GetPos() { return m_pSpin->GetSafeHwnd() ? m_pSpin->GetPos() : 0; }

int QV_CSpinButtonCtrl::SetPos(int pos) {
    // The up-down takes a 16-bit position, so pos has to lie within -32768 to 32767.
    return m_pSpin->GetSafeHwnd() ? m_pSpin->SetPos(static_cast<short>(pos)) : 0;
}

// Works on its own copy; the caller's text stays as it is.
CString QV_CSpinButtonCtrl::CleanFloatText(CString text) const {
    QvMakeFloatIfNeeded(text);
    QvRemoveTrailingZeros(text);
    QvRemoveExcessDecimals(text, m_nRightPrecision);
    return text;
}

// ---- QV_CSpinButtonSpinCtrl ------------------------------------------------------------------

BEGIN_MESSAGE_MAP(QV_CSpinButtonSpinCtrl, CSpinButtonCtrl)
ON_NOTIFY_REFLECT(UDN_DELTAPOS, &QV_CSpinButtonSpinCtrl::OnDeltaPos)
END_MESSAGE_MAP()

void QV_CSpinButtonSpinCtrl::OnDeltaPos(NMHDR* pNMHDR, LRESULT* pResult) {
    auto* nm = reinterpret_cast<NMUPDOWN*>(pNMHDR);
    *pResult = 0;
    if (!m_pOwner) return;
    if (!QV_CSpinButtonCtrl::s_bComCtlVersionRead) {
        QV_CSpinButtonCtrl::s_bComCtlVersionRead = true;
        QvGetComCtlVersion(QV_CSpinButtonCtrl::s_nComCtlMajor, QV_CSpinButtonCtrl::s_nComCtlMinor);
    }
    QV_CSpinEditControl* edit = m_pOwner->m_pEdit;
    switch (m_pOwner->m_eDataType) {
    case QV_CSpinButtonCtrl::eFloat:
    // A result of TRUE stops the up-down from moving. It is returned when the value could not
    // change, and the edit then keeps its text.
    case QV_CSpinButtonCtrl::eExponential: *pResult = m_pOwner->IncrementFloatValue(nm->iDelta) ? FALSE : TRUE; break;
    case QV_CSpinButtonCtrl::eLong: *pResult = m_pOwner->IncrementIntLongValue(nm->iDelta) ? FALSE : TRUE; break;
    case QV_CSpinButtonCtrl::eOctal: {
        CString text = m_pOwner->GetText();
        // The edit shows base 8 while the up-down counts in base 10, so the text 17 is handed over
        // as 15.
        if (!text.IsEmpty()) nm->iPos = ConvertOctStringToDec(text);
        break;
    }
    default: break;
    }
    if (*pResult == FALSE && edit) {
        edit->SpinModified();
        // Holds for one EN_UPDATE; OnUpdate sets it back to 0.
        edit->m_nUpdateSource = 1;
    }
}

// ---- QV_CSpinEditControl ---------------------------------------------------------------------

BEGIN_MESSAGE_MAP(QV_CSpinEditControl, CEdit)
ON_CONTROL_REFLECT(EN_UPDATE, &QV_CSpinEditControl::OnUpdate)
ON_MESSAGE(WM_GETTEXT, &QV_CSpinEditControl::OnGetTextMessage)
ON_MESSAGE(WM_SETTEXT, &QV_CSpinEditControl::OnSetTextMessage)
ON_WM_CHAR()
END_MESSAGE_MAP()

QV_CSpinEditControl::QV_CSpinEditControl()
    : m_nUpdateSource(0),
      m_bUpdating(FALSE),
      m_bReading(FALSE),
      m_bMayChangeValue(TRUE),
      m_bSetText(TRUE),
      m_pOwner(nullptr) {}

QV_CSpinEditControl::~QV_CSpinEditControl() = default;

void QV_CSpinEditControl::SpinModified() {}

void QV_CSpinEditControl::OnUpdate() {
    // SetWindowText below raises EN_UPDATE again, which would otherwise recurse.
    if (m_bUpdating) return;
    FlagScope guard(m_bUpdating, TRUE);
    if (m_nUpdateSource == 1 && m_pOwner) {
        QV_CSpinButtonCtrl& o = *m_pOwner;
        CString text;
        bool replace = true;
        switch (o.m_eDataType) {
        case QV_CSpinButtonCtrl::eFloat:
            text.Format(o.GetFloatFormatString(), static_cast<double>(o.m_fValue));
            text = o.CleanFloatText(text);
            break;
        case QV_CSpinButtonCtrl::eExponential:
            text.Format(o.GetExponentialFormatString(), static_cast<double>(o.m_fValue));
            break;
        case QV_CSpinButtonCtrl::eHex:
            // LOWORD shows a negative position as its 16-bit pattern: 255 gives 16#00FF, -1 gives
            // 16#FFFF.
            text.Format(o.GetHexFormatString(), static_cast<UINT>(LOWORD(o.GetPos())));
            break;
        case QV_CSpinButtonCtrl::eOctal: {
            // GetPos can make the up-down read the edit's text, and OnGetTextMessage would answer
            // that by setting the position from it.
            FlagScope change(m_bMayChangeValue, FALSE);
            text.Format(u"%o", static_cast<UINT>(LOWORD(o.GetPos())));
            SetWindowText(text);
            SetModify(TRUE);
            replace = false;
            break;
        }
        case QV_CSpinButtonCtrl::eLong: text.Format(u"%d", o.m_nValue); break;
        default: replace = false; break;
        }
        if (replace) {
            // The source is still 1 here, so OnSetTextMessage does not parse the shortened text
            // back and m_fValue keeps its full precision.
            SetWindowText(text);
            SetModify(TRUE);
        }
    }
    m_nUpdateSource = 0;
}

LRESULT QV_CSpinEditControl::OnGetTextMessage(WPARAM wParam, LPARAM lParam) {
    if (!m_bReading && m_bMayChangeValue && m_pOwner) {
        FlagScope guard(m_bReading, TRUE);
        QV_CSpinButtonCtrl& o = *m_pOwner;
        // DefWindowProc goes past this handler straight to the edit's own procedure; the extra
        // unit in the buffer is for the terminator.
        auto length = static_cast<int>(DefWindowProc(WM_GETTEXTLENGTH, 0, 0));
        CString text;
        LPWSTR buffer = text.GetBuffer(length + 1);
        auto copied = static_cast<int>(
            DefWindowProc(WM_GETTEXT, static_cast<WPARAM>(length + 1), reinterpret_cast<LPARAM>(buffer)));
        text.ReleaseBuffer(copied);
        switch (o.m_eDataType) {
        case QV_CSpinButtonCtrl::eFloat:
        case QV_CSpinButtonCtrl::eExponential:
            // Assigned directly and not through SetDataType, so the remembered previous type
            // stays. Typing or deleting an exponent thus changes the format of the next step.
            o.m_eDataType = HasExponent(text) ? QV_CSpinButtonCtrl::eExponential : QV_CSpinButtonCtrl::eFloat;
            if (o.m_bReadText) o.m_fValue = static_cast<float>(QvSpinTextToDouble(text));
            // One parse for each time the flag is set; later reads leave the value alone.
            o.m_bReadText = FALSE;
            break;
        case QV_CSpinButtonCtrl::eLong:
            if (o.m_bReadText) o.m_nValue = QvSpinTextToInt(text);
            o.m_bReadText = FALSE;
            break;
        case QV_CSpinButtonCtrl::eOctal: {
            // SetPos can make the up-down write its decimal position into the edit. With the flag
            // off OnSetTextMessage drops that text, so an octal 17 is not replaced by 15.
            FlagScope setText(m_bSetText, FALSE);
            o.SetPos(text.IsEmpty() ? 0 : ConvertOctStringToDec(text));
            break;
        }
        default: break;
        }
    }
    return DefWindowProc(WM_GETTEXT, wParam, lParam);
}

LRESULT QV_CSpinEditControl::OnSetTextMessage(WPARAM wParam, LPARAM lParam) {
    // TRUE reports success although the text was dropped.
    if (!m_bSetText) return TRUE;
    if (m_pOwner && m_nUpdateSource != 1 && m_bMayChangeValue) {
        QV_CSpinButtonCtrl& o = *m_pOwner;
        CString text(reinterpret_cast<LPCWSTR>(lParam) ? reinterpret_cast<LPCWSTR>(lParam) : u"");
        if (o.m_eDataType == QV_CSpinButtonCtrl::eFloat || o.m_eDataType == QV_CSpinButtonCtrl::eExponential)
            o.m_fValue = static_cast<float>(QvSpinTextToDouble(o.CleanFloatText(text)));
        else if (o.m_eDataType == QV_CSpinButtonCtrl::eLong)
            o.m_nValue = QvSpinTextToInt(text);
    }
    return DefWindowProc(WM_SETTEXT, wParam, lParam);
}

void QV_CSpinEditControl::OnChar(UINT nChar, UINT, UINT) {
    // Set ahead of the check, so even a refused character cancels a pending rewrite by the
    // up-down, and an accepted one is not overwritten by the EN_UPDATE it causes.
    m_nUpdateSource = 2;
    if (!m_pOwner || !m_pOwner->ValidateChar(nChar)) {
        ::MessageBeep(0);
        return;
    }
    // A WM_GETTEXT sent while Default handles the character, say by a parent reacting to
    // EN_CHANGE, parses the text just typed. Afterwards the flag is off again.
    m_pOwner->m_bReadText = TRUE;
    Default();
    m_pOwner->m_bReadText = FALSE;
}
