#pragma once
// Compilation stops at the first error: the stages throw CompileError, Compile() reports it.

#include <string>
#include <utility>

#include "token.h"

namespace qvrc::detail {

struct CompileError {
  Location loc;
  std::string message;
};

[[noreturn]] inline void Fail(Location loc, std::string message) {
  throw CompileError{loc, std::move(message)};
}

}  // namespace qvrc::detail
