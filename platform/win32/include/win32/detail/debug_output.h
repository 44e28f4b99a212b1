// The sink behind OutputDebugStringW/A.
#pragma once

#include <string>
#include <vector>

namespace win32::detail {

std::vector<std::u16string> DebugOutputTexts();
void ClearDebugOutputTexts();

}  // namespace win32::detail
