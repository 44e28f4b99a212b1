// Debugger output. Texts go to a sink that tests read (see qvtest/kernel.h).
#pragma once

#include "win32/base_types.h"

void OutputDebugStringW(LPCWSTR text);
void OutputDebugStringA(LPCSTR text);
inline void OutputDebugString(LPCWSTR text) { OutputDebugStringW(text); }
