#include "qvtest/kernel_objects.h"

#include "win32/detail/named_objects.h"

namespace qvtest {

void UsePrivateKernelNamespace() { win32::detail::UsePrivateKernelNamespace(); }

std::string KernelNamespace() { return win32::detail::KernelNamespace(); }

std::string KernelNamespaceDirectory() { return win32::detail::KernelNamespaceDirectory(); }

}  // namespace qvtest
