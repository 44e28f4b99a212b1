// CWnd: the framework's window object, attached to a window handle.
//
// A window created through Create/CreateEx, or subclassed with SubclassWindow, sends its
// messages through AfxWndProc to the object: WindowProc, then OnWndMsg with the message map,
// then DefWindowProc (the procedure the window had before, or ::DefWindowProcW).
#pragma once

#include "mfc/cmd_target.h"
#include "mfc/cstring.h"
#include "mfc/geometry.h"
#include "mfc/module_thread_state.h"
#include "win32/com_base.h"
#include "win32/owner_draw.h"
#include "win32/user.h"

class CDC;
class CDataExchange;
class CFont;
class CFrameWnd;
class CScrollBar;
class CListBox;
class CMenu;
struct CCreateContext;

// The device-context object for a handle (CDC::FromHandle), for the handlers that take a CDC*.
CDC* AfxCdcFromHandle(HDC hdc);

class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)
public:
    CWnd();
    // A window still attached is destroyed (its derived handlers no longer run by then).
    ~CWnd() override;

    // Call it on a valid object only; for a pointer that may be null use AfxGetSafeHwnd.
    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    // ---- handle maps ----
    // Connects the object to an existing window without routing its messages (FALSE when
    // the object has a window, the handle is null, or another object owns the window).
    BOOL Attach(HWND hwnd);
    HWND Detach();
    // The permanent object of a window, or else a temporary one deleted at the next idle
    // time (AfxDeleteTempMap). Null for a null handle.
    static CWnd* FromHandle(HWND hwnd);
    // The object permanently attached to a window, or null.
    static CWnd* FromHandlePermanent(HWND hwnd);
    // The desktop window as a (temporary) framework object.
    static CWnd* GetDesktopWindow() { return FromHandle(::GetDesktopWindow()); }
    static void DeleteTempMap();

    // ---- creation ----
    virtual BOOL Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr);
    virtual BOOL CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, int x,
                          int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                          LPVOID lpParam = nullptr);
    virtual BOOL CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle,
                          const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
    virtual BOOL DestroyWindow();

    // ---- controls (control_container.cpp) ----
    // Creates the control of a programmatic id ("Shell.Explorer.2") in place, as this object's
    // window, with its events routed through the event sink maps (see ole_control.h).
    BOOL CreateControl(LPCWSTR pszClass, LPCWSTR pszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                       UINT nID);
    // The control object of a window made by CreateControl (no reference added), else null.
    IUnknown* GetControlUnknown();
    virtual const struct AFX_EVENTSINKMAP* GetEventSinkMap() const;
    static const struct AFX_EVENTSINKMAP* GetThisEventSinkMap();

    // ---- subclassing ----
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    HWND UnsubclassWindow();

    // ---- message handling ----
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // The message being handled by the innermost framework window procedure of the thread.
    static const MSG* GetCurrentMessage();
    // Offers a message to the windows from pMsg->hwnd up through its parents to hWndStop.
    static BOOL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);
    // Passes the current message to DefWindowProc.
    LRESULT Default();
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual WNDPROC* GetSuperWndProcAddr();

    // ---- notifications and reflection ----
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // A control's chance to handle what it sent its parent (reflected as WM_REFLECT_BASE+message).
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    BOOL SendChildNotifyLastMsg(LRESULT* pResult = nullptr);
    static BOOL ReflectLastMsg(HWND hWndChild, LRESULT* pResult = nullptr);

    // ---- window manager wrappers ----
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    CWnd* GetParent() const;
    // The previous parent (a temporary object when it has none of its own), null on failure.
    CWnd* SetParent(CWnd* pWndNewParent);
    // The owner the framework records (m_hWndOwner), else the window manager's owner, else the parent.
    CWnd* GetOwner() const;
    // Records the owner for the framework only: the window manager's owner stays as it is.
    void SetOwner(CWnd* pOwnerWnd) { m_hWndOwner = pOwnerWnd ? pOwnerWnd->m_hWnd : nullptr; }
    CWnd* GetWindow(UINT nCmd) const;
    CWnd* GetTopLevelParent() const;
    CWnd* GetDlgItem(int nID) const;
    void GetDlgItem(int nID, HWND* phWnd) const;
    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int nID);
    BOOL IsChild(const CWnd* pWnd) const;
    void SetWindowText(LPCWSTR lpszString);
    int GetWindowText(LPWSTR lpszStringBuf, int nMaxCount) const;
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const;
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    // TRUE when the style changed.
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd);
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd);
    void GetWindowRect(LPRECT lpRect) const;
    void GetClientRect(LPRECT lpRect) const;
    BOOL IsWindowVisible() const;
    BOOL IsWindowEnabled() const;
    // FALSE: the window's copy of the system menu (a temporary object unless one is attached),
    // null without WS_SYSMENU. TRUE: drops the copy, back to the default menu; null.
    CMenu* GetSystemMenu(BOOL bRevert) const;

    // ---- placement, state and font (wnd_placement.cpp) ----
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
    // A null pWndInsertAfter stands for HWND_TOP.
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    BOOL ShowWindow(int nCmdShow);
    // TRUE when the window was disabled before, as ::EnableWindow answers.
    BOOL EnableWindow(BOOL bEnable = TRUE);
    void SetRedraw(BOOL bRedraw = TRUE);
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    // The font the window draws its text with (WM_GETFONT); null for the system font.
    CFont* GetFont() const;
    void ScreenToClient(LPPOINT lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;
    void ClientToScreen(LPPOINT lpPoint) const;
    void ClientToScreen(LPRECT lpRect) const;
    LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    void SetDlgItemText(int nID, LPCWSTR lpszString);
    // Centres a child in its parent's client area, a popup over its owner (or over
    // pAlternateOwner) while that is visible and not minimised, else in the work area of the
    // window's monitor; a popup is then moved wholly inside that work area.
    void CenterWindow(CWnd* pAlternateOwner = nullptr);
    // The window a modal dialog should be owned by: the first window that is not a child,
    // going up from pParent, or from the thread's main window when pParent has no window.
    // pWndTop, when given, receives the top-level window above it (the owner chain's root).
    static CWnd* GetSafeOwner(CWnd* pParent = nullptr, HWND* pWndTop = nullptr);

    // ---- dialog data exchange (data_exchange.cpp) ----
    // Runs DoDataExchange in the direction given; FALSE when it failed (a framework
    // exception left it, e.g. a failed validation or a missing control).
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    // The first ancestor (or the window itself) that is not a child: a parent or an owner.
    CWnd* GetParentOwner() const;
    // Whether the top-level parent, or its last active pop-up, is the foreground window.
    BOOL IsTopParentActive() const;
    // The nearest frame window among the parents (never the window itself); null when none.
    CFrameWnd* GetParentFrame() const;

    // ---- control-bar layout (reposition_bars.cpp) ----
    enum RepositionFlags { reposDefault = 0, reposQuery = 1, reposExtra = 2, reposNoPosLeftOver = 0x8000 };
    // WM_SIZEPARENT to the children with ids in [nIDFirst, nIDLast] in z-order, with what is
    // left of the client area and one deferred-positioning handle, then the child nIDLeftOver
    // fills the rest (less lpRectParam's margins with reposExtra). With reposQuery nothing
    // moves and lpRectParam receives what is left (bStretch) or what the bars take.
    void RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlag = reposDefault,
                        LPRECT lpRectParam = nullptr, LPCRECT lpRectClient = nullptr, BOOL bStretch = TRUE);

    // ---- tooltips ----
    // Tips for the tools OnToolHitTest names: the framework relays the mouse messages that
    // PreTranslateMessage sees to the thread's tooltip control. TRUE when tips are then on.
    BOOL EnableToolTips(BOOL bEnable = TRUE);
    // The same with tips that follow the pointer (TTF_TRACK).
    BOOL EnableTrackingToolTips(BOOL bEnable = TRUE);
    // The tool at a client point, or -1. By default child windows are the tools: the answer is
    // the child's id and pTI names it (TTF_IDISHWND, a callback text). A text other than
    // LPSTR_TEXTCALLBACK with no hinst must come from malloc: the framework frees it.
    virtual INT_PTR OnToolHitTest(CPoint point, TOOLINFOW* pTI) const;
    // Puts the thread's tip away; with bKeys the control bar prompt goes back to the idle text.
    static void CancelToolTips(BOOL bKeys = FALSE);
    // The framework's filtering for a window with tips on (what EnableToolTips installs).
    void FilterToolTipMessage(MSG* pMsg);

    HWND m_hWnd;
    // The owner recorded by SetOwner; null when none is.
    HWND m_hWndOwner = nullptr;
    // WF_* flags of the framework.
    UINT m_nFlags;

protected:
    // Moves data between the controls and the object's members (DDX_ functions); nothing here.
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual void PreSubclassWindow();
    // Called after the window is gone and the object detached; an object that owns itself
    // deletes itself here.
    virtual void PostNcDestroy();

    // ---- default message handlers (each passes the message on with Default()) ----
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    // Detaches the object and calls PostNcDestroy.
    afx_msg void OnNcDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMove(int x, int y);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnMouseHover(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    // A scroll bar control's message is reflected to it first.
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnNcPaint();
    afx_msg void OnNcMouseMove(UINT nHitTest, CPoint point);
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg UINT OnGetDlgCode();
    // Reflects to the control first: a non-null brush from its CtlColor is the answer.
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    // The owner-draw messages of a control are reflected to it first.
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    afx_msg int OnCompareItem(int nIDCtl, LPCOMPAREITEMSTRUCT lpCompareItemStruct);
    afx_msg void OnDeleteItem(int nIDCtl, LPDELETEITEMSTRUCT lpDeleteItemStruct);
    afx_msg int OnCharToItem(UINT nChar, CListBox* pListBox, UINT nIndex);
    afx_msg int OnVKeyToItem(UINT nKey, CListBox* pListBox, UINT nIndex);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
    // Runs the update handlers over the popup's items, as the frame does.
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnSettingChange(UINT uFlags, LPCWSTR lpszSection);
    afx_msg void OnSysColorChange();
    afx_msg void OnClose();

    // The procedure the window had before the framework's (null: ::DefWindowProcW).
    WNDPROC m_pfnSuper;

    friend LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
    friend LRESULT AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
    friend LRESULT AfxCbtFilterHook(int code, WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};

// The window of an object that may be null.
inline HWND AfxGetSafeHwnd(const CWnd* wnd) { return wnd ? wnd->m_hWnd : nullptr; }

// The framework's window procedure: the class procedure of the framework's window classes
// and what SubclassWindow installs. Windows without an object go to ::DefWindowProcW.
LRESULT AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
WNDPROC AfxGetAfxWndProc();
// Delivers one message to an object, keeping the thread's current message for Default().
LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);

// Creation hook: the next window created on this thread through a framework class is
// attached to pWnd on its first message. AfxUnhookWindowCreate is FALSE when it never was.
void AfxHookWindowCreate(CWnd* pWnd);
BOOL AfxUnhookWindowCreate();

// ---- window classes ----
// The class of windows created without a class name.
inline constexpr LPCWSTR AFX_WND_CLASS = u"AfxWnd";
// Registers lpWndClass unless a class of that name exists; DefWindowProcW as its procedure
// is replaced by AfxWndProc (which behaves the same for windows without an object).
BOOL AfxRegisterClass(WNDCLASSW* lpWndClass);
// A registered class name "Afx:<instance>:<style>[:<cursor>:<brush>:<icon>]" for these
// attributes; the text stays valid for the process.
LPCWSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr, HBRUSH hbrBackground = nullptr,
                            HICON hIcon = nullptr);
// Deletes the calling thread's temporary window objects (done by the idle step).
void AfxDeleteTempMap();

#include "mfc/wnd_message_map.h"
