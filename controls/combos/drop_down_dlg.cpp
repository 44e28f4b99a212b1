/*
 * Builds a dialog from its template with the visible flag cleared, places it beside the control it
 * serves and gives it back to that control when the user finishes or leaves. Closing runs through
 * one posted message, WM_QV_DROPDOWN_CLOSED: the dialog hides itself, and the control takes the
 * remaining steps. Focus and activation losses post the same message with code 0, unless the
 * shared kill-focus counter is raised. A mouse drag on the border moves the window by its top edge
 * or stretches an outline from the others, applied on release. Printable keys typed in a child
 * list or tree are redirected to the control's edit.
 */
#include "controls/combos/drop_down_dlg.h"

#include <vector>

#include "controls/combos/drop_dialog_ctrl.h"
#include "controls/combos/drop_down_dlg_geometry.h"
#include "controls/combos/drop_down_edit.h"
#include "controls/combos/drop_down_placement.h"
#include "foundation/library.h"
#include "mfc/extension_module.h"
#include "mfc/win_app.h"
#include "win32/gdi.h"
#include "win32/icons.h"
#include "win32/resources.h"
#include "win32/tree_view.h"
#include "win32/virtual_keys.h"
#include "win32/wide_ctype.h"
#include "win32/window_dcs.h"

namespace {

// DLGTEMPLATEEX begins with version 1 and the signature 0xFFFF; its style follows the help
// id and the extended style.
bool IsExtendedTemplate(const std::vector<BYTE>& t) {
    return t.size() >= 4 && t[0] == 1 && t[1] == 0 && t[2] == 0xFF && t[3] == 0xFF;
}

}  // namespace

bool QvHideDialogTemplate(std::vector<BYTE>& bytes) {
    // The style is a little-endian DWORD at offset 0 in a plain template. In an extended one it
    // follows 2 + 2 + 4 + 4 = 12 bytes, so its top byte is byte 15, where 0x90 becomes 0x80.
    const std::size_t at = IsExtendedTemplate(bytes) ? 12 : 0;
    if (bytes.size() < at + 4) return false;
    // Only the top byte's WS_VISIBLE bit (0x10000000) changes.
    bytes[at + 3] = static_cast<BYTE>(bytes[at + 3] & ~(WS_VISIBLE >> 24));
    return true;
}

BEGIN_MESSAGE_MAP(Qv_CDropDownDlg, CDialog)
    ON_WM_KILLFOCUS()
    ON_WM_ACTIVATE()
    ON_WM_MOUSEACTIVATE()
    ON_WM_DESTROY()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_NCMOUSEMOVE()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CAPTURECHANGED()
    ON_WM_CHARTOITEM()
    ON_MESSAGE(WM_QV_POST_DROPDOWN_ACTIVATING, &Qv_CDropDownDlg::OnPostDropdownActivating)
    // The overload of the framework's reflection virtual is not the handler.
    ON_NOTIFY_EX_RANGE(TVN_KEYDOWN, 0, 0xFFFF,
                       static_cast<BOOL (Qv_CDropDownDlg::*)(UINT, NMHDR*, LRESULT*)>(&Qv_CDropDownDlg::OnChildNotify))
END_MESSAGE_MAP()

Qv_CDropDownDlg::Qv_CDropDownDlg(CWnd* parent, UINT templateId, BOOL allowResize, BOOL allowMove)
    : CDialog(templateId, parent),
      m_nTemplateId(templateId),
      m_nBorderWidth(6),
      m_pControl(nullptr),
      m_bDestroying(FALSE),
      m_bDragging(FALSE),
      m_bAllowResize(allowResize),
      m_bAllowMove(allowMove),
      m_hDragCursor(nullptr),
      m_eLocation(none),
      m_bOutlineShown(FALSE),
      m_bReleasing(FALSE),
      m_nPendingActivations(0) {}

Qv_CDropDownDlg::~Qv_CDropDownDlg() {
    // Destroying the window here still reaches this class's OnDestroy, which gives back raised
    // counters. Handlers of a derived class no longer run, as that part of the object is already
    // gone.
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
}

void Qv_CDropDownDlg::DoDataExchange(CDataExchange*) {}

BOOL Qv_CDropDownDlg::Lookup(CString&) { return FALSE; }

void Qv_CDropDownDlg::OnDialogShown() {}

// Returns FALSE when the resource is not found or is too short to hold a style. On success the
// window exists but stays hidden until someone shows it.
BOOL Qv_CDropDownDlg::CreateNonVisible(CWnd* parent) {
    m_lpszTemplateName = MAKEINTRESOURCEW(m_nTemplateId);
    if (m_nIDHelp == 0) m_nIDHelp = m_nTemplateId;
    HINSTANCE module = AfxFindResourceHandle(m_lpszTemplateName, RT_DIALOG);
    if (!module) return FALSE;
    HRSRC found = ::FindResourceW(module, m_lpszTemplateName, RT_DIALOG);
    HGLOBAL loaded = found ? ::LoadResource(module, found) : nullptr;
    const BYTE* bytes = loaded ? static_cast<const BYTE*>(::LockResource(loaded)) : nullptr;
    if (!bytes) return FALSE;
    // A writable copy: the resource stays as it is for the next dialog made from it.
    std::vector<BYTE> copy(bytes, bytes + ::SizeofResource(module, found));
    ::FreeResource(loaded);
    if (!QvHideDialogTemplate(copy)) return FALSE;
    // The copy need only live through this call, because the window and its controls are built
    // from it before the call returns.
    return CreateIndirect(reinterpret_cast<LPCDLGTEMPLATEW>(copy.data()), parent, nullptr, module);
}

BOOL Qv_CDropDownDlg::OnInitDialog() {
    // OnDestroy leaves this flag TRUE, so an object whose window is made a second time would
    // otherwise never report a lost focus.
    m_bDestroying = FALSE;
    CDialog::OnInitDialog();
    CRect r;
    GetWindowRect(&r);
    PositionDialogCorrectly(r);
    // The size after placement becomes the lower limit for dragging and for a restored size.
    GetWindowRect(&m_rectMinimum);
    return TRUE;
}

RECT Qv_CDropDownDlg::WorkArea() const {
    return qv::combos::WorkAreaNear(m_pControl ? m_pControl->m_hWnd : m_hWnd);
}

// Only the width and height of rect matter on entry. On return it holds the final place, or is
// unchanged when there is no live control.
void Qv_CDropDownDlg::PositionDialogCorrectly(CRect& rect) {
    if (!m_pControl || !::IsWindow(m_pControl->m_hWnd)) return;
    CRect k;
    m_pControl->GetWindowRect(&k);
    CRect placed(qv::combos::PlaceDropDown(k, WorkArea(), SIZE{rect.Width(), rect.Height()}));
    // MoveWindow takes a child's position relative to its parent's client area, not the screen.
    if (::GetParent(m_hWnd) == m_pControl->m_hWnd) m_pControl->ScreenToClient(&placed);
    rect = placed;
    MoveWindow(&placed, TRUE);
}

void Qv_CDropDownDlg::CloseDialog(UINT code) {
    if (!m_pControl) return;
    // Hiding the window and moving the focus set off OnKillFocus and OnActivate at once. With the
    // counter raised they stay silent, so the control gets the real code and no extra 0. The
    // message is posted, so this handler can return before the control acts on the dialog.
    QvDropDownFocusBracket bracket;
    ShowWindow(SW_HIDE);
    ::PostMessageW(m_pControl->m_hWnd, WM_QV_DROPDOWN_CLOSED, code, 0);
    ::SetFocus(m_pControl->m_hWnd);
}

// The base handler is not called, since it would end the dialog itself instead of leaving that to
// the control.
void Qv_CDropDownDlg::OnOK() { CloseDialog(IDOK); }

void Qv_CDropDownDlg::OnCancel() { CloseDialog(IDCANCEL); }

bool Qv_CDropDownDlg::IsOwnWindow(CWnd* other) const {
    return other && other->m_hWnd && ::IsChild(m_hWnd, other->m_hWnd);
}

// Destruction also takes the focus away, so m_bDestroying keeps it from being reported as the user
// leaving.
void Qv_CDropDownDlg::PostLostFocus() {
    if (!m_bDestroying && !IsKillFocusDisabled() && m_pControl)
        ::PostMessageW(m_pControl->m_hWnd, WM_QV_DROPDOWN_CLOSED, 0, 0);
}

void Qv_CDropDownDlg::OnKillFocus(CWnd* pNewWnd) {
    if (IsOwnWindow(pNewWnd)) return;
    PostLostFocus();
}

void Qv_CDropDownDlg::OnActivate(UINT nState, CWnd* pWndOther, BOOL) {
    if (nState != WA_INACTIVE || IsOwnWindow(pWndOther)) return;
    PostLostFocus();
}

void Qv_CDropDownDlg::OnDestroy() {
    m_bDestroying = TRUE;
    if (m_bDragging) CancelDrag();
    // Activations whose posted message can no longer arrive give back what they raised.
    for (; m_nPendingActivations > 0; --m_nPendingActivations) {
        DisableKillFocus(FALSE);
        QvSetBrowserBeingActivated(FALSE);
    }
    CDialog::OnDestroy();
}

// The counters stay raised until the posted message arrives. Two activations in a row raise each
// by 2 and post two messages; if the window goes after the first message, OnDestroy gives back the
// other one. MA_NOACTIVATE lets the click through without activating the dialog.
int Qv_CDropDownDlg::OnMouseActivate(CWnd*, UINT, UINT) {
    DisableKillFocus(TRUE);
    QvSetBrowserBeingActivated(TRUE);
    ++m_nPendingActivations;
    ::PostMessageW(m_hWnd, WM_QV_POST_DROPDOWN_ACTIVATING, 0, 0);
    return MA_NOACTIVATE;
}

LRESULT Qv_CDropDownDlg::OnPostDropdownActivating(WPARAM, LPARAM) {
    // Without a pending activation nothing is lowered, or a stray message would take away a count
    // raised by someone else.
    if (m_nPendingActivations > 0) {
        --m_nPendingActivations;
        DisableKillFocus(FALSE);
        QvSetBrowserBeingActivated(FALSE);
    }
    return 1;
}

Qv_CDropDownDlg::LOCATION Qv_CDropDownDlg::HitTest(CPoint& point) {
    CRect r;
    GetWindowRect(&r);
    // The cast relies on LOCATION and the geometry helper's edge values having the same numbers;
    // OnMouseMove casts the other way.
    return static_cast<LOCATION>(qv::combos::EdgeAt(r, m_nBorderWidth, point));
}

HCURSOR Qv_CDropDownDlg::ChangeCursor(UINT nHitTest, CPoint& point) {
    LPCWSTR shape = IDC_ARROW;
    if (nHitTest == HTBORDER) {
        switch (HitTest(point)) {
        case left:
        case right:
            if (m_bAllowResize) shape = IDC_SIZEWE;
            break;
        case bottom:
            if (m_bAllowResize) shape = IDC_SIZENS;
            break;
        case top:
            if (m_bAllowMove) shape = IDC_SIZEALL;
            break;
        default: break;
        }
    }
    HCURSOR cursor = ::LoadCursorW(nullptr, shape);
    ::SetCursor(cursor);
    return cursor;
}

void Qv_CDropDownDlg::OnNcMouseMove(UINT nHitTest, CPoint point) {
    if (m_bAllowResize || m_bAllowMove) ChangeCursor(nHitTest, point);
}

// Drawing the same rectangle twice restores the screen: the default black pen inverts pixels and
// the white brush leaves the inside as it was. m_rectTracking must therefore not change while an
// outline is shown.
void Qv_CDropDownDlg::DrawOutline() {
    HDC screen = ::GetDC(nullptr);
    if (!screen) return;
    const int old = ::SetROP2(screen, R2_NOTXORPEN);
    ::Rectangle(screen, m_rectTracking.left, m_rectTracking.top, m_rectTracking.right, m_rectTracking.bottom);
    ::SetROP2(screen, old);
    ::ReleaseDC(nullptr, screen);
    m_bOutlineShown = !m_bOutlineShown;
}

void Qv_CDropDownDlg::OnNcLButtonDown(UINT nHitTest, CPoint point) {
    if (!m_bAllowResize && !m_bAllowMove) return;
    // A drag still open is ended first, so that its outline is erased before m_rectTracking is
    // overwritten.
    if (m_bDragging) CancelDrag();
    m_ptLast = point;
    m_hDragCursor = ChangeCursor(nHitTest, point);
    m_bDragging = TRUE;
    m_eLocation = HitTest(point);
    ::SetCapture(m_hWnd);
    GetWindowRect(&m_rectStart);
    m_rectTracking = m_rectStart;
    if (Resizing()) DrawOutline();
}

void Qv_CDropDownDlg::OnMouseMove(UINT, CPoint point) {
    if (!m_bAllowResize && !m_bAllowMove) return;
    if (!m_bDragging) {
        ChangeCursor(HTCLIENT, point);
        return;
    }
    // Client coordinates arrive here, while m_ptLast and the window rectangles are in screen
    // coordinates.
    ClientToScreen(&point);
    CRect window;
    GetWindowRect(&window);
    if (m_eLocation == top) {
        if (!m_bAllowMove) return;
        RECT moved{};
        // A refused step leaves m_ptLast alone, so the next one is measured from the last accepted
        // point.
        if (!qv::combos::MoveStep(window, m_ptLast, point, WorkArea(), moved)) return;
        SetWindowPos(nullptr, moved.left, moved.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_ptLast = point;
        return;
    }
    if (!Resizing()) return;
    ::SetCursor(m_hDragCursor);
    RECT outline{};
    const SIZE minimum{m_rectMinimum.Width(), m_rectMinimum.Height()};
    if (!qv::combos::ResizeStep(window, m_rectTracking, static_cast<qv::combos::DropEdge>(m_eLocation), point,
                                minimum, outline))
        return;
    // The old outline is erased before the rectangle changes, then the new one is drawn.
    if (m_bOutlineShown) DrawOutline();
    m_rectTracking = outline;
    DrawOutline();
}

void Qv_CDropDownDlg::CancelDrag() {
    if (Resizing() && m_bOutlineShown) DrawOutline();
    m_eLocation = none;
    m_bDragging = FALSE;
}

void Qv_CDropDownDlg::OnLButtonUp(UINT, CPoint) {
    if (!m_bAllowResize && !m_bAllowMove) return;
    // ReleaseCapture sends WM_CAPTURECHANGED before it returns. The flag stops OnCaptureChanged
    // from cancelling the drag, which would lose the edge and the resize about to be applied.
    m_bReleasing = TRUE;
    ::ReleaseCapture();
    m_bReleasing = FALSE;
    const LOCATION location = m_eLocation;
    const bool resizing = Resizing();
    const bool dragging = m_bDragging;
    if (resizing && m_bOutlineShown) DrawOutline();
    m_eLocation = none;
    m_bDragging = FALSE;
    if (resizing && dragging) {
        CRect applied = m_rectTracking;
        DialogResized(applied, location);
    }
}

void Qv_CDropDownDlg::OnCaptureChanged(CWnd* pWnd) {
    // Losing the capture to anyone else ends the drag as if it never happened.
    if (m_bDragging && !m_bReleasing && (!pWnd || pWnd->m_hWnd != m_hWnd)) CancelDrag();
    Default();
}

void Qv_CDropDownDlg::DialogResized(CRect& rect, LOCATION) {
    // Leaving activation alone keeps the focus where it is while the size changes.
    SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

// Only the size is stored, since the position is worked out from the control.
void Qv_CDropDownDlg::StoreResizeSize(CString section, CRect& rect) {
    CWinApp* app = AfxGetApp();
    if (!app) return;
    app->WriteProfileInt(section, u"ResizeWidth", rect.Width());
    app->WriteProfileInt(section, u"ResizeHeight", rect.Height());
}

// Needs the window and m_rectMinimum, so it must come after OnInitDialog. An extent that comes
// back as -1 keeps its current value.
void Qv_CDropDownDlg::RestoreResizeSize(CString section) {
    CWinApp* app = AfxGetApp();
    if (!app) return;
    const RECT work = WorkArea();
    // The profile may hold anything: a size below the template's or beyond the work area is
    // brought back within them.
    const int width = qv::combos::BoundStoredExtent(static_cast<int>(app->GetProfileInt(section, u"ResizeWidth", -1)),
                                                    m_rectMinimum.Width(), work.right - work.left);
    const int height = qv::combos::BoundStoredExtent(
        static_cast<int>(app->GetProfileInt(section, u"ResizeHeight", -1)), m_rectMinimum.Height(),
        work.bottom - work.top);
    CRect rect;
    GetWindowRect(&rect);
    if (width > -1) rect.right = rect.left + width;
    if (height > -1) rect.bottom = rect.top + height;
    PositionDialogCorrectly(rect);
    if (height > -1) DialogResized(rect, bottom);
    if (width > -1) DialogResized(rect, right);
}

void Qv_CDropDownDlg::TypeIntoField(UINT ch) {
    Qv_CDropDownEdit* edit = m_pControl ? m_pControl->GetEditCtrl() : nullptr;
    if (!edit || !::IsWindow(edit->m_hWnd)) return;
    QvDropDownFocusBracket bracket;
    ::SetFocus(edit->m_hWnd);
    // Selecting the whole text makes the character start a new entry instead of adding to the old
    // one. WM_CHAR is sent, not posted, so the edit handles it while the bracket still holds the
    // dialog open.
    edit->SendMessage(EM_SETSEL, 0, -1);
    edit->SendMessage(EM_SCROLLCARET);
    edit->SendMessage(WM_CHAR, ch, 0);
}

int Qv_CDropDownDlg::OnCharToItem(UINT nChar, CListBox* pListBox, UINT nIndex) {
    if (!crt::iswprint(nChar)) return CDialog::OnCharToItem(nChar, pListBox, nIndex);
    TypeIntoField(nChar);
    // -2 tells the list box that the key was fully handled, so it does not change its selection.
    return -2;
}

BOOL Qv_CDropDownDlg::OnChildNotify(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
    const auto* key = reinterpret_cast<const NMTVKEYDOWN*>(pNMHDR);
    // The key through the keyboard layout with the Shift state now: a virtual-key code read
    // as a character would make Left a '%' and F1 a 'p'.
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    WCHAR typed[2] = {};
    const int n = ::ToUnicode(key->wVKey, ::MapVirtualKeyW(key->wVKey, MAPVK_VK_TO_VSC), keys, typed, 2, 0);
    // Dead keys give a negative count and keys without a character give 0, so both stay with the
    // tree. Enter yields one character, but not a printable one. For a redirected key the result 1
    // keeps it out of the tree's own incremental search.
    if (n == 1 && crt::iswprint(typed[0])) {
        TypeIntoField(typed[0]);
        *pResult = 1;
        return TRUE;
    }
    *pResult = 0;
    return FALSE;
}
