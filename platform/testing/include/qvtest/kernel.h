// Control of the kernel services from tests and the gallery: the reported version, the
// environment, the debug output sink and the programs that WinExec can start.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "win32/base_types.h"
#include "win32/detail/programs.h"

namespace qvtest {

// ---- version --------------------------------------------------------------------
// The version GetVersionExW and GetVersion report (default 5.1 build 2600, NT, "Service Pack 2").
void SetVersion(DWORD major, DWORD minor, DWORD build, DWORD platformId, std::u16string_view csdVersion);
// Makes GetVersionExW fail with the error; 0 lets it succeed again.
void SetVersionQueryFailure(DWORD error);

// ---- environment ------------------------------------------------------------------
void SetEnvironmentVariable(std::u16string_view name, std::u16string_view value);
void RemoveEnvironmentVariable(std::u16string_view name);

// ---- debug output -----------------------------------------------------------------
// Every text passed to OutputDebugStringW/A, in order.
std::vector<std::u16string> DebugOutput();
void ClearDebugOutput();

// ---- programs ---------------------------------------------------------------------
using ProgramEntry = win32::detail::ProgramEntry;
using ProgramStart = win32::detail::ProgramStart;

// The directory programs start from, e.g. u"C:\\Program Files\\Env\\Bin"; returns false (and
// trusts nothing) for a path that is not plain and absolute.
bool SetTrustedProgramDirectory(std::u16string_view directory);
// A program that runs synchronously, with the full command line, when started.
void InstallProgram(std::u16string_view fileName, ProgramEntry entry);
// Every start attempt in order, successful or not.
std::vector<ProgramStart> ProgramStarts();
void ClearProgramStarts();

}  // namespace qvtest
