#include "qvtest/crt.h"

namespace win32::detail {
void SetRuntimeLocalTime(const SYSTEMTIME* time);
}

namespace qvtest {
void SetRuntimeLocalTime(const SYSTEMTIME* time) { win32::detail::SetRuntimeLocalTime(time); }
}  // namespace qvtest
