// The runtime library's file functions over the drive-letter file system.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "qvtest/files.h"
#include "support/case_name.h"
#include "support/platform_test.h"
#include "win32/files.h"
#include "win32/runtime_files.h"

namespace fs = std::filesystem;

namespace {

// Gives each test an empty host directory mapped as drive D:. A test acts through the runtime
// functions on "D:\\..." and prepares or checks the same files through std::filesystem on d_.
class RuntimeFilesTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // mkdtemp fills in the X's inside this string, so it must be writable, and d_ may be taken
        // from it only after the call succeeded.
        std::string templ = (fs::temp_directory_path() / "qvcrt-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        d_ = templ;
        qvtest::MapDrive(u'D', d_.string());
    }
    void TearDown() override {
        PlatformTest::TearDown();
        std::error_code ec;
        // Only the access test creates ro.txt. The error_code overloads keep its absence in the
        // other tests from throwing.
        fs::permissions(d_ / "ro.txt", fs::perms::owner_all, ec);
        fs::remove_all(d_, ec);
    }
    fs::path d_;
};

// One path with the four parts expected from it. In each row the parts joined in order give the
// path back unchanged, and an empty string means that the part must come back empty.
struct SplitCase {
    const char* name;
    const char16_t* path;
    const char16_t* drive;
    const char16_t* dir;
    const char16_t* fname;
    const char16_t* ext;
};

class SplitPathTest : public ::testing::TestWithParam<SplitCase> {};

}  // namespace

// The steps depend on their order: Dir is created, filled with f.txt, refused for removal while it
// holds the file, then emptied and removed.
TEST_F(RuntimeFilesTest, AccessMakeAndRemoveSetErrno) {
    EXPECT_EQ(_wmkdir(u"D:\\Dir"), 0);
    EXPECT_TRUE(fs::is_directory(d_ / "Dir"));
    errno = 0;
    // The name differs from the existing one only in case, so EEXIST shows that lookup ignores
    // case although the host directory is called "Dir".
    EXPECT_EQ(_wmkdir(u"d:\\dir"), -1);
    EXPECT_EQ(errno, EEXIST);
    // Only the last component would be created; the missing parent "No" makes this ENOENT.
    EXPECT_EQ(_wmkdir(u"D:\\No\\Such"), -1);
    EXPECT_EQ(errno, ENOENT);

    std::ofstream(d_ / "Dir" / "f.txt") << "x";
    EXPECT_EQ(_waccess(u"D:\\DIR", 0), 0);  // a directory exists
    // Mode 6 is read (4) and write (2) together; mode 0 asks only whether the name exists.
    EXPECT_EQ(_waccess(u"D:\\Dir\\F.TXT", 6), 0);
    EXPECT_EQ(_waccess(u"D:\\Dir\\g.txt", 0), -1);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(_waccess(u"D:\\Dir\\f.txt", 1), -1);  // execute is no mode here
    EXPECT_EQ(errno, EINVAL);
    std::ofstream(d_ / "ro.txt") << "x";
    fs::permissions(d_ / "ro.txt", fs::perms::owner_read);
    EXPECT_EQ(_waccess(u"D:\\ro.txt", 4), 0);
    EXPECT_EQ(_waccess(u"D:\\ro.txt", 2), -1);
    EXPECT_EQ(errno, EACCES);

    EXPECT_EQ(_wrmdir(u"D:\\Dir"), -1);
    EXPECT_EQ(errno, ENOTEMPTY);
    EXPECT_EQ(_wrmdir(u"D:\\Dir\\f.txt"), -1);  // not a directory
    EXPECT_EQ(errno, ENOTEMPTY);
    fs::remove(d_ / "Dir" / "f.txt");
    EXPECT_EQ(_wrmdir(u"D:\\dir"), 0);
    EXPECT_FALSE(fs::exists(d_ / "Dir"));
    EXPECT_EQ(_wrmdir(u"D:\\Dir"), -1);
    EXPECT_EQ(errno, ENOENT);
}

TEST_F(RuntimeFilesTest, FullPathMakesAbsoluteOrFails) {
    ASSERT_TRUE(SetCurrentDirectoryW(u"D:\\"));
    WCHAR buffer[_MAX_PATH];
    ASSERT_EQ(_wfullpath(buffer, u"a\\..\\b\\.\\c.txt", _MAX_PATH), buffer);
    EXPECT_EQ(std::u16string(buffer), u"D:\\b\\c.txt");
    ASSERT_EQ(_wfullpath(buffer, nullptr, _MAX_PATH), buffer);
    EXPECT_EQ(std::u16string(buffer), u"D:\\");
    WCHAR tiny[4];
    errno = 0;
    // "D:\\abc" needs 6 characters and a terminator, 7 in all, so a buffer of 4 is refused with
    // ERANGE and not filled with a cut path.
    EXPECT_EQ(_wfullpath(tiny, u"D:\\abc", 4), nullptr);
    EXPECT_EQ(errno, ERANGE);
    // With a null buffer the function allocates the result itself; the caller owns it and must
    // release it with std::free.
    WCHAR* made = _wfullpath(nullptr, u"x", 0);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(std::u16string(made), u"D:\\x");
    std::free(made);
}

TEST_P(SplitPathTest, SplitsAsTheRuntimeLibrary) {
    const SplitCase& c = GetParam();
    WCHAR drive[_MAX_DRIVE], dir[_MAX_DIR], fname[_MAX_FNAME], ext[_MAX_EXT];
    _wsplitpath(c.path, drive, dir, fname, ext);
    EXPECT_EQ(std::u16string(drive), c.drive);
    EXPECT_EQ(std::u16string(dir), c.dir);
    EXPECT_EQ(std::u16string(fname), c.fname);
    EXPECT_EQ(std::u16string(ext), c.ext);
}

// The extension starts at the last dot after the last separator: "a.b\\c.d.e" gives "c.d" and
// ".e", and the dot in "a.b" stays in the directory. A UNC path has no drive, so server and share
// count as directory.
INSTANTIATE_TEST_SUITE_P(
    RuntimeFiles, SplitPathTest,
    ::testing::Values(SplitCase{"Full", u"C:\\Dir\\Sub\\File.Txt", u"C:", u"\\Dir\\Sub\\", u"File", u".Txt"},
                      SplitCase{"Root", u"C:\\", u"C:", u"\\", u"", u""},
                      SplitCase{"NoDrive", u"dir/file", u"", u"dir/", u"file", u""},
                      SplitCase{"LastDot", u"a.b\\c.d.e", u"", u"a.b\\", u"c.d", u".e"},
                      SplitCase{"DotFile", u".profile", u"", u"", u"", u".profile"},
                      SplitCase{"Unc", u"\\\\Srv\\Share\\a.b", u"", u"\\\\Srv\\Share\\", u"a", u".b"},
                      SplitCase{"DriveRelative", u"D:file.", u"D:", u"", u"file", u"."},
                      SplitCase{"Empty", u"", u"", u"", u"", u""}),
    test_support::CaseName());

TEST(RuntimeFiles, SplitPathNeverOverrunsItsBuffers) {
    std::u16string longName(400, u'n');
    std::u16string path = u"C:\\" + longName + u".ext";
    WCHAR fname[_MAX_FNAME];
    _wsplitpath(path.c_str(), nullptr, nullptr, fname, nullptr);
    EXPECT_EQ(std::u16string(fname), longName.substr(0, _MAX_FNAME - 1));  // cut, never overrun

    // 401 units hold the 400-letter name and its terminator exactly. The '?' filling means that
    // the terminator has to come from the call.
    std::u16string whole(401, u'?');
    WCHAR dir[8];
    EXPECT_EQ(_wsplitpath_s(path.c_str(), nullptr, 0, dir, 8, whole.data(), whole.size(), nullptr, 0), 0);
    EXPECT_EQ(std::u16string(dir), u"\\");
    EXPECT_EQ(std::u16string(whole.c_str()), longName);
    WCHAR small[8] = u"junk";
    // The name needs 401 units and gets 8. On ERANGE every output passed is emptied, even dir,
    // whose own part would have fitted.
    EXPECT_EQ(_wsplitpath_s(path.c_str(), nullptr, 0, dir, 8, small, 8, nullptr, 0), ERANGE);
    EXPECT_EQ(small[0], 0);
    EXPECT_EQ(dir[0], 0);
    EXPECT_EQ(_wsplitpath_s(nullptr, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0), EINVAL);
    // A null buffer must come with size 0, which means that the part is not wanted; null with size
    // 3 is a contradiction and gives EINVAL.
    EXPECT_EQ(_wsplitpath_s(path.c_str(), nullptr, 3, nullptr, 0, nullptr, 0, nullptr, 0), EINVAL);
}
