/*
 * Shows a popup above an edit control with an object's documentation in the languages it has, and
 * lets the user paste one into the control. A filter on the control opens the popup on focus,
 * click or key, moves it along and closes it when the focus leaves; watchers on the popup's
 * children pass mouse events up to it. Create builds the window from a dialog template, fills the
 * language combo from the object's comment, then the edit from the selected language. Opening may
 * blank the control; OnDestroy puts the saved text back unless something was typed or pasted.
 */
#include "frames/translation/translation_viewer.h"

#include <algorithm>

#include "foundation/library.h"
#include "frames/translation/doc_lang_list_loader.h"
#include "resource.h"
#include "win32/dialogs.h"
#include "win32/user.h"

namespace {

constexpr UINT kPopupClassStyle = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
constexpr DWORD kMultiLine = 0x0004;
constexpr DWORD kOwnerDrawFixed = 0x0010;

// A tooltip request is being forwarded to the window under the cursor.
bool g_forwardingTip = false;

// FALSE leaves every message to the default dialog handling; the template dialogs serve only as a
// source of controls and measurements.
INT_PTR TemplateProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

HWND MakeTemplateDialog(HWND parent) {
    return CreateDialogParamW(QvGetInstanceHandle(), MAKEINTRESOURCEW(IDD_TRANSLATION_VIEWER), parent, &TemplateProc,
                              0);
}

JmComponent* AsComponent(JmObject* object) { return dynamic_cast<JmComponent*>(object); }

CRect WindowRectOf(HWND h) {
    CRect r;
    ::GetWindowRect(h, &r);
    return r;
}

struct ChildList {
    std::vector<HWND> windows;
};

BOOL CollectChild(HWND h, LPARAM p) {
    reinterpret_cast<ChildList*>(p)->windows.push_back(h);
    return TRUE;
}

}  // namespace

// ---- the control filter ------------------------------------------------------------------

void AF_CTranslationViewerParentSubclass::SubclassParent(CWnd* control, AF_CTranslationViewer* viewer) {
    // The filter listens to one control at a time, so the old one is dropped first. A null control
    // leaves it listening to nothing.
    StopListening();
    if (control) ListenTo(control->GetSafeHwnd());
    m_pViewer = viewer;
}

CWnd* AF_CTranslationViewerParentSubclass::GetSubclassedWindow() const {
    return m_hWnd ? CWnd::FromHandle(m_hWnd) : nullptr;
}

LRESULT AF_CTranslationViewerParentSubclass::AfterMessage(UINT message, WPARAM wParam, LPARAM) {
    // The message just handled may have destroyed the control, so the handle is tested before
    // anything else uses it.
    if (!::IsWindow(m_hWnd)) {
        StopListening();
        return 0;
    }
    if (!::IsWindowVisible(m_hWnd) || !m_pViewer) return 0;
    AF_CTranslationViewer& v = *m_pViewer;
    CWnd* control = CWnd::FromHandle(m_hWnd);
    const HWND popup = v.GetSafeHwnd();
    switch (message) {
    case WM_MOVE:
    case WM_SIZE:
    case WM_WINDOWPOSCHANGING: v.OnRepositionViewer(control); break;
    case WM_SETFOCUS:
    case WM_LBUTTONDOWN:
    case WM_KEYDOWN:
        // Tab is about to move the focus away, so it must not open a popup.
        if (message == WM_KEYDOWN && wParam == VK_TAB) break;
        // For WM_SETFOCUS, wParam is the window losing the focus. Coming back from the popup is
        // not a fresh entry into the control and opens nothing.
        if (message == WM_SETFOCUS && v.IsInPopup(reinterpret_cast<HWND>(wParam))) break;
        if (!::IsWindow(popup) && v.OkToCreate()) v.Create(control);
        break;
    case WM_KILLFOCUS:
        // Focus moving into the popup (its selector, its buttons) keeps it open.
        if (::IsWindow(popup) && !v.IsInPopup(reinterpret_cast<HWND>(wParam)) && !v.IgnoreKillFocus())
            v.DestroyWindow();
        break;
    // Typing makes the control's content the user's own, so closing the popup must no longer put
    // the saved text back.
    case WM_CHAR:
        if (::IsWindow(popup)) v.m_bRestoreText = false;
        break;
    default: break;
    }
    return 0;
}

// ---- the mouse watcher -------------------------------------------------------------------

LRESULT AF_CTranslationVieweMouseWatcher::AfterMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // Windows sends mouse messages to the child under the cursor, so without this relay the popup
    // would not notice movement over its own controls and could not start its fade timer.
    if ((message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN) && ::IsWindow(m_hWnd))
        if (HWND popup = ::GetParent(m_hWnd)) ::SendMessageW(popup, message, wParam, lParam);
    return 0;
}

// ---- the viewer --------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(AF_CTranslationViewer, CWnd)
ON_MESSAGE(WM_CTLCOLOREDIT, &AF_CTranslationViewer::OnCtlColorEdit)
ON_MESSAGE(WM_CTLCOLORSTATIC, &AF_CTranslationViewer::OnCtlColorEdit)
ON_WM_DESTROY()
ON_WM_WINDOWPOSCHANGING()
ON_WM_MOUSEMOVE()
ON_WM_TIMER()
ON_WM_LBUTTONDOWN()
ON_BN_CLICKED(IDC_TRANSLATION_PASTE, &AF_CTranslationViewer::OnPasteTranslation)
ON_BN_CLICKED(IDOK, &AF_CTranslationViewer::OnOK)
ON_BN_CLICKED(IDC_TRANSLATION_HELP, &AF_CTranslationViewer::OnHelp)
ON_CBN_SELENDOK(IDC_TRANSLATION_LANGUAGE, &AF_CTranslationViewer::OnSelchangeCombo)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &AF_CTranslationViewer::OnToolTipText)
END_MESSAGE_MAP()

AF_CTranslationViewer::AF_CTranslationViewer(WindowAlignment alignment) : m_alignment(alignment) {
    m_nMinimumAlpha = kMinimumAlpha;
    m_editBrush.CreateSolidBrush(kEditColour);
    m_popupBrush.CreateSolidBrush(kPopupColour);
    m_images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 3, 1);
    // Magenta pixels in the bitmap become the transparent mask.
    if (m_imageBitmap.LoadBitmap(IDB_TRANSLATION_LANGUAGES)) m_images.Add(&m_imageBitmap, RGB(255, 0, 255));
}

AF_CTranslationViewer::~AF_CTranslationViewer() {
    // The window goes first, while the members that OnDestroy uses still exist. Whatever is still
    // subclassed after that is detached before the control members are destroyed.
    if (GetSafeHwnd()) DestroyWindow();
    for (CWnd* w :
         {static_cast<CWnd*>(&m_selector), static_cast<CWnd*>(&m_pasteButton), static_cast<CWnd*>(&m_helpButton),
          static_cast<CWnd*>(&m_closeButton), static_cast<CWnd*>(&m_docEdit)})
        if (w->GetSafeHwnd() && ::IsWindow(w->GetSafeHwnd())) w->UnsubclassWindow();
    m_controlFilter.Unsubclass();
    if (m_pController) m_pController->Release();
    if (m_pObject) m_pObject->Release();
    for (INT_PTR i = 0; i < m_watchers.GetSize(); ++i) delete m_watchers[i];
    m_watchers.RemoveAll();
}

void AF_CTranslationViewer::Initialize(CWnd* control, JmObject* object, WindowAlignment alignment, int show) {
    m_controlFilter.SubclassParent(control, this);
    m_pControl = control;
    SetObject(object);
    m_alignment = alignment;
    m_bShow = show;
}

void AF_CTranslationViewer::SetObject(JmObject* object) {
    // The new reference is taken before the old one is dropped, so passing the object already held
    // cannot free it. A null object clears the object but keeps the current controller.
    if (object) object->AddRef();
    if (m_pObject) m_pObject->Release();
    m_pObject = object;
    if (!object) return;
    JmController* controller = nullptr;
    if (SUCCEEDED(object->GetController(&controller)) && controller) {
        SetController(controller);
        // SetController has taken its own reference; this gives back the one GetController handed
        // out.
        controller->Release();
    }
}

void AF_CTranslationViewer::SetController(JmController* controller) {
    if (controller) controller->AddRef();
    if (m_pController) m_pController->Release();
    m_pController = controller;
}

void AF_CTranslationViewer::DisableClear(bool disable) {
    // The setting changes only between the end of Create and OnDestroy; a call outside that span
    // is ignored.
    if (m_bNotLive) return;
    m_bClearAllowed = !disable;
    if (disable) m_bRestoreText = false;
}

void AF_CTranslationViewer::ShowViewer(BOOL show) {
    if (!GetSafeHwnd()) return;
    if (show && !m_bShow) {
        ShowWindow(SW_SHOWNORMAL);
        m_bShow = TRUE;
    } else if (!show && m_bShow) {
        ShowWindow(SW_HIDE);
        m_bShow = FALSE;
    }
    // The focus returns to the control after showing and hiding alike, even when the visibility
    // did not change.
    if (m_pControl && ::IsWindow(m_pControl->GetSafeHwnd())) ::SetFocus(m_pControl->GetSafeHwnd());
}

void AF_CTranslationViewer::SetFocusToParent() {
    if (m_pControl) ::SetFocus(m_pControl->GetSafeHwnd());
}

void AF_CTranslationViewer::SetControlFocus() {
    if (!m_pControl || !::IsWindow(m_pControl->GetSafeHwnd())) return;
    // SetFocus delivers its focus messages before it returns, so the flag needs to be up just for
    // this call, to keep the popup open meanwhile.
    m_bIgnoreKillFocus = true;
    ::SetFocus(m_pControl->GetSafeHwnd());
    m_bIgnoreKillFocus = false;
}

// True for the popup and its descendants at any depth. A null handle, which is what WM_KILLFOCUS
// carries when the focus goes to another application, is not in the popup, so the filter closes
// it.
bool AF_CTranslationViewer::IsInPopup(HWND hwnd) const {
    const HWND popup = GetSafeHwnd();
    return popup && hwnd && (hwnd == popup || ::IsChild(popup, hwnd));
}

// m_watchers owns the watcher; OnDestroy and the destructor delete what the array holds.
void AF_CTranslationViewer::MonitorChild(HWND child) { m_watchers.Add(new AF_CTranslationVieweMouseWatcher(child)); }

bool AF_CTranslationViewer::IsMessageAStopFadingMessage(UINT message) {
    return (message >= WM_MOUSEFIRST && message <= 0x0209) || (message >= WM_KEYFIRST && message <= 0x0108) ||
           message == WM_COMMAND || message == WM_ACTIVATE;
}

BOOL AF_CTranslationViewer::Create(CWnd* control) {
    if (GetSafeHwnd() || !control) return FALSE;
    CString cls = AfxRegisterWndClass(kPopupClassStyle, ::LoadCursorW(nullptr, IDC_ARROW),
                                      static_cast<HBRUSH>(m_popupBrush.GetSafeHandle()), nullptr);
    // The popup starts at one pixel and hidden. Its real size comes from the template dialog, once
    // its controls have been carried over.
    if (!CreateEx(WS_EX_CONTROLPARENT, cls, u"", WS_POPUP | WS_BORDER, CRect(0, 0, 1, 1), control, 0)) return FALSE;
    m_pControl = control;
    const HWND popup = GetSafeHwnd();
    HWND dialog = MakeTemplateDialog(popup);
    if (!dialog) {
        DestroyWindow();
        return FALSE;
    }
    ::SetWindowPos(dialog, nullptr, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOSENDCHANGING);
    // The dialog's font is destroyed along with the dialog at the end of Create, so the controls
    // get a copy that the viewer owns.
    m_font.DeleteObject();
    LOGFONTW lf{};
    if (HFONT f = reinterpret_cast<HFONT>(::SendMessageW(dialog, WM_GETFONT, 0, 0));
        f && ::GetObjectW(f, sizeof lf, &lf))
        m_font.CreateFontIndirect(&lf);

    // The handles are collected before the loop because the loop moves children out of the dialog,
    // which would disturb an enumeration still under way.
    ChildList children;
    ::EnumChildWindows(dialog, &CollectChild, reinterpret_cast<LPARAM>(&children));
    for (HWND child : children.windows) {
        if (::GetParent(child) != dialog) continue;  // a child's own children go with it
        CRect r = WindowRectOf(child);
        ScreenToClient(&r);
        const DWORD style = static_cast<DWORD>(::GetWindowLongPtrW(child, GWL_STYLE));
        const int id = ::GetDlgCtrlID(child);
        HWND result = nullptr;
        // The edit and the owner-drawn combo box are created anew from the template's style, place
        // and id, and their originals die with the dialog. The other children are moved across,
        // which saves them from that. Keeping the ids lets the SubclassDlgItem calls below find
        // the controls.
        if (style & kMultiLine) {
            result =
                ::CreateWindowExW(0, u"EDIT", u"", style, r.left, r.top, r.Width(), r.Height(), popup,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), QvGetInstanceHandle(), nullptr);
        } else if (style & kOwnerDrawFixed) {
            // The height given to a combo box at creation includes its dropped list: a template
            // height of 14 leaves 280 for both.
            result =
                ::CreateWindowExW(0, u"COMBOBOX", u"", style, r.left, r.top, r.Width(), r.Height() * 20, popup,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), QvGetInstanceHandle(), nullptr);
        } else {
            ::SetParent(child, popup);
            ::SetWindowPos(child, nullptr, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            result = child;
        }
        if (!result) continue;
        MonitorChild(result);
        ::SendMessageW(result, WM_SETFONT, reinterpret_cast<WPARAM>(m_font.GetSafeHandle()), TRUE);
        ::InvalidateRect(result, nullptr, TRUE);
    }

    m_pasteButton.SubclassDlgItem(IDC_TRANSLATION_PASTE, this);
    m_pasteButton.SetBitmap(IDB_TRANSLATION_PASTE);
    m_closeButton.SubclassDlgItem(18, DFC_CAPTION, DFCS_CAPTIONCLOSE, IDOK, this);
    m_helpButton.SubclassDlgItem(23, DFC_CAPTION, DFCS_CAPTIONHELP, IDC_TRANSLATION_HELP, this);
    m_selector.SubclassDlgItem(IDC_TRANSLATION_LANGUAGE, this);
    // The combo must be subclassed before it is filled, and filled before InitializeEdit reads its
    // selection. With no language to offer, the popup still exists but stays hidden, and Create
    // still returns TRUE.
    if (!InitializeLangCombo(m_bClearAllowed)) m_bShow = FALSE;
    m_docEdit.SubclassDlgItem(IDC_TRANSLATION_TEXT, this);
    InitializeEdit();

    // The template dialog is measured, not the popup, which is still one pixel in size.
    CRect current = WindowRectOf(dialog);
    CRect r = GetNewWindowRect(control, current);
    if (m_alignment == AlignWidth) ReAlignControls(r);
    if (m_bShow)
        SetWindowPos(nullptr, r.left, r.top, r.right, r.bottom,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOSENDCHANGING);
    // The popup opens at the minimum alpha; mouse movement over it later starts the timer that
    // asks for 255.
    FadeWindow(m_nMinimumAlpha);
    ::SetFocus(control->GetSafeHwnd());
    ::DestroyWindow(dialog);
    m_bNotLive = false;
    return TRUE;
}

// The result holds x, y, width and height in the four fields of a CRect, so its right and bottom
// are not edges. The popup's lower edge rests on the control's top. Centred over a control from
// 100 to 300 with top 200, a popup of 80 by 40 gives (160, 160, 80, 40). An unknown alignment
// gives all zeros.
CRect AF_CTranslationViewer::GetNewWindowRect(CWnd* control, CRect& current) {
    CRect c;
    control->GetWindowRect(&c);
    const int w = current.Width(), h = current.Height();
    switch (m_alignment) {
    case AlignWidth: return CRect(c.left, c.top - h, c.Width(), h);
    case AlignCentre: return CRect((c.left + c.right) / 2 - w / 2, c.top - h, w, h);
    case AlignCursor: {
        POINT p{};
        ::GetCursorPos(&p);
        return CRect(p.x, c.top - h, w, h);
    }
    case AlignCaret: {
        POINT p{};
        ::GetCaretPos(&p);
        ::ClientToScreen(control->GetSafeHwnd(), &p);
        return CRect(p.x, c.top - h, w, h);
    }
    default: return CRect(0, 0, 0, 0);
    }
}

void AF_CTranslationViewer::ReAlignControls(const CRect& r) {
    const int width = r.right;  // the rectangle holds x, y, width, height
    constexpr UINT kFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSENDCHANGING;
    if (m_docEdit.GetSafeHwnd()) {
        CRect e = WindowRectOf(m_docEdit.GetSafeHwnd());
        ScreenToClient(&e);
        m_docEdit.SetWindowPos(nullptr, 0, e.top, width, e.Height(), kFlags);
    }
    // A second, untouched template dialog serves as a ruler for the original distances between the
    // controls and the dialog's right edge.
    HWND reference = MakeTemplateDialog(GetSafeHwnd());
    if (!reference) return;
    const CRect d = WindowRectOf(reference);
    for (int id : {IDOK, IDC_TRANSLATION_HELP, IDC_TRANSLATION_PASTE}) {
        HWND tmpl = ::GetDlgItem(reference, id);
        CWnd* mine = GetDlgItem(id);
        if (!tmpl || !mine) continue;
        const CRect c = WindowRectOf(tmpl);
        // The distance to the right edge is kept: with the template's right edge at 400 and a
        // button at 380, a popup 300 wide gets that button at 280.
        mine->SetWindowPos(nullptr, width - (d.right - c.left), c.top - d.top, 0, 0, kFlags | SWP_NOSIZE);
    }
    HWND tmplSelector = ::GetDlgItem(reference, IDC_TRANSLATION_LANGUAGE);
    HWND tmplPaste = ::GetDlgItem(reference, IDC_TRANSLATION_PASTE);
    CWnd* paste = GetDlgItem(IDC_TRANSLATION_PASTE);
    if (tmplSelector && tmplPaste && paste && m_selector.GetSafeHwnd()) {
        const int gap = WindowRectOf(tmplPaste).left - WindowRectOf(tmplSelector).right;
        // This is read after the loop has moved the paste button. The selector fills the space up
        // to it less the template's gap: a button at 240 and a gap of 4 give a width of 236. A
        // very narrow control gives 0 rather than a negative width.
        CRect p = WindowRectOf(paste->GetSafeHwnd());
        ScreenToClient(&p);
        CRect s = WindowRectOf(m_selector.GetSafeHwnd());
        ScreenToClient(&s);
        m_selector.SetWindowPos(nullptr, 0, s.top, std::max(0, p.left - gap), s.Height(), kFlags);
    }
    ::DestroyWindow(reference);
}

void AF_CTranslationViewer::OnRepositionViewer(CWnd* control) {
    if (!control || !GetSafeHwnd()) return;
    CRect current = WindowRectOf(GetSafeHwnd());
    CRect r = GetNewWindowRect(control, current);
    // SWP_NOSENDCHANGING matters here: HandlePositionChange calls this while handling
    // WM_WINDOWPOSCHANGING, and another such message would bring it straight back.
    SetWindowPos(nullptr, r.left, r.top, r.right, r.bottom, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSENDCHANGING);
}

void AF_CTranslationViewer::HandlePositionChange(WINDOWPOS* pos) {
    CWnd* control = m_controlFilter.GetSubclassedWindow();
    if (!control) return;
    OnRepositionViewer(control);
    // The move under way goes where the control says, not where it was asked to.
    if (pos && !(pos->flags & SWP_NOMOVE)) {
        CRect r = WindowRectOf(GetSafeHwnd());
        pos->x = r.left;
        pos->y = r.top;
    }
}

void AF_CTranslationViewer::OnWindowPosChanging(WINDOWPOS* pos) {
    CWnd::OnWindowPosChanging(pos);
    HandlePositionChange(pos);
}

void AF_CTranslationViewer::OnMouseMove(UINT flags, CPoint point) {
    // Every move restarts the timer. WM_TIMER is delivered only when no other message waits, so
    // the change to full opacity comes once the mouse messages have been dealt with.
    if (m_nFadeInTimer) {
        ::KillTimer(GetSafeHwnd(), kFadeInTimer);
        m_nFadeInTimer = 0;
    }
    if (m_nAlpha < 255) m_nFadeInTimer = ::SetTimer(GetSafeHwnd(), kFadeInTimer, 1, nullptr);
    CWnd::OnMouseMove(flags, point);
}

void AF_CTranslationViewer::OnTimer(UINT_PTR id) {
    if (id != kFadeInTimer) {
        CWnd::OnTimer(id);
        return;
    }
    // The timer fires once per start. The activation notice is given at the first firing only, and
    // OnDestroy withdraws it just when it was given.
    FadeWindow(255);
    ::KillTimer(GetSafeHwnd(), kFadeInTimer);
    m_nFadeInTimer = 0;
    if (!m_bActivationAnnounced) {
        QvSetBrowserBeingActivated(TRUE);
        m_bActivationAnnounced = true;
    }
}

void AF_CTranslationViewer::OnLButtonDown(UINT flags, CPoint point) {
    // A click counts as the popup's own once it is opaque or when no fade is pending. Otherwise
    // the user was probably aiming at what lies beneath, and the click is passed through.
    if (m_nAlpha == 255 || !m_nFadeInTimer) {
        CWnd::OnLButtonDown(flags, point);
        return;
    }
    ::KillTimer(GetSafeHwnd(), kFadeInTimer);
    m_nFadeInTimer = 0;
    HWND owner = ::GetWindow(GetSafeHwnd(), GW_OWNER);
    if (!owner) owner = ::GetParent(GetSafeHwnd());
    // A disabled owner, as under a modal dialog, must not receive the click; the focus then just
    // goes back to the control.
    if (owner && ::IsWindowEnabled(owner)) {
        // The popup has to be hidden before WindowFromPoint, which would otherwise find the popup
        // itself.
        ShowWindow(SW_HIDE);
        POINT screen = point;
        ClientToScreen(&screen);
        HWND under = ::WindowFromPoint(screen);
        if (under) {
            DestroyWindow();
            // The focus stays where the click went: handing it back to the control would
            // open the popup again at once.
            ::SetFocus(under);
            // The click goes through to the window beneath, where it was made.
            POINT client = screen;
            ::ScreenToClient(under, &client);
            ::PostMessageW(under, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.x, client.y));
            return;
        } else {
            ShowWindow(SW_SHOW);
        }
    }
    if (m_pControl && ::IsWindow(m_pControl->GetSafeHwnd())) ::SetFocus(m_pControl->GetSafeHwnd());
}

// True only when the current locale has no documentation and the default locale has some, which is
// then stored in text. When the current locale has its own, the result is false and text is left
// as it was. After a paste or typing it is false without a lookup.
bool AF_CTranslationViewer::UseDefault(CString* text) {
    if (!m_pController || !m_pObject || !m_bRestoreText) return false;
    JmCommentTable* table = m_pController->GetCommentTable();
    if (!table) return false;
    CString current;
    GetDocumentation(table->GetCurrentLocale(0), current);
    if (!current.IsEmpty()) return false;
    CString fallback;
    GetDocumentation(table->GetDefaultLocale(), fallback);
    if (!fallback.IsEmpty()) {
        if (text) *text = fallback;
        return true;
    }
    if (text) *text = current;
    return false;
}

bool AF_CTranslationViewer::InitializeLangCombo(bool allowClear) {
    if (!m_pController || !m_selector.GetSafeHwnd()) return false;
    m_selector.SendMessage(CB_RESETCONTENT);
    m_selector.SetImageList(&m_images);
    m_selector.DrawTreeLines(false);
    QV_CDocLangListLoader loader(m_pController);
    CArray<JmLocale> locales;
    GetLocales(locales);
    // Nothing has been saved or changed in the control yet, so a failure here leaves its text
    // alone.
    if (locales.GetSize() == 0) return false;
    loader.InitLanguageComboFromArray(&m_selector, &locales);
    // m_savedText is what the control held at opening and m_leftText what this class last put
    // there. OnDestroy compares the control with the second to learn whether the first may be
    // restored.
    if (m_pControl) m_pControl->GetWindowText(m_savedText);
    m_leftText = m_savedText;
    JmCommentTable* table = m_pController->GetCommentTable();
    if (table && table->IsMultiLanguageEnabled()) {
        CString fallback;
        CString preselect;
        // The control is blanked only if it shows exactly the default language's text. If it holds
        // "Quantity" and the current locale has none, it becomes empty; closing the popup with the
        // field still empty brings "Quantity" back.
        if (UseDefault(&fallback) && allowClear && m_pControl && m_savedText == fallback) {
            m_pControl->SetWindowText(u"");
            m_leftText = CString();
            m_bRestoreText = true;
            preselect = table->GetDefaultLocale().LocalizedName();
        } else {
            preselect = table->GetCurrentLocale(0).LocalizedName();
        }
        // The row whose text is the name, by the tree's own selection so that the display
        // text follows; the first row when none matches.
        if (m_selector.SelectItemFromString(preselect, false) < 0) m_selector.SelectItemFromIndex(0, false);
    }
    return true;
}

void AF_CTranslationViewer::InitializeEdit() {
    if (!m_pController || !m_pObject) return;
    QV_CDocLangListLoader loader(m_pController);
    JmLocale locale;
    // The selected row's display text is the only link back to its language, so the selection must
    // be in place before this runs.
    QV_CDocLangListLoader::GetLocale(locale, m_selector.GetCurSelDisplayText());
    CString text;
    GetDocumentation(locale, text);
    if (m_docEdit.GetSafeHwnd()) m_docEdit.SetWindowText(text);
}

void AF_CTranslationViewer::GetDocumentation(const JmLocale& locale, CString& text) {
    JmComponent* component = AsComponent(m_pObject);
    // An object that is not a component, or no object, yields empty text rather than stale content
    // from the caller.
    if (!component) {
        text.Empty();
        return;
    }
    component->GetLocalizedDescription(m_qualifier, locale, text);
}

// On any failure the array stays as it was passed; InitializeLangCombo passes an empty one and
// takes a size of 0 as nothing to show. The comment and its iterator are both released here.
void AF_CTranslationViewer::GetLocales(CArray<JmLocale>& locales) {
    JmComponent* component = AsComponent(m_pObject);
    if (!component) return;
    JmLocalizedComment* comment = nullptr;
    if (FAILED(component->GetLocalizedComment(m_qualifier, &comment)) || !comment) return;
    JmICommentIterator* it = nullptr;
    if (SUCCEEDED(comment->CreateIterator(&it)) && it) {
        for (it->First(); !it->IsDone(); it->Next())
            if (const JmCommentItem* item = it->CurrentItem()) locales.Add(item->GetLocale());
        it->Release();
    }
    comment->Release();
}

void AF_CTranslationViewer::OnSelchangeCombo() {
    InitializeEdit();
    SetControlFocus();
}

void AF_CTranslationViewer::OnPasteTranslation() {
    if (!m_pControl || !::IsWindow(m_pControl->GetSafeHwnd())) return;
    CString text;
    m_docEdit.GetWindowText(text);
    // The pasted text must survive the next opening, even if it equals the default language's
    // text, so clearing is switched off along with the restore on closing.
    if (!m_bNotLive) m_bClearAllowed = false;
    m_bRestoreText = false;
    m_pControl->SetWindowText(text);
    m_leftText = text;
    const int id = m_pControl->GetDlgCtrlID();
    // A multi-line edit sends no EN_CHANGE when its text is set by a call, so the parent is
    // notified explicitly, as if the user had typed.
    if (HWND parent = ::GetParent(m_pControl->GetSafeHwnd()))
        ::SendMessageW(parent, WM_COMMAND, MAKEWPARAM(id, EN_CHANGE),
                       reinterpret_cast<LPARAM>(m_pControl->GetSafeHwnd()));
    SetControlFocus();
}

void AF_CTranslationViewer::OnOK() {
    if (m_nFadeInTimer) ::KillTimer(GetSafeHwnd(), kFadeInTimer);
    m_nFadeInTimer = 0;
    DestroyWindow();
}

void AF_CTranslationViewer::OnHelp() {
    if (CWinApp* app = AfxGetApp()) app->WinHelp(0x20000 + IDD_TRANSLATION_VIEWER, HELP_CONTEXT);
}

// Both colour messages lead here because a read-only or disabled edit asks with WM_CTLCOLORSTATIC.
// The system paints with the returned brush but does not own it, so it stays a member.
LRESULT AF_CTranslationViewer::OnCtlColorEdit(WPARAM wParam, LPARAM lParam) {
    HWND child = reinterpret_cast<HWND>(lParam);
    if (child && ::GetDlgCtrlID(child) == IDC_TRANSLATION_TEXT) {
        ::SetBkColor(reinterpret_cast<HDC>(wParam), kEditColour);
        return reinterpret_cast<LRESULT>(m_editBrush.GetSafeHandle());
    }
    return Default();
}

BOOL AF_CTranslationViewer::OnToolTipText(UINT, NMHDR* header, LRESULT* result) {
    // The window asked may pass the notification up to the popup again; the flag ends that loop at
    // the first return.
    if (g_forwardingTip) return TRUE;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    HWND under = ::WindowFromPoint(cursor);
    // Only a window of the popup is asked: a request never leaves it.
    if (under && under != GetSafeHwnd() && IsInPopup(under)) {
        g_forwardingTip = true;
        const MSG* msg = GetCurrentMessage();
        LRESULT r = ::SendMessageW(under, WM_NOTIFY, msg ? msg->wParam : 0, reinterpret_cast<LPARAM>(header));
        if (result) *result = r;
        g_forwardingTip = false;
    }
    return TRUE;
}

void AF_CTranslationViewer::OnDestroy() {
    if (m_bActivationAnnounced) QvSetBrowserBeingActivated(FALSE);
    m_bActivationAnnounced = false;
    // From here DisableClear has no effect, until the next Create has finished.
    m_bNotLive = true;
    if (m_nFadeInTimer) ::KillTimer(GetSafeHwnd(), kFadeInTimer);
    m_nFadeInTimer = 0;
    if (m_bRestoreText && m_pControl && ::IsWindow(m_pControl->GetSafeHwnd())) {
        CString now;
        m_pControl->GetWindowText(now);
        // Text that differs from what the popup left there was changed by someone else and is
        // kept.
        if (now == m_leftText) m_pControl->SetWindowText(m_savedText);
    }
    // The controls are detached while their windows still exist, which leaves the members free to
    // subclass new ones at the next Create.
    for (CWnd* w : {static_cast<CWnd*>(&m_selector), static_cast<CWnd*>(&m_pasteButton),
                    static_cast<CWnd*>(&m_helpButton), static_cast<CWnd*>(&m_closeButton)})
        if (w->GetSafeHwnd()) w->UnsubclassWindow();
    // The popup's children go with it, and so do their watchers.
    for (INT_PTR i = 0; i < m_watchers.GetSize(); ++i) delete m_watchers[i];
    m_watchers.RemoveAll();
    CWnd::OnDestroy();
}
