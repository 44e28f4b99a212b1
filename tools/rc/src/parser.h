#pragma once
// Parses the preprocessed token stream of a resource script into resources.

#include <cstdint>
#include <string>
#include <vector>

#include "context.h"
#include "dialog_template.h"
#include "expression.h"
#include "qvrc/resource.h"
#include "string_table.h"
#include "token.h"

namespace qvrc::detail {

class Parser {
 public:
  Parser(Context& context, std::vector<Token> tokens);

  // Throws CompileError.
  std::vector<Resource> Run();

 private:
  // Attributes a statement may set for its own resource.
  struct Attributes {
    std::uint16_t language = 0;
    std::uint16_t memoryFlags = 0;
    std::uint32_t version = 0;
    std::uint32_t characteristics = 0;
  };

  // Tokens.
  const Token& Peek(std::size_t ahead = 0) const;
  Token Next();
  bool AtKeyword(const char* keyword, std::size_t ahead = 0) const;
  void ExpectKeyword(const char* keyword);
  bool Accept(const char* punct);
  void SkipComma() { Accept(","); }
  bool AtBegin() const;
  bool AtEnd() const;
  void ExpectBegin(const char* what);
  Token ExpectString(const char* what);
  [[noreturn]] void Unexpected(const char* expected) const;

  // Values.
  Value Expression();
  std::uint32_t Number() { return static_cast<std::uint32_t>(Expression().v); }
  std::uint16_t Word(const char* what);
  std::int16_t Coordinate();
  std::uint32_t Style(std::uint32_t base);
  std::uint16_t Language();
  ResourceId NameOrOrdinal(const char* what);

  // Statements.
  void Statement();
  Attributes MemoryOptions(std::uint16_t defaultFlags);
  bool CommonOption(Attributes& attributes);
  void StringTable();
  void FileOrData(const ResourceId& type, const ResourceId& name, bool allowData);
  void Bitmap(const ResourceId& name);
  void IconOrCursor(const ResourceId& name, bool cursor);
  void Dialog(const ResourceId& name, bool extended);
  void Menu(const ResourceId& name);
  void MenuLevel(class ByteWriter& out);
  std::uint16_t MenuOptions();
  void DialogOption(DialogTemplate& dialog, Attributes& attributes, bool& hasStyle);
  DialogControl Control(bool extended);
  SzOrOrd ControlText(bool iconName);
  SzOrOrd ControlClass();
  std::vector<std::uint8_t> RawData();
  struct FoundFile {
    std::string text;
    int index = 0;
  };
  FoundFile LoadFile(const Token& name);

  void Add(ResourceId type, ResourceId name, const Attributes& attributes, std::vector<std::uint8_t> data);

  Context& context_;
  std::vector<Token> tokens_;
  std::size_t pos_ = 0;
  std::uint16_t language_;
  std::vector<Resource> resources_;
  StringTableBuilder strings_;
  std::uint16_t nextIconId_ = 1;
  std::uint16_t nextCursorId_ = 1;
};

}  // namespace qvrc::detail
