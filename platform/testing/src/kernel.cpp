#include "qvtest/kernel.h"

#include "win32/detail/debug_output.h"
#include "win32/detail/environment.h"
#include "win32/detail/version_info.h"

namespace qvtest {

void SetVersion(DWORD major, DWORD minor, DWORD build, DWORD platformId, std::u16string_view csdVersion) {
    win32::detail::SetOsVersion({major, minor, build, platformId, std::u16string(csdVersion)});
}

void SetVersionQueryFailure(DWORD error) { win32::detail::SetVersionQueryFailure(error); }

void SetEnvironmentVariable(std::u16string_view name, std::u16string_view value) {
    win32::detail::SetEnvironmentValue(name, value);
}

void RemoveEnvironmentVariable(std::u16string_view name) { win32::detail::SetEnvironmentValue(name, std::nullopt); }

std::vector<std::u16string> DebugOutput() { return win32::detail::DebugOutputTexts(); }
void ClearDebugOutput() { win32::detail::ClearDebugOutputTexts(); }

bool SetTrustedProgramDirectory(std::u16string_view directory) {
    return win32::detail::SetTrustedProgramDirectory(directory);
}
void InstallProgram(std::u16string_view fileName, ProgramEntry entry) {
    win32::detail::InstallProgram(fileName, std::move(entry));
}
std::vector<ProgramStart> ProgramStarts() { return win32::detail::ProgramStarts(); }
void ClearProgramStarts() { win32::detail::ClearProgramStarts(); }

}  // namespace qvtest
