// DIALOG and DIALOGEX statements and their controls.
#include "constants.h"
#include "error.h"
#include "parser.h"
#include "utf.h"

namespace qvrc::detail {
namespace {

constexpr std::uint32_t kWsPopup = 0x80000000;
constexpr std::uint32_t kWsChild = 0x40000000;
constexpr std::uint32_t kWsVisible = 0x10000000;
constexpr std::uint32_t kWsCaption = 0x00C00000;
constexpr std::uint32_t kWsBorder = 0x00800000;
constexpr std::uint32_t kWsSysMenu = 0x00080000;
constexpr std::uint32_t kWsGroup = 0x00020000;
constexpr std::uint32_t kWsTabStop = 0x00010000;
constexpr std::uint32_t kDsSetFont = 0x0040;
constexpr std::size_t kMaxControls = 0xFFFF;

enum class Form {
  Text,     // text, id, x, y, cx, cy [, style [, exstyle [, helpid]]]
  NoText,   // id, x, y, cx, cy [, style [, exstyle [, helpid]]]
  Icon,     // text, id, x, y [, cx, cy [, style [, exstyle [, helpid]]]]
  Generic,  // text, id, class, style, x, y, cx, cy [, exstyle [, helpid]]
};

struct ControlKind {
  const char* keyword;
  Form form;
  std::uint16_t windowClass;
  std::uint32_t style;  // besides WS_CHILD | WS_VISIBLE
};

constexpr ControlKind kControls[] = {
    {"LTEXT", Form::Text, dlgclass::kStatic, 0x0000 | kWsGroup},            // SS_LEFT
    {"RTEXT", Form::Text, dlgclass::kStatic, 0x0002 | kWsGroup},            // SS_RIGHT
    {"CTEXT", Form::Text, dlgclass::kStatic, 0x0001 | kWsGroup},            // SS_CENTER
    {"PUSHBUTTON", Form::Text, dlgclass::kButton, 0x0000 | kWsTabStop},     // BS_PUSHBUTTON
    {"DEFPUSHBUTTON", Form::Text, dlgclass::kButton, 0x0001 | kWsTabStop},  // BS_DEFPUSHBUTTON
    {"PUSHBOX", Form::Text, dlgclass::kButton, 0x000A | kWsTabStop},        // BS_PUSHBOX
    {"GROUPBOX", Form::Text, dlgclass::kButton, 0x0007},                     // BS_GROUPBOX
    {"CHECKBOX", Form::Text, dlgclass::kButton, 0x0002 | kWsTabStop},       // BS_CHECKBOX
    {"AUTOCHECKBOX", Form::Text, dlgclass::kButton, 0x0003 | kWsTabStop},   // BS_AUTOCHECKBOX
    {"RADIOBUTTON", Form::Text, dlgclass::kButton, 0x0004 | kWsTabStop},    // BS_RADIOBUTTON
    {"AUTORADIOBUTTON", Form::Text, dlgclass::kButton, 0x0009 | kWsTabStop},// BS_AUTORADIOBUTTON
    {"STATE3", Form::Text, dlgclass::kButton, 0x0005 | kWsTabStop},         // BS_3STATE
    {"AUTO3STATE", Form::Text, dlgclass::kButton, 0x0006 | kWsTabStop},     // BS_AUTO3STATE
    {"EDITTEXT", Form::NoText, dlgclass::kEdit, 0x0000 | kWsBorder | kWsTabStop},  // ES_LEFT
    {"COMBOBOX", Form::NoText, dlgclass::kComboBox, 0x0001 | kWsTabStop},   // CBS_SIMPLE
    {"LISTBOX", Form::NoText, dlgclass::kListBox, 0x0001 | kWsBorder},      // LBS_NOTIFY
    {"SCROLLBAR", Form::NoText, dlgclass::kScrollBar, 0x0000},              // SBS_HORZ
    {"ICON", Form::Icon, dlgclass::kStatic, 0x0003},                         // SS_ICON
    {"CONTROL", Form::Generic, 0, 0},
};

const ControlKind* FindControl(const Token& t) {
  if (t.kind != TokenKind::Identifier) return nullptr;
  for (const ControlKind& k : kControls) {
    if (EqualsNoCase(t.text, k.keyword)) return &k;
  }
  return nullptr;
}

SzOrOrd ClassByName(std::u16string name) {
  static constexpr struct {
    const char* name;
    std::uint16_t ordinal;
  } kClasses[] = {{"BUTTON", dlgclass::kButton},   {"EDIT", dlgclass::kEdit},
                  {"STATIC", dlgclass::kStatic},   {"LISTBOX", dlgclass::kListBox},
                  {"SCROLLBAR", dlgclass::kScrollBar}, {"COMBOBOX", dlgclass::kComboBox}};
  const std::string upper = AsciiUpper(Utf16ToUtf8(name));
  for (const auto& c : kClasses) {
    if (upper == c.name) return SzOrOrd::Ordinal(c.ordinal);
  }
  return SzOrOrd::String(std::move(name));
}

}  // namespace

void Parser::Dialog(const ResourceId& name, bool extended) {
  Next();
  Attributes a = MemoryOptions(memflag::kMoveable | memflag::kPure | memflag::kDiscardable);
  DialogTemplate d;
  d.extended = extended;
  d.x = Coordinate();
  SkipComma();
  d.y = Coordinate();
  SkipComma();
  d.cx = Coordinate();
  SkipComma();
  d.cy = Coordinate();
  if (extended && Accept(",")) d.helpId = Number();
  bool hasStyle = false, hasFont = false, hasCaption = false;
  while (!AtBegin()) {
    hasFont = hasFont || AtKeyword("FONT");
    hasCaption = hasCaption || AtKeyword("CAPTION");
    DialogOption(d, a, hasStyle);
  }
  Next();
  if (!hasStyle) d.style = kWsPopup | kWsBorder | kWsSysMenu;
  if (hasCaption) d.style |= kWsCaption;
  if (hasFont) d.style |= kDsSetFont;
  while (!AtEnd()) {
    if (d.controls.size() >= kMaxControls) Fail(Peek().loc, "too many controls in a dialog");
    d.controls.push_back(Control(extended));
  }
  Next();
  Add(ResourceId::Ordinal(rt::kDialog), name, a, BuildDialogTemplate(d));
}

void Parser::DialogOption(DialogTemplate& d, Attributes& a, bool& hasStyle) {
  if (CommonOption(a)) return;
  if (Peek().kind == TokenKind::Invalid) Fail(Peek().loc, Peek().text);
  if (Peek().kind != TokenKind::Identifier) Unexpected("a dialog statement or BEGIN");
  const Token keyword = Next();
  const std::string k = AsciiUpper(keyword.text);
  if (k == "STYLE") {
    d.style = Style(0);
    hasStyle = true;
  } else if (k == "EXSTYLE") {
    d.exStyle = Style(0);
  } else if (k == "CAPTION") {
    d.caption = ExpectString("the caption").utf16;
  } else if (k == "FONT") {
    d.pointSize = Word("point size");
    SkipComma();
    d.face = ExpectString("the typeface").utf16;
    d.charset = 1;  // DEFAULT_CHARSET unless given
    if (Accept(",")) {
      d.weight = Word("font weight");
      if (Accept(",")) {
        d.italic = static_cast<std::uint8_t>(Number());
        if (Accept(",")) d.charset = static_cast<std::uint8_t>(Number());
      }
    }
  } else if (k == "MENU") {
    ResourceId menu = NameOrOrdinal("a menu name");
    d.menu = menu.isOrdinal ? SzOrOrd::Ordinal(menu.ordinal) : SzOrOrd::String(menu.name);
  } else if (k == "CLASS") {
    if (Peek().kind == TokenKind::String) {
      d.windowClass = SzOrOrd::String(Next().utf16);
    } else {
      d.windowClass = SzOrOrd::Ordinal(Word("class ordinal"));
    }
  } else {
    Fail(keyword.loc, "unknown dialog statement '" + keyword.text + "'");
  }
}

SzOrOrd Parser::ControlText(bool iconName) {
  const Token& t = Peek();
  if (t.kind == TokenKind::String) return SzOrOrd::String(Next().utf16);
  // An ICON control names an icon resource, possibly by an identifier that is not a number.
  if (iconName && t.kind == TokenKind::Identifier && !BuiltinConstant(t.text) && !AtKeyword("NOT")) {
    return SzOrOrd::String(AsciiUpper(Utf8ToUtf16(Next().text)));
  }
  return SzOrOrd::Ordinal(Word("control text ordinal"));
}

SzOrOrd Parser::ControlClass() {
  const Token& t = Peek();
  if (t.kind == TokenKind::String) return ClassByName(Next().utf16);
  if (t.kind == TokenKind::Identifier && !BuiltinConstant(t.text)) return ClassByName(Utf8ToUtf16(Next().text));
  return SzOrOrd::Ordinal(Word("class ordinal"));
}

DialogControl Parser::Control(bool extended) {
  const Token keyword = Peek();
  if (keyword.kind == TokenKind::End) Unexpected("END");
  if (keyword.kind == TokenKind::Invalid) Fail(keyword.loc, keyword.text);
  const ControlKind* kind = FindControl(keyword);
  if (kind == nullptr) {
    if (keyword.kind == TokenKind::Identifier) {
      Fail(keyword.loc, "unknown control statement '" + keyword.text + "'");
    }
    Unexpected("a control statement or END");
  }
  Next();
  DialogControl c;
  const std::uint32_t base = kWsChild | kWsVisible;
  if (kind->form != Form::NoText) {
    c.text = ControlText(kind->form == Form::Icon);
    SkipComma();
  }
  c.id = Number();
  SkipComma();
  bool styleDone = false;
  if (kind->form == Form::Generic) {
    c.windowClass = ControlClass();
    SkipComma();
    c.style = Style(base);
    styleDone = true;
    SkipComma();
  } else {
    c.windowClass = SzOrOrd::Ordinal(kind->windowClass);
    c.style = base | kind->style;
  }
  c.x = Coordinate();
  SkipComma();
  c.y = Coordinate();
  if (kind->form == Form::Icon) {
    if (!Accept(",")) return c;  // the size is optional for icons
    c.cx = Coordinate();
    SkipComma();
    c.cy = Coordinate();
  } else {
    SkipComma();
    c.cx = Coordinate();
    SkipComma();
    c.cy = Coordinate();
  }
  if (!styleDone) {
    if (!Accept(",")) return c;
    c.style = Style(c.style);
  }
  if (!Accept(",")) return c;
  c.exStyle = Number();
  if (!Accept(",")) return c;
  const Location at = Peek().loc;
  c.helpId = Number();
  if (!extended) Fail(at, "a control help id needs DIALOGEX");
  return c;
}

}  // namespace qvrc::detail
