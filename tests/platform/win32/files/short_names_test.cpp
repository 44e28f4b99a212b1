// Short (8.3) aliases: formed by the original's rule, reported by searches and by
// GetShortPathNameW, and accepted wherever a path is.
#include <filesystem>
#include <fstream>
#include <string>

#include "qvtest/files.h"
#include "support/platform_test.h"
#include "win32/detail/short_names.h"
#include "win32/files.h"
#include "win32/kernel.h"

namespace fs = std::filesystem;

namespace {

// Maps D: to a new, empty directory for each test. The expected aliases depend on that: numbers
// are given per directory, and a leftover file with a similar name would shift them.
class ShortNamesTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        std::string templ = (fs::temp_directory_path() / "qvshort-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        d_ = templ;
        qvtest::MapDrive(u'D', d_.string());
    }
    void TearDown() override {
        PlatformTest::TearDown();
        std::error_code ec;
        fs::remove_all(d_, ec);
    }
    // Creates the file through the host file system, with any parent directories, so that the
    // alias code meets it as a name already on disk.
    void Touch(const fs::path& rel) {
        fs::create_directories((d_ / rel).parent_path());
        std::ofstream(d_ / rel) << "x";
    }
    // The call returns 0 on failure, the length without terminator on success, and the size needed
    // when the buffer is too small. Only the middle case yields a path; the marker contains
    // characters no Win32 name may have.
    std::u16string Short(LPCWSTR path) {
        WCHAR buffer[MAX_PATH];
        DWORD n = GetShortPathNameW(path, buffer, MAX_PATH);
        return n && n < MAX_PATH ? std::u16string(buffer, n) : u"<failed>";
    }
    std::u16string Long(LPCWSTR path) {
        WCHAR buffer[MAX_PATH];
        DWORD n = GetLongPathNameW(path, buffer, MAX_PATH);
        return n && n < MAX_PATH ? std::u16string(buffer, n) : u"<failed>";
    }
    std::u16string Alternate(LPCWSTR pattern) {
        WIN32_FIND_DATAW data;
        HANDLE h = FindFirstFileW(pattern, &data);
        if (h == INVALID_HANDLE_VALUE) return u"<none>";
        FindClose(h);
        return data.cAlternateFileName;
    }
    fs::path d_;
};

}  // namespace

TEST(ShortNameRule, FormsAliasesAsTheOriginal) {
    using win32::detail::AliasFor;
    // The blank is dropped, letters are raised to upper case, and the base is cut to 6 so that
    // "~1" still fits in 8 characters.
    EXPECT_EQ(AliasFor(u"Program Files", 1), u"PROGRA~1");
    EXPECT_EQ(AliasFor(u"long file name.text", 2), u"LONGFI~2.TEX");
    // Only the last dot separates an extension; earlier ones are dropped, and a leading dot as in
    // ".profile" starts none.
    EXPECT_EQ(AliasFor(u"a.b.c.d", 1), u"ABC~1.D");
    EXPECT_EQ(AliasFor(u".profile", 1), u"PROFIL~1");
    // Characters not allowed in short names become underscores: "x+y=z[1]" turns into "X_Y_Z_1_"
    // and is then cut to 6.
    EXPECT_EQ(AliasFor(u"x+y=z[1].txt", 1), u"X_Y_Z_~1.TXT");
    // A longer number takes room from the base: 5 letters and "~10" make 8, as do 1 letter and
    // "~123456".
    EXPECT_EQ(AliasFor(u"Abcdefghij", 10), u"ABCDE~10");
    EXPECT_EQ(AliasFor(u"Abcdefghij", 123456), u"A~123456");

    using win32::detail::IsShortName;
    EXPECT_TRUE(IsShortName(u"README.TXT"));
    EXPECT_TRUE(IsShortName(u"readme.txt"));  // case is not a reason for an alias
    EXPECT_TRUE(IsShortName(u"ABCDEFGH"));
    // Each of these breaks one limit: nine letters in the base, four in the extension, a blank, a
    // second dot, and an empty base.
    EXPECT_FALSE(IsShortName(u"ABCDEFGHI"));
    EXPECT_FALSE(IsShortName(u"a.text"));
    EXPECT_FALSE(IsShortName(u"a b.txt"));
    EXPECT_FALSE(IsShortName(u"a.b.c"));
    EXPECT_FALSE(IsShortName(u".profile"));
}

TEST_F(ShortNamesTest, ClashesTakeTheNextNumberAndKeepTheirAliases) {
    Touch("Projects Folder/Controller Main.ACD");
    Touch("Projects Folder/Controller Other.ACD");
    Touch("Projects Folder/CONTRO~3.ACD");  // a real 8.3 name blocks its alias
    EXPECT_EQ(Alternate(u"D:\\Projects Folder\\Controller Main.ACD"), u"CONTRO~1.ACD");
    EXPECT_EQ(Alternate(u"D:\\Projects Folder\\Controller Other.ACD"), u"CONTRO~2.ACD");
    EXPECT_EQ(Alternate(u"D:\\Projects Folder\\CONTRO~3.ACD"), u"");  // needs none
    EXPECT_EQ(Alternate(u"D:\\Projects Folder"), u"PROJEC~1");

    // A name added later takes the next free number; the older aliases stay.
    Touch("Projects Folder/Controller Aaa.ACD");
    // Numbers 1 and 2 are in use and 3 is blocked by the real file, which leaves 4. "Aaa" sorts
    // before the others, so renumbering by name would show up here.
    EXPECT_EQ(Alternate(u"D:\\Projects Folder\\Controller Aaa.ACD"), u"CONTRO~4.ACD");
    EXPECT_EQ(Alternate(u"D:\\Projects Folder\\Controller Main.ACD"), u"CONTRO~1.ACD");
}

TEST_F(ShortNamesTest, PathsConvertBothWaysAndAliasesAreAccepted) {
    Touch("Projects Folder/Controller Main.ACD");
    EXPECT_EQ(Short(u"D:\\Projects Folder\\Controller Main.ACD"), u"D:\\PROJEC~1\\CONTRO~1.ACD");
    // Only the component needing an alias changes. The drive letter's case, the forward slashes
    // and the trailing slash are kept as given.
    EXPECT_EQ(Short(u"d:/projects folder/"), u"d:/PROJEC~1/");
    // Aliases are matched without regard to case, and the long names come back in the spelling
    // stored on disk.
    EXPECT_EQ(Long(u"D:\\projec~1\\contro~1.acd"), u"D:\\Projects Folder\\Controller Main.ACD");
    // Components are converted one by one where they stand; ".." is kept and not resolved.
    EXPECT_EQ(Long(u"D:\\PROJEC~1\\..\\PROJEC~1"), u"D:\\Projects Folder\\..\\Projects Folder");

    // Aliases work as names anywhere.
    EXPECT_NE(GetFileAttributesW(u"D:\\PROJEC~1\\CONTRO~1.ACD"), INVALID_FILE_ATTRIBUTES);
    HANDLE h = CreateFileW(u"D:\\PROJEC~1\\CONTRO~1.ACD", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    CloseHandle(h);
    WIN32_FIND_DATAW data;
    h = FindFirstFileW(u"D:\\PROJEC~1\\CONTRO~1.ACD", &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(std::u16string(data.cFileName), u"Controller Main.ACD");
    FindClose(h);
    // The long name has no tilde, so this pattern can match only through the alias, yet the search
    // reports the long name.
    h = FindFirstFileW(u"D:\\Projects Folder\\CONTRO~?.*", &data);  // patterns match aliases too
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(std::u16string(data.cFileName), u"Controller Main.ACD");
    FindClose(h);
}

TEST_F(ShortNamesTest, ConversionErrorsAndBufferSizes) {
    Touch("Long Directory/file.txt");
    EXPECT_EQ(GetShortPathNameW(u"D:\\Long Directory\\missing.txt", nullptr, 0), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(GetLongPathNameW(u"D:\\NOSUCH~1\\file.txt", nullptr, 0), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(GetLongPathNameW(u"\\\\server\\share\\x", nullptr, 0), 0u);
    EXPECT_EQ(GetShortPathNameW(nullptr, nullptr, 0), 0u);

    // Too small: the size needed with the terminator; in place: the path's own buffer.
    EXPECT_EQ(GetShortPathNameW(u"D:\\Long Directory\\file.txt", nullptr, 0), 21u);
    WCHAR small[5] = u"xxxx";
    EXPECT_EQ(GetShortPathNameW(u"D:\\Long Directory\\file.txt", small, 5), 21u);
    // A buffer that is too small is left untouched.
    EXPECT_EQ(small[0], u'x');
    WCHAR inPlace[MAX_PATH] = u"D:\\LONGDI~1\\FILE.TXT";
    // Input and output share one buffer, and the result (26 characters, terminator not counted) is
    // longer than the input (20), so the path must be read before it is overwritten.
    EXPECT_EQ(GetLongPathNameW(inPlace, inPlace, MAX_PATH), 26u);
    EXPECT_EQ(std::u16string(inPlace), u"D:\\Long Directory\\file.txt");
}
