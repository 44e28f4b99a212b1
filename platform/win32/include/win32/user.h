// The window manager: messages, classes, windows, system metrics and monitors.
#pragma once

#include "win32/base_types.h"
#include "win32/error_codes.h"
#include "win32/messages.h"
#include "win32/monitors.h"
#include "win32/process_thread.h"
#include "win32/system_metrics.h"
#include "win32/user_types.h"
#include "win32/window_classes.h"
#include "win32/window_styles.h"
#include "win32/windows_core.h"
