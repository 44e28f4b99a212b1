// Command targets outside the framework's CCmdTarget family: an interface, and an abstract base
// that routes commands and command-update requests through a message map of its own, in the
// framework's entry layout.
//
// A derived class declares its map with QV_DECLARE_MESSAGE_MAP() and defines it between
// QV_BEGIN_MESSAGE_MAP(Class, Base) and QV_END_MESSAGE_MAP(), with entries such as
// QV_ON_COMMAND(ID_OPEN, &Class::OnOpen). Each entry macro converts its handler to the form its
// signature names with static_cast, so a handler of the wrong form does not compile.
#pragma once

#include "mfc/cmd_target.h"
#include "mfc/message_map.h"
#include "win32/base_types.h"

class QV_ACmdTarget;

using QV_PMSG = void (QV_ACmdTarget::*)();

struct QV_MSGMAP_ENTRY;

struct QV_MSGMAP {
    const QV_MSGMAP* (*pfnGetBaseMap)();
    const QV_MSGMAP_ENTRY* lpEntries;
};

struct QV_MSGMAP_ENTRY {
    UINT nMessage;
    UINT nCode;
    UINT nID;
    UINT nLastID;
    UINT_PTR nSig;
    QV_PMSG pfn;
};

// The handler forms, by signature number.
enum QvSig : UINT_PTR {
    QvSig_end = 0,
    QvSig_bw = 3,       // BOOL (UINT nID)
    QvSig_vv = 16,      // void ()
    QvSig_vw = 17,      // void (UINT nID)
    QvSig_bv = 26,      // BOOL ()
    QvSig_cmdui = 61,   // void (CCmdUI*)
    QvSig_cmduiw = 62,  // void (CCmdUI*, UINT nID)
    QvSig_vpv = 63,     // void (void* pExtra)
    QvSig_bpv = 64,     // BOOL (void* pExtra)
};

class QV_ICmdTarget {
public:
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) = 0;
};

class QV_ACmdTarget : public QV_ICmdTarget {
public:
    QV_ACmdTarget() = default;
    QV_ACmdTarget(const QV_ACmdTarget&) = default;
    QV_ACmdTarget& operator=(const QV_ACmdTarget&) = default;

    // Looks the command up in this class's map, then its bases', and calls the first matching
    // handler. nCode -1 is a command-update request; otherwise its high word is the message
    // (0: WM_COMMAND) and its low word the code. With pHandlerInfo, only whether a handler
    // exists is answered. FALSE when no entry matches.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    virtual const QV_MSGMAP* GetMessageMap() const;

public:
    virtual ~QV_ACmdTarget() = default;

    // The first entry of one list (up to its terminator) matching message, code and id.
    static const QV_MSGMAP_ENTRY* FindMessageEntry(const QV_MSGMAP_ENTRY* lpEntry, UINT nMsg, UINT nCode, UINT nID);
    // Calls the handler in the form its signature names.
    static BOOL DispatchCmdMsg(QV_ACmdTarget* pTarget, UINT nID, int nCode, QV_PMSG pfn, void* pExtra, UINT_PTR nSig,
                               AFX_CMDHANDLERINFO* pHandlerInfo);

protected:
    static const QV_MSGMAP* _GetBaseMessageMap();
    static const QV_MSGMAP messageMap;

private:
    static const QV_MSGMAP_ENTRY _messageEntries[];
};

namespace qv::detail {
// A handler of the form F, as a member of the base.
template <class F>
using Handler = F QV_ACmdTarget::*;
// The stored form of a handler; DispatchCmdMsg turns it back into the form of its signature.
template <class F>
QV_PMSG StoredHandler(F QV_ACmdTarget::* pfn) {
    return reinterpret_cast<QV_PMSG>(pfn);
}
}  // namespace qv::detail

#define QV_DECLARE_MESSAGE_MAP()                          \
private:                                                  \
    static const QV_MSGMAP_ENTRY _messageEntries[];       \
                                                          \
protected:                                                \
    static const QV_MSGMAP messageMap;                    \
    static const QV_MSGMAP* _GetBaseMessageMap();         \
    const QV_MSGMAP* GetMessageMap() const override;      \
                                                          \
private:

#define QV_BEGIN_MESSAGE_MAP(theClass, baseClass)                                                           \
    const QV_MSGMAP* theClass::_GetBaseMessageMap() { return &baseClass::messageMap; }                      \
    const QV_MSGMAP* theClass::GetMessageMap() const { return &theClass::messageMap; }                      \
    const QV_MSGMAP theClass::messageMap = {&theClass::_GetBaseMessageMap, &theClass::_messageEntries[0]}; \
    const QV_MSGMAP_ENTRY theClass::_messageEntries[] = {
#define QV_END_MESSAGE_MAP() {0, 0, 0, 0, QvSig_end, nullptr}};

#define QV_CMD_HANDLER(form, memberFxn) ::qv::detail::StoredHandler(static_cast<::qv::detail::Handler<form>>(memberFxn))

#define QV_ON_COMMAND(id, memberFxn) \
    {WM_COMMAND, CN_COMMAND, (id), (id), QvSig_vv, QV_CMD_HANDLER(void(), memberFxn)},
#define QV_ON_COMMAND_RANGE(id, idLast, memberFxn) \
    {WM_COMMAND, CN_COMMAND, (id), (idLast), QvSig_vw, QV_CMD_HANDLER(void(UINT), memberFxn)},
#define QV_ON_COMMAND_EX(id, memberFxn) \
    {WM_COMMAND, CN_COMMAND, (id), (id), QvSig_bw, QV_CMD_HANDLER(BOOL(UINT), memberFxn)},
#define QV_ON_COMMAND_EX_RANGE(id, idLast, memberFxn) \
    {WM_COMMAND, CN_COMMAND, (id), (idLast), QvSig_bw, QV_CMD_HANDLER(BOOL(UINT), memberFxn)},
#define QV_ON_COMMAND_B(id, memberFxn) \
    {WM_COMMAND, CN_COMMAND, (id), (id), QvSig_bv, QV_CMD_HANDLER(BOOL(), memberFxn)},
#define QV_ON_UPDATE_COMMAND_UI(id, memberFxn)                                                    \
    {WM_COMMAND, static_cast<UINT>(CN_UPDATE_COMMAND_UI), (id), (id), QvSig_cmdui, \
     QV_CMD_HANDLER(void(CCmdUI*), memberFxn)},
#define QV_ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                                   \
    {WM_COMMAND, static_cast<UINT>(CN_UPDATE_COMMAND_UI), (id), (idLast), QvSig_cmduiw, \
     QV_CMD_HANDLER(void(CCmdUI*, UINT), memberFxn)},
// A control notification (WM_COMMAND with the code).
#define QV_ON_CONTROL(wNotifyCode, id, memberFxn) \
    {WM_COMMAND, (wNotifyCode), (id), (id), QvSig_vv, QV_CMD_HANDLER(void(), memberFxn)},
// Any message and code routed with the extra block (nCode MAKELONG(code, message)).
#define QV_ON_MESSAGE_EXTRA(message, code, id, idLast, memberFxn) \
    {(message), (code), (id), (idLast), QvSig_vpv, QV_CMD_HANDLER(void(void*), memberFxn)},
#define QV_ON_MESSAGE_EXTRA_EX(message, code, id, idLast, memberFxn) \
    {(message), (code), (id), (idLast), QvSig_bpv, QV_CMD_HANDLER(BOOL(void*), memberFxn)},
