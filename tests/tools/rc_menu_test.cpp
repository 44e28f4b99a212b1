#include <gtest/gtest.h>

#include "tools/rc_test_helpers.h"

namespace qvrc::testing {
namespace {

TEST(RcMenu, MenuResourceMatchesDocumentedLayout) {
  CompileResult r = CompileWith(R"(
200 MENU
BEGIN
  POPUP "&Edit"
  BEGIN
    MENUITEM "&Undo", 772, GRAYED
    MENUITEM SEPARATOR
    MENUITEM "&Copy\tCtrl+C", 769, CHECKED
    POPUP "&More"
    BEGIN
      MENUITEM "&All", 3354
    END
  END
END
)");
  ASSERT_TRUE(r.ok()) << Errors(r);
  const Resource* menu = FindResource(r, rt::kMenu, ResourceId::Ordinal(200));
  ASSERT_NE(menu, nullptr);
  Bytes e;
  e.U16(0).U16(0);
  e.U16(0x0090).Str(u"&Edit");  // popup, the last (only) item of the bar
  e.U16(0x0001).U16(772).Str(u"&Undo");
  e.U16(0).U16(0).U16(0);  // separator
  e.U16(0x0008).U16(769).Str(u"&Copy\tCtrl+C");
  e.U16(0x0090).Str(u"&More");
  e.U16(0x0080).U16(3354).Str(u"&All");
  EXPECT_EQ(menu->data, e.get());
}

}  // namespace
}  // namespace qvrc::testing
