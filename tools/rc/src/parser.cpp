#include "parser.h"

#include "byte_writer.h"
#include "constants.h"
#include "error.h"
#include "utf.h"

namespace qvrc::detail {
namespace {

constexpr std::uint16_t kDefaultFlags = memflag::kMoveable | memflag::kPure;

bool IsOneOf(const Token& t, std::initializer_list<const char*> keywords) {
  if (t.kind != TokenKind::Identifier) return false;
  for (const char* k : keywords) {
    if (EqualsNoCase(t.text, k)) return true;
  }
  return false;
}

std::string Describe(const Token& t) {
  switch (t.kind) {
    case TokenKind::End: return "end of file";
    case TokenKind::String: return "a string";
    case TokenKind::Number: return "'" + t.text + "'";
    default: return "'" + t.text + "'";
  }
}

}  // namespace

Parser::Parser(Context& context, std::vector<Token> tokens)
    : context_(context), tokens_(std::move(tokens)), language_(context.options().defaultLanguage) {
  if (tokens_.empty() || tokens_.back().kind != TokenKind::End) tokens_.push_back(Token{});
}

std::vector<Resource> Parser::Run() {
  while (Peek().kind != TokenKind::End) Statement();
  for (Resource& r : strings_.Build()) resources_.push_back(std::move(r));
  return std::move(resources_);
}

const Token& Parser::Peek(std::size_t ahead) const {
  std::size_t i = pos_ + ahead;
  return i < tokens_.size() ? tokens_[i] : tokens_.back();
}

Token Parser::Next() {
  Token t = Peek();
  if (pos_ < tokens_.size() - 1) ++pos_;
  return t;
}

bool Parser::AtKeyword(const char* keyword, std::size_t ahead) const {
  const Token& t = Peek(ahead);
  return t.kind == TokenKind::Identifier && EqualsNoCase(t.text, keyword);
}

void Parser::ExpectKeyword(const char* keyword) {
  if (!AtKeyword(keyword)) Unexpected(keyword);
  Next();
}

bool Parser::Accept(const char* punct) {
  if (!Peek().IsPunct(punct)) return false;
  Next();
  return true;
}

bool Parser::AtBegin() const { return AtKeyword("BEGIN") || Peek().IsPunct("{"); }
bool Parser::AtEnd() const { return AtKeyword("END") || Peek().IsPunct("}"); }

void Parser::ExpectBegin(const char* what) {
  if (!AtBegin()) Unexpected((std::string("BEGIN or '{' to open ") + what).c_str());
  Next();
}

Token Parser::ExpectString(const char* what) {
  if (Peek().kind != TokenKind::String) Unexpected(what);
  return Next();
}

void Parser::Unexpected(const char* expected) const {
  Fail(Peek().loc, std::string("expected ") + expected + ", found " + Describe(Peek()));
}

Value Parser::Expression() {
  ExpressionParser parser(
      tokens_, pos_,
      [](const Token& t) -> std::optional<std::uint64_t> {
        if (std::optional<std::uint32_t> v = BuiltinConstant(t.text)) return *v;
        return std::nullopt;
      },
      ExpressionParser::Mode::Script);
  Value v = parser.Parse();
  v.v &= 0xFFFFFFFFu;
  return v;
}

std::uint32_t Parser::Style(std::uint32_t base) {
  ExpressionParser parser(
      tokens_, pos_,
      [](const Token& t) -> std::optional<std::uint64_t> {
        if (std::optional<std::uint32_t> v = BuiltinConstant(t.text)) return *v;
        return std::nullopt;
      },
      ExpressionParser::Mode::Script);
  return parser.ParseStyle(base);
}

std::uint16_t Parser::Word(const char* what) {
  Location loc = Peek().loc;
  std::uint32_t v = Number();
  if (v > 0xFFFF) Fail(loc, std::string(what) + " " + std::to_string(v) + " does not fit in 16 bits");
  return static_cast<std::uint16_t>(v);
}

std::int16_t Parser::Coordinate() { return static_cast<std::int16_t>(static_cast<std::uint16_t>(Number())); }

std::uint16_t Parser::Language() {
  std::uint32_t primary = Number();
  SkipComma();
  std::uint32_t sub = Number();
  return static_cast<std::uint16_t>(((sub & 0x3F) << 10) | (primary & 0x3FF));
}

ResourceId Parser::NameOrOrdinal(const char* what) {
  const Token& t = Peek();
  if (t.kind == TokenKind::String) {
    return ResourceId::Name(AsciiUpper(Next().utf16));
  }
  if (t.kind == TokenKind::Identifier && !BuiltinConstant(t.text) && !IsOneOf(t, {"NOT"})) {
    return ResourceId::Name(AsciiUpper(Utf8ToUtf16(Next().text)));
  }
  if (t.kind == TokenKind::Number || t.kind == TokenKind::Identifier || t.IsPunct("(") || t.IsPunct("-") ||
      t.IsPunct("~")) {
    return ResourceId::Ordinal(Word(what));
  }
  Unexpected(what);
}

void Parser::Statement() {
  const Token& t = Peek();
  if (t.kind == TokenKind::Invalid) Fail(t.loc, t.text);
  if (AtKeyword("LANGUAGE")) {
    Next();
    language_ = Language();
    return;
  }
  if (AtKeyword("STRINGTABLE")) {
    StringTable();
    return;
  }
  if (IsOneOf(t, {"VERSION", "CHARACTERISTICS"})) {
    Next();
    Number();  // applies to nothing here; rc accepts it
    return;
  }
  const ResourceId name = NameOrOrdinal("a resource name or a statement");
  const Token& type = Peek();
  if (AtKeyword("BITMAP")) return Bitmap(name);
  if (AtKeyword("ICON")) return IconOrCursor(name, false);
  if (AtKeyword("CURSOR")) return IconOrCursor(name, true);
  if (AtKeyword("DIALOG")) return Dialog(name, false);
  if (AtKeyword("DIALOGEX")) return Dialog(name, true);
  if (AtKeyword("MENU")) return Menu(name);
  if (IsOneOf(type, {"MENUEX", "ACCELERATORS", "VERSIONINFO", "TOOLBAR", "DLGINCLUDE", "TEXTINCLUDE",
                     "DLGINIT"})) {
    Fail(type.loc, AsciiUpper(type.text) + " resources are not supported");
  }
  static constexpr struct {
    const char* keyword;
    std::uint16_t type;
  } kRawTypes[] = {{"RCDATA", rt::kRcData},         {"HTML", rt::kHtml},
                   {"MESSAGETABLE", rt::kMessageTable}, {"FONT", rt::kFont},
                   {"ANICURSOR", rt::kAniCursor},   {"ANIICON", rt::kAniIcon},
                   {"PLUGPLAY", rt::kPlugPlay},     {"VXD", rt::kVxd}};
  for (const auto& raw : kRawTypes) {
    if (AtKeyword(raw.keyword)) {
      Next();
      return FileOrData(ResourceId::Ordinal(raw.type), name, raw.type == rt::kRcData);
    }
  }
  // A user-defined type: a number, or a name such as AVI.
  if (type.kind == TokenKind::End) Unexpected("a resource type");
  const ResourceId typeId = NameOrOrdinal("a resource type");
  FileOrData(typeId, name, true);
}

Parser::Attributes Parser::MemoryOptions(std::uint16_t defaultFlags) {
  Attributes a;
  a.language = language_;
  a.memoryFlags = defaultFlags;
  while (Peek().kind == TokenKind::Identifier) {
    std::uint16_t& f = a.memoryFlags;
    if (AtKeyword("PRELOAD")) f |= memflag::kPreload;
    else if (AtKeyword("LOADONCALL")) f &= static_cast<std::uint16_t>(~memflag::kPreload);
    else if (AtKeyword("MOVEABLE")) f |= memflag::kMoveable;
    else if (AtKeyword("FIXED")) f &= static_cast<std::uint16_t>(~memflag::kMoveable);
    else if (AtKeyword("PURE")) f |= memflag::kPure;
    else if (AtKeyword("IMPURE")) f &= static_cast<std::uint16_t>(~memflag::kPure);
    else if (AtKeyword("DISCARDABLE")) f |= memflag::kDiscardable;
    else if (!AtKeyword("SHARED") && !AtKeyword("NONSHARED")) break;
    Next();
  }
  return a;
}

// LANGUAGE, VERSION and CHARACTERISTICS inside a resource statement apply to that resource only.
bool Parser::CommonOption(Attributes& attributes) {
  if (AtKeyword("LANGUAGE")) {
    Next();
    attributes.language = Language();
  } else if (AtKeyword("VERSION")) {
    Next();
    attributes.version = Number();
  } else if (AtKeyword("CHARACTERISTICS")) {
    Next();
    attributes.characteristics = Number();
  } else {
    return false;
  }
  return true;
}

void Parser::Add(ResourceId type, ResourceId name, const Attributes& attributes, std::vector<std::uint8_t> data) {
  Resource r;
  r.type = std::move(type);
  r.name = std::move(name);
  r.language = attributes.language;
  r.memoryFlags = attributes.memoryFlags;
  r.version = attributes.version;
  r.characteristics = attributes.characteristics;
  r.data = std::move(data);
  resources_.push_back(std::move(r));
}

Parser::FoundFile Parser::LoadFile(const Token& name) {
  std::optional<LoadedFile> file = context_.Find(name.raw, name.loc.file);
  if (!file) Fail(name.loc, "cannot open file '" + name.raw + "'");
  int index = context_.AddFile(file->path);
  return FoundFile{std::move(file->text), index};
}

void Parser::FileOrData(const ResourceId& type, const ResourceId& name, bool allowData) {
  Attributes a = MemoryOptions(kDefaultFlags);
  while (allowData && CommonOption(a)) {
  }
  if (Peek().kind == TokenKind::String) {
    FoundFile file = LoadFile(Next());
    Add(type, name, a, std::vector<std::uint8_t>(file.text.begin(), file.text.end()));
    return;
  }
  if (!allowData) Unexpected("a file name");
  if (!AtBegin()) Unexpected("a file name or BEGIN");
  Add(type, name, a, RawData());
}

// BEGIN items END: numbers as WORDs (DWORDs with an L suffix), strings as their bytes.
std::vector<std::uint8_t> Parser::RawData() {
  ExpectBegin("the data");
  ByteWriter w;
  while (!AtEnd()) {
    const Token& t = Peek();
    if (t.kind == TokenKind::End) Unexpected("END");
    if (t.kind == TokenKind::String) {
      Token s = Next();
      if (s.wide) {
        for (char16_t c : s.utf16) w.U16(c);
      } else {
        w.Bytes(s.bytes);
      }
    } else {
      Value v = Expression();
      if (v.isLong) {
        w.U32(static_cast<std::uint32_t>(v.v));
      } else {
        w.U16(static_cast<std::uint32_t>(v.v));
      }
    }
    SkipComma();
  }
  Next();
  return w.Take();
}

}  // namespace qvrc::detail
