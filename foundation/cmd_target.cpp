#include "foundation/cmd_target.h"

const QV_MSGMAP_ENTRY QV_ACmdTarget::_messageEntries[] = {{0, 0, 0, 0, QvSig_end, nullptr}};
const QV_MSGMAP QV_ACmdTarget::messageMap = {&QV_ACmdTarget::_GetBaseMessageMap, &QV_ACmdTarget::_messageEntries[0]};

const QV_MSGMAP* QV_ACmdTarget::_GetBaseMessageMap() { return nullptr; }

const QV_MSGMAP* QV_ACmdTarget::GetMessageMap() const { return &QV_ACmdTarget::messageMap; }

const QV_MSGMAP_ENTRY* QV_ACmdTarget::FindMessageEntry(const QV_MSGMAP_ENTRY* lpEntry, UINT nMsg, UINT nCode,
                                                       UINT nID) {
    if (!lpEntry) return nullptr;
    for (; lpEntry->nSig != QvSig_end; ++lpEntry) {
        if (lpEntry->nMessage == nMsg && lpEntry->nCode == nCode && lpEntry->nID <= nID && nID <= lpEntry->nLastID)
            return lpEntry;
    }
    return nullptr;
}

namespace {
template <class F>
F As(QV_PMSG pfn) {
    return reinterpret_cast<F>(pfn);
}

// An update handler's answer: FALSE when it asked for the request to go on to the next target.
BOOL UpdateResult(CCmdUI* ui) {
    const BOOL handled = !ui->m_bContinueRouting;
    ui->m_bContinueRouting = FALSE;
    return handled;
}
}  // namespace

BOOL QV_ACmdTarget::DispatchCmdMsg(QV_ACmdTarget* pTarget, UINT nID, int, QV_PMSG pfn, void* pExtra, UINT_PTR nSig,
                                   AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (pHandlerInfo) return TRUE;
    if (!pTarget || !pfn) return FALSE;
    switch (nSig) {
        case QvSig_bw: return (pTarget->*As<BOOL (QV_ACmdTarget::*)(UINT)>(pfn))(nID);
        case QvSig_vv: (pTarget->*pfn)(); return TRUE;
        case QvSig_vw: (pTarget->*As<void (QV_ACmdTarget::*)(UINT)>(pfn))(nID); return TRUE;
        case QvSig_bv: return (pTarget->*As<BOOL (QV_ACmdTarget::*)()>(pfn))();
        case QvSig_cmdui:
        case QvSig_cmduiw: {
            auto* ui = static_cast<CCmdUI*>(pExtra);
            if (!ui) return FALSE;
            if (nSig == QvSig_cmdui)
                (pTarget->*As<void (QV_ACmdTarget::*)(CCmdUI*)>(pfn))(ui);
            else
                (pTarget->*As<void (QV_ACmdTarget::*)(CCmdUI*, UINT)>(pfn))(ui, nID);
            return UpdateResult(ui);
        }
        case QvSig_vpv: (pTarget->*As<void (QV_ACmdTarget::*)(void*)>(pfn))(pExtra); return TRUE;
        case QvSig_bpv: return (pTarget->*As<BOOL (QV_ACmdTarget::*)(void*)>(pfn))(pExtra);
        default: return FALSE;
    }
}

BOOL QV_ACmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    UINT nMsg;
    UINT code;
    if (nCode == CN_UPDATE_COMMAND_UI) {
        nMsg = WM_COMMAND;
        code = static_cast<UINT>(CN_UPDATE_COMMAND_UI);
    } else {
        nMsg = HIWORD(static_cast<DWORD>(nCode));
        code = LOWORD(static_cast<DWORD>(nCode));
        if (nMsg == 0) nMsg = WM_COMMAND;
    }
    for (const QV_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        if (const QV_MSGMAP_ENTRY* entry = FindMessageEntry(map->lpEntries, nMsg, code, nID))
            return DispatchCmdMsg(this, nID, nCode, entry->pfn, pExtra, entry->nSig, pHandlerInfo);
    }
    return FALSE;
}
