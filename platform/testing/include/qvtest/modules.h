// Test controls of the module registry: the executable's name and resources, and modules
// or functions made to go missing. Every change lasts until the next reset.
#pragma once

#include <cstddef>
#include <string_view>

#include "win32/base_types.h"

namespace qvtest {

// LoadLibraryW and GetModuleHandleW then fail with ERROR_MOD_NOT_FOUND. False when no
// module has the name.
bool RemoveModule(std::u16string_view name);
// GetProcAddress then fails with ERROR_PROC_NOT_FOUND. False when there is no such function.
bool RemoveFunction(std::u16string_view module, std::string_view functionName);
// The file name GetModuleFileNameW reports for the executable.
void SetHostModuleFileName(std::u16string_view fileName);
// A compiled resource image (.res format) for the executable's module; the caller keeps the
// data alive while it is set. Null removes it.
void SetHostResources(const BYTE* data, std::size_t size);

}  // namespace qvtest
