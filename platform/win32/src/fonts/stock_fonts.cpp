// The fonts GetStockObject hands out, described as the logical fonts they realise.
#include <algorithm>

#include "win32/detail/font_engine.h"

namespace win32::detail {
namespace {

struct StockFont {
    int id;
    LONG height;
    LONG weight;
    BYTE charSet;
    BYTE pitchAndFamily;
    std::u16string_view face;
};

// Ids are the original's stock object numbers.
constexpr StockFont kStockFonts[] = {
    {10, 12, FW_NORMAL, OEM_CHARSET, FIXED_PITCH | FF_MODERN, u"Terminal"},       // OEM_FIXED_FONT
    {11, 13, FW_NORMAL, ANSI_CHARSET, FIXED_PITCH | FF_MODERN, u"Courier"},       // ANSI_FIXED_FONT
    {12, 13, FW_NORMAL, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, u"MS Sans Serif"},  // ANSI_VAR_FONT
    {13, 16, FW_BOLD, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, u"System"},        // SYSTEM_FONT
    {14, 16, FW_BOLD, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, u"System"},        // DEVICE_DEFAULT_FONT
    {16, 15, FW_NORMAL, ANSI_CHARSET, FIXED_PITCH | FF_MODERN, u"Fixedsys"},      // SYSTEM_FIXED_FONT
    {17, -11, FW_NORMAL, DEFAULT_CHARSET, VARIABLE_PITCH | FF_SWISS, u"MS Shell Dlg"},  // DEFAULT_GUI_FONT
};

}  // namespace

bool StockFontLogFont(int stockId, LOGFONTW& out) {
    for (const StockFont& stock : kStockFonts) {
        if (stock.id != stockId) continue;
        out = LOGFONTW{};
        out.lfHeight = stock.height;
        out.lfWeight = stock.weight;
        out.lfCharSet = stock.charSet;
        out.lfPitchAndFamily = stock.pitchAndFamily;
        const std::size_t n = std::min<std::size_t>(stock.face.size(), LF_FACESIZE - 1);
        std::copy_n(stock.face.begin(), n, out.lfFaceName);
        return true;
    }
    return false;
}

std::shared_ptr<FontObject> CreateStockFontObject(int stockId) {
    LOGFONTW logFont;
    if (!StockFontLogFont(stockId, logFont)) return nullptr;
    return FontObject::Create(logFont);
}

}  // namespace win32::detail
