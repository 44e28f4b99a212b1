// The framework as a module of its own: its resources (the idle prompt and the other texts the
// framework shows) are found through the resource chain after every other library's.
#include <cstddef>

#include "mfc/extension_module.h"
#include "win32/detail/module_registry.h"

extern const unsigned char qvmfc_resources[];
extern const std::size_t qvmfc_resources_size;

namespace {

class FrameworkModule {
public:
    FrameworkModule() {
        win32::detail::ModuleDescription d;
        d.fileName = u"C:\\Windows\\System32\\mfc71u.dll";
        d.resources = qvmfc_resources;
        d.resourcesSize = qvmfc_resources_size;
        module_ = win32::detail::RegisterLoadedModule(d);
        library_ = new CDynLinkLibrary(module_, module_);
        library_->m_bSystem = TRUE;
    }
    ~FrameworkModule() {
        delete library_;
        win32::detail::UnregisterLoadedModule(module_);
    }
    FrameworkModule(const FrameworkModule&) = delete;
    FrameworkModule& operator=(const FrameworkModule&) = delete;

private:
    HMODULE module_ = nullptr;
    CDynLinkLibrary* library_ = nullptr;
};

FrameworkModule g_module;

}  // namespace
