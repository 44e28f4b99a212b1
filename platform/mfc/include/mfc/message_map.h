// Message maps: tables that route window messages, commands and notifications to member
// functions. A class declares its table with DECLARE_MESSAGE_MAP and defines it between
// BEGIN_MESSAGE_MAP and END_MESSAGE_MAP; lookup searches the class's table first, then its
// base class's, and the first matching entry wins.
//
// Every entry holds a thunk instantiated for the handler's exact member pointer. The thunk
// template states the handler's signature, so a handler of the wrong type does not compile.
// Handlers named in ON_COMMAND-style entries are written as member pointers
// (ON_COMMAND(ID_OPEN, &CMyWnd::OnOpen)); the ON_WM_* entries name the framework's handler.
#pragma once

#include <type_traits>

#include "mfc/afx_base.h"
#include "win32/control_notifications.h"
#include "win32/messages.h"
#include "win32/user_types.h"

class CCmdTarget;
class CCmdUI;

// Handlers are marked afx_msg in class declarations; the mark has no effect.
#define afx_msg

// Reflected messages: what a parent sends back to the control that notified it.
inline constexpr UINT WM_REFLECT_BASE = 0xBC00;
// The single map entry of the WM_CTLCOLOR* family (the handler learns the control type).
inline constexpr UINT WM_CTLCOLOR = 0x0019;
// The framework's own messages.
inline constexpr UINT WM_IDLEUPDATECMDUI = 0x0363;
inline constexpr UINT WM_KICKIDLE = 0x036A;

// Command codes routed through OnCmdMsg besides control notifications.
inline constexpr int CN_COMMAND = 0;
inline constexpr int CN_UPDATE_COMMAND_UI = -1;

// What WM_NOTIFY handlers receive through OnCmdMsg.
struct AFX_NOTIFY {
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

// What reflected WM_CTLCOLOR handlers receive.
struct AFX_CTLCOLOR {
    HWND hWnd;
    HDC hDC;
    UINT nCtlType;
};

namespace mfc::detail {

// One call of a map entry: the message and, for commands, the id and the extra block
// (CCmdUI* for CN_UPDATE_COMMAND_UI, AFX_NOTIFY* for notifications).
struct MsgCall {
    CCmdTarget* target;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    UINT id;
    void* extra;
    LRESULT result;
};

// Returns FALSE only when an _EX handler declines the message.
using MsgThunk = BOOL (*)(MsgCall&);

template <class T>
struct MemberOf;
template <class C, class F>
struct MemberOf<F C::*> {
    using Class = C;
    using Function = F;
};

// A member function pointer whose function type is exactly F.
template <auto Pmf, class F>
concept HandlerOf = std::is_same_v<typename MemberOf<decltype(Pmf)>::Function, F>;

// The object the entry belongs to, as the class that declares the handler.
template <auto Pmf>
typename MemberOf<decltype(Pmf)>::Class* Self(MsgCall& c) {
    return static_cast<typename MemberOf<decltype(Pmf)>::Class*>(c.target);
}

inline AFX_NOTIFY* Notify(MsgCall& c) { return static_cast<AFX_NOTIFY*>(c.extra); }

// ---- command and message thunks ---------------------------------------------------------
template <auto Pmf>
    requires HandlerOf<Pmf, void()>
BOOL Cmd_v_v(MsgCall& c) {
    (Self<Pmf>(c)->*Pmf)();
    return TRUE;
}
template <auto Pmf>
    requires HandlerOf<Pmf, BOOL()>
BOOL Cmd_b_v(MsgCall& c) {
    return (Self<Pmf>(c)->*Pmf)();
}
template <auto Pmf>
    requires HandlerOf<Pmf, void(UINT)>
BOOL Cmd_v_u(MsgCall& c) {
    (Self<Pmf>(c)->*Pmf)(c.id);
    return TRUE;
}
template <auto Pmf>
    requires HandlerOf<Pmf, BOOL(UINT)>
BOOL Cmd_b_u(MsgCall& c) {
    return (Self<Pmf>(c)->*Pmf)(c.id);
}
template <auto Pmf>
    requires HandlerOf<Pmf, void(CCmdUI*)>
BOOL Cmd_ui(MsgCall& c) {
    (Self<Pmf>(c)->*Pmf)(static_cast<CCmdUI*>(c.extra));
    return TRUE;
}
template <auto Pmf>
    requires HandlerOf<Pmf, void(NMHDR*, LRESULT*)>
BOOL Notify_v(MsgCall& c) {
    (Self<Pmf>(c)->*Pmf)(Notify(c)->pNMHDR, Notify(c)->pResult);
    return TRUE;
}
template <auto Pmf>
    requires HandlerOf<Pmf, BOOL(NMHDR*, LRESULT*)>
BOOL Notify_b(MsgCall& c) {
    return (Self<Pmf>(c)->*Pmf)(Notify(c)->pNMHDR, Notify(c)->pResult);
}
template <auto Pmf>
    requires HandlerOf<Pmf, void(UINT, NMHDR*, LRESULT*)>
BOOL Notify_v_u(MsgCall& c) {
    (Self<Pmf>(c)->*Pmf)(c.id, Notify(c)->pNMHDR, Notify(c)->pResult);
    return TRUE;
}
template <auto Pmf>
    requires HandlerOf<Pmf, BOOL(UINT, NMHDR*, LRESULT*)>
BOOL Notify_b_u(MsgCall& c) {
    return (Self<Pmf>(c)->*Pmf)(c.id, Notify(c)->pNMHDR, Notify(c)->pResult);
}
template <auto Pmf>
    requires HandlerOf<Pmf, LRESULT(WPARAM, LPARAM)>
BOOL Msg_l_w_l(MsgCall& c) {
    c.result = (Self<Pmf>(c)->*Pmf)(c.wParam, c.lParam);
    return TRUE;
}

constexpr UINT Code(int code) { return static_cast<UINT>(static_cast<WORD>(code)); }
constexpr UINT Id(UINT_PTR id) { return static_cast<UINT>(static_cast<WORD>(id)); }

}  // namespace mfc::detail

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;  // 0xC000 for a registered message, whose number is *pnRegisteredMessage
    UINT nCode;     // control notification or command code
    UINT nID;       // first control or command id
    UINT nLastID;   // last id of a range (nID for a single id)
    const UINT* pnRegisteredMessage;
    mfc::detail::MsgThunk pfn;  // null ends the table
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Where OnCmdMsg reports a handler instead of calling it.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
    const AFX_MSGMAP_ENTRY* pEntry;
};

// The first entry of one table matching the message, code and id; null when none does.
const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP_ENTRY* lpEntry, UINT nMsg, UINT nCode, UINT nID);

// ---- declaring and defining a map ------------------------------------------------------------
#define DECLARE_MESSAGE_MAP()                          \
protected:                                             \
    static const AFX_MSGMAP* GetThisMessageMap();      \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                       \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                \
        using ThisClass [[maybe_unused]] = theClass;                                 \
        using TheBaseClass = baseClass;                                              \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                                    \
    {0, 0, 0, 0, nullptr, nullptr}                                                           \
    }                                                                                        \
    ;                                                                                        \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
    return &messageMap;                                                                      \
    }

// ---- commands -----------------------------------------------------------------------------------
#define QV_CMD_ENTRY(msg, code, id, idLast, thunk) \
    {msg, ::mfc::detail::Code(code), ::mfc::detail::Id(id), ::mfc::detail::Id(idLast), nullptr, thunk},

#define ON_COMMAND(id, memberFxn) QV_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, id, &::mfc::detail::Cmd_v_v<memberFxn>)
#define ON_COMMAND_EX(id, memberFxn) QV_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, id, &::mfc::detail::Cmd_b_u<memberFxn>)
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
    QV_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, &::mfc::detail::Cmd_v_u<memberFxn>)
#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
    {WM_COMMAND, static_cast<UINT>(CN_UPDATE_COMMAND_UI), ::mfc::detail::Id(id), ::mfc::detail::Id(id), nullptr, \
     &::mfc::detail::Cmd_ui<memberFxn>},
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                                                      \
    {WM_COMMAND, static_cast<UINT>(CN_UPDATE_COMMAND_UI), ::mfc::detail::Id(id), ::mfc::detail::Id(idLast), \
     nullptr, &::mfc::detail::Cmd_ui<memberFxn>},

// Control notifications arriving as WM_COMMAND.
#define ON_CONTROL(wNotifyCode, id, memberFxn) \
    QV_CMD_ENTRY(WM_COMMAND, wNotifyCode, id, id, &::mfc::detail::Cmd_v_v<memberFxn>)
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn) \
    QV_CMD_ENTRY(WM_COMMAND, wNotifyCode, id, idLast, &::mfc::detail::Cmd_v_u<memberFxn>)
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_EN_ERRSPACE(id, memberFxn) ON_CONTROL(EN_ERRSPACE, id, memberFxn)
#define ON_EN_HSCROLL(id, memberFxn) ON_CONTROL(EN_HSCROLL, id, memberFxn)
#define ON_EN_VSCROLL(id, memberFxn) ON_CONTROL(EN_VSCROLL, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SELCANCEL(id, memberFxn) ON_CONTROL(LBN_SELCANCEL, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn) ON_CONTROL(STN_DBLCLK, id, memberFxn)

// Notifications arriving as WM_NOTIFY.
#define ON_NOTIFY(wNotifyCode, id, memberFxn) \
    QV_CMD_ENTRY(WM_NOTIFY, wNotifyCode, id, id, &::mfc::detail::Notify_v<memberFxn>)
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn) \
    QV_CMD_ENTRY(WM_NOTIFY, wNotifyCode, id, idLast, &::mfc::detail::Notify_v_u<memberFxn>)
// The handler returns TRUE when it has handled the notification.
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn) \
    QV_CMD_ENTRY(WM_NOTIFY, wNotifyCode, id, id, &::mfc::detail::Notify_b_u<memberFxn>)
#define ON_NOTIFY_EX_RANGE(wNotifyCode, id, idLast, memberFxn) \
    QV_CMD_ENTRY(WM_NOTIFY, wNotifyCode, id, idLast, &::mfc::detail::Notify_b_u<memberFxn>)

// Notifications a control handles itself; the parent sees them only when the control
// has no entry, or when its _EX handler returns FALSE.
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn) \
    QV_CMD_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, wNotifyCode, 0, 0, &::mfc::detail::Notify_v<memberFxn>)
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn) \
    QV_CMD_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, wNotifyCode, 0, 0, &::mfc::detail::Notify_b<memberFxn>)
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn) \
    QV_CMD_ENTRY(WM_REFLECT_BASE + WM_COMMAND, wNotifyCode, 0, 0, &::mfc::detail::Cmd_v_v<memberFxn>)
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn) \
    QV_CMD_ENTRY(WM_REFLECT_BASE + WM_COMMAND, wNotifyCode, 0, 0, &::mfc::detail::Cmd_b_v<memberFxn>)

// ---- any message ----------------------------------------------------------------------------------
#define ON_MESSAGE(message, memberFxn) \
    {static_cast<UINT>(message), 0, 0, 0, nullptr, &::mfc::detail::Msg_l_w_l<memberFxn>},
// nMessageVariable holds the number RegisterWindowMessage returned.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn) \
    {0xC000, 0, 0, 0, &(nMessageVariable), &::mfc::detail::Msg_l_w_l<memberFxn>},
