#include "win32/process_thread.h"

#include <atomic>

namespace {
std::atomic<DWORD> g_nextThreadId{0x100};
}

DWORD GetCurrentThreadId() {
    thread_local DWORD id = g_nextThreadId.fetch_add(4);
    return id;
}

DWORD GetCurrentProcessId() { return 0x10; }
