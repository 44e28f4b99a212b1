#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/library.h"
#include "foundation/text_measuring.h"
#include "foundation/word_wrap.h"
#include "mfc/window_dc.h"
#include "qvtest/gdi.h"
#include "support/platform_test.h"
#include "win32/gdi.h"
#include "win32/modules.h"
#include "win32/text_output.h"
#include "win32/user.h"

namespace {

std::string A(const CString& text) {
    std::string out;
    for (int i = 0; i < text.GetLength(); ++i) out += static_cast<char>(text[i] < 128 ? text[i] : '?');
    return out;
}

// A proportional font selected into a memory DC; widths are what the DC itself reports.
class MeasureTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        canvas = qvtest::CreateCanvas(300, 100);
        font = CreateFontW(-14, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, u"Arial");
        ASSERT_NE(font, nullptr);
        oldFont = SelectObject(canvas.dc, font);
        dc = CDC::FromHandle(canvas.dc);
    }
    void TearDown() override {
        SelectObject(canvas.dc, oldFont);
        DeleteObject(font);
        DeleteDC(canvas.dc);
        DeleteObject(canvas.bitmap);
        PlatformTest::TearDown();
    }
    int Width(const char16_t* text, int length = -1) const {
        CString s(text);
        SIZE size{};
        EXPECT_TRUE(GetTextExtentPoint32W(canvas.dc, s.GetString(), length < 0 ? s.GetLength() : length, &size));
        return size.cx;
    }
    int IndexAt(int x, const char16_t* text) const {
        POINT p{x, 3};
        CString s(text);
        return QvGetCharIndexFromPointWithDC(dc, &p, &s);
    }

    qvtest::Canvas canvas;
    HFONT font = nullptr;
    HGDIOBJ oldFont = nullptr;
    CDC* dc = nullptr;
};

}  // namespace

TEST_F(MeasureTest, CharIndexFromPointWithDC) {
    const char16_t* text = u"Wil lim";
    ASSERT_GT(Width(u"W", 1), Width(u"i", 1));  // a proportional font, or the cases below prove little
    struct Case {
        int x;
        int expected;
    };
    const std::vector<Case> cases = {
        {0, 0},
        {-5, 0},
        {Width(text, 1), 0},
        {Width(text, 1) + 1, 1},
        {Width(text, 3), 2},
        {Width(text, 3) + 1, 3},
        {Width(text) - 1, 6},
        {Width(text), 6},
        {Width(text) + 1, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(IndexAt(c.x, text), c.expected) << "x=" << c.x;

    EXPECT_EQ(IndexAt(0, u""), -1);
    POINT p{0, 0};
    CString s(u"abc");
    EXPECT_EQ(QvGetCharIndexFromPointWithDC(nullptr, &p, &s), -1);
    // Only x counts.
    POINT far{Width(text, 1) + 1, 5000};
    CString t(text);
    EXPECT_EQ(QvGetCharIndexFromPointWithDC(dc, &far, &t), 1);
}

TEST_F(MeasureTest, CharCountForWidth) {
    const CString text(u"Wide mill");
    struct Case {
        int width;
        BOOL fromLeft;
        int expected;
    };
    const std::vector<Case> cases = {
        {Width(u"W") - 1, TRUE, 0},
        {Width(u"W"), TRUE, 1},
        {Width(u"Wide"), TRUE, 4},
        {Width(u"Wide") + 1, TRUE, 4},
        {Width(u"Wide mill"), TRUE, 9},
        {10000, TRUE, 9},
        {Width(u"l") - 1, FALSE, 0},
        {Width(u"mill"), FALSE, 4},
        {Width(u" mill") - 1, FALSE, 4},
        {10000, FALSE, 9},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QvGetCharCountForWidth(dc, c.width, text, c.fromLeft), c.expected)
            << "width=" << c.width << " fromLeft=" << c.fromLeft;
    EXPECT_EQ(QvGetCharCountForWidth(nullptr, 100, text, TRUE), -1);
    EXPECT_EQ(QvGetCharCountForWidth(dc, 100, CString(), TRUE), -1);
}

TEST_F(MeasureTest, OperandTokenUnderPoint) {
    const CString text(u"X:=-5,Y");
    const int w = Width(u"X:=-5,Y");
    const CRect rect(10, 20, 210, 40);
    const int overFive = Width(u"X:=-") + 1;  // just inside the 5
    struct Case {
        QvTextJustificationEnum::QvTextJustification justification;
        CPoint point;
        const char* token;
        int index;
    };
    const std::vector<Case> cases = {
        {QvTextJustificationEnum::eLeft, CPoint(rect.left + overFive, 25), "-5", 4},
        {QvTextJustificationEnum::eCentered, CPoint(rect.left + (rect.Width() / 2 - w / 2) + overFive, 25), "-5", 4},
        {QvTextJustificationEnum::eRight, CPoint(rect.right - w + overFive, 25), "-5", 4},
        {QvTextJustificationEnum::eLeft, CPoint(rect.left + Width(u"X:=-5,") + 1, 25), "Y", 6},
        {QvTextJustificationEnum::eLeft, CPoint(rect.left + 1, 25), "X:", 0},
        // Above the rectangle, left of the text, beyond it.
        {QvTextJustificationEnum::eLeft, CPoint(rect.left + overFive, 19), "", -1},
        {QvTextJustificationEnum::eLeft, CPoint(rect.left - 1, 25), "", -1},
        {QvTextJustificationEnum::eCentered, CPoint(rect.left + (rect.Width() / 2 - w / 2) - 1, 25), "", -1},
        {QvTextJustificationEnum::eLeft, CPoint(rect.left + w + 1, 25), "", -1},
    };
    for (const Case& c : cases) {
        int index = 99;
        CString token = QvGetOperandTextTokenUnderPoint(dc, c.point, rect, c.justification, text, text, index,
                                                        eTokenArgument, -1, 0);
        EXPECT_EQ(A(token), c.token) << "x=" << c.point.x << " justification=" << c.justification;
        EXPECT_EQ(index, c.index) << "x=" << c.point.x << " justification=" << c.justification;
    }
}

TEST_F(MeasureTest, OperandTokenOnWrappedLine) {
    const CString text(u"Alpha Beta Gamma");
    const QV_CWordWrappedString wrapped(text, 6);
    ASSERT_GE(wrapped.GetNumLines(), 2);
    const CString shown = wrapped.GetLine(1);
    const int offset = wrapped.GetLine(0).GetLength();
    const CRect rect(0, 0, 200, 20);
    int index = 99;
    CString token = QvGetOperandTextTokenUnderPoint(dc, CPoint(1, 5), rect, QvTextJustificationEnum::eLeft, text,
                                                    shown, index, eTokenNameParts, 6, 1);
    EXPECT_EQ(text.Mid(index, token.GetLength()), token);
    EXPECT_EQ(A(token), A(CString(shown).Trim()));
    EXPECT_EQ(index, offset + (shown[0] == u' ' ? 1 : 0));

    // A line the wrapped text does not have shows nothing.
    for (int line : {wrapped.GetNumLines(), wrapped.GetNumLines() + 3}) {
        index = 99;
        token = QvGetOperandTextTokenUnderPoint(dc, CPoint(1, 5), rect, QvTextJustificationEnum::eLeft, text, shown,
                                                index, eTokenNameParts, 6, line);
        EXPECT_TRUE(token.IsEmpty()) << "line " << line;
        EXPECT_EQ(index, -1) << "line " << line;
    }
}

namespace {

HFONT g_windowFont = nullptr;

LRESULT FontWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_GETFONT) return reinterpret_cast<LRESULT>(g_windowFont);
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

class WindowMeasureTest : public MeasureTest {
protected:
    void SetUp() override {
        MeasureTest::SetUp();
        WNDCLASSW wc{};
        wc.lpfnWndProc = &FontWindowProc;
        wc.lpszClassName = u"QvMeasureWindow";
        ASSERT_NE(RegisterClassW(&wc), 0);
        g_windowFont = font;
        hwnd = CreateWindowExW(0, u"QvMeasureWindow", u"", WS_POPUP, 0, 0, 80, 20, nullptr, nullptr, nullptr,
                               nullptr);
        ASSERT_NE(hwnd, nullptr);
        wnd.Attach(hwnd);
    }
    void TearDown() override {
        wnd.Detach();
        DestroyWindow(hwnd);
        g_windowFont = nullptr;
        MeasureTest::TearDown();
    }
    HWND hwnd = nullptr;
    CWnd wnd;
};

}  // namespace

TEST_F(WindowMeasureTest, CharIndexFromPointMeasuresInPlainClientDC) {
    HDC client = GetDC(hwnd);
    const CString text(u"Wil lim");
    SIZE first{};
    GetTextExtentPoint32W(client, text.GetString(), 1, &first);
    ReleaseDC(hwnd, client);
    CString t(text);
    POINT p{first.cx, 0};
    EXPECT_EQ(QvGetCharIndexFromPoint(&wnd, &p, &t), 0);
    p.x = first.cx + 1;
    EXPECT_EQ(QvGetCharIndexFromPoint(&wnd, &p, &t), 1);
    EXPECT_EQ(QvGetCharIndexFromPoint(nullptr, &p, &t), -1);
    CString empty;
    EXPECT_EQ(QvGetCharIndexFromPoint(&wnd, &p, &empty), -1);
}

TEST_F(WindowMeasureTest, TruncateToFitWindow) {
    const CString longText(u"abcdefghijklmnopqrstuvwxyz");
    ASSERT_GT(Width(u"abcdefghijklmnopqrstuvwxyz"), 80);
    const int room = 80 - Width(u"...");
    const int head = QvGetCharCountForWidth(dc, room, longText, TRUE);
    const int tail = QvGetCharCountForWidth(dc, room, longText, FALSE);
    ASSERT_GT(head, 0);

    CString text(longText);
    EXPECT_TRUE(QvTruncateToFitWindow(&wnd, &text, TRUE));
    EXPECT_EQ(A(text), A(longText.Left(head)) + "...");
    EXPECT_LE(Width(text.GetString()), 80);

    text = longText;
    EXPECT_TRUE(QvTruncateToFitWindow(&wnd, &text, FALSE));
    EXPECT_EQ(A(text), "..." + A(longText.Right(tail)));

    text = u"abc";
    EXPECT_FALSE(QvTruncateToFitWindow(&wnd, &text, TRUE));
    EXPECT_EQ(A(text), "abc");
}

TEST(TextCleansing, RemoveNonAscii) {
    struct Case {
        const char16_t* text;
        const char16_t* expected;
    };
    const std::vector<Case> cases = {
        {u"a\u00C4b", u"ab"},
        {u"", u""},
        {u"\u00E9\u00E8", u""},
        {u"e\u0301x", u"e\u0301x"},    // the mark goes with its ASCII base
        {u"A\u00C4\u0308z", u"Az"},   // and with a removed one
        {u"tab\there", u"tab\there"},
    };
    for (const Case& c : cases) {
        CString text(c.text);
        const CString expected(c.expected);
        EXPECT_EQ(QvRemoveNonAscii(text), expected.GetLength());
        EXPECT_TRUE(text == expected) << A(text);
    }
}

TEST(TextCleansing, CleanseString) {
    struct Case {
        const char16_t* text;
        int start, end;
        const char16_t* separators;
        const char16_t* expected;
        int newStart, newEnd;
    };
    // Every unit removed before the selection moves it one unit left.
    const std::vector<Case> cases = {
        {u"ab\r\ncd", 7, 7, u" ", u"ab cd", 6, 6},
        {u"ab \r\ncd", 7, 7, u" ", u"ab cd", 5, 5},
        {u"a\r\n\r\nb", 7, 7, u" ", u"a b", 4, 4},
        {u"ab\r\n", 7, 7, u" ", u"ab", 5, 5},
        {u"ab\r\ncd", 1, 1, u" ", u"ab cd", 1, 1},
        {u"ab\r\ncd", 0, 6, u" ", u"ab\r\ncd", 0, 6},       // covered by the selection
        {u"plain text", 3, 5, u" ", u"plain text", 3, 5},
        {u"\r\nab", 9, 9, u" ", u" ab", 8, 8},
        // A kept cleanse unit at the start of a segment does not take the segment with it.
        {u"\n\nab\n\n", 0, 0, u" ", u"\n ab", 0, 0},
        {u"a\r\nb\r\r", 9, 9, u" \n", u"a\nb", 6, 6},
    };
    for (const Case& c : cases) {
        CString text(c.text);
        int start = c.start;
        int end = c.end;
        QvCleanseString(text, start, end, CString(u"\r\n"), CString(c.separators));
        EXPECT_TRUE(text == CString(c.expected)) << A(CString(c.text)) << " -> " << A(text);
        EXPECT_EQ(start, c.newStart) << A(CString(c.text));
        EXPECT_EQ(end, c.newEnd) << A(CString(c.text));
    }
}

using TextMeasuringExports = PlatformTest;

TEST_F(TextMeasuringExports, PlainNamesAreExported) {
    for (const char* name : {"QvGetCharIndexFromPoint", "QvGetCharIndexFromPointWithDC", "QvRemoveNonAscii"}) {
        EXPECT_NE(dlsym(RTLD_DEFAULT, name), nullptr) << name;
        EXPECT_NE(GetProcAddress(QvGetInstanceHandle(), name), nullptr) << name;
    }
    EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(QvGetInstanceHandle(), "QvRemoveNonAscii")),
              reinterpret_cast<void*>(&QvRemoveNonAscii));
}
