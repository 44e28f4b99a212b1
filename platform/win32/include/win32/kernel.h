// The kernel services: time, atoms, global memory, version, environment, debug output,
// program starts, the small string functions, and the thread and error basics.
#pragma once

#include "win32/atoms.h"
#include "win32/base_types.h"
#include "win32/debug_output.h"
#include "win32/environment.h"
#include "win32/error_codes.h"
#include "win32/global_memory.h"
#include "win32/kernel_strings.h"
#include "win32/collation.h"
#include "win32/kernel_time.h"
#include "win32/large_integer.h"
#include "win32/process_thread.h"
#include "win32/programs.h"
#include "win32/version_info.h"
