// Recording the calls made on device contexts.
#include "internal.h"

namespace win32::detail {

void StartRecording(HDC hdc) {
    if (auto dc = GetDc(hdc)) {
        dc->recording = true;
        dc->records.clear();
    }
}

void StopRecording(HDC hdc) {
    if (auto dc = GetDc(hdc)) dc->recording = false;
}

std::vector<DcRecord> Recording(HDC hdc) {
    auto dc = GetDc(hdc);
    return dc ? dc->records : std::vector<DcRecord>{};
}

void RecordCall(HDC hdc, std::string_view operation, std::initializer_list<std::int64_t> args,
                std::u16string_view text) {
    auto dc = GetDc(hdc);
    if (!dc || !dc->recording) return;
    DcRecord r;
    r.operation = std::string(operation);
    r.args.assign(args.begin(), args.end());
    r.text = std::u16string(text);
    const DcState& s = dc->state;
    r.pen = s.pen;
    r.brush = s.brush;
    r.font = s.font;
    r.textColor = s.textColor;
    r.bkColor = s.bkColor;
    r.bkMode = s.bkMode;
    r.rop2 = s.rop2;
    dc->records.push_back(std::move(r));
}

void Record(HDC hdc, const char* operation, std::initializer_list<std::int64_t> args) {
    RecordCall(hdc, operation, args);
}

}  // namespace win32::detail
