// CWinThread::ProcessWndProcException: what a message answers when its handler threw.
#include <string>

#include "mfc/exceptions.h"
#include "mfc/win_app.h"
#include "win32/debug_output.h"
#include "win32/painting.h"

LRESULT CWinThread::DefaultWndProcExceptionResult(const MSG* pMsg) {
    if (!pMsg) return 0;
    if (pMsg->message == WM_CREATE) return -1;
    // Left invalid, the window would be asked to paint again at once, and throw again.
    if (pMsg->message == WM_PAINT && pMsg->hwnd) ValidateRect(pMsg->hwnd, nullptr);
    return 0;
}

LRESULT CWinThread::ProcessWndProcException(CException* e, const MSG* pMsg) {
    WCHAR text[256] = {};
    if (!e || !e->GetErrorMessage(text, 256)) text[0] = 0;
    std::u16string report = u"Unhandled exception in a message handler";
    if (text[0]) report += std::u16string(u": ") + text;
    report += u"\n";
    OutputDebugStringW(report.c_str());
    return DefaultWndProcExceptionResult(pMsg);
}
