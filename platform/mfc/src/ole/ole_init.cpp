#include "mfc/afxole.h"

namespace {
thread_local bool t_oleOpened = false;
}  // namespace

BOOL AfxOleInit() {
    if (t_oleOpened) return TRUE;
    if (FAILED(::OleInitialize(nullptr))) return FALSE;
    t_oleOpened = true;
    return TRUE;
}

void AfxOleTerm(BOOL bJustRevoke) {
    if (bJustRevoke || !t_oleOpened) return;
    t_oleOpened = false;
    ::OleUninitialize();
}
