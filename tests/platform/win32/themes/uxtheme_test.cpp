// The visual-styles library over the built-in style: everything fails in the classic look,
// the "WINDOW" caption buttons draw and answer their properties with the style on, and the
// style's file is a resource-only module of bitmaps by name; desktop composition.
#include <gtest/gtest.h>

#include <string>

#include "platform/win32/user/window_test_support.h"
#include "qvtest/gdi.h"
#include "qvtest/modules.h"
#include "qvtest/themes.h"
#include "support/platform_test.h"
#include "qvtest/reset.h"
#include "win32/detail/module_registry.h"
#include "win32/dwmapi.h"
#include "win32/error_codes.h"
#include "win32/gdi.h"
#include "win32/icons.h"
#include "win32/modules.h"
#include "win32/resources.h"
#include "win32/system_metrics.h"
#include "win32/uxtheme.h"

namespace {

using win32::detail::ProcAs;

// The first test looks up each of these names in the loaded library, and a name that does not
// resolve is printed in the failure message. Only a non-null address is asked for here, so the
// list says nothing about signatures.
const char* const kExports[] = {
    "OpenThemeData",     "CloseThemeData",   "DrawThemeBackground",      "DrawThemeParentBackground",
    "GetThemeColor",     "GetThemeSysSize",  "GetCurrentThemeName",      "IsThemeActive",
    "IsAppThemed",       "GetThemePartSize", "GetThemeMargins",          "GetThemeBackgroundContentRect",
    "GetThemeInt",       "GetThemeBool",     "GetThemePosition",         "GetThemeEnumValue",
    "GetThemeFilename",  "IsThemeBackgroundPartiallyTransparent",        "IsThemePartDefined",
};

// Adds nothing to PlatformTest. The tests count on starting with the style off: the classic-look
// test asserts that without setting it, and the tests that need a theme switch the style on
// themselves.
class VisualStyles : public PlatformTest {};

TEST_F(VisualStyles, TheLibraryExportsItsFunctionsByName) {
    HMODULE ux = LoadLibraryW(u"UxTheme.dll");
    ASSERT_NE(ux, nullptr);
    for (const char* name : kExports) EXPECT_NE(GetProcAddress(ux, name), nullptr) << name;
    // The address found by name is the very function a direct call reaches, so both ways of
    // calling share one implementation.
    EXPECT_EQ(ProcAs<decltype(&IsThemeActive)>(GetProcAddress(ux, "IsThemeActive")), &IsThemeActive);
    // Removing an export takes effect on a module that is already loaded, and only for that name:
    // CloseThemeData still resolves through the same handle.
    EXPECT_TRUE(qvtest::RemoveFunction(u"UxTheme.dll", "OpenThemeData"));
    EXPECT_EQ(GetProcAddress(ux, "OpenThemeData"), nullptr);
    EXPECT_NE(GetProcAddress(ux, "CloseThemeData"), nullptr);
    FreeLibrary(ux);
    // The module is removed after its last handle is freed. From then on loading it by name fails,
    // while dwmapi.dll, a separate module, still loads.
    EXPECT_TRUE(qvtest::RemoveModule(u"UxTheme.dll"));
    EXPECT_EQ(LoadLibraryW(u"UxTheme.dll"), nullptr);
    HMODULE dwm = LoadLibraryW(u"dwmapi.dll");
    ASSERT_NE(dwm, nullptr);
    EXPECT_NE(GetProcAddress(dwm, "DwmIsCompositionEnabled"), nullptr);
    FreeLibrary(dwm);
}

TEST_F(VisualStyles, TheClassicLookHasNoThemes) {
    EXPECT_FALSE(IsThemeActive());
    EXPECT_FALSE(IsAppThemed());
    EXPECT_EQ(OpenThemeData(nullptr, u"WINDOW"), nullptr);
    // The u'x' is a marker: the failing call must leave the buffer as it was, not empty it.
    WCHAR file[260] = {u'x', 0};
    EXPECT_TRUE(FAILED(GetCurrentThemeName(file, 260, nullptr, 0, nullptr, 0)));
    EXPECT_EQ(file[0], u'x');
    // Without a theme handle the size comes from the system metrics. With a handle it comes from
    // the style, as the property test below shows.
    EXPECT_EQ(GetThemeSysSize(nullptr, SM_CXSIZE), GetSystemMetrics(SM_CXSIZE));
    // 7 is a marker too. A null handle gives E_HANDLE and the colour is not written.
    COLORREF colour = 7;
    EXPECT_EQ(GetThemeColor(nullptr, WP_CLOSEBUTTON, 1, TMT_FILLCOLOR, &colour), E_HANDLE);
    EXPECT_EQ(colour, 7u);
    qvtest::Canvas c = qvtest::CreateCanvas(8, 8);
    RECT r{0, 0, 8, 8};
    EXPECT_EQ(DrawThemeBackground(nullptr, c.dc, WP_CLOSEBUTTON, 1, &r, nullptr), E_HANDLE);
    EXPECT_FALSE(IsThemeBackgroundPartiallyTransparent(nullptr, WP_CLOSEBUTTON, 1));
}

TEST_F(VisualStyles, OpenThemeDataTakesTheFirstKnownClass) {
    qvtest::SetVisualStyle(true);
    EXPECT_TRUE(IsThemeActive());
    EXPECT_TRUE(IsAppThemed());
    // The list is separated by semicolons, and when none of its classes is known there is no
    // handle.
    EXPECT_EQ(OpenThemeData(nullptr, u"BUTTON;EDIT"), nullptr);
    // The first entry is unknown, so the second is taken, in spite of the space before it and its
    // lower case.
    HTHEME a = OpenThemeData(nullptr, u"Button; window");
    HTHEME b = OpenThemeData(nullptr, u"WINDOW");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Opening the same class twice gives two handles, so closing one must not invalidate the
    // other; b is still used after a is closed.
    EXPECT_NE(a, b);
    EXPECT_EQ(CloseThemeData(a), S_OK);
    EXPECT_EQ(CloseThemeData(a), E_HANDLE);  // a closed handle is stale
    int value = 0;
    EXPECT_EQ(GetThemeInt(a, WP_CLOSEBUTTON, 1, TMT_BORDERSIZE, &value), E_HANDLE);
    // Switching the style off leaves open handles usable until closed, but opens no more.
    qvtest::SetVisualStyle(false);
    EXPECT_EQ(OpenThemeData(nullptr, u"WINDOW"), nullptr);
    EXPECT_EQ(GetThemeInt(b, WP_CLOSEBUTTON, 1, TMT_BORDERSIZE, &value), S_OK);
    EXPECT_EQ(CloseThemeData(b), S_OK);
}

TEST_F(VisualStyles, CaptionButtonPropertiesAndMissingOnes) {
    qvtest::SetVisualStyle(true);
    HTHEME t = OpenThemeData(nullptr, u"WINDOW");
    ASSERT_NE(t, nullptr);
    // Both buttons must give the same answers, so one set of expectations runs for each part.
    for (int part : {WP_CLOSEBUTTON, WP_HELPBUTTON}) {
        SCOPED_TRACE(part);
        // States count from 1 and the array from 0, hence the state - 1 below.
        COLORREF fills[4] = {};
        for (int state = 1; state <= 4; ++state) {
            EXPECT_TRUE(IsThemePartDefined(t, part, state));
            ASSERT_EQ(GetThemeColor(t, part, state, TMT_FILLCOLOR, &fills[state - 1]), S_OK);
        }
        // Only state 1 is compared with the others; states 2 to 4 may share a colour without
        // failing here.
        EXPECT_NE(fills[0], fills[1]);
        EXPECT_NE(fills[0], fills[2]);
        EXPECT_NE(fills[0], fills[3]);
        COLORREF border = 0;
        EXPECT_EQ(GetThemeColor(t, part, 1, TMT_BORDERCOLOR, &border), S_OK);
        EXPECT_EQ(border, RGB(255, 255, 255));
        int i = 0;
        EXPECT_EQ(GetThemeInt(t, part, 1, TMT_BORDERSIZE, &i), S_OK);
        EXPECT_EQ(i, 1);
        EXPECT_EQ(GetThemeInt(t, part, 1, TMT_IMAGECOUNT, &i), S_OK);
        EXPECT_EQ(i, 4);
        BOOL transparent = FALSE;
        EXPECT_EQ(GetThemeBool(t, part, 1, TMT_TRANSPARENT, &transparent), S_OK);
        EXPECT_TRUE(transparent);
        EXPECT_TRUE(IsThemeBackgroundPartiallyTransparent(t, part, 1));
        int type = -1;
        EXPECT_EQ(GetThemeEnumValue(t, part, 1, TMT_BGTYPE, &type), S_OK);
        EXPECT_EQ(type, BT_BORDERFILL);
        // Starts at 9 so that the expected 1 can only come from the call.
        POINT offset{9, 9};
        EXPECT_EQ(GetThemePosition(t, part, CBS_PUSHED, TMT_OFFSET, &offset), S_OK);
        EXPECT_EQ(offset.x, 1);
        MARGINS m{};
        EXPECT_EQ(GetThemeMargins(t, nullptr, part, 1, TMT_CONTENTMARGINS, nullptr, &m), S_OK);
        EXPECT_EQ(m.cxLeftWidth, 3);
        EXPECT_EQ(m.cyBottomHeight, 3);
        // The content margins of 3 are taken off each side: left is 10 + 3 = 13 and bottom is 31 -
        // 3 = 28.
        RECT bounds{10, 10, 31, 31}, content{};
        EXPECT_EQ(GetThemeBackgroundContentRect(t, nullptr, part, 1, &bounds, &content), S_OK);
        EXPECT_EQ(content.left, 13);
        EXPECT_EQ(content.bottom, 28);
        SIZE size{};
        EXPECT_EQ(GetThemePartSize(t, nullptr, part, 1, nullptr, TS_TRUE, &size), S_OK);
        EXPECT_EQ(size.cx, 21);
        EXPECT_EQ(size.cy, 21);
        WCHAR file[64] = {};
        EXPECT_EQ(GetThemeFilename(t, part, 1, TMT_IMAGEFILE, file, 64), S_OK);
        EXPECT_EQ(std::u16string(file).find(u"Blue\\"), 0u);
        // Three units cannot hold even the five-unit prefix checked above, so the call reports the
        // short buffer as an error.
        EXPECT_EQ(GetThemeFilename(t, part, 1, TMT_IMAGEFILE, file, 3), HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER));

        // Properties the part lacks leave the output alone.
        i = 77;
        // The part does have a fill colour, but asking for it as an integer counts as unsupported:
        // a property answers only to the getter of its own type.
        EXPECT_EQ(GetThemeInt(t, part, 1, TMT_FILLCOLOR, &i), E_PROP_ID_UNSUPPORTED);
        EXPECT_EQ(i, 77);
        COLORREF none = 5;
        EXPECT_EQ(GetThemeColor(t, part, 1, TMT_BORDERSIZE, &none), E_PROP_ID_UNSUPPORTED);
        EXPECT_EQ(none, 5u);
        EXPECT_EQ(GetThemeMargins(t, nullptr, part, 1, TMT_FILLCOLOR, nullptr, &m), E_PROP_ID_UNSUPPORTED);
    }
    // The caption is a part of the same class, yet it has no properties or drawing here, so it is
    // reported as undefined although the handle is valid.
    COLORREF colour = 5;
    EXPECT_EQ(GetThemeColor(t, WP_CAPTION, 1, TMT_FILLCOLOR, &colour), E_PROP_ID_UNSUPPORTED);
    EXPECT_FALSE(IsThemePartDefined(t, WP_CAPTION, 1));
    EXPECT_EQ(GetThemeSysSize(t, SM_CXSIZE), 25);
    EXPECT_EQ(GetThemeSysSize(t, SM_CXBORDER), 1);
    EXPECT_EQ(GetThemeSysSize(t, SM_CYSCREEN), 0);  // not a style metric
    CloseThemeData(t);
}

TEST_F(VisualStyles, CaptionButtonsDrawInFourStates) {
    qvtest::SetVisualStyle(true);
    HTHEME t = OpenThemeData(nullptr, u"WINDOW");
    ASSERT_NE(t, nullptr);
    constexpr COLORREF kBack = RGB(0, 128, 0);
    for (int part : {WP_CLOSEBUTTON, WP_HELPBUTTON})
        for (int state = 1; state <= 4; ++state) {
            // The last digit of the trace number is the state and the digits before it are the
            // part.
            SCOPED_TRACE(part * 10 + state);
            qvtest::Canvas c = qvtest::CreateCanvas(30, 30, kBack);
            // Right and bottom are exclusive, so this is 21 by 21, the part's own size, and its
            // last pixel is at 24, 24.
            RECT r{4, 4, 25, 25};
            qvtest::StartRecording(c.dc);
            ASSERT_EQ(DrawThemeBackground(t, c.dc, part, state, &r, nullptr), S_OK);
            // One call leaves one record under its own name, however many steps the drawing takes.
            EXPECT_EQ(qvtest::FindRecords(c.dc, "DrawThemeBackground").size(), 1u);
            COLORREF fill = 0, glyph = 0;
            GetThemeColor(t, part, state, TMT_FILLCOLOR, &fill);
            GetThemeColor(t, part, state, TMT_TEXTCOLOR, &glyph);
            EXPECT_EQ(c.Pixel(4, 4), kBack);                // a transparent corner
            EXPECT_EQ(c.Pixel(24, 24), kBack);
            EXPECT_EQ(c.Pixel(10, 4), RGB(255, 255, 255));  // the border
            EXPECT_EQ(c.Pixel(5, 5), fill);                 // inside the margins
            EXPECT_EQ(c.Pixel(25, 10), kBack);              // outside the rectangle
            // The glyph's shape is not fixed here; counting pixels of the text colour only proves
            // that something was drawn in it.
            int glyphPixels = 0;
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 30; ++x) glyphPixels += c.Pixel(x, y) == glyph;
            EXPECT_GT(glyphPixels, 10);
        }
    // A clip rectangle limits the drawing.
    qvtest::Canvas c = qvtest::CreateCanvas(30, 30, kBack);
    // The clip ends at x = 10, exclusive. Of the two points tested, x = 5 is drawn and x = 15
    // keeps the backdrop, though both lie in the button's rectangle.
    RECT r{0, 0, 21, 21}, clip{0, 0, 10, 21};
    ASSERT_EQ(DrawThemeBackground(t, c.dc, WP_CLOSEBUTTON, 1, &r, &clip), S_OK);
    EXPECT_NE(c.Pixel(5, 1), kBack);
    EXPECT_EQ(c.Pixel(15, 1), kBack);
    EXPECT_EQ(DrawThemeBackground(t, c.dc, WP_CAPTION, 1, &r, nullptr), E_PROP_ID_UNSUPPORTED);
    // A missing device context is a bad argument, unlike a missing theme handle, which gives
    // E_HANDLE.
    EXPECT_EQ(DrawThemeBackground(t, nullptr, WP_CLOSEBUTTON, 1, &r, nullptr), E_INVALIDARG);
    CloseThemeData(t);
}

TEST_F(VisualStyles, ThemeNamesAndTheResourceOnlyThemeFile) {
    qvtest::SetVisualStyle(true);
    WCHAR file[260], colour[260], size[260];
    ASSERT_EQ(GetCurrentThemeName(file, 260, colour, 260, size, 260), S_OK);
    EXPECT_EQ(std::u16string(file), u"C:\\WINDOWS\\Resources\\Themes\\Luna\\Luna.msstyles");
    EXPECT_EQ(std::u16string(colour), u"NormalColor");
    EXPECT_EQ(std::u16string(size), u"NormalSize");
    // Ten units are too few for the path, and the call fails instead of cutting it short.
    EXPECT_FALSE(SUCCEEDED(GetCurrentThemeName(file, 10, nullptr, 0, nullptr, 0)));

    const std::u16string moved = u"C:\\Styles\\Plain\\Plain.msstyles";
    // Changing the names also moves the style's file: the old path stops loading and the new one
    // loads in its place.
    qvtest::SetThemeNames(moved, u"Metallic", u"LargeFonts");
    ASSERT_EQ(GetCurrentThemeName(file, 260, colour, 260, size, 260), S_OK);
    EXPECT_EQ(std::u16string(file), moved);
    EXPECT_EQ(std::u16string(colour), u"Metallic");
    EXPECT_EQ(std::u16string(size), u"LargeFonts");
    EXPECT_EQ(LoadLibraryExW(u"C:\\WINDOWS\\Resources\\Themes\\Luna\\Luna.msstyles", nullptr, LOAD_LIBRARY_AS_DATAFILE),
              nullptr);

    HMODULE theme = LoadLibraryExW(moved.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(GetProcAddress(theme, "DllMain"), nullptr);
    // The second name is in capitals on purpose, since resource names are matched without regard
    // to case.
    for (const char16_t* name : {u"Blue_CloseButton_bmp", u"BLUE_HELPBUTTON_BMP", u"Blue_Button_bmp"}) {
        SCOPED_TRACE(std::string(name, name + std::char_traits<char16_t>::length(name)));
        EXPECT_NE(FindResourceW(theme, name, RT_BITMAP), nullptr);
        // Zero sizes without LR_DEFAULTSIZE ask for the bitmap's own size, so the numbers below
        // are those of the resource.
        HBITMAP strip = static_cast<HBITMAP>(LoadImageW(theme, name, IMAGE_BITMAP, 0, 0, 0));
        ASSERT_NE(strip, nullptr);
        BITMAP bm{};
        GetObjectW(strip, sizeof(bm), &bm);
        EXPECT_EQ(bm.bmWidth, 21);
        EXPECT_EQ(bm.bmHeight, 84);  // four states stacked
        DeleteObject(strip);
    }
    // The strip's states are the drawn states.
    HBITMAP strip = LoadBitmapW(theme, u"Blue_CloseButton_bmp");
    const auto pixels = qvtest::CaptureBitmap(strip);
    HTHEME t = OpenThemeData(nullptr, u"WINDOW");
    for (int state = 1; state <= 4; ++state) {
        COLORREF fill = 0;
        GetThemeColor(t, WP_CLOSEBUTTON, state, TMT_FILLCOLOR, &fill);
        // Each state takes 21 rows, so state 3 is sampled at y = 2 * 21 + 1 = 43. The offset of 1
        // in both directions steps past the one-pixel border.
        EXPECT_EQ(pixels.At(1, (state - 1) * 21 + 1), fill);
    }
    CloseThemeData(t);
    EXPECT_EQ(FindResourceW(theme, u"Absent_bmp", RT_BITMAP), nullptr);
    FreeLibrary(theme);

    // A reset undoes the move, so the default path loads again.
    qvtest::ResetPlatform();
    EXPECT_NE(LoadLibraryExW(u"C:\\WINDOWS\\Resources\\Themes\\Luna\\Luna.msstyles", nullptr, LOAD_LIBRARY_AS_DATAFILE),
              nullptr);
}

TEST_F(VisualStyles, DesktopCompositionIsOffUnlessSet) {
    // Starts as TRUE so that the FALSE must have been written by the call.
    BOOL on = TRUE;
    EXPECT_EQ(DwmIsCompositionEnabled(&on), S_OK);
    EXPECT_FALSE(on);
    qvtest::SetCompositionEnabled(true);
    EXPECT_EQ(DwmIsCompositionEnabled(&on), S_OK);
    EXPECT_TRUE(on);
    EXPECT_EQ(DwmIsCompositionEnabled(nullptr), E_INVALIDARG);
}

}  // namespace

namespace {

class ParentBackground : public window_test::WindowTest {};

// The parent draws in its own coordinates into a context that belongs to the child, so the origin
// has to be shifted by the child's place, 40, 10, for the colours to line up.
TEST_F(ParentBackground, TheParentPaintsBehindTheChildInItsOwnCoordinates) {
    using window_test::TheLog;
    // The parent fills its client area in two colours split at its x = 50.
    TheLog().hook = [](HWND, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (msg != WM_ERASEBKGND && msg != WM_PRINTCLIENT) return std::nullopt;
        // Answered without painting, so the colours checked below come from the erase message
        // alone.
        if (msg == WM_PRINTCLIENT) return 0;
        // WM_ERASEBKGND carries the device context in wParam.
        HDC hdc = reinterpret_cast<HDC>(wParam);
        HBRUSH left = CreateSolidBrush(RGB(10, 20, 30)), right = CreateSolidBrush(RGB(200, 100, 0));
        RECT a{0, 0, 50, 200}, b{50, 0, 200, 200};
        FillRect(hdc, &a, left);
        FillRect(hdc, &b, right);
        DeleteObject(left);
        DeleteObject(right);
        return 1;
    };
    HWND parent = Create(WS_POPUP | WS_VISIBLE, 0, 0, 200, 100);
    HWND child = Create(WS_CHILD | WS_VISIBLE, 40, 10, 30, 20, parent);
    ASSERT_NE(child, nullptr);
    // Creating and showing the windows may log messages of its own; clearing here leaves only
    // those the call below sends.
    TheLog().entries.clear();
    qvtest::Canvas c = qvtest::CreateCanvas(30, 20);
    ASSERT_EQ(DrawThemeParentBackground(child, c.dc, nullptr), S_OK);
    // Both messages go to the parent, once each, and the erase comes first so that the client
    // drawing lands on top of it.
    EXPECT_EQ(TheLog().Only({WM_ERASEBKGND, WM_PRINTCLIENT}),
              (std::vector<std::pair<HWND, UINT>>{{parent, WM_ERASEBKGND}, {parent, WM_PRINTCLIENT}}));
    // Child x 9 is parent x 40 + 9 = 49, the last column of the left colour; the next pixel is the
    // first of the right one.
    EXPECT_EQ(c.Pixel(9, 5), RGB(10, 20, 30));   // parent x 49
    EXPECT_EQ(c.Pixel(10, 5), RGB(200, 100, 0));  // parent x 50
    // Limited to a rectangle of the child, and the context's origin is put back.
    qvtest::Canvas part = qvtest::CreateCanvas(30, 20);
    // The limit is in the child's coordinates with an exclusive right edge: x = 4 is painted and x
    // = 5 keeps the canvas's white.
    RECT limit{0, 0, 5, 20};
    ASSERT_EQ(DrawThemeParentBackground(child, part.dc, &limit), S_OK);
    EXPECT_EQ(part.Pixel(4, 0), RGB(10, 20, 30));
    EXPECT_EQ(part.Pixel(5, 0), RGB(255, 255, 255));
    // Starts at 1, 1 so that a zero shows the origin was really read.
    POINT origin{1, 1};
    GetWindowOrgEx(part.dc, &origin);
    EXPECT_EQ(origin.x, 0);
    EXPECT_EQ(DrawThemeParentBackground(parent, c.dc, nullptr), E_INVALIDARG);  // no parent
}

}  // namespace
