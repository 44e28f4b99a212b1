// STRINGTABLE [options] BEGIN id [,] "text" ... END
#include "error.h"
#include "parser.h"

namespace qvrc::detail {

void Parser::StringTable() {
  Next();
  Attributes a = MemoryOptions(memflag::kMoveable | memflag::kPure | memflag::kDiscardable);
  while (CommonOption(a)) {
  }
  ExpectBegin("the string table");
  while (!AtEnd()) {
    if (Peek().kind == TokenKind::End) Unexpected("END");
    const Location at = Peek().loc;
    const std::uint16_t id = Word("string id");
    SkipComma();
    std::u16string text = ExpectString("the string").utf16;
    while (Peek().kind == TokenKind::String) text += Next().utf16;  // adjacent strings join
    if (text.size() > 0xFFFF) Fail(at, "string " + std::to_string(id) + " is too long");
    if (!strings_.Add(a.language, id, std::move(text), a.memoryFlags, a.version, a.characteristics)) {
      Fail(at, "duplicate string id " + std::to_string(id));
    }
  }
  Next();
}

}  // namespace qvrc::detail
