// MultiByteToWideChar / WideCharToMultiByte for the system, OEM and UTF-8 code pages.
#include <gtest/gtest.h>

#include <string>

#include "win32/code_pages.h"
#include "win32/error_codes.h"

namespace {

// Text is converted between bytes and UTF-16 in both directions, and the lengths, replacement
// characters and error codes are compared with fixed answers. ToWide does one decoding into 64
// units and returns the marker <failed> when the call reports 0, so an empty input would also read
// as failed. It clears the last error first, so that a code left by an earlier call cannot pass
// for this one's. The tests encode back by calling WideCharToMultiByte themselves.
std::u16string ToWide(UINT cp, const std::string& in, DWORD flags = 0, DWORD* error = nullptr) {
    SetLastError(0);
    WCHAR out[64];
    int n = MultiByteToWideChar(cp, flags, in.data(), static_cast<int>(in.size()), out, 64);
    if (error) *error = GetLastError();
    return n ? std::u16string(out, static_cast<std::size_t>(n)) : u"<failed>";
}

}  // namespace

TEST(CodePages, SystemAndOemCodePages) {
    EXPECT_EQ(GetACP(), 1252u);
    EXPECT_EQ(GetOEMCP(), 437u);
    // Byte 0x80 is the euro sign in 1252 but U+00C7 in 437, so the rows notice if the two pages
    // are swapped.
    struct {
        UINT cp;
        const char* bytes;
        LPCWSTR wide;
    } cases[] = {
        {CP_ACP, "\x80", u"\u20AC"},
        {1252, "\x8A\x9C\x9F", u"\u0160\u0153\u0178"},
        {CP_ACP, "\x81\x8D\x8F\x90\x9D", u"\u0081\u008D\u008F\u0090\u009D"},  // the unassigned five
        {CP_ACP, "\xA0\xFF", u"\u00A0\u00FF"},
        {CP_OEMCP, "\x80\xB0\xE1", u"\u00C7\u2591\u00DF"},
        {437, "\x1A\x7F", u"\u001A\u007F"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToWide(c.cp, c.bytes), std::u16string(c.wide)) << c.cp;
        std::string back(8, '\0');
        // Starting from TRUE shows that the call itself clears the flag when no character had to
        // be replaced.
        BOOL usedDefault = TRUE;
        int n = WideCharToMultiByte(c.cp, 0, c.wide, -1, back.data(), 8, nullptr, &usedDefault);
        // Length -1 converts the terminator as well and counts it: the five unassigned bytes give
        // n = 6, and back is cut to 5. A failed call gives 0 and leaves back empty, so the
        // comparison fails cleanly.
        back.resize(static_cast<std::size_t>(n > 0 ? n - 1 : 0));
        EXPECT_EQ(back, std::string(c.bytes));
        EXPECT_FALSE(usedDefault);
    }
}

TEST(CodePages, Utf8WithAndWithoutInvalidCharacterChecks) {
    // Sequences of one, two, three and four bytes. The last needs a surrogate pair, so ten bytes
    // become five units.
    EXPECT_EQ(ToWide(CP_UTF8, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), u"a\u00E9\u20AC\U0001F600");
    // One U+FFFD stands for each byte that cannot be part of a valid sequence: two for C0 AF,
    // three for ED A0 80. The first literal is split because "b" would otherwise be read as
    // another hex digit of the escape.
    struct {
        const char* bytes;
        LPCWSTR replaced;
    } invalid[] = {
        {"a\xFF" "b", u"a\uFFFDb"},
        {"\xC3", u"\uFFFD"},                // truncated sequence
        {"\xC0\xAF", u"\uFFFD\uFFFD"},      // overlong
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // an encoded surrogate
    };
    for (const auto& c : invalid) {
        EXPECT_EQ(ToWide(CP_UTF8, c.bytes), std::u16string(c.replaced)) << c.bytes;
        DWORD error = 0;
        EXPECT_EQ(ToWide(CP_UTF8, c.bytes, MB_ERR_INVALID_CHARS, &error), u"<failed>");
        EXPECT_EQ(error, static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
    }

    // An unpaired surrogate has no UTF-8 form. Without flags it is written as EF BF BD, the
    // encoding of U+FFFD; with WC_ERR_INVALID_CHARS the whole call fails.
    const WCHAR lone[] = {u'a', 0xD800, u'b', 0};
    char out[16];
    int n = WideCharToMultiByte(CP_UTF8, 0, lone, 3, out, 16, nullptr, nullptr);
    EXPECT_EQ(std::string(out, static_cast<std::size_t>(n)), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, lone, 3, out, 16, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
    BOOL used = FALSE;
    // UTF-8 accepts no used-default pointer, even for text that would convert without trouble.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"a", 1, out, 16, nullptr, &used), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_PRECOMPOSED, "a", 1, nullptr, 0), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_FLAGS));
}

TEST(CodePages, DefaultCharacterIsReported) {
    char out[8];
    BOOL used = FALSE;
    // With no default character given, the page's own "?" is used.
    int n = WideCharToMultiByte(CP_ACP, 0, u"a\u4E2Db", 3, out, 8, nullptr, &used);
    EXPECT_EQ(std::string(out, static_cast<std::size_t>(n)), "a?b");
    EXPECT_TRUE(used);
    n = WideCharToMultiByte(1252, 0, u"\u4E2D", 1, out, 8, "*", &used);
    EXPECT_EQ(std::string(out, static_cast<std::size_t>(n)), "*");
    // The flag is still TRUE from the call before, so FALSE here shows that each call sets it
    // afresh.
    n = WideCharToMultiByte(1252, 0, u"\u20ACx", 2, out, 8, "*", &used);
    EXPECT_EQ(std::string(out, static_cast<std::size_t>(n)), "\x80x");
    EXPECT_FALSE(used);
    // The euro sign converts in 1252 but is absent from 437, so the same character now needs the
    // default.
    n = WideCharToMultiByte(437, 0, u"\u20AC", 1, out, 8, nullptr, &used);
    EXPECT_EQ(std::string(out, static_cast<std::size_t>(n)), "?");
    EXPECT_TRUE(used);
}

TEST(CodePages, SizeQueriesTerminatorsAndBufferErrors) {
    // A null buffer of size 0 only asks for the length: one unit for the euro sign, two for the
    // emoji and one for the terminator. With an explicit length, as in the next call, no
    // terminator is added.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "\xE2\x82\xAC\xF0\x9F\x98\x80", -1, nullptr, 0), 4);  // with the NUL
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", 3, nullptr, 0), 3);
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\u20AC", -1, nullptr, 0, nullptr, nullptr), 4);
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"ab", 2, nullptr, 0, nullptr, nullptr), 2);

    WCHAR wide[4] = {u'#', u'#', u'#', u'#'};
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, wide, 4), 4);
    EXPECT_EQ(std::u16string(wide), u"abc");
    // Four letters and the terminator need five units, one more than the buffer holds.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abcd", -1, wide, 4), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    char narrow[2];
    // U+00E9 takes two bytes and x a third, so two bytes of room are too few.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\u00E9x", 2, narrow, 2, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));

    // Each row spoils one argument. Only -1 means "up to the terminator"; another negative length
    // such as -2 is an error.
    struct {
        UINT cp;
        LPCSTR in;
        int inLength;
        int outLength;
    } invalid[] = {
        {CP_ACP, "a", 0, 4},   // nothing to convert
        {CP_ACP, nullptr, 1, 4},
        {CP_ACP, "a", -2, 4},
        {CP_ACP, "a", 1, -1},
        {932, "a", 1, 4},      // a code page we do not have
    };
    for (const auto& c : invalid) {
        EXPECT_EQ(MultiByteToWideChar(c.cp, 0, c.in, c.inLength, wide, c.outLength), 0);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
}

TEST(CodePages, OtherSingleByteCodePagesConvertBothWays) {
    // Many rows use a byte whose meaning differs between pages: 0xA1 is U+0E01 in 874 but U+0104
    // in 28592.
    struct {
        UINT cp;
        const char* bytes;
        LPCWSTR wide;
    } cases[] = {
        {1250, "\x8A\xB9", u"\u0160\u0105"}, {1251, "\xC6\xFF", u"\u0416\u044F"}, {1253, "\xC1", u"\u0391"},
        {1254, "\xD0", u"\u011E"},           {1255, "\xE0", u"\u05D0"},           {1256, "\xC7", u"\u0627"},
        {1257, "\xC0", u"\u0104"},           {1258, "\xC3", u"\u0102"},           {874, "\xA1", u"\u0E01"},
        {866, "\x80", u"\u0410"},            {20866, "\xE1", u"\u0410"},          {28592, "\xA1", u"\u0104"},
        {28595, "\xB0", u"\u0410"},          {28605, "\xA4", u"\u20AC"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(IsValidCodePage(c.cp)) << c.cp;
        // The leading "a" checks that ASCII keeps its place in front of the page's own characters.
        EXPECT_EQ(ToWide(c.cp, std::string("a") + c.bytes), u"a" + std::u16string(c.wide)) << c.cp;
        char back[8] = {};
        BOOL usedDefault = TRUE;
        int n = WideCharToMultiByte(c.cp, 0, c.wide, -1, back, 8, nullptr, &usedDefault);
        EXPECT_EQ(std::string(back, static_cast<std::size_t>(n > 0 ? n - 1 : 0)), std::string(c.bytes)) << c.cp;
        EXPECT_FALSE(usedDefault);
    }
    // A character the code page lacks becomes the default one.
    char out[4] = {};
    BOOL usedDefault = FALSE;
    EXPECT_EQ(WideCharToMultiByte(1250, 0, u"\u0416", 1, out, 4, nullptr, &usedDefault), 1);
    EXPECT_EQ(out[0], '?');
    EXPECT_TRUE(usedDefault);
    // 1259 follows directly on 1258, and 28600 lies between the supported 28595 and 28605, so a
    // page cannot be accepted merely for falling within a range.
    for (UINT unknown : {1259u, 28600u, 932u}) {
        EXPECT_FALSE(IsValidCodePage(unknown)) << unknown;
        EXPECT_EQ(ToWide(unknown, "a"), u"<failed>");
    }
}
