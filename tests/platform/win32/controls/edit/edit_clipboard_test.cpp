// EDIT and the clipboard: cut, copy, paste and clear, as messages and from the keyboard,
// with data from other programs read safely.
#include <gmock/gmock.h>

#include "platform/win32/controls/edit/edit_test_support.h"

namespace edit_test {
namespace {

using ::testing::ElementsAre;

TEST_F(EditTest, CutCopyPasteAndClearGoThroughTheClipboard) {
    HWND e = Make(ES_AUTOHSCROLL, u"abcd");
    SetSel(e, 1, 3);
    Send(e, WM_COPY);
    EXPECT_EQ(qvtest::ClipboardText(), u"bc");
    EXPECT_EQ(GetClipboardOwner(), e);
    EXPECT_EQ(TextOf(e), u"abcd");

    ClearEvents();
    Send(e, WM_CUT);
    EXPECT_EQ(TextOf(e), u"ad");
    EXPECT_THAT(Events(), ElementsAre(In(WM_CUT), Cmd(EN_UPDATE), Cmd(EN_CHANGE), Out(WM_CUT)));

    SetSel(e, 2, 2);
    ClearEvents();
    Send(e, WM_PASTE);
    EXPECT_EQ(TextOf(e), u"adbc");
    EXPECT_EQ(Sel(e), std::make_pair(4, 4));
    EXPECT_THAT(Events(), ElementsAre(In(WM_PASTE), Cmd(EN_UPDATE), Cmd(EN_CHANGE), Out(WM_PASTE)));
    EXPECT_TRUE(Send(e, EM_UNDO));
    EXPECT_EQ(TextOf(e), u"ad");

    SetSel(e, 0, 1);
    Send(e, WM_CLEAR);
    EXPECT_EQ(TextOf(e), u"d");
    EXPECT_EQ(qvtest::ClipboardText(), u"bc");  // clearing leaves the clipboard alone

    // Nothing selected: copying leaves the clipboard as it was.
    SetSel(e, 0, 0);
    Send(e, WM_COPY);
    EXPECT_EQ(qvtest::ClipboardText(), u"bc");
}

TEST_F(EditTest, PastedTextFromOtherProgramsIsReadSafely) {
    HWND single = Make(ES_AUTOHSCROLL);
    // A single line takes the first line of what was copied.
    ASSERT_TRUE(qvtest::PutClipboardText(u"first\r\nsecond"));
    Send(single, WM_PASTE);
    EXPECT_EQ(TextOf(single), u"first");

    HWND multi = Make(ES_MULTILINE);
    Send(multi, WM_PASTE);
    EXPECT_EQ(TextOf(multi), u"first\r\nsecond");
    EXPECT_EQ(Send(multi, EM_GETLINECOUNT), 2);

    // No terminator within the block: only what the block holds.
    SetWindowTextW(single, u"");
    const BYTE raw[] = {'x', 0, 'y', 0, 'z'};
    ASSERT_TRUE(qvtest::PutClipboardBytes(CF_UNICODETEXT, raw));
    Send(single, WM_PASTE);
    EXPECT_EQ(TextOf(single), u"xy");

    // Narrow text is converted; a block that cannot be locked pastes nothing.
    ASSERT_TRUE(qvtest::PutClipboardAnsiText("caf\xe9"));
    Send(single, WM_PASTE);
    EXPECT_EQ(TextOf(single), u"xycaf\u00e9");
    ASSERT_TRUE(qvtest::PutClipboardUnlockable(CF_UNICODETEXT));
    ClearEvents();
    Send(single, WM_PASTE);
    EXPECT_EQ(TextOf(single), u"xycaf\u00e9");
    EXPECT_TRUE(Codes().empty());

    // Read-only controls take no paste, cut or clear.
    ASSERT_TRUE(qvtest::PutClipboardText(u"new"));
    Send(single, EM_SETREADONLY, TRUE);
    SetSel(single, 0, -1);
    Send(single, WM_PASTE);
    Send(single, WM_CUT);
    Send(single, WM_CLEAR);
    EXPECT_EQ(TextOf(single), u"xycaf\u00e9");
    EXPECT_EQ(qvtest::ClipboardText(), u"new");
}

TEST_F(EditTest, KeyboardShortcutsSendTheClipboardMessagesSoASubclassSeesThem) {
    HWND e = Make(ES_AUTOHSCROLL, u"hello");
    Focus(e);
    Chord({VK_CONTROL}, 'A');
    EXPECT_EQ(Sel(e), std::make_pair(0, 5));
    Chord({VK_CONTROL}, 'C');
    EXPECT_EQ(qvtest::ClipboardText(), u"hello");
    Press(VK_END);
    Chord({VK_CONTROL}, 'V');
    EXPECT_EQ(TextOf(e), u"hellohello");
    Chord({VK_SHIFT}, VK_HOME);
    Chord({VK_CONTROL}, 'X');
    EXPECT_EQ(TextOf(e), u"");
    Chord({VK_SHIFT}, VK_INSERT);
    EXPECT_EQ(TextOf(e), u"hellohello");
    Chord({VK_SHIFT}, VK_HOME);
    Chord({VK_SHIFT}, VK_DELETE);
    EXPECT_EQ(TextOf(e), u"");

    // The paste arrives inside the character, as its own message, and a subclass may refuse it.
    TheRecorder().swallow = [](UINT msg) { return msg == WM_PASTE; };
    ClearEvents();
    Chord({VK_CONTROL}, 'V');
    EXPECT_EQ(TextOf(e), u"");
    std::vector<Event> got;
    for (const Event& ev : Events())
        if (ev.msg == WM_CHAR || ev.msg == WM_PASTE) got.push_back(ev);
    EXPECT_THAT(got, ElementsAre(In(WM_CHAR), In(WM_PASTE), Out(WM_CHAR)));
}

}  // namespace
}  // namespace edit_test
