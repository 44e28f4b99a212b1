// The registry of in-process programs and the trusted directory they start from.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "win32/base_types.h"

namespace win32::detail {

using ProgramEntry = std::function<void(const std::u16string& commandLine, UINT show)>;

struct ProgramStart {
    std::u16string commandLine;
    UINT result;
};

// The one directory programs start from, in the original's path syntax (e.g.
// u"C:\\Program Files\\Env\\Bin"). An empty path, or one that is not a plain absolute path,
// leaves no directory trusted; returns whether the directory was accepted.
bool SetTrustedProgramDirectory(std::u16string_view directory);
// Installs (or replaces) the program with this file name in the trusted directory.
void InstallProgram(std::u16string_view fileName, ProgramEntry entry);

// Starts a program from a command line as WinExec does (and records the attempt); the
// result is WinExec's. Other areas that start programs go through here.
UINT StartProgram(const std::u16string& commandLine, UINT show);

std::vector<ProgramStart> ProgramStarts();
void ClearProgramStarts();

}  // namespace win32::detail
