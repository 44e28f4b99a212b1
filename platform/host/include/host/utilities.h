// The host utilities library: thread names for the debugger and diagnostics.
#pragma once

#include "win32/base_types.h"

// Names a thread; 0xFFFFFFFF names the calling thread. The stand-in records the name.
void JmSetThreadName(DWORD threadId, LPCSTR threadName);
