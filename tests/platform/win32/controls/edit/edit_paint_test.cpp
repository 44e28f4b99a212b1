// EDIT painting, checked on the captured screen: the parent's WM_CTLCOLOREDIT (or
// WM_CTLCOLORSTATIC) brush and colours, the text in the selected font, the selection in the
// highlight colours while focused or under ES_NOHIDESEL.
#include <gmock/gmock.h>

#include "platform/win32/controls/edit/edit_test_support.h"
#include "qvtest/caret.h"
#include "win32/gdi_objects.h"
#include "win32/text_output.h"

namespace edit_test {
namespace {

using ::testing::Contains;
using ::testing::Each;
using ::testing::Not;

// How many pixels of a client rectangle have the colour.
int Count(const qvtest::Image& img, RECT r, COLORREF c) {
    int n = 0;
    for (LONG y = r.top; y < r.bottom; ++y)
        for (LONG x = r.left; x < r.right; ++x) n += img.At(static_cast<int>(x), static_cast<int>(y)) == c;
    return n;
}

class EditPaintTest : public EditTest {
protected:
    void SetUp() override {
        EditTest::SetUp();
        brush = CreateSolidBrush(kBack);
        TheRecorder().brush = brush;
        TheRecorder().textColor = kInk;
        TheRecorder().bkColor = kBack;
    }
    qvtest::Image Shot(HWND h) {
        InvalidateRect(h, nullptr, TRUE);
        Pump();
        return qvtest::CaptureWindow(h, true);
    }
    // The client rectangle covered by characters [from, to) of a single line.
    RECT Span(HWND h, int from, int to) {
        POINT a = PosOf(h, from);
        POINT b = PosOf(h, to);
        return RECT{a.x, a.y, b.x, a.y + 10};
    }
    static constexpr COLORREF kBack = RGB(200, 230, 255);
    static constexpr COLORREF kInk = RGB(160, 0, 0);
    HBRUSH brush = nullptr;
};

TEST_F(EditPaintTest, TheParentsBrushAndColoursPaintTheControl) {
    HWND e = Make(ES_AUTOHSCROLL, u"Hello world!", 200, 24);
    qvtest::Image img = Shot(e);
    EXPECT_THAT(TheRecorder().CtlColors(), Contains(WM_CTLCOLOREDIT));
    EXPECT_THAT(TheRecorder().CtlColors(), Not(Contains(WM_CTLCOLORSTATIC)));
    EXPECT_EQ(TheRecorder().lastCtlColorFrom, e);
    EXPECT_NE(TheRecorder().lastCtlColorDc, nullptr);
    // The background beyond the text is the brush's; the text is in the parent's colour.
    EXPECT_EQ(img.At(190, 18), kBack);
    EXPECT_EQ(img.At(0, 22), kBack);
    RECT text = Span(e, 0, 11);
    EXPECT_GT(Count(img, text, kInk), 10);
    RECT after{PosOf(e, 11).x + 8, 0, 200, 24};
    EXPECT_EQ(Count(img, after, kInk), 0);
}

TEST_F(EditPaintTest, ReadOnlyAndDisabledControlsAskForStaticColours) {
    HWND e = Make(ES_AUTOHSCROLL | ES_READONLY, u"read only", 200, 24);
    Shot(e);
    EXPECT_THAT(TheRecorder().CtlColors(), Each(WM_CTLCOLORSTATIC));
    ASSERT_FALSE(TheRecorder().CtlColors().empty());

    // A parent that leaves the colours to the default procedure gets the system's.
    TheRecorder().brush = nullptr;
    Send(e, EM_SETREADONLY, FALSE);
    qvtest::Image img = Shot(e);
    EXPECT_EQ(img.At(190, 18), GetSysColor(COLOR_WINDOW));
    Send(e, EM_SETREADONLY, TRUE);
    img = Shot(e);
    EXPECT_EQ(img.At(190, 18), GetSysColor(COLOR_3DFACE));

    Send(e, EM_SETREADONLY, FALSE);
    EnableWindow(e, FALSE);
    TheRecorder().events.clear();
    img = Shot(e);
    EXPECT_THAT(TheRecorder().CtlColors(), Each(WM_CTLCOLORSTATIC));
    EXPECT_GT(Count(img, Span(e, 0, 8), GetSysColor(COLOR_GRAYTEXT)), 0);
}

TEST_F(EditPaintTest, TheSelectionIsHighlightedWhileFocusedOrUnderNoHideSel) {
    HWND e = Make(ES_AUTOHSCROLL, u"select this part", 200, 24);
    SetSel(e, 7, 11);
    COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    COLORREF highlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
    RECT sel = Span(e, 7, 11);
    qvtest::Image img = Shot(e);
    EXPECT_EQ(Count(img, sel, highlight), 0);
    Focus(e);
    img = Shot(e);
    EXPECT_GT(Count(img, sel, highlight), (sel.right - sel.left) * 5);
    EXPECT_GT(Count(img, sel, highlightText), 0);
    EXPECT_EQ(Count(img, Span(e, 0, 6), highlight), 0);

    HWND keep = Make(ES_AUTOHSCROLL | ES_NOHIDESEL, u"select this part", 200, 24);
    SetWindowPos(keep, nullptr, 10, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SetSel(keep, 7, 11);
    img = Shot(keep);
    EXPECT_GT(Count(img, Span(keep, 7, 11), highlight), 0);
}

TEST_F(EditPaintTest, TheCaretShowsInvertedWhileTheControlHasTheFocus) {
    HWND e = Make(ES_AUTOHSCROLL, u"", 200, 24);
    qvtest::Image img = Shot(e);
    EXPECT_EQ(img.At(0, 5), kBack);
    Focus(e);
    img = Shot(e);
    EXPECT_EQ(img.At(0, 5), kBack ^ 0xFFFFFF);
    EXPECT_EQ(img.At(1, 5), kBack);
    HideCaret(e);
    img = Shot(e);
    EXPECT_EQ(img.At(0, 5), kBack);
    ShowCaret(e);
    Type(u"ab");
    int x = PosOf(e, 1).x + (PosOf(e, 1).x - PosOf(e, 0).x);
    img = qvtest::CaptureWindow(e, true);
    EXPECT_EQ(qvtest::Caret().position.x, x);
    // It moved with the caret: above the glyphs, the old place is the background again.
    EXPECT_EQ(img.At(x, 1), kBack ^ 0xFFFFFF);
    EXPECT_EQ(img.At(0, 1), kBack);
}

TEST_F(EditPaintTest, TextIsDrawnInTheControlsFont) {
    HWND e = Make(ES_AUTOHSCROLL, u"WWWW", 300, 40);
    EXPECT_EQ(reinterpret_cast<HFONT>(Send(e, WM_GETFONT)), font);
    int narrow = PosOf(e, 3).x;
    HFONT big = CreateFontW(-28, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, u"Arial");
    Send(e, WM_SETFONT, reinterpret_cast<WPARAM>(big), TRUE);
    EXPECT_EQ(reinterpret_cast<HFONT>(Send(e, WM_GETFONT)), big);
    EXPECT_GT(PosOf(e, 3).x, narrow * 2);
    qvtest::Image img = Shot(e);
    // Bold 28-pixel glyphs reach far further down than the dialog font's.
    EXPECT_GT(Count(img, RECT{0, 16, PosOf(e, 3).x, 26}, kInk), 20);
    DeleteObject(big);
}

}  // namespace
}  // namespace edit_test
