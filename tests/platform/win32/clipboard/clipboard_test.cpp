// The clipboard: opening rules, ownership and WM_DESTROYCLIPBOARD, data owned by the
// clipboard, text formats converted in the system and OEM code pages, registered formats,
// delayed rendering, and data placed by other programs. MessageBeep recording.
#include <cstring>
#include <string>

#include "qvtest/beep.h"
#include "qvtest/clipboard.h"
#include "win32/detail/global_memory.h"
#include "win32/global_memory.h"
#include "platform/win32/user/window_test_support.h"

namespace {

using namespace window_test;

// Copies the bytes into a new movable block and hands it back unlocked. The caller owns the block
// until SetClipboardData accepts it; from then on the clipboard frees it, except for private
// formats.
HGLOBAL Block(const void* bytes, size_t size) {
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(mem), bytes, size);
    GlobalUnlock(mem);
    return mem;
}

// The view need not end in a terminator, so it is copied into a string whose c_str() does. The
// size counts that extra unit: u"one" gives (3 + 1) * 2 = 8 bytes.
HGLOBAL WideBlock(std::u16string_view text) {
    std::u16string t(text);
    return Block(t.c_str(), (t.size() + 1) * sizeof(char16_t));
}

// Copies the whole block as GlobalSize reports it, terminator included, and leaves ownership where
// it was. If the lock fails, the result keeps the block's size but holds only zeros.
std::vector<BYTE> Bytes(HANDLE data) {
    auto mem = reinterpret_cast<HGLOBAL>(data);
    std::vector<BYTE> out(GlobalSize(mem));
    if (const void* p = GlobalLock(mem)) {
        std::memcpy(out.data(), p, out.size());
        GlobalUnlock(mem);
    }
    return out;
}

// Takes its length from the view, so NUL bytes inside the text survive. Callers therefore build
// the expected value as a std::string with an explicit length.
std::vector<BYTE> B(std::string_view s) { return std::vector<BYTE>(s.begin(), s.end()); }

// Gives each test two plain windows, so that one can open or own the clipboard while the other
// competes for it. The messages they receive are read back from the shared window log.
class ClipboardTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        a = Create(WS_OVERLAPPED, 0, 0, 100, 100);
        b = Create(WS_OVERLAPPED, 0, 0, 100, 100);
    }
    // Counts over the whole log, which these tests do not clear in between, so the expected
    // numbers are running totals. Each comparison adds 0 or 1.
    size_t DestroyClipboardsTo(HWND h) const {
        size_t n = 0;
        for (const Entry& e : TheLog().entries) n += e.hwnd == h && e.msg == WM_DESTROYCLIPBOARD;
        return n;
    }
    // Zero starts the enumeration and also ends it; each format found is passed back to get the
    // next one. The clipboard must be open, otherwise the first call returns 0 and the list is
    // empty.
    std::vector<UINT> Enumerated() {
        std::vector<UINT> out;
        for (UINT f = EnumClipboardFormats(0); f; f = EnumClipboardFormats(f)) out.push_back(f);
        return out;
    }
    HWND a = nullptr;
    HWND b = nullptr;
};

TEST_F(ClipboardTest, OneOpenerAtATimeAndTheOriginalErrors) {
    // Clears the thread's error so that the first check sees what CloseClipboard sets, not a
    // leftover.
    SetLastError(0);
    EXPECT_FALSE(CloseClipboard());
    EXPECT_EQ(GetLastError(), ERROR_CLIPBOARD_NOT_OPEN);
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_EQ(GetLastError(), ERROR_CLIPBOARD_NOT_OPEN);
    EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_CLIPBOARD_NOT_OPEN);
    EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_CLIPBOARD_NOT_OPEN);
    EXPECT_EQ(EnumClipboardFormats(0), 0u);
    EXPECT_EQ(GetLastError(), ERROR_CLIPBOARD_NOT_OPEN);

    EXPECT_FALSE(OpenClipboard(reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x1234))));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);

    ASSERT_TRUE(OpenClipboard(a));
    EXPECT_EQ(GetOpenClipboardWindow(), a);
    EXPECT_TRUE(OpenClipboard(a));  // the same window again
    EXPECT_FALSE(OpenClipboard(b));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    // A null window counts as an opener of its own, so it is refused too while a has the clipboard
    // open.
    EXPECT_FALSE(OpenClipboard(nullptr));
    EXPECT_FALSE(qvtest::PutClipboardText(u"other"));  // another program waits too
    EXPECT_TRUE(CloseClipboard());
    EXPECT_EQ(GetOpenClipboardWindow(), nullptr);
    EXPECT_TRUE(OpenClipboard(b));

    // A window destroyed with the clipboard open closes it.
    DestroyWindow(b);
    EXPECT_EQ(GetOpenClipboardWindow(), nullptr);
    // Succeeds only because destroying b released the clipboard; otherwise a would be refused as b
    // was above.
    EXPECT_TRUE(OpenClipboard(a));
    EXPECT_TRUE(CloseClipboard());
}

TEST_F(ClipboardTest, EmptyingMakesTheOpenerOwnerAndTellsThePreviousOwner) {
    ASSERT_TRUE(OpenClipboard(a));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_TRUE(CloseClipboard());
    EXPECT_EQ(GetClipboardOwner(), a);
    // The clipboard had no owner among these windows before, and a window is not told of its own
    // first taking.
    EXPECT_EQ(DestroyClipboardsTo(a), 0u);

    ASSERT_TRUE(OpenClipboard(b));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_TRUE(CloseClipboard());
    EXPECT_EQ(DestroyClipboardsTo(a), 1u);
    EXPECT_EQ(GetClipboardOwner(), b);

    // Another program copying takes the clipboard from b.
    ASSERT_TRUE(qvtest::PutClipboardText(u"x"));
    EXPECT_EQ(DestroyClipboardsTo(b), 1u);
    EXPECT_EQ(GetClipboardOwner(), nullptr);

    // Opened without a window, emptying leaves no owner.
    ASSERT_TRUE(OpenClipboard(nullptr));
    // With no opener window there is nobody to record as owner, which differs from the earlier
    // steps where the opener took over.
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_EQ(GetClipboardOwner(), nullptr);
    ASSERT_TRUE(CloseClipboard());
}

TEST_F(ClipboardTest, PlacedDataBelongToTheClipboard) {
    // Blocks are counted against this baseline, so blocks that already exist do not disturb the
    // sums below.
    size_t before = win32::detail::LiveGlobalMemoryBlocks();
    ASSERT_TRUE(OpenClipboard(a));
    ASSERT_TRUE(EmptyClipboard());
    HGLOBAL first = WideBlock(u"one");
    EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, first), first);
    HGLOBAL second = WideBlock(u"two");
    EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, second), second);  // frees the first
    // A size of 0 shows that the handle no longer names a live block.
    EXPECT_EQ(GlobalSize(first), 0u);
    EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), second);
    HGLOBAL priv = Block("p", 1);
    SetClipboardData(CF_PRIVATEFIRST, priv);
    SetClipboardData(CF_DIB, Block("dib", 3));
    // Three blocks remain: second, priv and the DIB. The first text block was freed when it was
    // replaced.
    EXPECT_EQ(win32::detail::LiveGlobalMemoryBlocks(), before + 3);
    ASSERT_TRUE(EmptyClipboard());
    // Private data are their owner's to free.
    EXPECT_EQ(win32::detail::LiveGlobalMemoryBlocks(), before + 1);
    EXPECT_EQ(GlobalSize(priv), 1u);
    GlobalFree(priv);
    EXPECT_TRUE(CloseClipboard());
}

TEST_F(ClipboardTest, TextFormatsAreConvertedInTheirCodePages) {
    ASSERT_TRUE(OpenClipboard(a));
    ASSERT_TRUE(EmptyClipboard());
    SetClipboardData(CF_UNICODETEXT, WideBlock(u"Gr\u00fc\u00dfe \u20ac"));
    SetClipboardData(CF_DIB, Block("x", 1));
    // Placed formats come first, in the order they were placed, and the formats that can be
    // converted from them follow.
    EXPECT_EQ(Enumerated(), (std::vector<UINT>{CF_UNICODETEXT, CF_DIB, CF_TEXT, CF_OEMTEXT}));
    EXPECT_EQ(CountClipboardFormats(), 4);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));

    HANDLE ansi = GetClipboardData(CF_TEXT);
    ASSERT_NE(ansi, nullptr);
    // The literal is split before the e because a hex escape would otherwise take it in as another
    // digit. The euro sign is the single byte 0x80 here, so the text has 7 bytes and the
    // terminator makes 8.
    EXPECT_EQ(Bytes(ansi), B(std::string("Gr\xfc\xdf" "e \x80", 7) + '\0'));
    EXPECT_EQ(GetClipboardData(CF_TEXT), ansi);  // kept until the contents change
    // Code page 437 has no euro sign.
    EXPECT_EQ(Bytes(GetClipboardData(CF_OEMTEXT)), B(std::string("Gr\x81\xe1" "e ?", 7) + '\0'));
    ASSERT_TRUE(CloseClipboard());

    // Narrow text from another program reads as UTF-16.
    ASSERT_TRUE(qvtest::PutClipboardAnsiText("caf\xe9"));
    EXPECT_EQ(qvtest::ClipboardText(), u"caf\u00e9");
    ASSERT_TRUE(OpenClipboard(a));
    // This time CF_TEXT is the placed format, so it leads and the UTF-16 form is among the
    // converted ones.
    EXPECT_EQ(Enumerated(), (std::vector<UINT>{CF_TEXT, CF_UNICODETEXT, CF_OEMTEXT}));
    // Goes from one narrow code page to the other: é is 0xE9 in the system code page and 0x82 in
    // the OEM one.
    EXPECT_EQ(Bytes(GetClipboardData(CF_OEMTEXT)), B(std::string("caf\x82", 4) + '\0'));
    ASSERT_TRUE(CloseClipboard());
}

TEST_F(ClipboardTest, ForeignBlocksAreReadWithinTheirSizeAndUpToTheirTerminator) {
    // No terminator and an odd size: the last half unit is not read.
    const BYTE unterminated[] = {'A', 0, 'B', 0, 'C'};
    // Five bytes hold two whole units, A and B; the single byte left over is dropped.
    ASSERT_TRUE(qvtest::PutClipboardBytes(CF_UNICODETEXT, unterminated));
    EXPECT_EQ(qvtest::ClipboardText(), u"AB");
    // The converted block gets a terminator of its own although the source had none, so two
    // characters give three bytes.
    EXPECT_EQ(qvtest::ClipboardBytes(CF_TEXT), B(std::string("AB", 2) + '\0'));
    const BYTE embedded[] = {'x', 'y', 0, 'z'};
    ASSERT_TRUE(qvtest::PutClipboardBytes(CF_TEXT, embedded));
    // Reading stops at the first NUL, so the z behind it is ignored even though it lies within the
    // block.
    EXPECT_EQ(qvtest::ClipboardText(), u"xy");
    const BYTE terminatorOnly[] = {0};
    ASSERT_TRUE(qvtest::PutClipboardBytes(CF_TEXT, terminatorOnly));
    // Present but empty text is an empty string, distinct from the nullopt below for text that is
    // absent or unreadable.
    EXPECT_EQ(qvtest::ClipboardText(), u"");

    // A block that cannot be locked: the handle is there, its data are not, nor a conversion.
    ASSERT_TRUE(qvtest::PutClipboardUnlockable(CF_UNICODETEXT));
    ASSERT_TRUE(OpenClipboard(a));
    HANDLE h = GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GlobalLock(reinterpret_cast<HGLOBAL>(h)), nullptr);
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
    ASSERT_TRUE(CloseClipboard());
    EXPECT_EQ(qvtest::ClipboardText(), std::nullopt);

    ASSERT_TRUE(qvtest::ClearClipboard());
    EXPECT_EQ(CountClipboardFormats(), 0);
    EXPECT_EQ(qvtest::ClipboardText(), std::nullopt);
}

TEST_F(ClipboardTest, RegisteredFormatsKeepTheirNameAndNumber) {
    UINT f = RegisterClipboardFormatW(u"QvTest Rich Rows");
    EXPECT_GE(f, 0xC000u);
    // Names are compared without regard to case, so this spelling finds the existing number
    // instead of taking a new one.
    EXPECT_EQ(RegisterClipboardFormatW(u"QVTEST rich rows"), f);
    EXPECT_NE(RegisterClipboardFormatW(u"QvTest Other"), f);
    EXPECT_EQ(RegisterClipboardFormatW(u""), 0u);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    WCHAR name[64];
    // The returned length leaves out the terminator: the name has 16 characters.
    EXPECT_EQ(GetClipboardFormatNameW(f, name, 64), 16);
    EXPECT_EQ(std::u16string(name), u"QvTest Rich Rows");
    // A buffer of 7 units keeps 6 characters and the terminator, so a long name is cut instead of
    // refused.
    EXPECT_EQ(GetClipboardFormatNameW(f, name, 7), 6);
    EXPECT_EQ(std::u16string(name), u"QvTest");
    // Predefined formats have numbers but no registered name, so the length is 0.
    EXPECT_EQ(GetClipboardFormatNameW(CF_TEXT, name, 64), 0);

    const BYTE rows[] = {1, 2, 3};
    ASSERT_TRUE(qvtest::PutClipboardBytes(f, rows));
    // Adds to the present contents, whereas the Put call above replaced them; hence two formats
    // are counted below.
    ASSERT_TRUE(qvtest::AddClipboardBytes(CF_DIB, rows));
    EXPECT_TRUE(IsClipboardFormatAvailable(f));
    EXPECT_EQ(CountClipboardFormats(), 2);
    EXPECT_EQ(qvtest::ClipboardBytes(f), (std::vector<BYTE>{1, 2, 3}));
}

TEST_F(ClipboardTest, PromisedDataAreRenderedByTheOwnerOnRequest) {
    TheLog().hook = [this](HWND h, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (h == a && msg == WM_RENDERFORMAT) {
            EXPECT_EQ(wParam, CF_UNICODETEXT);
            // The owner answers without opening the clipboard, because the requesting window b has
            // it open at that moment.
            SetClipboardData(CF_UNICODETEXT, WideBlock(u"late"));
            return 0;
        }
        return std::nullopt;
    };
    ASSERT_TRUE(OpenClipboard(a));
    ASSERT_TRUE(EmptyClipboard());
    // A null handle promises the format instead of placing data. The call returns null even when
    // it succeeds, so the availability check below is what shows that the promise was recorded.
    EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, nullptr), nullptr);
    ASSERT_TRUE(CloseClipboard());
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    ASSERT_TRUE(OpenClipboard(b));
    HANDLE h = GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(h, nullptr);
    // Four characters and a terminator make 5 units, or 10 bytes, low byte first. The explicit
    // length keeps the string from ending at its first NUL.
    EXPECT_EQ(Bytes(h), B(std::string("l\0a\0t\0e\0\0\0", 10)));
    ASSERT_TRUE(CloseClipboard());
}

TEST_F(ClipboardTest, BeepsAreRecordedInOrderUntilReset) {
    EXPECT_TRUE(qvtest::Beeps().empty());
    EXPECT_TRUE(MessageBeep(MB_OK));
    EXPECT_TRUE(MessageBeep(MB_ICONEXCLAMATION));
    EXPECT_TRUE(MessageBeep(MB_SIMPLEBEEP));
    EXPECT_EQ(qvtest::Beeps(), (std::vector<UINT>{MB_OK, MB_ICONEXCLAMATION, MB_SIMPLEBEEP}));
    qvtest::ResetPlatform();
    EXPECT_TRUE(qvtest::Beeps().empty());
}

}  // namespace
