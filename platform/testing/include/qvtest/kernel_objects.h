// Named kernel objects (mutexes, file mappings) under test.
#pragma once

#include <string>

namespace qvtest {

// Gives the test process a namespace of named objects of its own, which the processes it
// starts afterwards share (through the environment); tests running side by side do not see
// each other's objects. The platform reset does this on its first call.
void UsePrivateKernelNamespace();
// The namespace in use.
std::string KernelNamespace();
// The real folder that holds the namespace's objects.
std::string KernelNamespaceDirectory();

}  // namespace qvtest
