// The record of the calls made on a device context, kept while recording is on.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "win32/base_types.h"

namespace win32::detail {

struct DcRecord {
    std::string operation;             // the function's name, e.g. "Rectangle"
    std::vector<std::int64_t> args;    // its numeric arguments in order
    std::u16string text;               // the text of text operations
    HPEN pen = nullptr;                // the state at the time of the call
    HBRUSH brush = nullptr;
    HFONT font = nullptr;
    COLORREF textColor = 0;
    COLORREF bkColor = 0;
    int bkMode = 0;
    int rop2 = 0;
};

void StartRecording(HDC hdc);
void StopRecording(HDC hdc);
// The calls recorded since StartRecording (empty for a context that does not record).
std::vector<DcRecord> Recording(HDC hdc);
// Adds a record when the context records; the other areas' drawing functions call it too.
void RecordCall(HDC hdc, std::string_view operation, std::initializer_list<std::int64_t> args,
                std::u16string_view text = {});

}  // namespace win32::detail
