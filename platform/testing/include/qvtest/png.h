// Writing pixels as PNG files, for looking at what a test drew.
#pragma once

#include <string>

#include "qvtest/gdi.h"

namespace qvtest {

// False when the file cannot be written.
bool WritePng(const Image& image, const std::string& path);
bool WritePng(HDC hdc, const std::string& path);
bool WritePng(HBITMAP bitmap, const std::string& path);

}  // namespace qvtest
