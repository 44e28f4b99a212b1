// Starting programs. A program starts only from the configured trusted directory (none by
// default), never through a search path; the programs are in-process stand-ins installed by
// a test or the gallery (see qvtest/kernel.h).
#pragma once

#include "win32/base_types.h"

// Returns a value above 31 on success; 0 when out of resources, ERROR_FILE_NOT_FOUND when
// the program is not there, ERROR_PATH_NOT_FOUND when the path is invalid or outside the
// trusted directory.
// The show command (SW_*) is handed to the program.
UINT WinExec(LPCSTR commandLine, UINT show);
