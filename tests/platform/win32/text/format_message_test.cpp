// FormatMessageW and CString::FormatMessage: inserts, escapes, line handling.
#include <gtest/gtest.h>

#include "win32/global_memory.h"

#include <string>
#include <vector>

#include "mfc/cstring.h"
#include "mfc/exceptions.h"
#include "win32/error_codes.h"
#include "win32/message_format.h"

namespace {

// Message texts with numbered inserts are expanded and compared with the expected result, length
// or error code. M takes the route through CString with real variadic arguments, while FromArray
// hands FormatMessageW an array of pointer-sized values. The tests for wrapping, buffers and
// system messages call FormatMessageW directly, because they need its flags and its return value.
// Failure shows up as a 0 return with a last error on the direct route, and as an exception on the
// CString route.
CString M(LPCWSTR format, ...) {
    va_list args;
    va_start(args, format);
    CString s;
    s.FormatMessageV(format, &args);
    va_end(args);
    return s;
}

// FormatMessageW from a string with an argument array; the error code on failure.
std::u16string FromArray(LPCWSTR text, std::vector<DWORD_PTR> values, DWORD flags = 0, DWORD* error = nullptr) {
    // The last error is cleared before the call and read only when nothing was written; on success
    // *error is set to 0.
    WCHAR buffer[512];
    SetLastError(0);
    // Under FORMAT_MESSAGE_ARGUMENT_ARRAY the va_list parameter is read as a pointer to an array
    // of DWORD_PTR, hence the cast.
    DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ARGUMENT_ARRAY | flags, text, 0, 0, buffer,
                             512, reinterpret_cast<va_list*>(values.data()));
    if (error) *error = n ? 0 : GetLastError();
    return n ? std::u16string(buffer, n) : std::u16string(u"<failed>");
}

// An array slot holds one integer, so a string goes in as its address and must outlive the call.
DWORD_PTR P(const void* p) { return reinterpret_cast<DWORD_PTR>(p); }

}  // namespace

TEST(FormatMessage, InsertsThroughAVaList) {
    // In "%1!4.2s!" the width is 4 and the precision 2, so "abcdef" becomes two spaces and "ab".
    // "%3%!" escapes the exclamation mark, which would otherwise open a format after the insert.
    // Bare \n and \r in the source both become \r\n, while %r writes a lone carriage return. "%12"
    // reads two digits and means the twelfth argument, which is why the zeros fill the places
    // between.
    struct {
        LPCWSTR expected;
        CString actual;
    } cases[] = {
        {u"Bill Bob Bill", M(u"%1 %2 %1", u"Bill", u"Bob")},
        {u"Bob Bill", M(u"%2 %1", u"Bill", u"Bob")},
        {u"4 of 5 writers agree: Soccer is Best!", M(u"%1!d! of %2!d! writers agree: Soccer is %3%!", 4, 5, u"Best")},
        {u"[   42][2a  ][-7]", M(u"[%1!5d!][%2!-4x!][%3!d!]", 42, 42, -7)},
        {u"[  ab]", M(u"[%1!4.2s!]", u"abcdef")},
        {u"narrow", M(u"%1!S!", "narrow")},
        {u"big 81985529216486895", M(u"big %1!I64u!", 0x123456789ABCDEFULL)},
        {u"third only", M(u"%3", u"x", u"y", u"third only")},
        {u"%1 ok", M(u"%%1 ok")},
        {u"a\tb c.d!", M(u"a%tb% c%.d%!")},
        {u"line1\r\nline2", M(u"line1%nline2")},
        {u"cr\rhere", M(u"cr%rhere")},
        {u"ends", M(u"ends%0 and never this")},
        {u"(null)", M(u"%1", static_cast<LPCWSTR>(nullptr))},
        {u"a\r\nb\r\nc\r\nd", M(u"a\r\nb\nc\rd")},
        {u"insert 12 then 3", M(u"insert %12 then %1!d!", 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, u"12")},
        {u"%1 passes", M(u"%%1 passes")},
    };
    int row = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(std::u16string(c.actual.GetString()), std::u16string(c.expected)) << "row " << row;
        ++row;
    }
}

TEST(FormatMessage, ArgumentArrayAndStarWidths) {
    EXPECT_EQ(FromArray(u"%1 and %2", {P(u"one"), P(u"two")}), u"one and two");
    // Values are picked by number, not by order of appearance: 7 is printed first, then 255 as ff.
    EXPECT_EQ(FromArray(u"%2!u!/%1!x!", {255, 7}), u"7/ff");
    // Stars take the numbers before the value: %1!*.*s! uses %1 and %2 as width and precision.
    EXPECT_EQ(FromArray(u"%1!*.*s! %4 %5!*s!", {4, 2, P(u"Bill"), P(u"Bob"), 6, P(u"Bill")}), u"  Bi Bob   Bill");
    // A negative star width aligns to the left, so -3 pads the 5 with two spaces behind it.
    EXPECT_EQ(FromArray(u"[%1!*d!]", {static_cast<DWORD_PTR>(-3), 5}), u"[5  ]");
}

TEST(FormatMessage, IgnoreInsertsPassesThemThrough) {
    WCHAR buffer[64];
    // Ignoring inserts leaves %1 and %2!d! alone, but the escape %% still shrinks to a single
    // percent sign.
    DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_IGNORE_INSERTS, u"%1 and %2!d! at 100%%", 0,
                             0, buffer, 64, nullptr);
    EXPECT_EQ(std::u16string(buffer, n), u"%1 and %2!d! at 100%");
}

TEST(FormatMessage, WidthWrapsAtSpacesAndJoinsSourceLines) {
    // Source line breaks turn into spaces before wrapping: "line one line two" has 17 characters,
    // so it stays whole at width 20 and is broken at width 10. A %n break survives at any of these
    // widths. Under the full mask nothing wraps, and a trailing break leaves a space behind.
    struct {
        DWORD width;
        LPCWSTR text;
        LPCWSTR expected;
    } cases[] = {
        {10, u"the quick brown fox jumps", u"the quick\r\nbrown fox\r\njumps"},
        {10, u"line one\r\nline two", u"line one\r\nline two"},  // joined, then wrapped again
        {20, u"line one\r\nline two", u"line one line two"},
        {5, u"a extraordinary b", u"a\r\nextraordinary\r\nb"},  // a long word is never split
        {20, u"hard%nbreak kept", u"hard\r\nbreak kept"},
        {FORMAT_MESSAGE_MAX_WIDTH_MASK, u"no\r\nbreaks at all, however long the line may become",
         u"no breaks at all, however long the line may become"},
        {FORMAT_MESSAGE_MAX_WIDTH_MASK, u"Access is denied.\r\n", u"Access is denied. "},
        {FORMAT_MESSAGE_MAX_WIDTH_MASK, u"a%nb", u"a\r\nb"},
    };
    for (const auto& c : cases) {
        WCHAR buffer[128];
        // The width has no parameter of its own; it travels in the low byte of the flags.
        DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_STRING | c.width, c.text, 0, 0, buffer, 128, nullptr);
        EXPECT_EQ(std::u16string(buffer, n), std::u16string(c.expected)) << "width " << c.width;
    }
}

TEST(FormatMessage, AllocateBufferAndBufferSizes) {
    LPWSTR allocated = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the buffer parameter is the address of a pointer to fill
    // in, hence the cast. The failing call must leave that pointer null, so there is nothing to
    // free.
    DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ALLOCATE_BUFFER, u"hello %1", 0, 0,
                             reinterpret_cast<LPWSTR>(&allocated), 0, nullptr);
    EXPECT_EQ(n, 0u) << "an insert without arguments";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(allocated, nullptr);

    DWORD_PTR args[] = {reinterpret_cast<DWORD_PTR>(u"world")};
    n = FormatMessageW(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_ARGUMENT_ARRAY,
                       u"hello %1", 0, 0, reinterpret_cast<LPWSTR>(&allocated), 0, reinterpret_cast<va_list*>(args));
    ASSERT_EQ(n, 11u);
    EXPECT_EQ(std::u16string(allocated), u"hello world");
    EXPECT_EQ(LocalFree(allocated), nullptr) << "the caller frees the buffer with LocalFree";

    // "hello" needs six units with its terminator and fails; "hell" fills all five, and the
    // returned 4 leaves the terminator out.
    WCHAR small[5];
    EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_STRING, u"hello", 0, 0, small, 5, nullptr), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_STRING, u"hell", 0, 0, small, 5, nullptr), 4u);

    // Letting the function allocate does not lift its size limit, and exceeding it has an error
    // code different from that of a short caller's buffer.
    std::u16string huge(70000, u'x');
    EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ALLOCATE_BUFFER, huge.c_str(), 0, 0,
                             reinterpret_cast<LPWSTR>(&allocated), 0, nullptr),
              0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MORE_DATA));
}

TEST(FormatMessage, MalformedInsertsFail) {
    // These are an unclosed format, two unsupported conversions, one insert used both as number
    // and as string, and a star that takes number 99 and so pushes its value to 100. The array has
    // 101 slots, so the last case is refused for its numbering and not for want of data.
    for (LPCWSTR bad : {u"%1!d", u"%1!f!", u"%1!q!", u"%1!d! then %1!s!", u"%99!*d!"}) {
        DWORD error = 0;
        EXPECT_EQ(FromArray(bad, std::vector<DWORD_PTR>(101, 0), 0, &error), u"<failed>")
            << reinterpret_cast<const char*>(bad);
        EXPECT_EQ(error, static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
    try {
        M(u"%1!d");
        ADD_FAILURE() << "no exception";
    } catch (CMemoryException* e) {
        // MFC exceptions are thrown by pointer, and the catcher disposes of them through Delete.
        e->Delete();
    }
}

TEST(FormatMessage, FromSystem) {
    WCHAR buffer[256];
    DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_ACCESS_DENIED, 0, buffer, 256, nullptr);
    EXPECT_EQ(std::u16string(buffer, n), u"Access is denied.\r\n");
    // An HRESULT that wraps a Win32 code finds the same text as the plain code would.
    n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                       static_cast<DWORD>(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)), 0, buffer, 256, nullptr);
    EXPECT_EQ(std::u16string(buffer, n), u"The system cannot find the file specified.\r\n");
    EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, 0x2BADF00D, 0, buffer, 256, nullptr), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MR_MID_NOT_FOUND));
    // The same message exists under language 0, so this failure is about the language and has its
    // own error code.
    EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_ACCESS_DENIED, 0x0407, buffer, 256, nullptr), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_LANG_NOT_FOUND));
}
