// The ON_WM_* message-map entries: each cracks its message's parameters into the
// framework's handler signature. Included by mfc/wnd.h.
#pragma once

#include "mfc/menu.h"
#include "mfc/message_map.h"

namespace mfc::detail {

// WPARAM is unsigned and LPARAM signed, so the argument's type picks the overload. A null handle
// gives null; a window without a permanent object gives a temporary one that dies at the next idle
// time, so handlers must not keep the pointer.
inline CWnd* WndOf(WPARAM w) { return CWnd::FromHandle(reinterpret_cast<HWND>(w)); }
inline CWnd* WndOf(LPARAM l) { return CWnd::FromHandle(reinterpret_cast<HWND>(l)); }
// Nothing is copied or checked: the handler works on the sender's own structure. Its writes reach
// the sender, which is how OnGetMinMaxInfo or OnMeasureItem give their answers, and the pointer
// must not outlive the message.
template <class T>
T* PtrOf(LPARAM l) {
    return reinterpret_cast<T*>(l);
}
// Control classes derive from CWnd without adding a base, so the object is the same.
template <class T>
T* ControlOf(LPARAM l) {
    // The control classes are only forward-declared here, so static_cast would not compile. A null
    // lParam stays null.
    return reinterpret_cast<T*>(WndOf(l));
}
// Zero-extends bits 0 to 15; callers that need a signed value cast to short themselves. For
// 0x00780002, Lo gives 2 and Hi gives 120.
inline UINT Lo(DWORD_PTR v) { return LOWORD(v); }
inline UINT Hi(DWORD_PTR v) { return HIWORD(v); }

// One thunk per handler signature: H is the function type, the body cracks the message.
#define QV_WM_THUNK(name, H, call)                      \
    template <auto Pmf>                                 \
        requires HandlerOf<Pmf, H>                      \
    BOOL name(MsgCall& c) {                             \
        [[maybe_unused]] auto* self = Self<Pmf>(c);     \
        [[maybe_unused]] WPARAM w = c.wParam;           \
        [[maybe_unused]] LPARAM l = c.lParam;           \
        call;                                           \
        return TRUE;                                    \
    }

// Each thunk fixes the exact handler type, so a handler with another signature fails to compile at
// its map entry instead of reading wrong parameters. All thunks return TRUE, meaning the message
// was handled; the message's own answer goes into c.result, which most void handlers leave
// untouched. The owner-draw thunks set it to TRUE, since Windows expects that from a processed
// item message. Wm_ctlcolor derives the control type by subtraction: WM_CTLCOLORSTATIC (0x138)
// less WM_CTLCOLORMSGBOX (0x132) is 6, CTLCOLOR_STATIC, so c.message must hold the message
// received, not the entry's WM_CTLCOLOR.
QV_WM_THUNK(Wm_v_v, void(), (self->*Pmf)())
QV_WM_THUNK(Wm_create, int(LPCREATESTRUCT), c.result = (self->*Pmf)(PtrOf<CREATESTRUCT>(l)))
QV_WM_THUNK(Wm_size, void(UINT, int, int), (self->*Pmf)(static_cast<UINT>(w), Lo(l), Hi(l)))
QV_WM_THUNK(Wm_move, void(int, int), (self->*Pmf)(static_cast<short>(Lo(l)), static_cast<short>(Hi(l))))
QV_WM_THUNK(Wm_b_D, BOOL(CDC*), c.result = (self->*Pmf)(AfxCdcFromHandle(reinterpret_cast<HDC>(w))))
QV_WM_THUNK(Wm_focus, void(CWnd*), (self->*Pmf)(WndOf(w)))
QV_WM_THUNK(Wm_capture, void(CWnd*), (self->*Pmf)(WndOf(l)))
QV_WM_THUNK(Wm_activate, void(UINT, CWnd*, BOOL), (self->*Pmf)(Lo(w), WndOf(l), static_cast<BOOL>(Hi(w))))
QV_WM_THUNK(Wm_mouseactivate, int(CWnd*, UINT, UINT), c.result = (self->*Pmf)(WndOf(w), Lo(l), Hi(l)))
QV_WM_THUNK(Wm_mouse, void(UINT, CPoint), (self->*Pmf)(static_cast<UINT>(w), CPoint(l)))
QV_WM_THUNK(Wm_wheel, BOOL(UINT, short, CPoint),
            c.result = (self->*Pmf)(Lo(w), static_cast<short>(Hi(w)), CPoint(l)))
QV_WM_THUNK(Wm_key, void(UINT, UINT, UINT), (self->*Pmf)(static_cast<UINT>(w), Lo(l), Hi(l)))
QV_WM_THUNK(Wm_timer, void(UINT_PTR), (self->*Pmf)(static_cast<UINT_PTR>(w)))
QV_WM_THUNK(Wm_scroll, void(UINT, UINT, CScrollBar*), (self->*Pmf)(Lo(w), Hi(w), ControlOf<CScrollBar>(l)))
QV_WM_THUNK(Wm_setcursor, BOOL(CWnd*, UINT, UINT), c.result = (self->*Pmf)(WndOf(w), Lo(l), Hi(l)))
QV_WM_THUNK(Wm_nchittest, LRESULT(CPoint), c.result = (self->*Pmf)(CPoint(l)))
QV_WM_THUNK(Wm_nccalcsize, void(BOOL, NCCALCSIZE_PARAMS*),
            (self->*Pmf)(static_cast<BOOL>(w), PtrOf<NCCALCSIZE_PARAMS>(l)))
QV_WM_THUNK(Wm_u_v, UINT(), c.result = (self->*Pmf)())
QV_WM_THUNK(Wm_ctlcolor, HBRUSH(CDC*, CWnd*, UINT),
            c.result = reinterpret_cast<LRESULT>((self->*Pmf)(AfxCdcFromHandle(reinterpret_cast<HDC>(w)), WndOf(l),
                                                              c.message - WM_CTLCOLORMSGBOX)))
QV_WM_THUNK(Wm_ctlcolor_reflect, HBRUSH(CDC*, UINT),
            c.result = reinterpret_cast<LRESULT>(
                (self->*Pmf)(AfxCdcFromHandle(PtrOf<AFX_CTLCOLOR>(l)->hDC), PtrOf<AFX_CTLCOLOR>(l)->nCtlType)))
QV_WM_THUNK(Wm_drawitem, void(int, LPDRAWITEMSTRUCT),
            ((self->*Pmf)(static_cast<int>(w), PtrOf<DRAWITEMSTRUCT>(l)), c.result = TRUE))
QV_WM_THUNK(Wm_measureitem, void(int, LPMEASUREITEMSTRUCT),
            ((self->*Pmf)(static_cast<int>(w), PtrOf<MEASUREITEMSTRUCT>(l)), c.result = TRUE))
QV_WM_THUNK(Wm_compareitem, int(int, LPCOMPAREITEMSTRUCT),
            c.result = (self->*Pmf)(static_cast<int>(w), PtrOf<COMPAREITEMSTRUCT>(l)))
QV_WM_THUNK(Wm_deleteitem, void(int, LPDELETEITEMSTRUCT),
            ((self->*Pmf)(static_cast<int>(w), PtrOf<DELETEITEMSTRUCT>(l)), c.result = TRUE))
QV_WM_THUNK(Wm_drawitem_reflect, void(LPDRAWITEMSTRUCT), ((self->*Pmf)(PtrOf<DRAWITEMSTRUCT>(l)), c.result = TRUE))
QV_WM_THUNK(Wm_measureitem_reflect, void(LPMEASUREITEMSTRUCT),
            ((self->*Pmf)(PtrOf<MEASUREITEMSTRUCT>(l)), c.result = TRUE))
QV_WM_THUNK(Wm_compareitem_reflect, int(LPCOMPAREITEMSTRUCT), c.result = (self->*Pmf)(PtrOf<COMPAREITEMSTRUCT>(l)))
QV_WM_THUNK(Wm_deleteitem_reflect, void(LPDELETEITEMSTRUCT),
            ((self->*Pmf)(PtrOf<DELETEITEMSTRUCT>(l)), c.result = TRUE))
QV_WM_THUNK(Wm_scroll_reflect, void(UINT, UINT), (self->*Pmf)(Lo(w), Hi(w)))
QV_WM_THUNK(Wm_toitem, int(UINT, CListBox*, UINT), c.result = (self->*Pmf)(Lo(w), ControlOf<CListBox>(l), Hi(w)))
QV_WM_THUNK(Wm_toitem_reflect, int(UINT, UINT), c.result = (self->*Pmf)(Lo(w), Hi(w)))
QV_WM_THUNK(Wm_initmenupopup, void(CMenu*, UINT, BOOL),
            (self->*Pmf)(CMenu::FromHandle(reinterpret_cast<HMENU>(w)), Lo(l), static_cast<BOOL>(Hi(l))))
QV_WM_THUNK(Wm_contextmenu, void(CWnd*, CPoint), (self->*Pmf)(WndOf(w), CPoint(l)))
QV_WM_THUNK(Wm_showwindow, void(BOOL, UINT), (self->*Pmf)(static_cast<BOOL>(w), static_cast<UINT>(l)))
QV_WM_THUNK(Wm_enable, void(BOOL), (self->*Pmf)(static_cast<BOOL>(w)))
QV_WM_THUNK(Wm_windowpos, void(WINDOWPOS*), (self->*Pmf)(PtrOf<WINDOWPOS>(l)))
QV_WM_THUNK(Wm_minmax, void(MINMAXINFO*), (self->*Pmf)(PtrOf<MINMAXINFO>(l)))
QV_WM_THUNK(Wm_settingchange, void(UINT, LPCWSTR), (self->*Pmf)(static_cast<UINT>(w), PtrOf<const WCHAR>(l)))

#undef QV_WM_THUNK

}  // namespace mfc::detail

// Code and id range are zero, so a lookup must pass 0 for both to match. ThisClass must name the
// class whose map is being built, and the handler name is fixed by the macro. The trailing comma
// lets entries follow one another without separators.
#define QV_WM_ENTRY(message, thunk, memberFxn) {message, 0, 0, 0, nullptr, &::mfc::detail::thunk<&ThisClass::memberFxn>},

// The handler's int is the message result: -1 makes window creation fail, 0 lets it go on.
#define ON_WM_CREATE() QV_WM_ENTRY(WM_CREATE, Wm_create, OnCreate)
#define ON_WM_DESTROY() QV_WM_ENTRY(WM_DESTROY, Wm_v_v, OnDestroy)
// The last message a window gets. An override must reach CWnd::OnNcDestroy, or the object stays
// attached to a dead handle and PostNcDestroy never runs.
#define ON_WM_NCDESTROY() QV_WM_ENTRY(WM_NCDESTROY, Wm_v_v, OnNcDestroy)
// Width and height are zero-extended client sizes. Both are 0 when the window is minimised, so
// layout code must cope with empty areas.
#define ON_WM_SIZE() QV_WM_ENTRY(WM_SIZE, Wm_size, OnSize)
// Coordinates are sign-extended because a window can lie left of or above the origin: a low word
// of 0xFFF8 arrives as -8, not 65528.
#define ON_WM_MOVE() QV_WM_ENTRY(WM_MOVE, Wm_move, OnMove)
// The handler must validate the update region, through BeginPaint or Default(), or Windows keeps
// sending WM_PAINT.
#define ON_WM_PAINT() QV_WM_ENTRY(WM_PAINT, Wm_v_v, OnPaint)
#define ON_WM_ERASEBKGND() QV_WM_ENTRY(WM_ERASEBKGND, Wm_b_D, OnEraseBkgnd)
// The window passed is the one losing the focus; for WM_KILLFOCUS it is the one gaining it. Either
// may be null.
#define ON_WM_SETFOCUS() QV_WM_ENTRY(WM_SETFOCUS, Wm_focus, OnSetFocus)
#define ON_WM_KILLFOCUS() QV_WM_ENTRY(WM_KILLFOCUS, Wm_focus, OnKillFocus)
#define ON_WM_ACTIVATE() QV_WM_ENTRY(WM_ACTIVATE, Wm_activate, OnActivate)
#define ON_WM_MOUSEACTIVATE() QV_WM_ENTRY(WM_MOUSEACTIVATE, Wm_mouseactivate, OnMouseActivate)
#define ON_WM_LBUTTONDOWN() QV_WM_ENTRY(WM_LBUTTONDOWN, Wm_mouse, OnLButtonDown)
#define ON_WM_LBUTTONUP() QV_WM_ENTRY(WM_LBUTTONUP, Wm_mouse, OnLButtonUp)
// Sent only to windows whose class has CS_DBLCLKS, in place of the second button-down message.
#define ON_WM_LBUTTONDBLCLK() QV_WM_ENTRY(WM_LBUTTONDBLCLK, Wm_mouse, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() QV_WM_ENTRY(WM_RBUTTONDOWN, Wm_mouse, OnRButtonDown)
// Default processing turns this message into WM_CONTEXTMENU, so a handler that does not pass it on
// suppresses OnContextMenu for right clicks.
#define ON_WM_RBUTTONUP() QV_WM_ENTRY(WM_RBUTTONUP, Wm_mouse, OnRButtonUp)
#define ON_WM_MBUTTONDOWN() QV_WM_ENTRY(WM_MBUTTONDOWN, Wm_mouse, OnMButtonDown)
#define ON_WM_MOUSEMOVE() QV_WM_ENTRY(WM_MOUSEMOVE, Wm_mouse, OnMouseMove)
// The high word is cast to short so that direction survives: 0xFF88 becomes -120, one notch
// towards the user. The point is in screen coordinates, unlike the other client mouse messages.
#define ON_WM_MOUSEWHEEL() QV_WM_ENTRY(WM_MOUSEWHEEL, Wm_wheel, OnMouseWheel)
// Hover and leave messages come only after a TrackMouseEvent request, which must be renewed once
// it has fired.
#define ON_WM_MOUSEHOVER() QV_WM_ENTRY(WM_MOUSEHOVER, Wm_mouse, OnMouseHover)
#define ON_WM_MOUSELEAVE() QV_WM_ENTRY(WM_MOUSELEAVE, Wm_v_v, OnMouseLeave)
// The low word of lParam is the repeat count and the high word the key flags: 0x001E0001 gives a
// count of 1 and flags of 0x1E.
#define ON_WM_KEYDOWN() QV_WM_ENTRY(WM_KEYDOWN, Wm_key, OnKeyDown)
#define ON_WM_KEYUP() QV_WM_ENTRY(WM_KEYUP, Wm_key, OnKeyUp)
#define ON_WM_CHAR() QV_WM_ENTRY(WM_CHAR, Wm_key, OnChar)
// Default processing makes Alt combinations such as Alt+F4 work, so handlers should pass on the
// keys they don't use.
#define ON_WM_SYSKEYDOWN() QV_WM_ENTRY(WM_SYSKEYDOWN, Wm_key, OnSysKeyDown)
#define ON_WM_SYSCHAR() QV_WM_ENTRY(WM_SYSCHAR, Wm_key, OnSysChar)
#define ON_WM_SYSKEYUP() QV_WM_ENTRY(WM_SYSKEYUP, Wm_key, OnSysKeyUp)
#define ON_WM_TIMER() QV_WM_ENTRY(WM_TIMER, Wm_timer, OnTimer)
// The control is null when the window's own scroll bar sent the message. nPos has just 16 bits, so
// a longer range needs the position from GetScrollInfo.
#define ON_WM_HSCROLL() QV_WM_ENTRY(WM_HSCROLL, Wm_scroll, OnHScroll)
#define ON_WM_VSCROLL() QV_WM_ENTRY(WM_VSCROLL, Wm_scroll, OnVScroll)
// TRUE ends the cursor processing; otherwise default handling may set the class cursor over the
// handler's choice.
#define ON_WM_SETCURSOR() QV_WM_ENTRY(WM_SETCURSOR, Wm_setcursor, OnSetCursor)
#define ON_WM_NCHITTEST() QV_WM_ENTRY(WM_NCHITTEST, Wm_nchittest, OnNcHitTest)
// With bCalcValidRects FALSE, lParam points to a single RECT, so only the first rectangle of the
// structure may be touched.
#define ON_WM_NCCALCSIZE() QV_WM_ENTRY(WM_NCCALCSIZE, Wm_nccalcsize, OnNcCalcSize)
// The hit-test code and the screen point, cracked as the client-area mouse messages are.
#define ON_WM_NCMOUSEMOVE() QV_WM_ENTRY(WM_NCMOUSEMOVE, Wm_mouse, OnNcMouseMove)
#define ON_WM_NCLBUTTONDOWN() QV_WM_ENTRY(WM_NCLBUTTONDOWN, Wm_mouse, OnNcLButtonDown)
// The update region in wParam is not handed to the handler; Default() still passes it on with the
// current message.
#define ON_WM_NCPAINT() QV_WM_ENTRY(WM_NCPAINT, Wm_v_v, OnNcPaint)
#define ON_WM_GETDLGCODE() QV_WM_ENTRY(WM_GETDLGCODE, Wm_u_v, OnGetDlgCode)
// One entry for every WM_CTLCOLOR* message; the handler's nCtlColor tells which.
#define ON_WM_CTLCOLOR() QV_WM_ENTRY(WM_CTLCOLOR, Wm_ctlcolor, OnCtlColor)
#define ON_WM_DRAWITEM() QV_WM_ENTRY(WM_DRAWITEM, Wm_drawitem, OnDrawItem)
#define ON_WM_MEASUREITEM() QV_WM_ENTRY(WM_MEASUREITEM, Wm_measureitem, OnMeasureItem)
// The result orders two items for a sorted owner-drawn list: negative, zero or positive.
#define ON_WM_COMPAREITEM() QV_WM_ENTRY(WM_COMPAREITEM, Wm_compareitem, OnCompareItem)
#define ON_WM_DELETEITEM() QV_WM_ENTRY(WM_DELETEITEM, Wm_deleteitem, OnDeleteItem)
// The low word of wParam is the key and the high word the caret position. A result of -1 asks for
// the list box's default action, -2 for none, and an index for that action on the item.
#define ON_WM_CHARTOITEM() QV_WM_ENTRY(WM_CHARTOITEM, Wm_toitem, OnCharToItem)
#define ON_WM_VKEYTOITEM() QV_WM_ENTRY(WM_VKEYTOITEM, Wm_toitem, OnVKeyToItem)
#define ON_WM_INITMENUPOPUP() QV_WM_ENTRY(WM_INITMENUPOPUP, Wm_initmenupopup, OnInitMenuPopup)
// lParam is -1 when the menu was asked for from the keyboard, so the handler must then choose a
// position itself.
#define ON_WM_CONTEXTMENU() QV_WM_ENTRY(WM_CONTEXTMENU, Wm_contextmenu, OnContextMenu)
#define ON_WM_SHOWWINDOW() QV_WM_ENTRY(WM_SHOWWINDOW, Wm_showwindow, OnShowWindow)
#define ON_WM_ENABLE() QV_WM_ENTRY(WM_ENABLE, Wm_enable, OnEnable)
// Changes the handler makes to the structure alter the move or resize about to happen.
#define ON_WM_WINDOWPOSCHANGING() QV_WM_ENTRY(WM_WINDOWPOSCHANGING, Wm_windowpos, OnWindowPosChanging)
// Default processing sends WM_SIZE and WM_MOVE from here; a handler that does not pass it on stops
// OnSize and OnMove.
#define ON_WM_WINDOWPOSCHANGED() QV_WM_ENTRY(WM_WINDOWPOSCHANGED, Wm_windowpos, OnWindowPosChanged)
// Can arrive before WM_CREATE, so the handler must not rely on what OnCreate sets up.
#define ON_WM_GETMINMAXINFO() QV_WM_ENTRY(WM_GETMINMAXINFO, Wm_minmax, OnGetMinMaxInfo)
// The window gaining the capture is in lParam, hence Wm_capture rather than Wm_focus.
#define ON_WM_CAPTURECHANGED() QV_WM_ENTRY(WM_CAPTURECHANGED, Wm_capture, OnCaptureChanged)
#define ON_WM_SETTINGCHANGE() QV_WM_ENTRY(WM_SETTINGCHANGE, Wm_settingchange, OnSettingChange)
#define ON_WM_SYSCOLORCHANGE() QV_WM_ENTRY(WM_SYSCOLORCHANGE, Wm_v_v, OnSysColorChange)
// Default processing destroys the window; a handler that returns without it keeps the window open.
#define ON_WM_CLOSE() QV_WM_ENTRY(WM_CLOSE, Wm_v_v, OnClose)

// ---- reflected to the control that sent them ------------------------------------------------
// CtlColor returns the brush, or null to let the parent's default answer stand.
#define ON_WM_CTLCOLOR_REFLECT() QV_WM_ENTRY(WM_REFLECT_BASE + WM_CTLCOLOR, Wm_ctlcolor_reflect, CtlColor)
// WM_REFLECT_BASE keeps this entry apart from a WM_DRAWITEM the control gets from its own
// children. The control id is dropped, as the control is the object itself.
#define ON_WM_DRAWITEM_REFLECT() QV_WM_ENTRY(WM_REFLECT_BASE + WM_DRAWITEM, Wm_drawitem_reflect, DrawItem)
#define ON_WM_MEASUREITEM_REFLECT() \
    QV_WM_ENTRY(WM_REFLECT_BASE + WM_MEASUREITEM, Wm_measureitem_reflect, MeasureItem)
#define ON_WM_COMPAREITEM_REFLECT() \
    QV_WM_ENTRY(WM_REFLECT_BASE + WM_COMPAREITEM, Wm_compareitem_reflect, CompareItem)
#define ON_WM_DELETEITEM_REFLECT() QV_WM_ENTRY(WM_REFLECT_BASE + WM_DELETEITEM, Wm_deleteitem_reflect, DeleteItem)
// Carries only the scroll code and position, since the receiving object is the scroll bar.
#define ON_WM_HSCROLL_REFLECT() QV_WM_ENTRY(WM_REFLECT_BASE + WM_HSCROLL, Wm_scroll_reflect, HScroll)
#define ON_WM_VSCROLL_REFLECT() QV_WM_ENTRY(WM_REFLECT_BASE + WM_VSCROLL, Wm_scroll_reflect, VScroll)
#define ON_WM_CHARTOITEM_REFLECT() QV_WM_ENTRY(WM_REFLECT_BASE + WM_CHARTOITEM, Wm_toitem_reflect, CharToItem)
#define ON_WM_VKEYTOITEM_REFLECT() QV_WM_ENTRY(WM_REFLECT_BASE + WM_VKEYTOITEM, Wm_toitem_reflect, VKeyToItem)
