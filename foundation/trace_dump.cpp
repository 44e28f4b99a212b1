#include "foundation/trace_dump.h"

#include <string>

#include "win32/atoms.h"
#include "win32/debug_output.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace {

Qv_CDumpFile* g_traceFile = nullptr;
CDumpContext* g_traceContext = nullptr;

constexpr int kMaxTraceUnits = 127;
constexpr int kCutTraceUnits = 123;
// A started trace program needs a moment to show its window; until then a text that finds
// no window goes to the debugger output instead of starting the program once more.
constexpr DWORD kStartGraceMs = 5000;

bool g_programStarted = false;
DWORD g_programStartTick = 0;

UINT TraceMessage() {
    static const UINT id = RegisterWindowMessageW(u"*WM_TRACE_MSG");
    return id;
}

bool RecentlyStarted() { return g_programStarted && GetTickCount() - g_programStartTick < kStartGraceMs; }

HWND FindTraceWindow() { return FindWindowW(u"MfxTraceWindow", nullptr); }

HWND StartTraceProgram() {
    if (RecentlyStarted()) return nullptr;
    // Started only from the trusted program directory; the platform never searches a path.
    if (WinExec("tracewin.exe", SW_SHOW) > 31) {
        g_programStarted = true;
        g_programStartTick = GetTickCount();
        return FindTraceWindow();
    }
    return nullptr;
}

}  // namespace

void Qv_CDumpFile::Write(const void* data, UINT count) {
    if (!data || count == 0) return;
    LPCWSTR text = static_cast<LPCWSTR>(data);

    HWND window = FindTraceWindow();
    if (!window) window = StartTraceProgram();
    if (!window) {
        OutputDebugStringW(text);
        return;
    }

    UINT message = TraceMessage();
    if (message == 0) return;

    std::u16string line(text);
    if (line.size() > static_cast<std::size_t>(kMaxTraceUnits)) line = line.substr(0, kCutTraceUnits) + u"...";

    ATOM atom = GlobalAddAtomW(line.c_str());
    if (atom == 0) return;
    SendMessageW(window, message, atom, 0);
    GlobalDeleteAtom(atom);
}

CDumpContext* QvGetTraceDump() {
    if (!g_traceFile) g_traceFile = new Qv_CDumpFile;
    if (!g_traceContext) g_traceContext = new CDumpContext(g_traceFile);
    return g_traceContext;
}

void QvReleaseTraceDump() {
    delete g_traceContext;
    g_traceContext = nullptr;
    delete g_traceFile;
    g_traceFile = nullptr;
}
