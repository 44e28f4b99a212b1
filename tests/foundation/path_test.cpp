// Paths: parsing, setters, the level walk, existence, directory creation and long names.
#include "foundation/path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "qvtest/files.h"
#include "support/case_name.h"
#include "support/cstring_print.h"
#include "support/platform_test.h"
#include "win32/detail/kernel_object.h"
#include "win32/files.h"

namespace fs = std::filesystem;

namespace {

struct ParseCase {
    const char* name;
    const char16_t* text;
    const char16_t* drive;
    const char16_t* dir;
    const char16_t* root;
    const char16_t* ext;
    const char16_t* full;
    const char16_t* machine;
    const char16_t* share;
};

class PathParseTest : public ::testing::TestWithParam<ParseCase> {};

}  // namespace

TEST_P(PathParseTest, SplitsIntoItsParts) {
    const ParseCase& c = GetParam();
    AF_CPath path(c.text);
    EXPECT_EQ(path.GetDrive(), CString(c.drive));
    EXPECT_EQ(path.GetDir(), CString(c.dir));
    EXPECT_EQ(path.GetRoot(), CString(c.root));
    EXPECT_EQ(path.GetExt(), CString(c.ext));
    EXPECT_EQ(path.GetFullPath(), CString(c.full));
    EXPECT_EQ(path.GetMachine(), CString(c.machine));
    EXPECT_EQ(path.GetShare(), CString(c.share));
}

INSTANTIATE_TEST_SUITE_P(
    Path, PathParseTest,
    ::testing::Values(
        ParseCase{"Blanks", u"  C:\\Dir\\Sub\\File.Txt ", u"C", u"\\Dir\\Sub", u"File", u"Txt", u"C:\\Dir\\Sub\\File.Txt", u"", u""},
        ParseCase{"RootKept", u"C:\\File", u"C", u"\\", u"File", u"", u"C:\\File", u"", u""},
        ParseCase{"Network", u"\\\\Srv\\Share\\Dir\\a.b", u"", u"\\\\Srv\\Share\\Dir", u"a", u"b",
                  u"\\\\Srv\\Share\\Dir\\a.b", u"Srv", u"Share"},
        ParseCase{"MachineOnly", u"\\\\Srv", u"", u"\\\\", u"Srv", u"", u"\\\\Srv", u"Srv", u""},
        ParseCase{"Relative", u"dir/sub/x.y.z", u"", u"dir/sub", u"x.y", u"z", u"dir/sub/x.y.z", u"", u""},
        ParseCase{"DriveRelative", u"d:name", u"d", u"", u"name", u"", u"d:name", u"", u""},
        ParseCase{"NotALetter", u"1:\\a", u"", u"1:", u"a", u"", u"1:\\a", u"", u""},
        ParseCase{"Empty", u"", u"", u"", u"", u"", u"", u"", u""},
        ParseCase{"DirOnly", u"C:\\Dir\\", u"C", u"\\Dir", u"", u"", u"C:\\Dir\\", u"", u""}),
    test_support::CaseName());

TEST(Path, NamesAndDriveDirs) {
    AF_CPath path(u"  C:\\Dir\\Sub\\File.Txt ");
    EXPECT_EQ(path.GetDriveDir(), CString(u"C:\\Dir\\Sub"));
    EXPECT_EQ(path.GetName(), CString(u"File.Txt"));
    EXPECT_EQ(AF_CPath(u"C:\\File").GetName(), CString(u"File"));  // no trailing full stop
    EXPECT_EQ(AF_CPath(u"\\\\Srv\\Share\\Dir\\a.b").GetDriveDir(), CString(u"\\\\Srv\\Share\\Dir"));
    EXPECT_EQ(std::u16string(static_cast<const WCHAR*>(path)), u"C:\\Dir\\Sub\\File.Txt");
}

TEST(Path, SettersTrimAndRebuild) {
    AF_CPath path(u"C:\\Dir\\File.txt");
    path.SetExt(u".log");
    EXPECT_EQ(path.GetExt(), CString(u"log"));
    path.SetRoot(u" name. ");
    EXPECT_EQ(path.GetRoot(), CString(u"name"));
    path.SetDrive(u"d:");
    EXPECT_EQ(path.GetDrive(), CString(u"d"));
    EXPECT_EQ(path.GetFullPath(), CString(u"d:\\Dir\\name.log"));
    path.SetDir(u" \\Other\\Place\\ ");
    EXPECT_EQ(path.GetFullPath(), CString(u"d:\\Other\\Place\\name.log"));
    path.SetName(u"a.b.c");
    EXPECT_EQ(path.GetRoot(), CString(u"a.b"));
    EXPECT_EQ(path.GetExt(), CString(u"c"));
    path.SetDriveDir(u"E:\\Projects");
    EXPECT_EQ(path.GetFullPath(), CString(u"E:\\Projects\\a.b.c"));
    path.SetDriveDir(u"\\\\Srv\\Share\\Dir");
    EXPECT_EQ(path.GetFullPath(), CString(u"\\\\Srv\\Share\\Dir\\a.b.c"));
    EXPECT_EQ(path.GetMachine(), CString(u"Srv"));
    EXPECT_EQ(path.GetShare(), CString(u"Share"));
    path.SetDrive(u"C");  // machine and share go with a drive
    EXPECT_TRUE(path.GetMachine().IsEmpty());
    path.SetDrive(u"   ");
    EXPECT_TRUE(path.GetDrive().IsEmpty());

    // Null is ignored; 261 units or more are refused by SetDriveDir.
    AF_CPath before = path;
    path.SetDrive(nullptr);
    path.SetDir(nullptr);
    path.SetDriveDir(nullptr);
    path.SetRoot(nullptr);
    path.SetExt(nullptr);
    path.SetName(nullptr);
    std::u16string longDir = u"C:\\" + std::u16string(258, u'd');
    path.SetDriveDir(longDir.c_str());
    EXPECT_EQ(path.GetFullPath(), before.GetFullPath());
    path.SetDir(u"\\");
    EXPECT_EQ(path.GetDir(), CString(u"\\"));  // a single unit stays
}

// Parts longer than 255 units are kept whole.
TEST(Path, LongPartsAreKeptWhole) {
    std::u16string root(300, u'r'), ext(280, u'e'), dir(400, u'd');
    std::u16string text = u"C:\\" + dir + u"\\" + root + u"." + ext;
    AF_CPath path(text.c_str());
    EXPECT_EQ(path.GetDir(), CString((u"\\" + dir).c_str()));
    EXPECT_EQ(path.GetRoot(), CString(root.c_str()));
    EXPECT_EQ(path.GetExt(), CString(ext.c_str()));
    path.SetRoot(root.c_str());
    EXPECT_EQ(path.GetFullPath(), CString(text.c_str()));
}

// The two backslashes of a network path are a root: rebuilding keeps them.
TEST(Path, NetworkRootSurvivesRebuilding) {
    AF_CPath machine(u"\\\\Srv");
    machine.SetExt(u"");
    EXPECT_EQ(machine.GetFullPath(), CString(u"\\\\Srv"));
    EXPECT_EQ(machine.GetMachine(), CString(u"Srv"));
    machine.SetDir(u"\\\\");
    EXPECT_EQ(machine.GetFullPath(), CString(u"\\\\Srv"));
}

TEST(Path, MachineAndShareNames) {
    EXPECT_TRUE(AF_CPath::IsMachineName(u"\\\\Srv"));
    EXPECT_TRUE(AF_CPath::IsMachineName(u" \\\\Srv\\ "));
    EXPECT_FALSE(AF_CPath::IsMachineName(u"\\\\Srv\\Share"));
    EXPECT_FALSE(AF_CPath::IsMachineName(u"\\\\"));
    EXPECT_FALSE(AF_CPath::IsMachineName(u"\\\\Srv\\\\"));
    EXPECT_TRUE(AF_CPath::IsShareName(u"\\\\Srv\\Share"));
    EXPECT_TRUE(AF_CPath::IsShareName(u"\\\\Srv\\Share\\"));
    EXPECT_FALSE(AF_CPath::IsShareName(u"\\\\Srv"));
    EXPECT_FALSE(AF_CPath::IsShareName(u"\\\\Srv\\"));
    EXPECT_FALSE(AF_CPath::IsShareName(u"\\\\Srv\\Share\\Dir"));
    EXPECT_FALSE(AF_CPath::IsShareName(nullptr));
    EXPECT_TRUE(AF_CPath::IsPathUNC(u"\\\\x"));
    EXPECT_FALSE(AF_CPath::IsPathUNC(u"\\x"));
    EXPECT_FALSE(AF_CPath::IsPathUNC(nullptr));
}

TEST(Path, ComparesWithoutRegardToCase) {
    AF_CPath path(u"C:\\Dir\\File.txt");
    EXPECT_TRUE(path == u"c:\\dir\\FILE.TXT ");
    EXPECT_TRUE(u"c:\\dir\\FILE.TXT " == path);
    EXPECT_TRUE(path == CString(u" C:\\DIR\\file.txt"));
    EXPECT_TRUE(CString(u"C:\\dir\\file.TXT") == path);
    EXPECT_TRUE(path != u"C:\\Dir\\File.tx");
    EXPECT_TRUE(path == AF_CPath(u"C:\\DIR\\FILE.TXT"));
    EXPECT_TRUE(path != AF_CPath(u"C:\\File.txt"));
    AF_CPath other;
    other = u"C:\\x";
    other = u"D:\\y";  // assignment clears before parsing
    EXPECT_EQ(other.GetFullPath(), CString(u"D:\\y"));
    other.Clear();
    EXPECT_TRUE(other.GetFullPath().IsEmpty());
}

TEST(PathIterator, WalksLevelByLevel) {
    AF_CPathIterator it(u"C:\\a\\b");
    EXPECT_EQ(it.Current(), CString(u"C:\\"));
    EXPECT_FALSE(it.Done());
    EXPECT_EQ(it++, CString(u"C:\\a"));
    EXPECT_EQ(it++, CString(u"C:\\a\\b"));
    EXPECT_FALSE(it.Done());
    EXPECT_TRUE((it++).IsEmpty());
    EXPECT_TRUE(it.Done());
    EXPECT_TRUE((it++).IsEmpty());

    AF_CPathIterator root(u"C:\\");
    EXPECT_TRUE(root.Done());
    EXPECT_EQ(root.Current(), CString(u"C:\\"));

    AF_CPathIterator unc(u"\\\\Srv\\Share\\Dir");
    EXPECT_EQ(unc.Current(), CString(u"\\\\Srv\\"));
    EXPECT_EQ(unc++, CString(u"\\\\Srv\\Share"));
    EXPECT_EQ(unc++, CString(u"\\\\Srv\\Share\\Dir"));

    // A copy walks on from the same place of its own path.
    AF_CPathIterator walk(u"C:\\a\\b\\c");
    walk++;
    AF_CPathIterator copy = walk;
    EXPECT_EQ(copy++, CString(u"C:\\a\\b"));
    EXPECT_EQ(walk++, CString(u"C:\\a\\b"));

    for (const WCHAR* refused : {static_cast<const WCHAR*>(nullptr), u"", u"a"}) {
        AF_CPathIterator none(refused);
        EXPECT_TRUE(none.Done());
        EXPECT_TRUE(none.Current().IsEmpty());
    }
    std::u16string tooLong = u"C:\\" + std::u16string(258, u'x');
    AF_CPathIterator refused(tooLong.c_str());
    EXPECT_TRUE(refused.Done());
    EXPECT_TRUE(refused.Current().IsEmpty());
}

namespace {

// D: is the test's own directory.
class PathFilesTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        std::string templ = (fs::temp_directory_path() / "qvpath-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        d_ = templ;
        qvtest::MapDrive(u'D', d_.string());
    }
    void TearDown() override {
        PlatformTest::TearDown();
        std::error_code ec;
        fs::remove_all(d_, ec);
    }
    void Touch(const fs::path& rel) {
        fs::create_directories((d_ / rel).parent_path());
        std::ofstream(d_ / rel) << "x";
    }
    fs::path d_;
};

}  // namespace

TEST_F(PathFilesTest, ExistenceTests) {
    Touch("Dir/file.txt");
    EXPECT_TRUE(AF_CPath(u"D:\\DIR\\x.y").DirExists());
    EXPECT_TRUE(AF_CPath(u"D:\\Dir\\FILE.TXT").FileExists());
    EXPECT_FALSE(AF_CPath(u"D:\\Dir\\other.txt").FileExists());
    EXPECT_TRUE(AF_CPath::DirExists(u"D:\\Dir\\file.txt"));  // a file satisfies it
    EXPECT_FALSE(AF_CPath::DirExists(u""));
    EXPECT_FALSE(AF_CPath::FileExists(nullptr));
}

TEST_F(PathFilesTest, CreateDirMakesEveryLevelAndDeleteDirRemovesTheLast) {
    AF_CPath path(u"D:\\Projects\\Line 1\\Cell\\main.acd");
    EXPECT_FALSE(path.DirExists());
    EXPECT_TRUE(path.CreateDir());
    EXPECT_TRUE(fs::is_directory(d_ / "Projects" / "Line 1" / "Cell"));
    EXPECT_TRUE(path.CreateDir());  // all there already
    EXPECT_TRUE(path.DeleteDir());
    EXPECT_FALSE(fs::exists(d_ / "Projects" / "Line 1" / "Cell"));
    EXPECT_FALSE(path.DeleteDir());
    EXPECT_FALSE(AF_CPath::DeleteDir(u"D:\\Projects"));  // not empty
    EXPECT_TRUE(AF_CPath::DeleteDir(u"D:\\Projects\\Line 1"));

    // A file in the way, a root, a network path, an unmapped drive, an overlong text.
    Touch("Blocked");
    EXPECT_FALSE(AF_CPath(u"D:\\Blocked\\Sub\\x").CreateDir());
    EXPECT_FALSE(AF_CPath(u"D:\\x.txt").CreateDir());
    EXPECT_FALSE(AF_CPath(u"\\\\Srv\\Share\\Dir\\x").CreateDir());
    EXPECT_FALSE(AF_CPath(u"Q:\\Dir\\x").CreateDir());
    AF_CPath longPath(u"D:\\x");
    longPath.SetDir((u"\\" + std::u16string(258, u'l')).c_str());
    EXPECT_FALSE(longPath.CreateDir());
    EXPECT_EQ(std::distance(fs::directory_iterator(d_), fs::directory_iterator()), 2);  // Projects, Blocked
}

TEST_F(PathFilesTest, RemoveAliasesPutsInTheLongNames) {
    Touch("Projects Folder/Conveyor Line/Controller Main.ACD");
    AF_CPath path(u"d:\\PROJEC~1\\CONVEY~1\\CONTRO~1.ACD");
    ASSERT_TRUE(path.RemoveAliases());
    EXPECT_EQ(path.GetFullPath(), CString(u"D:\\Projects Folder\\Conveyor Line\\Controller Main.ACD"));
    EXPECT_EQ(path.GetRoot(), CString(u"Controller Main"));

    AF_CPath dirOnly(u"D:\\projects folder\\CONVEY~1\\");
    ASSERT_TRUE(dirOnly.RemoveAliases());
    EXPECT_EQ(dirOnly.GetFullPath(), CString(u"D:\\Projects Folder\\Conveyor Line\\"));
    AF_CPath root(u"d:\\");
    ASSERT_TRUE(root.RemoveAliases());
    EXPECT_EQ(root.GetFullPath(), CString(u"D:\\"));

    EXPECT_FALSE(AF_CPath(u"D:\\PROJEC~1\\NOSUCH~1\\x.acd").RemoveAliases());
    EXPECT_FALSE(AF_CPath(u"D:\\PROJEC~1\\CONVEY~1\\missing.acd").RemoveAliases());
    EXPECT_FALSE(AF_CPath(u"\\\\Srv\\Share\\x.acd").RemoveAliases());
    EXPECT_FALSE(AF_CPath(u"relative\\x.acd").RemoveAliases());
}

// A wildcard would find another file's name and put it in; every search is closed.
TEST_F(PathFilesTest, RemoveAliasesRefusesWildcardsAndClosesItsSearches) {
    Touch("Projects Folder/Controller Main.ACD");
    std::size_t before = win32::detail::KernelObjects().Size();
    AF_CPath star(u"D:\\PROJEC~1\\Contro*.ACD");
    EXPECT_FALSE(star.RemoveAliases());
    EXPECT_EQ(star.GetName(), CString(u"Contro*.ACD"));
    EXPECT_FALSE(AF_CPath(u"D:\\PROJEC?~1\\x.acd").RemoveAliases());
    AF_CPath good(u"D:\\PROJEC~1\\CONTRO~1.ACD");
    EXPECT_TRUE(good.RemoveAliases());
    EXPECT_EQ(win32::detail::KernelObjects().Size(), before);
}

TEST_F(PathFilesTest, MakeAbsoluteAndCurrentDirectory) {
    ASSERT_TRUE(SetCurrentDirectoryW(u"D:\\"));
    Touch("Work/x");
    ASSERT_TRUE(SetCurrentDirectoryW(u"D:\\Work"));
    EXPECT_EQ(AF_CPath::GetCwd(), CString(u"D:\\Work"));
    AF_CPath path(u"..\\Other\\.\\File.txt");
    ASSERT_TRUE(path.MakeAbsolute());
    EXPECT_EQ(path.GetFullPath(), CString(u"D:\\Other\\File.txt"));
    EXPECT_EQ(path.GetDrive(), CString(u"D"));
    AF_CPath empty;
    EXPECT_TRUE(empty.MakeAbsolute());
    EXPECT_TRUE(empty.GetFullPath().IsEmpty());
}
