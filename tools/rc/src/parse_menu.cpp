// MENU statements: POPUP and MENUITEM (SEPARATOR) with their options, written as the
// original MENU resource: a header of two zero words, then each level's items, the last of
// a level flagged MF_END, a popup's items right after it.
#include <string>

#include "byte_writer.h"
#include "parser.h"

namespace qvrc::detail {
namespace {

constexpr std::uint16_t kGrayed = 0x0001;
constexpr std::uint16_t kInactive = 0x0002;
constexpr std::uint16_t kChecked = 0x0008;
constexpr std::uint16_t kPopup = 0x0010;
constexpr std::uint16_t kMenuBarBreak = 0x0020;
constexpr std::uint16_t kMenuBreak = 0x0040;
constexpr std::uint16_t kEnd = 0x0080;
constexpr std::uint16_t kHelp = 0x4000;

}  // namespace

std::uint16_t Parser::MenuOptions() {
  std::uint16_t flags = 0;
  for (;;) {
    SkipComma();
    if (AtKeyword("CHECKED"))
      flags |= kChecked;
    else if (AtKeyword("GRAYED"))
      flags |= kGrayed;
    else if (AtKeyword("INACTIVE"))
      flags |= kInactive;
    else if (AtKeyword("MENUBARBREAK"))
      flags |= kMenuBarBreak;
    else if (AtKeyword("MENUBREAK"))
      flags |= kMenuBreak;
    else if (AtKeyword("HELP"))
      flags |= kHelp;
    else
      return flags;
    Next();
  }
}

void Parser::MenuLevel(ByteWriter& out) {
  ExpectBegin("the menu's items");
  std::size_t lastFlagsAt = 0;
  std::uint16_t lastFlags = 0;
  bool any = false;
  while (!AtEnd()) {
    if (Peek().kind == TokenKind::End) Unexpected("END");
    if (AtKeyword("POPUP")) {
      Next();
      const Token text = ExpectString("the popup's text");
      std::uint16_t flags = static_cast<std::uint16_t>(MenuOptions() | kPopup);
      lastFlagsAt = out.size();
      lastFlags = flags;
      out.U16(flags);
      out.String16(text.utf16);
      MenuLevel(out);
    } else if (AtKeyword("MENUITEM")) {
      Next();
      lastFlagsAt = out.size();
      if (AtKeyword("SEPARATOR")) {
        Next();
        lastFlags = 0;
        out.U16(0);
        out.U16(0);
        out.U16(0);
      } else {
        const Token text = ExpectString("the item's text or SEPARATOR");
        SkipComma();
        std::uint16_t id = Word("the item's id");
        std::uint16_t flags = MenuOptions();
        lastFlags = flags;
        out.U16(flags);
        out.U16(id);
        out.String16(text.utf16);
      }
    } else {
      Unexpected("POPUP, MENUITEM or END");
    }
    any = true;
  }
  Next();
  if (any) out.PatchU16(lastFlagsAt, static_cast<std::uint16_t>(lastFlags | kEnd));
}

void Parser::Menu(const ResourceId& name) {
  Next();
  Attributes a = MemoryOptions(memflag::kMoveable | memflag::kPure | memflag::kDiscardable);
  while (CommonOption(a)) {}
  ByteWriter out;
  out.U16(0);
  out.U16(0);
  MenuLevel(out);
  Add(ResourceId::Ordinal(rt::kMenu), name, a, out.Take());
}

}  // namespace qvrc::detail
