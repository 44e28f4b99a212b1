// The spin field: each kind's typed characters (refusals beep), clicks each way with and
// without UDS_WRAP, the switch to long, the tiny float step, the hexadecimal and octal texts,
// and the arithmetic that must not overflow.
#include "controls/edits/spin_button_ctrl.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "controls/edits/spin_value_text.h"
#include "qvtest/beep.h"
#include "qvtest/input.h"
#include "qvtest/screen_capture.h"
#include "support/platform_test.h"
#include "win32/focus.h"

namespace {

constexpr UINT kEditId = 10, kSpinId = 11;
using Kind = QV_CSpinButtonCtrl::DATA_TYPE_ENUM;

std::u16string Str(const CString& s) { return std::u16string(s.GetString()); }

// Clicks go to screen coordinates and keys to the focused window, so the parent has to be visible
// and active. Tests that click or type call Make first.
class SpinTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), u"Parent", WS_POPUP | WS_VISIBLE,
                                    CRect(50, 50, 350, 200), nullptr, 0));
        ::SetActiveWindow(parent.GetSafeHwnd());
    }
    void TearDown() override {
        // Destroying the parent also destroys any child controls still in it.
        parent.DestroyWindow();
        PlatformTest::TearDown();
    }
    // The dialog's two controls, then the field joined to them.
    void Make(QV_CSpinButtonCtrl& field, DWORD spinStyle = 0) {
        ::CreateWindowExW(0, u"EDIT", u"", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 10, 10, 120, 22,
                          parent.GetSafeHwnd(), reinterpret_cast<HMENU>(static_cast<LONG_PTR>(kEditId)), nullptr,
                          nullptr);
        // The edit has to exist before the up-down, which receives it as its buddy in the last
        // message.
        HWND edit = ::GetDlgItem(parent.GetSafeHwnd(), kEditId);
        ::CreateWindowExW(0, UPDOWN_CLASSW, u"", WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | spinStyle,
                          0, 0, 16, 22, parent.GetSafeHwnd(), reinterpret_cast<HMENU>(static_cast<LONG_PTR>(kSpinId)),
                          nullptr, nullptr);
        ::SendMessageW(::GetDlgItem(parent.GetSafeHwnd(), kSpinId), UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 0);
        // Joined last, because both controls are looked up by id under the parent.
        ASSERT_TRUE(field.SubclassDlgItem(kEditId, kSpinId, &parent));
    }
    void Click(QV_CSpinButtonCtrl& field, bool up) {
        // The up-down is created at 0,0 but moves to the edge of its buddy, so its place is read
        // from the window on every click. It is 16 wide: 8 from the left is its middle, and 3 from
        // the top or bottom edge falls on the upper or lower arrow.
        CRect r;
        ::GetWindowRect(field.GetSpinButtonCtrl()->GetSafeHwnd(), &r);
        qvtest::ClickAt(r.left + 8, up ? r.top + 3 : r.bottom - 3);
        qvtest::PumpUntilIdle();
    }
    CWnd parent;
};

TEST_F(SpinTest, EachKindLetsThroughItsCharactersAndBeepsAtTheRest) {
    // A character is judged alone, not as part of a number: the integer kind lets "a" and "b"
    // through and the octal kind "x", yet octal refuses 8 and 9.
    struct Case {
        Kind kind;
        const char16_t* accepted;
        const char16_t* refused;
    } cases[] = {
        {QV_CSpinButtonCtrl::eFloat, u"12.5e-3 +", u",xA#"}, {QV_CSpinButtonCtrl::eExponential, u"1E+9", u",q"},
        {QV_CSpinButtonCtrl::eInteger, u"12ab -.", u",#"},   {QV_CSpinButtonCtrl::eLong, u"-77 x", u",#*"},
        {QV_CSpinButtonCtrl::eHex, u"16#FF", u",*"},         {QV_CSpinButtonCtrl::eOctal, u"17 x.", u"89,+"},
        {QV_CSpinButtonCtrl::eBinary, u"10 1.", u"2a,-"},
    };
    for (const Case& c : cases) {
        QV_CSpinButtonCtrl field;
        field.SetDataType(c.kind);
        for (const char16_t* p = c.accepted; *p; ++p)
            EXPECT_TRUE(field.ValidateChar(*p)) << int(c.kind) << " " << char(*p);
        for (const char16_t* p = c.refused; *p; ++p)
            EXPECT_FALSE(field.ValidateChar(*p)) << int(c.kind) << " " << char(*p);
        // Backspace arrives as a character too, so each of the kinds has to let it pass.
        EXPECT_TRUE(field.ValidateChar(VK_BACK));
    }
    // Typed into the window: refused characters beep and leave the text alone.
    QV_CSpinButtonCtrl octal;
    Make(octal);
    // Setting the base is enough to make typing octal: of "1829" the 8 and the 9 are refused,
    // which gives "12" and two beeps.
    octal.SetBase(8);
    ::SetFocus(octal.GetEditCtrl()->GetSafeHwnd());
    // Earlier beeps are dropped so that the count below covers the typed text alone.
    qvtest::ClearBeeps();
    qvtest::TypeText(u"1829");
    qvtest::PumpUntilIdle();
    EXPECT_EQ(Str(octal.GetText()), std::u16string(u"12"));
    EXPECT_EQ(qvtest::Beeps().size(), 2u);
}

TEST_F(SpinTest, ANewFieldSpinsIntegersAndAFloatRangeSpinsInHundredths) {
    QV_CSpinButtonCtrl field;
    Make(field);
    EXPECT_EQ(field.GetDataType(), QV_CSpinButtonCtrl::eInteger);
    field.SetRange(0, 32767);
    Click(field, true);
    EXPECT_EQ(Str(field.GetText()), std::u16string(u"1"));
    // Float arguments pick the overload that also changes the kind, so no SetDataType call is
    // needed.
    field.SetRange(0.0f, 1.0f, 2);
    EXPECT_EQ(field.GetDataType(), QV_CSpinButtonCtrl::eFloat);
    CString zero(u"0");
    field.SetText(zero);  // the value and the text the up-down reads
    Click(field, true);
    EXPECT_EQ(Str(field.GetText()), std::u16string(u"0.01"));  // trailing zeros gone
    Click(field, true);
    EXPECT_EQ(Str(field.GetText()), std::u16string(u"0.02"));
    // Three clicks down from 0.02 give 0.01, then 0, and the third has nowhere to go. The text is
    // "0.0" because removing zeros leaves one digit after the point.
    Click(field, false);
    Click(field, false);
    Click(field, false);  // at the minimum: stays, the up-down told not to move
    EXPECT_EQ(Str(field.GetText()), std::u16string(u"0.0"));
    EXPECT_FLOAT_EQ(field.GetCurFloatValue(), 0.0f);
}

TEST_F(SpinTest, AStepTooSmallForTheFloatMovesItByOne) {
    QV_CSpinButtonCtrl field;
    Make(field);
    field.SetRange(0.0f, 1e9f, 3);
    // Near 1e8 neighbouring floats lie 8 apart, so adding 0.01 gives the same float back.
    field.SetFloatDelta(0.01f);
    field.SetCurFloatValue(1e8f);
    EXPECT_TRUE(field.IncrementFloatValue(1));
    EXPECT_FLOAT_EQ(field.GetCurFloatValue(), 1e8f + 1.0f);
    field.SetCurFloatValue(1e8f);
    EXPECT_TRUE(field.IncrementFloatValue(-1));
    EXPECT_FLOAT_EQ(field.GetCurFloatValue(), 1e8f - 1.0f);
}

TEST_F(SpinTest, ALongRangeSwitchesToLongAndWrapsOnlyWithTheStyle) {
    for (DWORD style : {DWORD{0}, UDS_WRAP}) {
        // Both rounds share one parent, so each ends by destroying its two controls; otherwise the
        // next Make would have two controls with the same id to look up.
        QV_CSpinButtonCtrl field;
        Make(field, style);
        field.SetRange(-100000, 100000);
        EXPECT_EQ(field.GetDataType(), QV_CSpinButtonCtrl::eLong);
        int lo = 0, hi = 0;
        field.GetSpinButtonCtrl()->GetRange32(lo, hi);
        // The up-down is given no more than 32767 either way, while the field keeps the real
        // limits: below, the text still reaches 100000. The range read from the up-down is
        // therefore not the field's range.
        EXPECT_EQ(lo, -32767);
        EXPECT_EQ(hi, 32767);
        CString minimum(u"-100000");
        field.SetText(minimum);
        // At the minimum a click down jumps to 100000 with UDS_WRAP and stays at -100000 without
        // it.
        Click(field, false);
        EXPECT_EQ(Str(field.GetText()), std::u16string(style ? u"100000" : u"-100000")) << style;
        EXPECT_EQ(field.GetCurIntLongValue(), style ? 100000 : -100000);
        // One below the maximum, so the click lands exactly on it and must not wrap in either
        // style.
        CString below(u"99999");
        field.SetText(below);
        Click(field, true);
        EXPECT_EQ(Str(field.GetText()), std::u16string(u"100000"));
        ::DestroyWindow(field.GetEditCtrl()->GetSafeHwnd());
        ::DestroyWindow(field.GetSpinButtonCtrl()->GetSafeHwnd());
    }
}

TEST_F(SpinTest, HexadecimalAndOctalTextsAfterASpinStep) {
    QV_CSpinButtonCtrl hex;
    Make(hex);
    hex.SetBase(16);
    EXPECT_EQ(hex.GetSpinButtonCtrl()->GetBase(), 16u);
    hex.SetRange(0, 0x7FFF);
    // 0xFE plus one is 0xFF, shown as "16#00FF"; the next step, 0x100, gives "16#0100". The digits
    // are padded to four behind the prefix.
    hex.SetPos(0xFE);
    Click(hex, true);
    EXPECT_EQ(Str(hex.GetText()), std::u16string(u"16#00FF"));
    Click(hex, true);
    EXPECT_EQ(Str(hex.GetText()), std::u16string(u"16#0100"));
}

TEST_F(SpinTest, OctalStepsFromTheTypedOctalValue) {
    QV_CSpinButtonCtrl octal;
    Make(octal);
    octal.SetBase(8);
    octal.SetRange(0, 1000);
    ::SetFocus(octal.GetEditCtrl()->GetSafeHwnd());
    // "17" read as octal is 15, and one more is 16, which is "20" in octal. Read as decimal it
    // would give 18, or "22". Unlike the hexadecimal text, this one has no prefix and no padding.
    qvtest::TypeText(u"17");
    qvtest::PumpUntilIdle();
    Click(octal, true);
    EXPECT_EQ(Str(octal.GetText()), std::u16string(u"20"));
}

TEST_F(SpinTest, TextSetOnAFieldBecomesItsValueAndAnETurnsItExponential) {
    QV_CSpinButtonCtrl field;
    Make(field);
    field.SetRange(0.0f, 1000.0f, 3);
    CString hundred(u"100");
    // Setting the text also sets the float value, so no separate SetCurFloatValue call is needed.
    field.SetText(hundred);
    EXPECT_FLOAT_EQ(field.GetCurFloatValue(), 100.0f);
    ::SetFocus(field.GetEditCtrl()->GetSafeHwnd());
    // The float kind accepts an "e", so these keys are not refused; the kind has changed once the
    // text has been read.
    qvtest::TypeText(u"e1");
    qvtest::PumpUntilIdle();
    field.GetText();  // a read
    EXPECT_EQ(field.GetDataType(), QV_CSpinButtonCtrl::eExponential);
}

TEST(SpinArithmetic, LongStepsSaturateAndAValueOutsideTheRangeIsBroughtBack) {
    // The plain sums would overflow a signed int, which is undefined behaviour in C++; the helper
    // stops at the limit instead.
    EXPECT_EQ(QvSaturatingAdd(INT_MAX - 1, 5), INT_MAX);
    EXPECT_EQ(QvSaturatingAdd(INT_MIN + 1, -5), INT_MIN);
    QV_CSpinButtonCtrl field;
    // This start value is above the range and also within 1000 of INT_MAX, so a plain addition
    // would overflow before any range check could catch it.
    field.SetCurIntLongValue(INT_MAX - 1);
    field.SetIntDelta(1000);
    // Outside a window the range is the constructor's; a value beyond it is brought back.
    EXPECT_TRUE(field.IncrementIntLongValue(1));
    EXPECT_EQ(field.GetCurIntLongValue(), 32767);
}

TEST_F(SpinTest, AWholeIntRangeIsLongAndItsStepsNeverOverflow) {
    QV_CSpinButtonCtrl field;
    Make(field);
    // The width of this range, 4294967295, does not fit in an int, so the choice of kind must not
    // depend on such a difference.
    field.SetRange(INT_MIN, INT_MAX);
    EXPECT_EQ(field.GetDataType(), QV_CSpinButtonCtrl::eLong);
    field.SetIntDelta(1000);
    // Only 10 is left below INT_MAX, so the step of 1000 stops there; the lower end mirrors it.
    field.SetCurIntLongValue(INT_MAX - 10);
    EXPECT_TRUE(field.IncrementIntLongValue(1));
    EXPECT_EQ(field.GetCurIntLongValue(), INT_MAX);
    field.SetCurIntLongValue(INT_MIN + 10);
    EXPECT_TRUE(field.IncrementIntLongValue(-1));
    EXPECT_EQ(field.GetCurIntLongValue(), INT_MIN);
    // A long step may leave a narrower range until the next click brings it back.
    field.SetRange(0, 100000);
    field.SetCurIntLongValue(99990);
    // 99990 plus 1000 is accepted as 100990. The next call starts above the maximum and sets
    // 100000 rather than adding another 1000.
    EXPECT_TRUE(field.IncrementIntLongValue(1));
    EXPECT_EQ(field.GetCurIntLongValue(), 100990);
    EXPECT_TRUE(field.IncrementIntLongValue(1));  // back to the maximum
    EXPECT_EQ(field.GetCurIntLongValue(), 100000);
}

TEST(SpinValueText, ConversionsAndFloatCleanUp) {
    // Both conversions skip leading blanks and stop at the first character they cannot use, so
    // "abc" gives 0 with no sign of failure. They differ at an exponent: "-3e2" is -300 as a
    // double but -3 as an int. An "e" without digits is ignored, and an int out of range stops at
    // its limit.
    struct Case {
        const char16_t* text;
        double value;
        int integer;
    } cases[] = {
        {u"  12.5x", 12.5, 12},
        {u"-3e2", -300.0, -3},
        {u"+.5", 0.5, 0},
        {u"abc", 0.0, 0},
        {u"99999999999", 99999999999.0, INT_MAX},
        {u"-99999999999", -99999999999.0, INT_MIN},
        {u"1e", 1.0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(QvSpinTextToDouble(c.text), c.value);
        EXPECT_EQ(QvSpinTextToInt(c.text), c.integer);
    }
    // "1.000" keeps one zero after the point, and "2.123456", which has no trailing zeros, is cut
    // to three decimals. The zeros in "1.5e+00" belong to the exponent and must stay.
    struct Clean {
        const char16_t* in;
        int precision;
        const char16_t* out;
    } cleans[] = {
        {u"0.010000", 3, u"0.01"}, {u"1.000", 3, u"1.0"}, {u"2.123456", 3, u"2.123"}, {u"1.5e+00", 1, u"1.5e+00"}};
    for (const Clean& c : cleans) {
        CString t(c.in);
        QvRemoveTrailingZeros(t);
        QvRemoveExcessDecimals(t, c.precision);
        EXPECT_EQ(t, CString(c.out));
    }
}

}  // namespace
