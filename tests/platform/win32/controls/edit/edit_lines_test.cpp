// EDIT geometry: lines of a multi-line control (hard breaks and word wrap), the line
// messages, character positions, margins and the formatting rectangle, and scrolling.
#include <gmock/gmock.h>

#include <cstring>

#include "platform/win32/controls/edit/edit_test_support.h"

namespace edit_test {
namespace {

using ::testing::ElementsAre;

std::u16string Line(HWND h, int line, WORD capacity = 64) {
    std::u16string buf(capacity + 1u, u'\0');
    std::memcpy(buf.data(), &capacity, sizeof(capacity));
    auto n = SendMessageW(h, EM_GETLINE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(buf.data()));
    buf.resize(static_cast<size_t>(n));
    return buf;
}

TEST_F(EditTest, LineMessagesOfAMultiLineControl) {
    HWND m = Make(ES_MULTILINE | ES_AUTOHSCROLL | ES_AUTOVSCROLL, u"ab\r\ncde\r\n\r\nfg", 200, 100);
    EXPECT_EQ(Send(m, EM_GETLINECOUNT), 4);
    struct Case {
        int line;
        LRESULT index;
    };
    for (Case c : {Case{0, 0}, Case{1, 4}, Case{2, 9}, Case{3, 11}, Case{4, -1}})
        EXPECT_EQ(Send(m, EM_LINEINDEX, static_cast<WPARAM>(c.line)), c.index) << c.line;
    for (Case c : {Case{0, 0}, Case{3, 0}, Case{4, 1}, Case{5, 1}, Case{9, 2}, Case{12, 3}, Case{99, 3}})
        EXPECT_EQ(Send(m, EM_LINEFROMCHAR, static_cast<WPARAM>(c.line)), c.index) << c.line;
    for (Case c : {Case{0, 2}, Case{5, 3}, Case{9, 0}, Case{12, 2}, Case{99, 0}})
        EXPECT_EQ(Send(m, EM_LINELENGTH, static_cast<WPARAM>(c.line)), c.index) << c.line;
    EXPECT_EQ(Line(m, 1), u"cde");
    EXPECT_EQ(Line(m, 1, 2), u"cd");
    EXPECT_EQ(Line(m, 2), u"");
    EXPECT_EQ(Line(m, 7), u"");

    // -1 forms: the caret's line, and the unselected characters of the selection's lines.
    SetSel(m, 5, 12);  // "d" on line 1 through "f" on line 3
    EXPECT_EQ(Send(m, EM_LINEINDEX, static_cast<WPARAM>(-1)), 11);
    EXPECT_EQ(Send(m, EM_LINEFROMCHAR, static_cast<WPARAM>(-1)), 1);
    EXPECT_EQ(Send(m, EM_LINELENGTH, static_cast<WPARAM>(-1)), 1 + 1);

    // Parameters that cannot be buffers are refused, not followed.
    EXPECT_EQ(Send(m, EM_GETLINE, 0, 5), 0);
    EXPECT_EQ(Send(m, WM_GETTEXT, 10, 3), 0);
    Send(m, EM_REPLACESEL, TRUE, 7);
    Send(m, EM_GETRECT, 0, 9);
    Send(m, EM_GETSEL, 1, 2);
    EXPECT_EQ(TextOf(m), u"ab\r\ncde\r\n\r\nfg");

    // A single line answers with the whole text.
    HWND s = Make(ES_AUTOHSCROLL, u"one\r\ntwo");
    EXPECT_EQ(Send(s, EM_GETLINECOUNT), 1);
    EXPECT_EQ(Send(s, EM_LINELENGTH, 3), 8);
    EXPECT_EQ(Line(s, 5), u"one\r\ntwo");
}

TEST_F(EditTest, AMultiLineControlWithoutHorizontalScrollingWrapsAtWords) {
    HWND m = Make(ES_MULTILINE | ES_AUTOVSCROLL, u"", 80, 200);
    SetWindowTextW(m, u"alpha beta gamma delta epsilon");
    LRESULT lines = Send(m, EM_GETLINECOUNT);
    EXPECT_GT(lines, 1);
    RECT r{};
    Send(m, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
    std::u16string text = TextOf(m);
    for (int i = 1; i < lines; ++i) {
        auto start = static_cast<size_t>(Send(m, EM_LINEINDEX, static_cast<WPARAM>(i)));
        EXPECT_EQ(text[start - 1], u' ') << "line " << i << " starts at a word";
        // Each line's last character ends within the rectangle.
        auto last = static_cast<int>(start) - 2;
        EXPECT_LE(PosOf(m, last).x, r.right);
    }
    // Widening the control rewraps it.
    SetWindowPos(m, nullptr, 0, 0, 400, 200, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(Send(m, EM_GETLINECOUNT), 1);
}

TEST_F(EditTest, PositionsFollowMarginsAndTheFormattingRectangle) {
    HWND e = Make(ES_AUTOHSCROLL, u"positions", 200, 24);
    EXPECT_EQ(PosOf(e, 0).x, 0);
    EXPECT_GT(PosOf(e, 3).x, PosOf(e, 2).x);
    EXPECT_EQ(Send(e, EM_POSFROMCHAR, 9), -1);  // past the last character
    for (int i : {0, 4, 8}) {
        POINT p = PosOf(e, i);
        auto r = static_cast<DWORD>(Send(e, EM_CHARFROMPOS, 0, MAKELPARAM(p.x, p.y + 2)));
        EXPECT_EQ(LOWORD(r), i);
        EXPECT_EQ(HIWORD(r), 0);
    }
    auto beyond = static_cast<DWORD>(Send(e, EM_CHARFROMPOS, 0, MAKELPARAM(190, 5)));
    EXPECT_EQ(LOWORD(beyond), 9);

    Send(e, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(10, 6));
    EXPECT_EQ(Send(e, EM_GETMARGINS), MAKELONG(10, 6));
    EXPECT_EQ(PosOf(e, 0).x, 10);
    RECT r{};
    Send(e, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.right, 194);
    Send(e, EM_SETMARGINS, EC_RIGHTMARGIN, MAKELPARAM(99, 0));
    EXPECT_EQ(Send(e, EM_GETMARGINS), MAKELONG(10, 0));
    Send(e, EM_SETMARGINS, EC_USEFONTINFO, 0);
    EXPECT_GT(LOWORD(Send(e, EM_GETMARGINS)), 0);

    // A formatting rectangle is for multi-line controls only.
    RECT custom{20, 2, 150, 20};
    Send(e, EM_SETRECT, 0, reinterpret_cast<LPARAM>(&custom));
    Send(e, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
    EXPECT_NE(r.left, 20);
    HWND m = Make(ES_MULTILINE, u"positions", 200, 60);
    Send(m, EM_SETRECT, 0, reinterpret_cast<LPARAM>(&custom));
    Send(m, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(r.left, 20);
    EXPECT_EQ(r.right, 150);
    EXPECT_EQ(PosOf(m, 0).x, 20);
    EXPECT_EQ(PosOf(m, 0).y, 2);
    Send(m, EM_SETRECT, 0, 0);
    Send(m, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(r.left, 0);
}

TEST_F(EditTest, ASingleLineScrollsHorizontallyOrRefusesWhatDoesNotFit) {
    HWND e = Make(ES_AUTOHSCROLL, u"", 60, 24);
    Focus(e);
    Type(u"a rather long line of text");
    EXPECT_EQ(TextOf(e), u"a rather long line of text");
    LRESULT first = Send(e, EM_GETFIRSTVISIBLELINE);
    EXPECT_GT(first, 0);  // the first visible character
    EXPECT_LT(PosOf(e, 0).x, 0);
    EXPECT_LE(PosOf(e, 25).x, 60);
    Press(VK_HOME);
    EXPECT_EQ(Send(e, EM_GETFIRSTVISIBLELINE), 0);
    EXPECT_EQ(PosOf(e, 0).x, 0);
    EXPECT_FALSE(Send(e, EM_LINESCROLL, 3, 0));  // multi-line only

    // Without ES_AUTOHSCROLL the text stops at the right edge.
    HWND fixed = Make(0, u"", 60, 24);
    Focus(fixed);
    Type(u"a rather long line of text");
    std::u16string kept = TextOf(fixed);
    EXPECT_LT(kept.size(), 26u);
    EXPECT_EQ(kept.substr(0, 9), u"a rather ");
    EXPECT_LT(PosOf(fixed, static_cast<int>(kept.size()) - 1).x, 60);
    std::vector<WORD> codes = Codes();
    EXPECT_NE(std::find(codes.begin(), codes.end(), EN_MAXTEXT), codes.end());
}

TEST_F(EditTest, AMultiLineControlScrollsByLines) {
    std::u16string text;
    for (int i = 0; i < 20; ++i) text += u"line\r\n";
    text += u"last";
    HWND m = Make(ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL, text.c_str(), 150, 60);
    EXPECT_EQ(Send(m, EM_GETLINECOUNT), 21);
    EXPECT_EQ(Send(m, EM_GETFIRSTVISIBLELINE), 0);
    EXPECT_TRUE(Send(m, EM_LINESCROLL, 0, 5));
    EXPECT_EQ(Send(m, EM_GETFIRSTVISIBLELINE), 5);
    LRESULT r = Send(m, EM_SCROLL, SB_LINEUP);
    EXPECT_EQ(HIWORD(r), TRUE);
    EXPECT_EQ(static_cast<SHORT>(LOWORD(r)), -1);
    EXPECT_EQ(Send(m, EM_GETFIRSTVISIBLELINE), 4);
    EXPECT_EQ(Send(m, EM_SCROLL, 99), FALSE);
    // The caret at the end scrolls the last line into view.
    SetSel(m, static_cast<int>(text.size()), static_cast<int>(text.size()));
    Send(m, EM_SCROLLCARET);
    LRESULT top = Send(m, EM_GETFIRSTVISIBLELINE);
    EXPECT_GT(top, 4);
    EXPECT_EQ(PosOf(m, static_cast<int>(text.size()) - 4).y, (20 - top) * (PosOf(m, 6).y - PosOf(m, 0).y));
    Send(m, EM_LINESCROLL, 0, -100);
    EXPECT_EQ(Send(m, EM_GETFIRSTVISIBLELINE), 0);
    // Extreme counts stop at the ends.
    Send(m, EM_LINESCROLL, 0x7FFFFFFF, 0x7FFFFFFF);
    EXPECT_EQ(Send(m, EM_GETFIRSTVISIBLELINE), 20);
    Send(m, EM_LINESCROLL, static_cast<WPARAM>(-0x7FFFFFFF), -0x7FFFFFFF);
    EXPECT_EQ(Send(m, EM_GETFIRSTVISIBLELINE), 0);
    // The wheel scrolls the lines the system asks for per notch, and tells the parent.
    ClearEvents();
    Send(m, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    UINT perNotch = 0;
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &perNotch, 0);
    EXPECT_EQ(Send(m, EM_GETFIRSTVISIBLELINE), static_cast<LRESULT>(perNotch));
    EXPECT_THAT(Codes(), ElementsAre(EN_VSCROLL));
    Send(m, WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(Send(m, EM_GETFIRSTVISIBLELINE), 0);

    // Without ES_AUTOVSCROLL the user cannot type past the last visible line.
    HWND bounded = Make(ES_MULTILINE, u"", 150, 40);
    Focus(bounded);
    for (int i = 0; i < 6; ++i) Press(VK_RETURN);
    EXPECT_LE(Send(bounded, EM_GETLINECOUNT), 40 / (PosOf(m, 6).y - PosOf(m, 0).y));
    std::vector<WORD> codes = Codes();
    EXPECT_NE(std::find(codes.begin(), codes.end(), EN_MAXTEXT), codes.end());
    EXPECT_FALSE(qvtest::Beeps().empty());
    EXPECT_EQ(Send(Make(ES_AUTOHSCROLL), EM_SCROLL, SB_LINEDOWN), FALSE);
}

}  // namespace
}  // namespace edit_test

namespace edit_test {
namespace {

TEST_F(EditTest, ASoftLineBreakEndsALineAndIsNotShown) {
    HWND m = Make(ES_MULTILINE | ES_AUTOVSCROLL, u"alpha \r\r\nbeta\r\ngamma", 200, 100);
    EXPECT_EQ(Send(m, EM_GETLINECOUNT), 3);
    EXPECT_EQ(Line(m, 0), u"alpha ");  // no carriage return left over on the line
    EXPECT_EQ(Send(m, EM_LINEINDEX, 1), 9);
    EXPECT_EQ(Line(m, 1), u"beta");
    // The text keeps its three units.
    EXPECT_EQ(TextOf(m), u"alpha \r\r\nbeta\r\ngamma");
}

}  // namespace
}  // namespace edit_test
