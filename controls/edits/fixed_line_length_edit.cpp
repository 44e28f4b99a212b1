/*
 * Wraps an edit's text by putting the three units \r\r\n into it. Raw positions count these breaks
 * and plain positions leave them out; the fixed_line functions translate between the two. Typing,
 * pasting, cutting and the Delete key lead to FormatText, which wraps the raw text anew through
 * Rewrap and carries the selection along. m_nTextLimit counts plain units, with -1 for not yet
 * known, while the edit's own limit must also leave room for the breaks. Wrapping is off while the
 * maximum line length is below 1.
 */
#include "controls/edits/fixed_line_length_edit.h"

#include <algorithm>
#include <cstring>

#include "foundation/library.h"
#include "foundation/soft_break_string.h"
#include "resource.h"
#include "win32/clipboard.h"
#include "win32/global_memory.h"

namespace fixed_line {

namespace {
constexpr int kBreakLength = 3;

// Both ends are checked, so callers may probe any index, even a negative one, as Rewrap does near
// the start of the text.
bool BreakAt(const CString& raw, int i) {
    return i >= 0 && i + 2 < raw.GetLength() && raw[i] == u'\r' && raw[i + 1] == u'\r' && raw[i + 2] == u'\n';
}
}  // namespace

// For a limit of 100 and a length of 10 the formula gives 100 + 30 - 3 = 127, as ten full lines
// need nine breaks. If the text already holds 11 breaks, 100 + 33 = 133 wins. The sums are made in
// long long so that a very large limit can't overflow before the clamp.
int EditLimit(int textLimit, int lineLength, int breaksHeld) {
    if (lineLength < 1) return textLimit;
    long long formula = static_cast<long long>(textLimit) + 3LL * (textLimit / lineLength);
    if (textLimit % lineLength == 0) formula -= 3;
    long long held = static_cast<long long>(textLimit) + 3LL * breaksHeld;
    long long limit = std::max(formula, held);
    return static_cast<int>(std::clamp<long long>(limit, 0, 0x7FFFFFFE));
}

int BreaksBefore(const CString& raw, int index) {
    int count = 0;
    for (int i = 0; i < index && i < raw.GetLength(); ++i)
        if (BreakAt(raw, i)) {
            ++count;
            // Moves to the last unit of the break; the loop's own step then leaves it. The other
            // loops here do the same.
            i += kBreakLength - 1;
        }
    return count;
}

int CountBreaks(const CString& raw) { return BreaksBefore(raw, raw.GetLength()); }

// In "ab\r\r\ncd" the raw index 6 gives 3, and the indexes 2 to 5 all give 2, because the break
// adds nothing.
int PlainFromRaw(const CString& raw, int index) {
    int real = 0;
    for (int i = 0; i < index && i < raw.GetLength(); ++i) {
        if (BreakAt(raw, i)) {
            i += kBreakLength - 1;
            continue;
        }
        ++real;
    }
    return real;
}

CString WithoutBreaks(const CString& raw) {
    CString out;
    const int n = raw.GetLength();
    // Leaving out breaks can only shorten the text, so room for the raw length and a terminator is
    // enough.
    LPWSTR buffer = out.GetBuffer(n + 1);
    int k = 0;
    for (int i = 0; i < n; ++i) {
        if (BreakAt(raw, i)) {
            i += kBreakLength - 1;
            continue;
        }
        buffer[k++] = raw[i];
    }
    out.ReleaseBuffer(k);
    return out;
}

// The way back from PlainFromRaw: in "ab\r\r\ncd" plain 2 gives raw 2, before the break, and plain
// 3 gives raw 6. A position past the last character gives the end. So would a negative one, as it
// matches nothing, which is why Rewrap raises its positions to 0 first.
int RawFromPlain(const CString& raw, int plain) {
    int real = 0;
    for (int i = 0; i < raw.GetLength(); ++i) {
        if (real == plain) return i;  // before a break that stands here
        if (BreakAt(raw, i)) {
            i += kBreakLength - 1;
            continue;
        }
        ++real;
    }
    // At the end: after a last break, if any.
    return raw.GetLength();
}

// Wrapping moves the breaks, so raw positions lose their meaning. The selection is therefore
// turned into plain positions against the old text and back into raw ones against the wrapped
// text.
Wrapped Rewrap(const CString& raw, int start, int end, int lineLength, int textLimit) {
    // Positions in the text without breaks.
    int plainStart = PlainFromRaw(raw, start);
    int plainEnd = PlainFromRaw(raw, end);
    QV_CSearchableStringWithSoftLineBreaks text(raw);
    text.WordWrapText(lineLength);
    CString wrapped = text;
    Wrapped w{wrapped, RawFromPlain(wrapped, std::max(0, plainStart)), RawFromPlain(wrapped, std::max(0, plainEnd))};
    // A position just after a break's first units lies inside it: before the break.
    auto outOfBreak = [&](int p) {
        // With a break at 10, the positions 11 and 12 become 10, while 13 is already past it.
        for (int back = 1; back < kBreakLength; ++back)
            if (BreakAt(wrapped, p - back)) return p - back;
        return p;
    };
    w.start = outOfBreak(w.start);
    w.end = outOfBreak(w.end);
    // The limit is worked out from the breaks just made. It is thus at least textLimit plus three
    // for each of them, and only plain units beyond textLimit can be cut off.
    int cut = EditLimit(textLimit, lineLength, CountBreaks(wrapped));
    if (w.text.GetLength() > cut) {
        w.text = w.text.Left(cut);
        // Never leave half a break at the end.
        while (!w.text.IsEmpty() && w.text[w.text.GetLength() - 1] == u'\r')
            w.text = w.text.Left(w.text.GetLength() - 1);
    }
    // The positions were found in the uncut text, so they are brought back inside what is left.
    w.start = std::min(w.start, w.text.GetLength());
    w.end = std::min(w.end, w.text.GetLength());
    return w;
}

}  // namespace fixed_line

IMPLEMENT_DYNAMIC(QV_CFixedLineLengthEditControl, CEdit)

BEGIN_MESSAGE_MAP(QV_CFixedLineLengthEditControl, CEdit)
ON_WM_CHAR()
ON_WM_KEYDOWN()
ON_WM_KEYUP()
ON_MESSAGE(WM_PASTE, &QV_CFixedLineLengthEditControl::OnPaste)
ON_MESSAGE(WM_COPY, &QV_CFixedLineLengthEditControl::OnCopy)
ON_MESSAGE(WM_CUT, &QV_CFixedLineLengthEditControl::OnCut)
ON_MESSAGE(WM_GETTEXT, &QV_CFixedLineLengthEditControl::OnGetText)
ON_WM_CONTEXTMENU()
ON_COMMAND(ID_QV_SELECT_ALL_MAPPED, &QV_CFixedLineLengthEditControl::OnSelectAll)
ON_UPDATE_COMMAND_UI(ID_QV_SELECT_ALL_MAPPED, &QV_CFixedLineLengthEditControl::OnUpdateSelectAll)
ON_COMMAND(ID_EDIT_COPY, &QV_CFixedLineLengthEditControl::OnEditCopy)
ON_COMMAND(ID_EDIT_CUT, &QV_CFixedLineLengthEditControl::OnEditCut)
ON_COMMAND(ID_EDIT_PASTE, &QV_CFixedLineLengthEditControl::OnEditPaste)
ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, &QV_CFixedLineLengthEditControl::OnUpdateEditPaste)
END_MESSAGE_MAP()

QV_CFixedLineLengthEditControl::QV_CFixedLineLengthEditControl()
    : m_bRawText(false), m_nMaxLineLength(-1), m_nTextLimit(-1) {}

QV_CFixedLineLengthEditControl::~QV_CFixedLineLengthEditControl() = default;

// Asks the window procedure directly, because a WM_GETTEXT sent to the control would reach
// OnGetText, which takes the breaks out.
CString QV_CFixedLineLengthEditControl::GetRawText() const {
    auto self = const_cast<QV_CFixedLineLengthEditControl*>(this);
    auto length = static_cast<int>(self->DefWindowProc(WM_GETTEXTLENGTH, 0, 0));
    CString text;
    LPWSTR buffer = text.GetBuffer(length + 1);
    auto copied = static_cast<int>(
        self->DefWindowProc(WM_GETTEXT, static_cast<WPARAM>(length + 1), reinterpret_cast<LPARAM>(buffer)));
    // The length comes from the count really copied, as WM_GETTEXTLENGTH may report more than the
    // text has.
    text.ReleaseBuffer(copied);
    return text;
}

int QV_CFixedLineLengthEditControl::CurrentLimit() const {
    return fixed_line::EditLimit(m_nTextLimit, m_nMaxLineLength, fixed_line::CountBreaks(GetRawText()));
}

// Stores the limit in plain units. For a line length of at least 1, OnChar later sets the edit's
// own limit from it, and FormatText raises that limit when the wrapped text needs more.
void QV_CFixedLineLengthEditControl::SetLimitTextEx(UINT limit) {
    m_nTextLimit = static_cast<int>(limit);
    FormatText();
}

void QV_CFixedLineLengthEditControl::FormatText() {
    // A length below 1 wraps nothing, as -1 does: the formula would divide by it.
    if (m_nMaxLineLength < 1 || !GetSafeHwnd()) return;
    // The edit's limit is taken over as the plain limit before anything below raises it to make
    // room for breaks; read later, it would count those breaks as text. This also happens when the
    // text is empty.
    if (m_nTextLimit == -1) m_nTextLimit = static_cast<int>(GetLimitText());
    int start = 0, end = 0;
    GetSel(start, end);
    CString raw = GetRawText();
    if (raw.IsEmpty()) return;
    fixed_line::Wrapped w = fixed_line::Rewrap(raw, start, end, m_nMaxLineLength, m_nTextLimit);
    // Setting the window text clears the modify flag, so it is saved here and put back after the
    // rewrap.
    BOOL modified = GetModify();
    if (w.text != raw) {
        // The edit's own limit must let the wrapped text in.
        if (static_cast<int>(GetLimitText()) < w.text.GetLength()) SetLimitText(static_cast<UINT>(w.text.GetLength()));
        SetWindowText(w.text);
    }
    SetModify(modified);
    // Done even when the text did not change, because Rewrap may have moved a caret out of a
    // break.
    SetSel(w.start, w.end, TRUE);
    SendMessage(EM_SCROLLCARET);
}

void QV_CFixedLineLengthEditControl::OnChar(UINT, UINT, UINT) {
    // The limit is renewed before the edit handles the character. Otherwise the breaks would use
    // up the limit and the edit could refuse a character that the plain limit still allows.
    if (m_nMaxLineLength >= 1 && m_nTextLimit != -1) SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(CurrentLimit()));
    Default();
    FormatText();
}

// With the caret before a break, removing just the break would achieve nothing, as the rewrap
// would put one back. In "ab\r\r\ncd" with the caret at 2, four units go and "abd" remains.
void QV_CFixedLineLengthEditControl::OnKeyDown(UINT nChar, UINT, UINT) {
    if (nChar == VK_DELETE && !IsReadOnly()) {
        int start = 0, end = 0;
        GetSel(start, end);
        CString raw = GetRawText();
        if (start == end && start + 2 < raw.GetLength() && raw[start] == u'\r' && raw[start + 1] == u'\r' &&
            raw[start + 2] == u'\n') {
            // The break and the real character after it go: Delete removes what the user sees.
            raw.Delete(start, 4);
            SetWindowText(raw);
            SetSel(start, start, TRUE);
            SendMessage(EM_SCROLLCARET);
            // Must stand between the two calls: SetWindowText clears the flag, and FormatText
            // keeps whatever value it finds.
            SetModify(TRUE);
            FormatText();
            return;
        }
    }
    Default();
    // The Delete key produces no WM_CHAR, so OnChar would not rewrap after it. Backspace does
    // produce one and is handled there.
    if (nChar == VK_DELETE) FormatText();
}

void QV_CFixedLineLengthEditControl::OnKeyUp(UINT nChar, UINT, UINT) {
    Default();
    // Ctrl must still be down when the A key is released.
    if ((nChar == u'A' || nChar == u'a') && (::GetKeyState(VK_CONTROL) & 0x8000)) SetSel(0, -1);
}

LRESULT QV_CFixedLineLengthEditControl::OnPaste(WPARAM, LPARAM) {
    // The edit inserts the text first, under its own current limit; only then are the breaks
    // placed.
    Default();
    FormatText();
    return 1;
}

void QV_CFixedLineLengthEditControl::PutOnClipboard(const CString& text) {
    ::EmptyClipboard();
    // Counts the terminating zero: five characters take 12 bytes.
    const size_t bytes = (static_cast<size_t>(text.GetLength()) + 1) * sizeof(WCHAR);
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!block) return;
    // A block that SetClipboardData has taken belongs to the system, so it is freed here only when
    // it could not be locked.
    if (void* p = ::GlobalLock(block)) {
        std::memcpy(p, text.GetString(), bytes);
        ::GlobalUnlock(block);
        ::SetClipboardData(CF_UNICODETEXT, block);
    } else {
        ::GlobalFree(block);
    }
}

LRESULT QV_CFixedLineLengthEditControl::OnCopy(WPARAM, LPARAM) {
    if (!::OpenClipboard(m_hWnd)) return FALSE;
    int start = 0, end = 0;
    GetSel(start, end);
    // With nothing selected, the clipboard keeps its former content.
    if (start != end) PutOnClipboard(fixed_line::WithoutBreaks(GetRawText().Mid(start, end - start)));
    ::CloseClipboard();
    return TRUE;
}

LRESULT QV_CFixedLineLengthEditControl::OnCut(WPARAM, LPARAM) {
    if (!::OpenClipboard(m_hWnd)) return FALSE;
    int start = 0, end = 0;
    GetSel(start, end);
    // A read-only control gives nothing away and keeps its text.
    if (start != end && !IsReadOnly()) {
        CString raw = GetRawText();
        PutOnClipboard(fixed_line::WithoutBreaks(raw.Mid(start, end - start)));
        // Both remaining parts lose their breaks, so the text set here is plain. The caret can
        // then be given as a plain position, and FormatText turns it into a raw one.
        CString rest = fixed_line::WithoutBreaks(raw.Left(start)) + fixed_line::WithoutBreaks(raw.Mid(end));
        SetWindowText(rest);
        int caret = fixed_line::PlainFromRaw(raw, start);
        SetSel(caret, caret, TRUE);
        FormatText();
        // Comes last because SetWindowText cleared the flag and FormatText preserved the cleared
        // state.
        SetModify(TRUE);
    }
    ::CloseClipboard();
    // Sent whether or not anything was cut.
    if (CWnd* parent = GetParent()) {
        // A multi-line edit sends no EN_CHANGE for text set by WM_SETTEXT, so the parent is told
        // by hand, in the form of an ordinary control notification.
        auto id = static_cast<WORD>(GetDlgCtrlID());
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_CHANGE), reinterpret_cast<LPARAM>(m_hWnd));
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_UPDATE), reinterpret_cast<LPARAM>(m_hWnd));
    }
    return TRUE;
}

// For "ab\r\r\ncd" and a buffer of 4 units the caller gets "abc" and the result 3.
// WM_GETTEXTLENGTH has no handler in the message map and still counts the breaks, so a buffer
// sized by it is large enough.
LRESULT QV_CFixedLineLengthEditControl::OnGetText(WPARAM wParam, LPARAM lParam) {
    if (wParam == 0 || !lParam) return Default();
    auto* out = reinterpret_cast<LPWSTR>(lParam);
    const auto n = static_cast<size_t>(wParam);
    // The whole buffer is cleared, so wParam must not exceed its real size in characters.
    std::fill(out, out + n, u'\0');
    // The whole text is read, so that a cut can never leave part of a break behind.
    CString text = GetRawText();
    if (!m_bRawText) text = fixed_line::WithoutBreaks(text);
    const size_t copied = std::min(n - 1, static_cast<size_t>(text.GetLength()));
    std::memcpy(out, text.GetString(), copied * sizeof(WCHAR));
    out[copied] = 0;
    return static_cast<LRESULT>(copied);
}

// Counts matches that start before the given index and do not overlap: "aa" in "aaaa" before 4
// gives 2. An empty part is turned away first, since the search could not move on past it.
int QV_CFixedLineLengthEditControl::GetNumberOfOccurrences(const CString& text, const CString& part, int before) {
    if (part.IsEmpty()) return 0;
    int count = 0;
    for (int at = text.Find(part); at >= 0 && at < before; at = text.Find(part, at + part.GetLength())) ++count;
    return count;
}

// Also false when the clipboard can't be opened, for instance while another window holds it; paste
// is then greyed.
bool QV_CFixedLineLengthEditControl::ClipboardHasText() const {
    if (!::OpenClipboard(m_hWnd)) return false;
    bool has = ::IsClipboardFormatAvailable(CF_UNICODETEXT) != FALSE;
    ::CloseClipboard();
    return has;
}

void QV_CFixedLineLengthEditControl::OnContextMenu(CWnd*, CPoint point) {
    ::SetFocus(m_hWnd);
    int start = 0, end = 0;
    GetSel(start, end);
    const bool readOnly = IsReadOnly();
    const bool selection = start != end;
    auto text = [](UINT id) {
        CString s;
        s.LoadString(QvGetInstanceHandle(), id);
        return s;
    };
    auto grey = [](bool greyed) { return greyed ? MF_GRAYED : MF_ENABLED; };
    CMenu menu;
    if (!menu.CreatePopupMenu()) return;
    // The edit items use the window messages themselves as command ids, which lets OnCommand send
    // the chosen id straight back to the control. Select all has no such message and gets an id of
    // its own.
    menu.AppendMenu(MF_STRING | grey(!CanUndo() || readOnly), WM_UNDO, text(IDS_EDIT_UNDO));
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING | grey(!selection || readOnly), WM_CUT, text(IDS_EDIT_CUT));
    menu.AppendMenu(MF_STRING | grey(!selection), WM_COPY, text(IDS_EDIT_COPY));
    menu.AppendMenu(MF_STRING | (readOnly || !ClipboardHasText() ? MF_GRAYED | MF_DISABLED : MF_ENABLED), WM_PASTE,
                    text(IDS_EDIT_PASTE));
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING | grey(!selection || readOnly), WM_CLEAR, text(IDS_EDIT_DELETE));
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, ID_QV_SELECT_ALL_MENU, text(IDS_EDIT_SELECT_ALL));
    menu.TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, this);
    menu.DestroyMenu();
}

void QV_CFixedLineLengthEditControl::OnSelectAll() {
    SetSel(0, -1);
    SendMessage(EM_SCROLLCARET);
}

void QV_CFixedLineLengthEditControl::OnUpdateSelectAll(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

void QV_CFixedLineLengthEditControl::OnEditCopy() { SendMessage(WM_COPY); }
void QV_CFixedLineLengthEditControl::OnEditCut() { SendMessage(WM_CUT); }
// Posted rather than sent, so the paste runs after the current command has returned.
void QV_CFixedLineLengthEditControl::OnEditPaste() { ::PostMessageW(m_hWnd, WM_PASTE, 0, 0); }

void QV_CFixedLineLengthEditControl::OnUpdateEditPaste(CCmdUI* pCmdUI) {
    pCmdUI->Enable(!IsReadOnly() && ClipboardHasText());
}

BOOL QV_CFixedLineLengthEditControl::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    // WM_CUT, WM_COPY, WM_PASTE, WM_CLEAR and WM_UNDO have consecutive values, so this range takes
    // in exactly the five message items of the context menu.
    if (id >= WM_CUT && id <= WM_UNDO) return static_cast<BOOL>(SendMessage(id));
    if (id == ID_QV_SELECT_ALL_MENU) {
        SetSel(0, -1);
        return TRUE;
    }
    return CEdit::OnCommand(wParam, lParam);
}

// Applies the alignment by destroying the window and creating it again. Style, font, id, parent
// and place must all be read before DestroyWindow, as they can't be asked for afterwards. The line
// length and text limit are members of the object and outlive the window.
void QV_CFixedLineLengthEditControl::SetAlign(UINT align) {
    if (!GetSafeHwnd()) return;
    DWORD style = GetStyle();
    auto exStyle = static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE));
    CWnd* parent = GetParent();
    auto font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    UINT id = static_cast<UINT>(GetDlgCtrlID());
    CRect r;
    ::GetWindowRect(m_hWnd, &r);
    // A child window is placed in its parent's client coordinates, while GetWindowRect gives
    // screen coordinates.
    if (parent) ::MapWindowPoints(nullptr, parent->GetSafeHwnd(), reinterpret_cast<POINT*>(&r), 2);
    DestroyWindow();
    if (align == 0)
        style &= ~static_cast<DWORD>(ES_CENTER | ES_RIGHT);
    else
        style = (style & ~static_cast<DWORD>(ES_CENTER | ES_RIGHT | WS_HSCROLL)) |
                (align & ~static_cast<DWORD>(WS_HSCROLL));
    // The text is not carried over.
    if (!CWnd::CreateEx(exStyle, u"Edit", u"", style, r, parent, id)) return;
    // A new edit starts with the system font, so the former one is set again.
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}
