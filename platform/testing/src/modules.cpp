#include "qvtest/modules.h"

#include "win32/detail/module_registry.h"

namespace qvtest {

bool RemoveModule(std::u16string_view name) { return win32::detail::RemoveModule(name); }
bool RemoveFunction(std::u16string_view module, std::string_view functionName) {
    return win32::detail::RemoveFunction(module, functionName);
}
void SetHostModuleFileName(std::u16string_view fileName) { win32::detail::SetHostModuleFileName(fileName); }
void SetHostResources(const BYTE* data, std::size_t size) { win32::detail::SetHostResources(data, size); }

}  // namespace qvtest
