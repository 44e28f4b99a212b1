// The sounds MessageBeep was asked for since the last reset, in order.
#pragma once

#include <vector>

#include "win32/base_types.h"

namespace win32::detail {

std::vector<UINT> RecordedBeeps();
void ClearRecordedBeeps();

}  // namespace win32::detail
