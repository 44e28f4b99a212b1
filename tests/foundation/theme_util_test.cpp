#include "foundation/theme_util.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "mfc/afxwin.h"
#include "qvtest/gdi.h"
#include "qvtest/kernel.h"
#include "qvtest/modules.h"
#include "qvtest/themes.h"
#include "support/platform_test.h"
#include "win32/modules.h"
#include "win32/raster_ops.h"
#include "win32/system_metrics.h"
#include "win32/uxtheme.h"

namespace {

constexpr DWORD kPlatformNt = 2;
constexpr COLORREF kCloseFill = RGB(224, 86, 60);

// What one wrapper did: its answer, whether its output was left all zero, and whether the
// output holds what the built-in style defines.
struct Outcome {
    BOOL result;
    bool zeroed;
    bool styleValue;
};

template <typename T>
bool Zero(const T& value) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    for (std::size_t i = 0; i < sizeof(T); ++i)
        if (bytes[i]) return false;
    return true;
}

template <typename T>
T Garbage() {
    T value;
    std::memset(static_cast<void*>(&value), 0xAB, sizeof(T));
    return value;
}

struct Wrapper {
    const char* function;
    // The query of a property the close button defines, or (undefined) of one it lacks.
    std::function<Outcome(AF_CThemeUtil&, bool undefined)> run;
};

const std::vector<Wrapper>& Wrappers() {
    static const std::vector<Wrapper> wrappers = {
        {"GetThemeColor",
         [](AF_CThemeUtil& t, bool undefined) {
             auto out = Garbage<COLORREF>();
             BOOL r = t.GetThemeColor(WP_CLOSEBUTTON, CBS_NORMAL, undefined ? TMT_IMAGECOUNT : TMT_FILLCOLOR, &out);
             return Outcome{r, Zero(out), out == kCloseFill};
         }},
        {"GetThemeBool",
         [](AF_CThemeUtil& t, bool undefined) {
             auto out = Garbage<int>();
             BOOL r = t.GetThemeBool(WP_CLOSEBUTTON, CBS_NORMAL, undefined ? TMT_FILLCOLOR : TMT_TRANSPARENT, &out);
             return Outcome{r, Zero(out), out == TRUE};
         }},
        {"GetThemePosition",
         [](AF_CThemeUtil& t, bool undefined) {
             auto out = Garbage<POINT>();
             BOOL r = t.GetThemePosition(WP_CLOSEBUTTON, CBS_PUSHED, undefined ? TMT_FILLCOLOR : TMT_OFFSET, &out);
             return Outcome{r, Zero(out), out.x == 1 && out.y == 1};
         }},
        {"GetThemeEnumValue",
         [](AF_CThemeUtil& t, bool undefined) {
             auto out = Garbage<int>();
             BOOL r = t.GetThemeEnumValue(WP_HELPBUTTON, HBS_HOT, undefined ? TMT_FILLCOLOR : TMT_BGTYPE, &out);
             return Outcome{r, Zero(out), out == BT_BORDERFILL};
         }},
        {"GetThemeInt",
         [](AF_CThemeUtil& t, bool undefined) {
             auto out = Garbage<int>();
             BOOL r = t.GetThemeInt(WP_HELPBUTTON, HBS_NORMAL, undefined ? TMT_FILLCOLOR : TMT_IMAGECOUNT, &out);
             return Outcome{r, Zero(out), out == 4};
         }},
        {"GetThemeMargins",
         [](AF_CThemeUtil& t, bool undefined) {
             auto out = Garbage<_MY_MARGINS>();
             BOOL r = t.GetThemeMargins(WP_CLOSEBUTTON, CBS_NORMAL, undefined ? TMT_FILLCOLOR : TMT_CONTENTMARGINS, &out);
             return Outcome{r, Zero(out), out.cxLeftWidth == 3 && out.cyBottomHeight == 3};
         }},
        {"GetThemeFilename",
         [](AF_CThemeUtil& t, bool undefined) {
             WCHAR out[64];
             std::memset(out, 0xAB, sizeof(out));
             BOOL r = t.GetThemeFilename(WP_CLOSEBUTTON, CBS_NORMAL, undefined ? TMT_FILLCOLOR : TMT_IMAGEFILE, out, 64);
             bool zeroed = true;
             for (WCHAR c : out) zeroed = zeroed && c == 0;
             return Outcome{r, zeroed, std::u16string(out) == u"Blue\\CloseButton.bmp"};
         }},
    };
    return wrappers;
}

struct ThemeTest : PlatformTest {
    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), u"Themed", WS_POPUP | WS_VISIBLE,
                                    CRect(0, 0, 100, 50), nullptr, 0));
    }
    void TearDown() override {
        window.DestroyWindow();
        PlatformTest::TearDown();
    }
    CWnd window;
};

}  // namespace

TEST_F(ThemeTest, WithTheClassicLookEveryThemeQueryFailsAndSizesAreTheSystemMetrics) {
    AF_CThemeUtil theme;
    EXPECT_FALSE(theme.IsThemeActive());
    EXPECT_FALSE(theme.OpenThemeData(window.m_hWnd, u"WINDOW"));
    for (const Wrapper& w : Wrappers()) {
        const Outcome o = w.run(theme, false);
        EXPECT_FALSE(o.result) << w.function;
        EXPECT_TRUE(o.zeroed) << w.function;
    }
    RECT rect{0, 0, 20, 20};
    EXPECT_FALSE(theme.DrawThemePart(::GetDC(window.m_hWnd), WP_CLOSEBUTTON, CBS_NORMAL, &rect));
    EXPECT_EQ(theme.IsThemeBackgroundPartiallyTransparent(WP_CLOSEBUTTON, CBS_NORMAL), -1);
    EXPECT_EQ(theme.GetThemeSysSize(SM_CXSIZE), ::GetSystemMetrics(SM_CXSIZE));
    WCHAR file[260], colour[260], size[260];
    std::memset(file, 0xAB, sizeof(file));
    EXPECT_FALSE(theme.GetCurrentThemeName(file, 260, colour, 260, size, 260));
    EXPECT_EQ(file[0], 0);
    EXPECT_EQ(theme.LoadBitmapW(const_cast<WCHAR*>(u"Blue\\Button.bmp")), nullptr);
    EXPECT_FALSE(theme.IsLunaTheme());
}

TEST_F(ThemeTest, WithTheStyleEveryWrapperAnswersWhatTheStyleDefines) {
    qvtest::SetVisualStyle(true);
    AF_CThemeUtil theme;
    EXPECT_TRUE(theme.IsThemeActive());
    ASSERT_TRUE(theme.OpenThemeData(window.m_hWnd, u"BUTTON;WINDOW"));  // the first known class
    for (const Wrapper& w : Wrappers()) {
        const Outcome found = w.run(theme, false);
        EXPECT_TRUE(found.result) << w.function;
        EXPECT_TRUE(found.styleValue) << w.function;
        // A property the part lacks: the function fails, and the wrapper says so.
        const Outcome lacking = w.run(theme, true);
        EXPECT_FALSE(lacking.result) << w.function;
        EXPECT_TRUE(lacking.zeroed) << w.function;
    }
    EXPECT_EQ(theme.IsThemeBackgroundPartiallyTransparent(WP_CLOSEBUTTON, CBS_NORMAL), 1);
    EXPECT_EQ(theme.GetThemeSysSize(SM_CXSIZE), 25);
    EXPECT_TRUE(theme.IsLunaTheme());

    qvtest::Canvas canvas = qvtest::CreateCanvas(30, 30, RGB(0, 0, 0));
    RECT rect{2, 2, 23, 23};
    EXPECT_TRUE(theme.DrawThemePart(canvas.dc, WP_CLOSEBUTTON, CBS_NORMAL, &rect));
    EXPECT_EQ(canvas.Pixel(3, 2), RGB(255, 255, 255));  // border
    EXPECT_EQ(canvas.Pixel(2, 2), RGB(0, 0, 0));        // a transparent corner
    EXPECT_EQ(canvas.Pixel(4, 4), kCloseFill);
    EXPECT_FALSE(theme.DrawThemePart(canvas.dc, 99, 1, &rect));  // a part the style lacks

    // A second open keeps the first theme.
    EXPECT_FALSE(theme.OpenThemeData(window.m_hWnd, u"WINDOW"));
    EXPECT_TRUE(Wrappers()[0].run(theme, false).result);
    theme.CloseThemeData();
    EXPECT_FALSE(Wrappers()[0].run(theme, false).result);
    EXPECT_TRUE(theme.OpenThemeData(window.m_hWnd, u"WINDOW"));
    EXPECT_FALSE(theme.OpenThemeData(nullptr, u"WINDOW"));
    ::DeleteDC(canvas.dc);
    ::DeleteObject(canvas.bitmap);
}

TEST_F(ThemeTest, AWrapperWhoseFunctionIsMissingFailsAndTheOthersStillWork) {
    qvtest::SetVisualStyle(true);
    for (const Wrapper& removed : Wrappers()) {
        qvtest::ResetPlatform();
        qvtest::SetVisualStyle(true);
        CWnd owner;
        owner.CreateEx(0, AfxRegisterWndClass(0), u"Themed", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
        AF_CThemeUtil theme;
        ASSERT_TRUE(theme.OpenThemeData(owner.m_hWnd, u"WINDOW"));
        ASSERT_TRUE(qvtest::RemoveFunction(u"UxTheme.dll", removed.function));
        for (const Wrapper& w : Wrappers()) {
            const Outcome o = w.run(theme, false);
            EXPECT_EQ(o.result, &w != &removed) << w.function << " with " << removed.function << " removed";
            if (&w == &removed) {
                EXPECT_TRUE(o.zeroed) << w.function;
            }
        }
        theme.CloseThemeData();
        owner.DestroyWindow();
    }
    struct Other {
        const char* function;
        std::function<bool(AF_CThemeUtil&, HWND)> missing;  // what shows that it is missing
    } others[] = {
        {"IsThemeActive", [](AF_CThemeUtil& t, HWND w) { return !t.IsThemeActive() && !t.OpenThemeData(w, u"WINDOW"); }},
        {"OpenThemeData", [](AF_CThemeUtil& t, HWND w) { return !t.OpenThemeData(w, u"WINDOW"); }},
        {"GetCurrentThemeName", [](AF_CThemeUtil& t, HWND w) { return !t.OpenThemeData(w, u"WINDOW"); }},
        {"GetThemeSysSize",
         [](AF_CThemeUtil& t, HWND w) {
             return t.OpenThemeData(w, u"WINDOW") && t.GetThemeSysSize(SM_CXSIZE) == ::GetSystemMetrics(SM_CXSIZE);
         }},
        {"IsThemeBackgroundPartiallyTransparent",
         [](AF_CThemeUtil& t, HWND w) {
             return t.OpenThemeData(w, u"WINDOW") && t.IsThemeBackgroundPartiallyTransparent(WP_CLOSEBUTTON, 1) == -1;
         }},
        {"DrawThemeBackground",
         [](AF_CThemeUtil& t, HWND w) {
             RECT r{0, 0, 10, 10};
             HDC dc = ::GetDC(w);
             const bool failed = t.OpenThemeData(w, u"WINDOW") && !t.DrawThemePart(dc, WP_CLOSEBUTTON, 1, &r);
             ::ReleaseDC(w, dc);
             return failed;
         }},
    };
    for (const Other& o : others) {
        qvtest::ResetPlatform();
        qvtest::SetVisualStyle(true);
        CWnd owner;
        owner.CreateEx(0, AfxRegisterWndClass(0), u"Themed", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
        ASSERT_TRUE(qvtest::RemoveFunction(u"UxTheme.dll", o.function));
        AF_CThemeUtil theme;
        EXPECT_TRUE(o.missing(theme, owner.m_hWnd)) << o.function;
        theme.CloseThemeData();
        owner.DestroyWindow();
    }
}

TEST_F(ThemeTest, LunaIsTheExactFileNameAtTheEndOfALongEnoughName) {
    struct Case {
        std::u16string file;
        BOOL luna;
    } cases[] = {
        {u"C:\\WINDOWS\\Resources\\Themes\\Luna\\Luna.msstyles", TRUE},
        {u"C:\\WINDOWS\\Resources\\Themes\\luna\\luna.msstyles", FALSE},
        {u"\\Luna\\Luna.msstyles", TRUE},  // exactly the 19 units
        {u"Luna\\Luna.msstyles", FALSE},   // 18 units: nothing before the name is read
        {u"C:\\x.msstyles", FALSE},
    };
    for (const Case& c : cases) {
        qvtest::ResetPlatform();
        qvtest::SetVisualStyle(true);
        qvtest::SetThemeNames(c.file, u"NormalColor", u"NormalSize");
        CWnd owner;
        owner.CreateEx(0, AfxRegisterWndClass(0), u"Themed", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
        AF_CThemeUtil theme;
        ASSERT_TRUE(theme.OpenThemeData(owner.m_hWnd, u"WINDOW")) << std::string(c.file.begin(), c.file.end());
        EXPECT_EQ(theme.IsLunaTheme(), c.luna) << std::string(c.file.begin(), c.file.end());
        // The theme file is mapped as data only: it is not a loaded module.
        EXPECT_EQ(::GetModuleHandleW(c.file.c_str()), nullptr);
        HBITMAP button = theme.LoadBitmapW(const_cast<WCHAR*>(u"Blue\\Button.bmp"));
        EXPECT_NE(button, nullptr);
        ::DeleteObject(button);
        EXPECT_EQ(theme.LoadBitmapW(const_cast<WCHAR*>(u"Blue\\Missing.bmp")), nullptr);
        theme.CloseThemeData();
        EXPECT_EQ(theme.LoadBitmapW(const_cast<WCHAR*>(u"Blue\\Button.bmp")), nullptr);
        owner.DestroyWindow();
    }
}

TEST_F(ThemeTest, VersionsAndTheVisualStylesLibrary) {
    struct Case {
        DWORD major, minor;
        bool xp;
        LONG version;
    } cases[] = {{5, 0, false, 5}, {5, 1, true, 65541}, {5, 2, true, 0x20005}, {6, 0, true, 6},
                 {6, 1, true, 0x10006}, {10, 0, true, 10}};
    for (const Case& c : cases) {
        qvtest::SetVersion(c.major, c.minor, 2600, kPlatformNt, u"");
        qvtest::SetVisualStyle(true);
        EXPECT_EQ(AF_CThemeUtil::GetWinVersion(), c.version);
        AF_CThemeUtil theme;
        // Before 5.1 the visual-styles library is not loaded at all.
        EXPECT_EQ(theme.OpenThemeData(window.m_hWnd, u"WINDOW") != FALSE, c.xp) << c.major << "." << c.minor;
        EXPECT_EQ(theme.IsThemeActive() != FALSE, c.xp);
    }
}

TEST_F(ThemeTest, CompositionIsOnOnlyWhenTheFunctionSaysSo) {
    EXPECT_FALSE(AF_CThemeUtil::IsCompositionEnabled());
    qvtest::SetCompositionEnabled(true);
    EXPECT_TRUE(AF_CThemeUtil::IsCompositionEnabled());
    ASSERT_TRUE(qvtest::RemoveFunction(u"dwmapi.dll", "DwmIsCompositionEnabled"));
    EXPECT_FALSE(AF_CThemeUtil::IsCompositionEnabled());
    qvtest::ResetPlatform();
    qvtest::SetCompositionEnabled(true);
    ASSERT_TRUE(qvtest::RemoveModule(u"dwmapi.dll"));
    EXPECT_FALSE(AF_CThemeUtil::IsCompositionEnabled());
}

TEST_F(ThemeTest, BlendingHelpersAnswerWhatTheFunctionAnswered) {
    AF_CThemeUtil theme;
    qvtest::Canvas target = qvtest::CreateCanvas(10, 10, RGB(0, 0, 255));
    qvtest::Canvas source = qvtest::CreateCanvas(10, 10, RGB(255, 0, 0));
    EXPECT_TRUE(theme.TransparentBlt(target.dc, 0, 0, 5, 5, source.dc, 0, 0, 5, 5, RGB(0, 255, 0)));
    EXPECT_EQ(target.Pixel(4, 4), RGB(255, 0, 0));
    EXPECT_FALSE(theme.TransparentBlt(target.dc, 0, 0, 5, 5, nullptr, 0, 0, 5, 5, RGB(0, 255, 0)));
    TRIVERTEX v[2] = {{0, 0, 0, 0, 0, 0}, {10, 10, 0xFF00, 0xFF00, 0xFF00, 0}};
    GRADIENT_RECT r{0, 1};
    EXPECT_TRUE(theme.GradientFill(target.dc, v, 2, &r, 1, GRADIENT_FILL_RECT_H));
    GRADIENT_RECT bad{0, 5};  // a vertex that does not exist
    EXPECT_FALSE(theme.GradientFill(target.dc, v, 2, &bad, 1, GRADIENT_FILL_RECT_H));
    ASSERT_TRUE(qvtest::RemoveFunction(u"msimg32.dll", "TransparentBlt"));
    ASSERT_TRUE(qvtest::RemoveFunction(u"msimg32.dll", "GradientFill"));
    EXPECT_FALSE(theme.TransparentBlt(target.dc, 0, 0, 5, 5, source.dc, 0, 0, 5, 5, RGB(0, 255, 0)));
    EXPECT_FALSE(theme.GradientFill(target.dc, v, 2, &r, 1, GRADIENT_FILL_RECT_H));
    for (const qvtest::Canvas& c : {target, source}) {
        ::DeleteDC(c.dc);
        ::DeleteObject(c.bitmap);
    }
}
