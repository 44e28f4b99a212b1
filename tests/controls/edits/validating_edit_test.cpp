#include "controls/edits/validating_edit.h"

#include <cstring>
#include <vector>

#include "validating_edit_fixture.h"
#include "win32/clipboard.h"
#include "win32/global_memory.h"

namespace validating_edit_test {
namespace {

// Accepts texts of digits only (the empty text too); records the mode it was asked in.
std::vector<int> g_modes;
int DigitsOnly(LPCWSTR text, int completeText) {
    g_modes.push_back(completeText);
    for (; *text; ++text)
        if (*text < u'0' || *text > u'9') return 0;
    return 1;
}

// In per-character mode an "x" is replaced by "0"; the clipboard blocks can be pasted directly.
class TestEdit : public Qv_CValidatingEditControl {
public:
    using Qv_CValidatingEditControl::PasteNonUnicodeText;
    using Qv_CValidatingEditControl::PasteUnicodeText;
    using Qv_CValidatingEditControl::ReplaceInvalidChar;
    BOOL ReplaceInvalidChar(UINT& ch) override {
        if (ch != u'x') return FALSE;
        ch = u'0';
        return TRUE;
    }
    // Cleaning a paste keeps only the digits.
    BOOL ReplaceInvalidChar(CString& text) override {
        CString kept;
        for (int i = 0; i < text.GetLength(); ++i)
            if (text[i] >= u'0' && text[i] <= u'9') kept += text[i];
        text = kept;
        return TRUE;
    }
};

class ValidatingEditTest : public EditTest {
protected:
    void SetUp() override {
        EditTest::SetUp();
        g_modes.clear();
    }
    TestEdit e;
};

TEST_F(ValidatingEditTest, CompleteTextWithoutCallbackKeepsTheFirstTextAgainstEveryChange) {
    Qv_CValidatingEditControl plain;
    Create(plain);
    SetText(u"seed");
    EXPECT_EQ(Text(), u"seed");  // refused too, but restored to itself
    qvtest::ClearBeeps();

    Type(u"a");
    EXPECT_EQ(Text(), u"seed");
    EXPECT_EQ(BeepCount(), 1u);
    Paste(u"more");
    EXPECT_EQ(Text(), u"seed");
    EXPECT_EQ(BeepCount(), 2u);
    edit->SetWindowText(u"other");
    EXPECT_EQ(Text(), u"seed");
    EXPECT_EQ(qvtest::Beeps(), (std::vector<UINT>{0, 0, 0}));
}

TEST_F(ValidatingEditTest, CompleteTextRestoresTheLastValidTextAndSelection) {
    e.SetValidationCallback(&DigitsOnly);
    Create(e);
    SetText(u"12");
    Type(u"3");
    EXPECT_EQ(Text(), u"123");
    edit->SendMessage(EM_SETSEL, 1, 1);
    Type(u"4");
    EXPECT_EQ(Text(), u"1423");
    qvtest::ClearBeeps();

    Type(u"a");  // typed at 2: refused as a whole text, the caret goes back to 2
    EXPECT_EQ(Text(), u"1423");
    EXPECT_EQ(Sel(), (Selection{2, 2}));
    EXPECT_TRUE(edit->SendMessage(EM_GETMODIFY) != 0);
    EXPECT_EQ(qvtest::Beeps(), (std::vector<UINT>{0}));
    // The whole text was judged, in complete-text mode.
    EXPECT_FALSE(g_modes.empty());
    for (int m : g_modes) EXPECT_EQ(m, TRUE);

    Type(u"5");  // the next change is checked again
    EXPECT_EQ(Text(), u"14523");
    EXPECT_EQ(BeepCount(), 1u);
}

TEST_F(ValidatingEditTest, ARefusedTextIsNeverSeededAfterTheControlWasEmptied) {
    e.SetValidationCallback(&DigitsOnly);
    Create(e);
    SetText(u"7");
    Press(VK_BACK);
    EXPECT_EQ(Text(), u"");
    edit->SetWindowText(u"abc");
    EXPECT_EQ(Text(), u"");
    EXPECT_EQ(BeepCount(), 1u);
}

TEST_F(ValidatingEditTest, PerCharacterModeRefusesReplacesAndPassesCommands) {
    e.SetValidationCallback(&DigitsOnly);
    e.SetCheckCompleteText(FALSE);
    Create(e);
    Type(u"1a2");
    EXPECT_EQ(Text(), u"12");
    EXPECT_EQ(qvtest::Beeps(), (std::vector<UINT>{0}));
    for (int m : g_modes) EXPECT_EQ(m, FALSE);

    Type(u"x");  // replaced, and the replacement passes the same check
    EXPECT_EQ(Text(), u"120");
    EXPECT_EQ(Sel(), (Selection{3, 3}));

    Press(VK_BACK);  // never checked, although the callback refuses it
    EXPECT_EQ(Text(), u"12");
    Chord({VK_CONTROL}, 'A');  // a Ctrl combination is a command
    EXPECT_EQ(Text(), u"12");
    EXPECT_EQ(BeepCount(), 1u);
}

TEST_F(ValidatingEditTest, CharactersTypedWithCtrlAndAltTogetherAreChecked) {
    e.SetValidationCallback(&DigitsOnly);
    e.SetCheckCompleteText(FALSE);
    Create(e);
    Chord({VK_CONTROL, VK_MENU}, VK_OEM_4);  // AltGr gives "[" here
    EXPECT_EQ(Text(), u"");
    EXPECT_EQ(qvtest::Beeps(), (std::vector<UINT>{0}));
    Chord({VK_CONTROL, VK_MENU}, '7');
    EXPECT_EQ(Text(), u"7");
    EXPECT_EQ(BeepCount(), 1u);
}

TEST_F(ValidatingEditTest, WithValidationOffNothingIsRefused) {
    e.SetValidationCallback(&DigitsOnly);
    e.EnableValidation(false);
    Create(e);
    SetText(u"1");
    Type(u"ab c");
    Paste(u"x y");
    EXPECT_EQ(Text(), u"1ab cx y");
    e.SetCheckCompleteText(FALSE);
    Type(u"z");
    EXPECT_EQ(Text(), u"1ab cx yz");
    EXPECT_EQ(BeepCount(), 0u);
}

TEST_F(ValidatingEditTest, PasteIsCleanedWithTheCaretAtTheEnd) {
    e.SetValidationCallback(&DigitsOnly);
    e.SetCheckCompleteText(FALSE);
    Create(e);
    SetText(u"12");
    edit->SendMessage(EM_SETSEL, 1, 1);
    Paste(u"a3b");
    EXPECT_EQ(Text(), u"132");
    EXPECT_EQ(Sel(), (Selection{3, 3}));
    EXPECT_TRUE(edit->SendMessage(EM_GETMODIFY) != 0);
    EXPECT_EQ(BeepCount(), 0u);
}

TEST_F(ValidatingEditTest, PasteIntoAReadOnlyControlChangesNothing) {
    e.SetValidationCallback(&DigitsOnly);
    Create(e, ES_AUTOHSCROLL | ES_READONLY);
    SetText(u"12");
    ASSERT_TRUE(qvtest::PutClipboardText(u"34"));
    EXPECT_EQ(edit->SendMessage(WM_PASTE), 0);
    EXPECT_EQ(Text(), u"12");
}

// A moveable block holding exactly these bytes, no terminator added.
HGLOBAL Block(const void* bytes, size_t size) {
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, size);
    void* p = GlobalLock(mem);
    std::memcpy(p, bytes, size);
    GlobalUnlock(mem);
    return mem;
}

TEST_F(ValidatingEditTest, ClipboardBlocksAreReadWithinTheirSizeAndUpToTheFirstTerminator) {
    e.SetValidationCallback(&DigitsOnly);
    e.SetCheckCompleteText(FALSE);
    Create(e);
    // Two units of text directly followed by the end of the block.
    const char16_t unterminated[] = {u'4', u'2'};
    HGLOBAL wide = Block(unterminated, sizeof unterminated);
    EXPECT_EQ(e.PasteUnicodeText(wide), 1);
    EXPECT_EQ(Text(), u"42");
    EXPECT_TRUE(edit->SendMessage(EM_GETMODIFY) != 0);
    GlobalFree(wide);

    const char16_t embedded[] = {u'1', u'a', 0, u'9', u'9'};
    wide = Block(embedded, sizeof embedded);
    EXPECT_EQ(e.PasteUnicodeText(wide), 1);
    EXPECT_EQ(Text(), u"1");  // cleaned while validation is on; nothing after the NUL
    GlobalFree(wide);

    const char narrow[] = {'7', '\xE9', '8'};  // system code page, no terminator
    HGLOBAL ansi = Block(narrow, sizeof narrow);
    e.EnableValidation(false);
    EXPECT_EQ(e.PasteNonUnicodeText(ansi), 1);
    EXPECT_EQ(Text(), u"7\u00E98");
    GlobalFree(ansi);
}

TEST_F(ValidatingEditTest, ABlockThatCannotBeLockedPastesNothing) {
    Create(e);
    e.EnableValidation(false);
    SetText(u"kept");
    edit->SendMessage(EM_SETMODIFY, FALSE);
    ASSERT_TRUE(qvtest::PutClipboardUnlockable(CF_UNICODETEXT));
    ASSERT_TRUE(::OpenClipboard(edit->GetSafeHwnd()));
    auto mem = reinterpret_cast<HGLOBAL>(::GetClipboardData(CF_UNICODETEXT));
    ASSERT_NE(mem, nullptr);
    EXPECT_EQ(e.PasteUnicodeText(mem), 0);
    EXPECT_EQ(e.PasteNonUnicodeText(mem), 0);
    ::CloseClipboard();
    EXPECT_EQ(e.PasteUnicodeText(nullptr), 0);
    EXPECT_EQ(Text(), u"kept");
    EXPECT_FALSE(edit->SendMessage(EM_GETMODIFY) != 0);
}

}  // namespace
}  // namespace validating_edit_test
