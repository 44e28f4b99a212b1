// Basic definitions of the application framework: diagnostics macros and shared types.
#pragma once

#include "win32/base_types.h"
#include "win32/error_codes.h"

// Diagnostics: the framework's debug checks evaluate nothing in this build, and never abort.
#define ASSERT(f) ((void)0)
#define ASSERT_VALID(p) ((void)0)
#define ASSERT_KINDOF(cls, p) ((void)0)
#define VERIFY(f) ((void)(f))
#define DEBUG_ONLY(f) ((void)0)
#define UNUSED_ALWAYS(x) ((void)(x))

// Trace output is dropped unless a host routes it (see CDumpContext).
inline void AfxTraceNoop(...) {}
#define TRACE ::AfxTraceNoop
#define TRACE0(s) ((void)0)
#define TRACE1(s, a) ((void)0)
#define TRACE2(s, a, b) ((void)0)

class CArchive;
class CDumpContext;
class CString;

using SCODE = LONG;
using POSITION = struct __POSITION*;
inline const POSITION BEFORE_START_POSITION = reinterpret_cast<POSITION>(static_cast<LONG_PTR>(-1));
