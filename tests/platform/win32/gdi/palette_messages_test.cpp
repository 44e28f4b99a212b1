// Palettes on the two kinds of display: a logical palette (version 0x300 only), palette-relative
// colours drawn as their RGB on the true-colour screen, and the palette messages, which only the
// 8-bit palette display sends: WM_QUERYNEWPALETTE to a window being activated, WM_PALETTECHANGED
// to every top-level window when a window realises colours new to the system palette.
#include <gtest/gtest.h>

#include <vector>

#include "mfc/afxwin.h"
#include "mfc/palette.h"
#include "qvtest/gdi.h"
#include "support/platform_test.h"
#include "win32/focus.h"
#include "win32/gdi.h"
#include "win32/user.h"
#include "win32/window_dcs.h"

namespace {

// Checks creating, selecting and realising palettes, with raw handles and through CDC and
// CPalette. Windows of a test-only class append the palette messages they receive to g_heard,
// which the display test reads through Count or as a copied snapshot. SetUp empties that list and
// registers the class, so it has to run before Top creates a window. The display test repeats the
// same steps at 32 and 8 bits per pixel and compares what was heard.
struct Heard {
    HWND window;
    UINT message;
    WPARAM wParam;
};
// A window procedure has no access to the fixture, so the messages are collected in a global that
// outlives each test and must be emptied before reuse.
std::vector<Heard> g_heard;

LRESULT CALLBACK Recording(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_QUERYNEWPALETTE || message == WM_PALETTECHANGED) g_heard.push_back({hwnd, message, wParam});
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

class PaletteTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        g_heard.clear();
        WNDCLASSW wc{};
        wc.lpfnWndProc = &Recording;
        wc.lpszClassName = u"PaletteRecorder";
        ASSERT_NE(RegisterClassW(&wc), 0);
    }
    HWND Top(int x) {
        return CreateWindowExW(0, u"PaletteRecorder", u"", WS_POPUP | WS_VISIBLE, x, 0, 50, 50, nullptr, nullptr,
                               nullptr, nullptr);
    }
    static HPALETTE MakePalette(WORD version, std::vector<COLORREF> colours) {
        // LOGPALETTE already holds one entry, so the block has room for one more than needed and
        // is large enough even for an empty list.
        std::vector<BYTE> block(sizeof(LOGPALETTE) + colours.size() * sizeof(PALETTEENTRY));
        auto* p = reinterpret_cast<LOGPALETTE*>(block.data());
        p->palVersion = version;
        p->palNumEntries = static_cast<WORD>(colours.size());
        for (std::size_t i = 0; i < colours.size(); ++i)
            p->palPalEntry[i] = PALETTEENTRY{GetRValue(colours[i]), GetGValue(colours[i]), GetBValue(colours[i]), 0};
        return CreatePalette(p);
    }
    int Count(UINT message) const {
        int n = 0;
        for (const Heard& h : g_heard) n += h.message == message;
        return n;
    }
};

TEST_F(PaletteTest, OnlyTheVersion300RecordMakesAPalette) {
    HPALETTE good = MakePalette(0x300, {RGB(1, 2, 3), RGB(4, 5, 6)});
    ASSERT_NE(good, nullptr);
    // With no buffer and a count of 0 the call only reports how many entries the palette has.
    EXPECT_EQ(GetPaletteEntries(good, 0, 0, nullptr), 2u);
    EXPECT_EQ(MakePalette(0x200, {RGB(1, 2, 3)}), nullptr);
    EXPECT_EQ(CreatePalette(nullptr), nullptr);
    DeleteObject(good);
}

TEST_F(PaletteTest, APaletteRelativeBrushPaintsItsColourOnTheTrueColourScreen) {
    qvtest::Canvas canvas = qvtest::CreateCanvas(8, 8, RGB(255, 255, 255));
    HPALETTE palette = MakePalette(0x300, {RGB(75, 0, 130)});
    HPALETTE old = SelectPalette(canvas.dc, palette, TRUE);
    EXPECT_NE(old, nullptr);  // the default palette
    EXPECT_EQ(RealizePalette(canvas.dc), 0u);
    HBRUSH brush = CreateSolidBrush(PALETTERGB(75, 0, 130));
    RECT r{0, 0, 8, 8};
    FillRect(canvas.dc, &r, brush);
    EXPECT_EQ(qvtest::CaptureDC(canvas.dc).At(3, 3), RGB(75, 0, 130));
    // Selecting the old palette hands back the one it replaces, and takes it out of the context
    // before it is deleted below.
    EXPECT_EQ(SelectPalette(canvas.dc, old, FALSE), palette);
    DeleteObject(brush);
    DeleteDC(canvas.dc);
    DeleteObject(canvas.bitmap);
    DeleteObject(palette);
}

TEST_F(PaletteTest, TheMessagesComeOnlyFromThePaletteDisplay) {
    for (int bits : {32, 8}) {
        qvtest::SetDisplayBitsPerPixel(bits);
        // Both passes share g_heard, so the first pass's messages must not reach the second.
        g_heard.clear();
        HWND first = Top(0), second = Top(100);
        SetActiveWindow(first);
        const int queried = Count(WM_QUERYNEWPALETTE);
        HPALETTE palette = MakePalette(0x300, {RGB(11, 22, 33), RGB(44, 55, 66)});
        HDC dc = GetDC(second);
        SelectPalette(dc, palette, TRUE);
        const UINT mapped = RealizePalette(dc);
        // Copied before the second RealizePalette, so it holds nothing that call might send.
        const std::vector<Heard> changed = g_heard;
        const UINT again = RealizePalette(dc);  // nothing new for the system palette
        ReleaseDC(second, dc);
        if (bits == 32) {
            EXPECT_EQ(mapped, 0u);
            EXPECT_TRUE(g_heard.empty());
        } else {
            // At least one rather than exactly one, since showing the two windows may activate
            // them as well.
            EXPECT_GE(queried, 1);
            EXPECT_EQ(g_heard.front().message, static_cast<UINT>(WM_QUERYNEWPALETTE));
            EXPECT_EQ(mapped, 2u);
            EXPECT_EQ(again, 0u);
            int toFirst = 0, toSecond = 0;
            for (const Heard& h : changed) {
                if (h.message != WM_PALETTECHANGED) continue;
                // wParam names the window that realised the palette, even in the message that
                // window gets itself.
                EXPECT_EQ(h.wParam, reinterpret_cast<WPARAM>(second));
                toFirst += h.window == first;
                toSecond += h.window == second;
            }
            EXPECT_EQ(toFirst, 1);
            EXPECT_EQ(toSecond, 1);
            // g_heard also covers the second RealizePalette, so a total of two, one per window,
            // means that call sent none.
            EXPECT_EQ(Count(WM_PALETTECHANGED), 2);
        }
        DestroyWindow(first);
        DestroyWindow(second);
        DeleteObject(palette);
    }
}

TEST_F(PaletteTest, TheFrameworkSelectsAndRealisesThroughItsContext) {
    CPalette palette;
    std::vector<BYTE> block(sizeof(LOGPALETTE));
    auto* p = reinterpret_cast<LOGPALETTE*>(block.data());
    p->palVersion = 0x300;
    p->palNumEntries = 1;
    p->palPalEntry[0] = PALETTEENTRY{1, 2, 3, 0};
    ASSERT_TRUE(palette.CreatePalette(p));
    qvtest::Canvas canvas = qvtest::CreateCanvas(4, 4);
    CDC dc;
    dc.Attach(canvas.dc);
    CPalette* old = dc.SelectPalette(&palette, TRUE);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(dc.RealizePalette(), 0u);
    // The same CPalette object must come back, and the selection is undone before its destructor
    // deletes the handle.
    EXPECT_EQ(dc.SelectPalette(old, FALSE), &palette);
    // Without Detach the CDC destructor would try to delete a context that DeleteDC has already
    // freed.
    dc.Detach();
    DeleteDC(canvas.dc);
    DeleteObject(canvas.bitmap);
}

}  // namespace
