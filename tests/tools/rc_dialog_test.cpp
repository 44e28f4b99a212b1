#include <gtest/gtest.h>

#include "tools/rc_test_helpers.h"

namespace qvrc::testing {
namespace {

TEST(RcDialog, DialogTemplateMatchesDocumentedLayout) {
  CompileResult r = CompileWith(R"(
100 DIALOG 10, 20, 180, 90
STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION
CAPTION "Setup"
FONT 8, "Tahoma"
CLASS "MyDlg"
BEGIN
  LTEXT "Name:", -1, 5, 6, 40, 8
  EDITTEXT 1001, 50, 5, 80, 12, ES_AUTOHSCROLL | NOT WS_TABSTOP
  PUSHBUTTON "OK", IDOK, 120, 70, 50, 14, WS_DISABLED
  CONTROL "x", 1002, BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 5, 30, 60, 10
END
)");
  ASSERT_TRUE(r.ok()) << Errors(r);
  const Resource* dlg = FindResource(r, rt::kDialog, ResourceId::Ordinal(100));
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(dlg->memoryFlags, 0x1030);

  Bytes e;
  e.U32(0x80C000C0).U32(0).U16(4).U16(10).U16(20).U16(180).U16(90);  // DS_SETFONT added by FONT
  e.U16(0).Str(u"MyDlg").Str(u"Setup").U16(8).Str(u"Tahoma");
  e.Align4().U32(0x50020000).U32(0).U16(5).U16(6).U16(40).U16(8).U16(0xFFFF).Ord(0x82).Str(u"Name:").U16(0);
  e.Align4().U32(0x50800080).U32(0).U16(50).U16(5).U16(80).U16(12).U16(1001).Ord(0x81).U16(0).U16(0);
  e.Align4().U32(0x58010000).U32(0).U16(120).U16(70).U16(50).U16(14).U16(1).Ord(0x80).Str(u"OK").U16(0);
  e.Align4().U32(0x50010003).U32(0).U16(5).U16(30).U16(60).U16(10).U16(1002).Ord(0x80).Str(u"x").U16(0);
  EXPECT_EQ(dlg->data, e.get());
}

TEST(RcDialog, DialogExTemplateMatchesDocumentedLayout) {
  CompileResult r = CompileWith(R"(
about_box DIALOGEX 0, 0, 100, 50, 77
STYLE DS_SETFONT | WS_POPUP
EXSTYLE WS_EX_TOOLWINDOW
CAPTION "Ex"
MENU 5
FONT 9, "Segoe UI", 700, 1, 0
{
  AUTORADIOBUTTON "A", 10, 1, 2, 30, 10, WS_GROUP, WS_EX_STATICEDGE, 55
  ICON 200, 11, 3, 4
  COMBOBOX 12, 5, 6, 40, 50, CBS_DROPDOWNLIST | WS_VSCROLL
  CONTROL "", -1, "SysListView32", LVS_REPORT | NOT WS_VISIBLE, 1, 1, 9, 9
}
)");
  ASSERT_TRUE(r.ok()) << Errors(r);
  const Resource* dlg = FindResource(r, rt::kDialog, ResourceId::Name(u"ABOUT_BOX"));
  ASSERT_NE(dlg, nullptr);

  Bytes e;
  e.U16(1).U16(0xFFFF).U32(77).U32(0x80).U32(0x80C00040).U16(4).U16(0).U16(0).U16(100).U16(50);
  e.Ord(5).U16(0).Str(u"Ex").U16(9).U16(700).U8(1).U8(0).Str(u"Segoe UI");
  e.Align4().U32(55).U32(0x20000).U32(0x50030009).U16(1).U16(2).U16(30).U16(10).U32(10);
  e.Ord(0x80).Str(u"A").U16(0);
  e.Align4().U32(0).U32(0).U32(0x50000003).U16(3).U16(4).U16(0).U16(0).U32(11);
  e.Ord(0x82).Ord(200).U16(0);
  e.Align4().U32(0).U32(0).U32(0x50210003).U16(5).U16(6).U16(40).U16(50).U32(12);
  e.Ord(0x85).U16(0).U16(0);
  e.Align4().U32(0).U32(0).U32(0x40000001).U16(1).U16(1).U16(9).U16(9).U32(0xFFFFFFFF);
  e.Str(u"SysListView32").Str(u"").U16(0);
  EXPECT_EQ(dlg->data, e.get());
}

TEST(RcDialog, DefaultStylesOfControlStatements) {
  struct Case {
    const char* statement;
    std::uint32_t style;
    std::uint16_t windowClass;
  };
  const Case cases[] = {
      {"LTEXT \"t\", 1, 0, 0, 9, 9", 0x50020000, 0x82},
      {"RTEXT \"t\", 1, 0, 0, 9, 9", 0x50020002, 0x82},
      {"CTEXT \"t\", 1, 0, 0, 9, 9", 0x50020001, 0x82},
      {"DEFPUSHBUTTON \"t\", 1, 0, 0, 9, 9", 0x50010001, 0x80},
      {"GROUPBOX \"t\", 1, 0, 0, 9, 9", 0x50000007, 0x80},
      {"CHECKBOX \"t\", 1, 0, 0, 9, 9", 0x50010002, 0x80},
      {"AUTOCHECKBOX \"t\", 1, 0, 0, 9, 9", 0x50010003, 0x80},
      {"RADIOBUTTON \"t\", 1, 0, 0, 9, 9", 0x50010004, 0x80},
      {"STATE3 \"t\", 1, 0, 0, 9, 9", 0x50010005, 0x80},
      {"AUTO3STATE \"t\", 1, 0, 0, 9, 9", 0x50010006, 0x80},
      {"LISTBOX 1, 0, 0, 9, 9", 0x50800001, 0x83},
      {"SCROLLBAR 1, 0, 0, 9, 9", 0x50000000, 0x84},
      {"SCROLLBAR 1, 0, 0, 9, 9, SBS_VERT", 0x50000001, 0x84},
      {"PUSHBUTTON \"t\", 1, 0, 0, 9, 9, NOT WS_TABSTOP | NOT WS_VISIBLE", 0x40000000, 0x80},
  };
  for (const Case& c : cases) {
    CompileResult r = CompileWith(std::string("1 DIALOG 0, 0, 9, 9 BEGIN ") + c.statement + " END");
    ASSERT_TRUE(r.ok()) << c.statement << "\n" << Errors(r);
    const std::vector<std::uint8_t>& d = r.resources.at(0).data;
    // No STYLE: WS_POPUP | WS_BORDER | WS_SYSMENU; the single item starts at offset 24.
    EXPECT_EQ(ReadU32(d, 0), 0x80880000u) << c.statement;
    EXPECT_EQ(ReadU32(d, 24), c.style) << c.statement;
    EXPECT_EQ(ReadU16(d, 24 + 18), 0xFFFF) << c.statement;
    EXPECT_EQ(ReadU16(d, 24 + 20), c.windowClass) << c.statement;
  }
}

TEST(RcDialog, HelpIdOnPlainDialogControlIsAnError) {
  CompileResult r = CompileWith("1 DIALOG 0, 0, 9, 9\nBEGIN\n LTEXT \"t\", 1, 0, 0, 9, 9, 0, 0, 5\nEND\n");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.errors[0].line, 3);
  EXPECT_NE(r.errors[0].message.find("DIALOGEX"), std::string::npos);
}

}  // namespace
}  // namespace qvrc::testing
