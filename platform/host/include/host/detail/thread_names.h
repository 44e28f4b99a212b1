// What JmSetThreadName recorded: each call's thread id (resolved) and name, in order.
#pragma once

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "win32/base_types.h"

namespace host::detail {

std::mutex& ThreadNameMutex();
std::vector<std::pair<DWORD, std::string>>& ThreadNames();

}  // namespace host::detail
