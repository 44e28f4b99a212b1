// DrawText and TabbedTextOut layout on arbitrary text, formats and rectangles. Input: a
// 4-byte format, four 2-byte rectangle coordinates, one byte choosing DRAWTEXTPARAMS
// (bit 0) and the measurer's unit width (bits 1-4), then UTF-16 text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "win32/detail/text_layout.h"

namespace {

class FuzzMeasurer final : public win32::detail::TextMeasurer {
public:
    explicit FuzzMeasurer(int unit) : unit_(unit) {}
    void Advances(std::u16string_view text, std::span<int> out) const override {
        for (std::size_t i = 0; i < text.size(); ++i) out[i] = text[i] == u'i' ? 2 : unit_;
    }
    int Height() const override { return 13; }
    int ExternalLeading() const override { return 2; }
    int AverageCharWidth() const override { return unit_; }

private:
    int unit_;
};

std::int16_t Read16(const std::uint8_t* p) {
    std::uint16_t v = static_cast<std::uint16_t>(p[0] | (p[1] << 8));
    std::int16_t s;
    std::memcpy(&s, &v, sizeof s);
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kHeader = 4 + 8 + 1;
    if (size < kHeader) return 0;
    UINT format = 0;
    std::memcpy(&format, data, sizeof format);
    const RECT rect{Read16(data + 4), Read16(data + 6), Read16(data + 8), Read16(data + 10)};
    const std::uint8_t options = data[12];
    const FuzzMeasurer measurer(static_cast<int>((options >> 1) & 0x0F));
    std::u16string text;
    for (std::size_t i = kHeader; i + 1 < size; i += 2) text += static_cast<char16_t>(data[i] | (data[i + 1] << 8));

    DRAWTEXTPARAMS params{sizeof(DRAWTEXTPARAMS), (options >> 5) - 1, options & 0x40 ? 3 : 0, options & 0x80 ? 4 : 0, 0};
    const auto layout = win32::detail::LayoutDrawText(text, rect, format, (options & 1) ? &params : nullptr, measurer);
    if (layout.lengthDrawn > text.size()) std::abort();
    for (const auto& run : layout.runs) {
        if (run.text.empty()) std::abort();
    }
    if (layout.textModified) {
        // The caller's buffer: exactly the text and its terminator, on the heap so any
        // write past it is caught.
        std::vector<WCHAR> buffer(text.begin(), text.end());
        buffer.push_back(0);
        const std::size_t written = win32::detail::WriteBackModifiedText(buffer, layout.modifiedText);
        if (written > buffer.size()) std::abort();
    }

    std::vector<INT> stops;
    for (std::size_t i = 0; i < text.size() && i < 4; ++i) stops.push_back(static_cast<INT>(static_cast<int16_t>(text[i])));
    const auto tabbed = win32::detail::LayoutTabbedText(text, rect.left, rect.top, stops, rect.right, measurer);
    if (tabbed.extent.cx < 0) std::abort();
    return 0;
}
