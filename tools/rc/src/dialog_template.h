#pragma once
// The binary dialog templates: DLGTEMPLATE/DLGITEMTEMPLATE for DIALOG and
// DLGTEMPLATEEX/DLGITEMTEMPLATEEX for DIALOGEX.

#include <cstdint>
#include <string>
#include <vector>

namespace qvrc::detail {

// A sz_Or_Ord field: absent (0x0000), an ordinal (0xFFFF, value) or a NUL-terminated string.
struct SzOrOrd {
  enum class Kind { None, Ordinal, String };
  Kind kind = Kind::None;
  std::uint16_t ordinal = 0;
  std::u16string text;

  static SzOrOrd Ordinal(std::uint16_t v) { return SzOrOrd{Kind::Ordinal, v, {}}; }
  static SzOrOrd String(std::u16string s) { return SzOrOrd{Kind::String, 0, std::move(s)}; }
};

// Ordinals of the predefined control classes.
namespace dlgclass {
inline constexpr std::uint16_t kButton = 0x0080;
inline constexpr std::uint16_t kEdit = 0x0081;
inline constexpr std::uint16_t kStatic = 0x0082;
inline constexpr std::uint16_t kListBox = 0x0083;
inline constexpr std::uint16_t kScrollBar = 0x0084;
inline constexpr std::uint16_t kComboBox = 0x0085;
}  // namespace dlgclass

struct DialogControl {
  std::uint32_t helpId = 0;
  std::uint32_t exStyle = 0;
  std::uint32_t style = 0;
  std::int16_t x = 0, y = 0, cx = 0, cy = 0;
  std::uint32_t id = 0;
  SzOrOrd windowClass;
  SzOrOrd text;
};

struct DialogTemplate {
  bool extended = false;
  std::uint32_t helpId = 0;
  std::uint32_t exStyle = 0;
  std::uint32_t style = 0;
  std::int16_t x = 0, y = 0, cx = 0, cy = 0;
  SzOrOrd menu;
  SzOrOrd windowClass;
  std::u16string caption;
  std::uint16_t pointSize = 0;
  std::uint16_t weight = 0;
  std::uint8_t italic = 0;
  std::uint8_t charset = 0;
  std::u16string face;
  std::vector<DialogControl> controls;
};

// The font fields are written when the style has DS_SETFONT, as the template reader expects.
std::vector<std::uint8_t> BuildDialogTemplate(const DialogTemplate& dialog);

}  // namespace qvrc::detail
