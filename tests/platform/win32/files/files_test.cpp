// Files and directories in the original's path syntax, mapped onto real directories.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "qvtest/files.h"
#include "support/platform_test.h"
#include "win32/files.h"

namespace fs = std::filesystem;

namespace {

// Keeps the low byte of each UTF-16 unit, which is exact for the ASCII names used here and wrong
// for characters above 0xFF.
std::string Narrow(const std::u16string& s) {
    std::string out;
    for (char16_t c : s) out += static_cast<char>(c);
    return out;
}

// Writes behind the file API, straight to the host, and creates missing parent directories. The
// stream is a temporary, so it is flushed and closed before the function returns.
void WriteReal(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// A missing file gives an empty string just as an empty file does, so a caller that must tell them
// apart checks for existence first.
std::string ReadReal(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// D: maps to a directory of the test's own; C: is the default scratch drive.
class FilesTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // mkdtemp overwrites the six X characters in place, which is why the template is a
        // writable string and is stored in d_ only afterwards.
        std::string templ = (fs::temp_directory_path() / "qvfiles-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        d_ = templ;
        qvtest::MapDrive(u'D', d_.string());
    }
    // The platform goes first, while the directory behind D: still exists. The error_code overload
    // keeps a failed removal from throwing out of the teardown.
    void TearDown() override {
        PlatformTest::TearDown();
        std::error_code ec;
        fs::remove_all(d_, ec);
    }

    HANDLE Open(LPCWSTR name, DWORD access, DWORD disposition, DWORD flags = FILE_ATTRIBUTE_NORMAL) {
        return CreateFileW(name, access, FILE_SHARE_READ, nullptr, disposition, flags, nullptr);
    }
    // CREATE_ALWAYS also empties a file that already exists, so tests call this again to replace
    // content. A failed ASSERT here leaves only this helper; the test itself goes on.
    void MakeFile(LPCWSTR name, const std::string& content) {
        HANDLE h = Open(name, GENERIC_WRITE, CREATE_ALWAYS);
        ASSERT_NE(h, INVALID_HANDLE_VALUE) << Narrow(name);
        DWORD put = 0;
        ASSERT_TRUE(WriteFile(h, content.data(), static_cast<DWORD>(content.size()), &put, nullptr));
        ASSERT_TRUE(CloseHandle(h));
    }
    // The marker for an unmapped path differs from any content used here, while a mapped but
    // missing file still reads as an empty string.
    std::string Content(LPCWSTR name) {
        std::string real = qvtest::RealPath(name);
        return real.empty() ? std::string("<unmapped>") : ReadReal(real);
    }

    // Host directory behind D:, used to prepare or inspect files without going through the calls
    // under test.
    fs::path d_;
};

// ---- path resolution ---------------------------------------------------------------

TEST_F(FilesTest, PathsResolveOntoTheMappedDirectory) {
    // The mixed spelling on disk matters: the rows below ask in other cases and must get exactly
    // this spelling back.
    WriteReal(d_ / "Data" / "Sub" / "File.TXT", "x");
    const std::string file = (d_ / "Data" / "Sub" / "File.TXT").string();
    struct Case {
        const char16_t* path;
        std::string real;  // empty: the path maps to nothing
    } cases[] = {
        {u"D:\\Data\\Sub\\File.TXT", file},
        {u"d:\\data\\SUB\\file.txt", file},                 // existing names match without regard to case
        {u"D:/data/sub/file.txt", file},                    // either separator
        {u"D:\\data\\\\sub\\.\\x\\..\\file.txt", file},     // ".", ".." and doubled separators
        {u"D:\\..\\..\\..\\data\\sub\\file.txt", file},     // ".." stops at the root
        {u"D:\\Data\\New File.txt", (d_ / "Data" / "New File.txt").string()},  // a new name keeps its spelling
        {u"D:\\DATA\\Missing\\x.txt", (d_ / "Data" / "Missing" / "x.txt").string()},
        {u"D:\\Data\\Sub\\File.TXT. ", file},               // trailing dots and spaces are dropped
        {u"D:\\", d_.string()},
        {u"Q:\\x.txt", ""},                                 // unmapped drive
        {u"\\\\server\\share\\x.txt", ""},                  // UNC
        {u"D:\\a|b.txt", ""},                               // invalid characters
        {u"D:\\a*.txt", ""},
        {u"D:\\a:stream", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(qvtest::RealPath(c.path), c.real) << Narrow(c.path);
}

TEST_F(FilesTest, RelativePathsFollowTheCurrentDirectory) {
    WriteReal(d_ / "Data" / "Sub" / "File.TXT", "x");
    // The directory is entered in another spelling than on disk, so each lookup below also has to
    // match the current directory without regard to case.
    ASSERT_TRUE(SetCurrentDirectoryW(u"d:\\DATA"));
    const std::string file = (d_ / "Data" / "Sub" / "File.TXT").string();
    EXPECT_EQ(qvtest::RealPath(u"sub\\file.txt"), file);
    // A drive letter without a separator is relative to that drive's current directory, here
    // D:\Data, whereas the leading backslash further down starts at the root of the current drive.
    EXPECT_EQ(qvtest::RealPath(u"D:sub\\file.txt"), file);
    EXPECT_EQ(qvtest::RealPath(u".\\sub\\..\\sub\\file.txt"), file);
    EXPECT_EQ(qvtest::RealPath(u"\\Data"), (d_ / "Data").string());
    // Another drive's relative path starts at that drive's root.
    EXPECT_EQ(qvtest::RealPath(u"C:x.txt"), qvtest::ScratchDirectory() + "/x.txt");
}

TEST_F(FilesTest, UnmappedDrivesAndUncPathsFail) {
    // OPEN_ALWAYS would create a missing file, so the failure shows that the path is refused
    // before the disposition matters.
    for (LPCWSTR name : {u"Q:\\x.txt", u"\\\\server\\share\\x.txt"}) {
        SetLastError(0);
        EXPECT_EQ(Open(name, GENERIC_READ, OPEN_ALWAYS), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND)) << Narrow(name);
    }
    // Without its mapping the same root gives two different errors: a path that is not found for
    // the attribute query, and an invalid drive for the change of directory.
    qvtest::UnmapDrive(u'D');
    EXPECT_EQ(GetFileAttributesW(u"D:\\"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_FALSE(SetCurrentDirectoryW(u"D:\\"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DRIVE));
}

TEST_F(FilesTest, LinksOutOfTheDriveAreRefused) {
    std::string outside = (fs::temp_directory_path() / "qvfiles-outside-XXXXXX").string();
    ASSERT_NE(mkdtemp(outside.data()), nullptr);
    WriteReal(fs::path(outside) / "secret.txt", "secret");
    WriteReal(d_ / "inside" / "ok.txt", "ok");
    // Both links lie on D: by name and differ only in their target: escape leads out of the mapped
    // directory, alias stays within it.
    fs::create_directory_symlink(outside, d_ / "escape");
    fs::create_directory_symlink(d_ / "inside", d_ / "alias");

    EXPECT_EQ(Open(u"D:\\escape\\secret.txt", GENERIC_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(Open(u"D:\\escape\\new.txt", GENERIC_WRITE, CREATE_NEW), INVALID_HANDLE_VALUE);
    // The host is checked directly, since an error code alone would not show whether a file had
    // been created before the call failed.
    EXPECT_FALSE(fs::exists(fs::path(outside) / "new.txt"));
    EXPECT_EQ(Content(u"D:\\Alias\\OK.txt"), "ok");  // a link that stays inside is followed

    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(u"D:\\*", &data);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    std::vector<std::string> names{Narrow(data.cFileName)};
    while (FindNextFileW(find, &data)) names.push_back(Narrow(data.cFileName));
    FindClose(find);
    // The listing leaves out the escaping link altogether and keeps the one that stays inside.
    EXPECT_EQ(names, (std::vector<std::string>{"alias", "inside"}));
    // TearDown removes only d_, so the second temporary directory has to be removed here.
    fs::remove_all(outside);
}

// ---- CreateFileW -------------------------------------------------------------------

TEST_F(FilesTest, CreateDispositionsFollowTheDocumentedTable) {
    // A value that none of the calls sets, so a row expecting NO_ERROR proves that a successful
    // open resets the last error and does not merely leave it alone.
    constexpr DWORD kUntouched = 0xDEAD;
    // Two successes still report ERROR_ALREADY_EXISTS: CREATE_ALWAYS and OPEN_ALWAYS on an
    // existing file. That is how a caller learns the file was there, and the content column then
    // tells them apart, as the first empties it and the second keeps "abc".
    struct Case {
        DWORD disposition;
        bool exists;
        bool opens;
        DWORD lastError;
        std::string contentAfter;
    } cases[] = {
        {CREATE_NEW, true, false, ERROR_FILE_EXISTS, "abc"},
        {CREATE_NEW, false, true, NO_ERROR, ""},
        {CREATE_ALWAYS, true, true, ERROR_ALREADY_EXISTS, ""},
        {CREATE_ALWAYS, false, true, NO_ERROR, ""},
        {OPEN_EXISTING, true, true, NO_ERROR, "abc"},
        {OPEN_EXISTING, false, false, ERROR_FILE_NOT_FOUND, "<missing>"},
        {OPEN_ALWAYS, true, true, ERROR_ALREADY_EXISTS, "abc"},
        {OPEN_ALWAYS, false, true, NO_ERROR, ""},
        {TRUNCATE_EXISTING, true, true, NO_ERROR, ""},
        {TRUNCATE_EXISTING, false, false, ERROR_FILE_NOT_FOUND, "<missing>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "disposition " << c.disposition << (c.exists ? " existing" : " new"));
        // Each row starts without the file left by the row before. The result is ignored because
        // there may be nothing to delete.
        DeleteFileW(u"C:\\t.dat");
        if (c.exists) MakeFile(u"C:\\t.dat", "abc");
        // Set after the preparation, whose own calls may change the last error.
        SetLastError(kUntouched);
        HANDLE h = Open(u"C:\\t.dat", GENERIC_READ | GENERIC_WRITE, c.disposition);
        EXPECT_EQ(h != INVALID_HANDLE_VALUE, c.opens);
        EXPECT_EQ(GetLastError(), c.lastError);
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
        std::string real = qvtest::RealPath(u"C:\\t.dat");
        // The marker separates a file that was never created from one that exists but is empty,
        // which ReadReal alone would not.
        EXPECT_EQ(fs::exists(real) ? ReadReal(real) : "<missing>", c.contentAfter);

        // A missing directory is a missing path, whatever the disposition.
        EXPECT_EQ(Open(u"C:\\nowhere\\t.dat", GENERIC_READ | GENERIC_WRITE, c.disposition), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    }
}

TEST_F(FilesTest, CreateRefusesBadArgumentsDirectoriesAndReadOnlyFiles) {
    MakeFile(u"C:\\ro.txt", "r");
    // The attribute is set after the file is written, because a read-only file refuses to be
    // opened for writing.
    ASSERT_TRUE(SetFileAttributesW(u"C:\\ro.txt", FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(CreateDirectoryW(u"C:\\dir", nullptr));
    // Dispositions 0 and 6 lie just outside the valid range of 1 to 5. A directory opens only with
    // FILE_FLAG_BACKUP_SEMANTICS, and CREATE_NEW on one counts it as an existing file. A file used
    // as a parent directory, as in the last row, is a missing path and not a missing file.
    struct Case {
        const char16_t* name;
        DWORD access;
        DWORD disposition;
        DWORD flags;
        DWORD error;  // NO_ERROR: the file opens
    } cases[] = {
        {u"C:\\x.txt", GENERIC_READ, 0, 0, ERROR_INVALID_PARAMETER},
        {u"C:\\x.txt", GENERIC_READ, 6, 0, ERROR_INVALID_PARAMETER},
        {u"C:\\ro.txt", GENERIC_READ, TRUNCATE_EXISTING, 0, ERROR_INVALID_PARAMETER},  // truncating needs write access
        {u"C:\\ro.txt", GENERIC_WRITE, OPEN_EXISTING, 0, ERROR_ACCESS_DENIED},
        {u"C:\\ro.txt", GENERIC_READ, CREATE_ALWAYS, 0, ERROR_ACCESS_DENIED},
        {u"C:\\ro.txt", GENERIC_READ, OPEN_EXISTING, 0, NO_ERROR},
        {u"C:\\dir", GENERIC_READ, OPEN_EXISTING, 0, ERROR_ACCESS_DENIED},
        {u"C:\\DIR", GENERIC_READ, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, NO_ERROR},
        {u"C:\\dir", GENERIC_READ, CREATE_NEW, 0, ERROR_FILE_EXISTS},
        {u"C:\\new\\", GENERIC_WRITE, CREATE_NEW, 0, ERROR_INVALID_NAME},
        {u"C:\\a<b", GENERIC_WRITE, CREATE_NEW, 0, ERROR_INVALID_NAME},
        {u"C:\\ro.txt\\x", GENERIC_READ, OPEN_EXISTING, 0, ERROR_PATH_NOT_FOUND},
    };
    for (const Case& c : cases) {
        HANDLE h = Open(c.name, c.access, c.disposition, c.flags);
        if (c.error == NO_ERROR) {
            EXPECT_NE(h, INVALID_HANDLE_VALUE) << Narrow(c.name);
            CloseHandle(h);
        } else {
            EXPECT_EQ(h, INVALID_HANDLE_VALUE) << Narrow(c.name);
            EXPECT_EQ(GetLastError(), c.error) << Narrow(c.name);
        }
    }
}

TEST_F(FilesTest, NewFileTakesTheGivenSpellingAndExistingNamesAreReused) {
    HANDLE h = Open(u"C:\\MixedCase.Txt", GENERIC_WRITE, CREATE_NEW);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    CloseHandle(h);
    EXPECT_TRUE(fs::exists(qvtest::ScratchDirectory() + "/MixedCase.Txt"));
    // The other spelling has to find the first file. The open succeeds, and only the last error
    // tells that nothing new was created.
    h = Open(u"C:\\MIXEDCASE.TXT", GENERIC_WRITE, OPEN_ALWAYS);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    CloseHandle(h);
    int entries = 0;
    // Directories on the scratch drive are not counted. Two regular files would mean that the
    // second spelling had made its own file on the host.
    for (const auto& e : fs::directory_iterator(qvtest::ScratchDirectory())) entries += e.is_regular_file();
    EXPECT_EQ(entries, 1);
}

// ---- reading, writing, the file pointer -----------------------------------------------

TEST_F(FilesTest, ReadWriteSeekAndSize) {
    HANDLE h = Open(u"C:\\data.bin", GENERIC_READ | GENERIC_WRITE, CREATE_NEW);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD n = 0;
    ASSERT_TRUE(WriteFile(h, "hello world", 11, &n, nullptr));
    EXPECT_EQ(n, 11u);
    EXPECT_EQ(GetFileSize(h, nullptr), 11u);

    // Five back from the end of 11 bytes is position 6, where "world" begins. The read then asks
    // for 16 bytes and gets the 5 that remain.
    EXPECT_EQ(SetFilePointer(h, -5, nullptr, FILE_END), 6u);
    char buf[16] = {};
    ASSERT_TRUE(ReadFile(h, buf, sizeof buf, &n, nullptr));
    EXPECT_EQ(std::string(buf, n), "world");
    // At the end a read succeeds with nothing.
    ASSERT_TRUE(ReadFile(h, buf, sizeof buf, &n, nullptr));
    EXPECT_EQ(n, 0u);

    // A seek before the start fails and leaves the pointer.
    EXPECT_EQ(SetFilePointer(h, -100, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
    // Moving by zero returns the current position, still 11 after the failed seek.
    EXPECT_EQ(SetFilePointer(h, 0, nullptr, FILE_CURRENT), 11u);
    // Success has to clear the error, because INVALID_SET_FILE_POINTER can also be the low half of
    // a valid position and the last error is then the only way to tell.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(NO_ERROR));
    // The move methods end at FILE_END, which is 2, so 3 is the first invalid one.
    EXPECT_EQ(SetFilePointer(h, 0, nullptr, 3), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

    // Writing past the end fills the gap with zeros.
    EXPECT_EQ(SetFilePointer(h, 2, nullptr, FILE_END), 13u);
    ASSERT_TRUE(WriteFile(h, "!", 1, &n, nullptr));
    LARGE_INTEGER size;
    ASSERT_TRUE(GetFileSizeEx(h, &size));
    EXPECT_EQ(size.QuadPart, 14);
    // The explicit length keeps the two zeros in the expected string, which would otherwise end at
    // the first of them.
    EXPECT_EQ(ReadReal(qvtest::RealPath(u"C:\\data.bin")), std::string("hello world\0\0!", 14));

    // 64-bit positions through the high part.
    LONG high = 1;
    EXPECT_EQ(SetFilePointer(h, 0x10, &high, FILE_BEGIN), 0x10u);
    EXPECT_EQ(high, 1);
    LARGE_INTEGER move, now;
    move.QuadPart = 0;
    ASSERT_TRUE(SetFilePointerEx(h, move, &now, FILE_CURRENT));
    EXPECT_EQ(now.QuadPart, 0x100000010LL);
    // With no high part to return, a position above 32 bits is an error even though the pointer is
    // not moved.
    EXPECT_EQ(SetFilePointer(h, 0, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);  // does not fit 32 bits

    // SetEndOfFile cuts at the pointer.
    move.QuadPart = 5;
    ASSERT_TRUE(SetFilePointerEx(h, move, nullptr, FILE_BEGIN));
    ASSERT_TRUE(SetEndOfFile(h));
    // Preset to a nonzero value so that the check shows the call writes the high part even when it
    // is zero.
    DWORD sizeHigh = 7;
    EXPECT_EQ(GetFileSize(h, &sizeHigh), 5u);
    EXPECT_EQ(sizeHigh, 0u);
    EXPECT_TRUE(FlushFileBuffers(h));

    // An explicit offset reads there; at the end it reports the end of the file.
    OVERLAPPED at{};
    // The file now holds "hello", so three bytes from offset 1 are "ell".
    at.u.s.Offset = 1;
    ASSERT_TRUE(ReadFile(h, buf, 3, &n, &at));
    EXPECT_EQ(std::string(buf, n), "ell");
    // Offset 5 equals the size. With an explicit offset the read fails there, while the read
    // through the file pointer above succeeded with zero bytes.
    at.u.s.Offset = 5;
    EXPECT_FALSE(ReadFile(h, buf, 3, &n, &at));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_HANDLE_EOF));
    EXPECT_TRUE(CloseHandle(h));
}

TEST_F(FilesTest, HandleAccessAndLifetime) {
    MakeFile(u"C:\\f.txt", "abc");
    // Three handles on one file, each with a single right. The right is checked per handle, so the
    // reader cannot write and the writer cannot read.
    HANDLE reader = Open(u"C:\\f.txt", GENERIC_READ, OPEN_EXISTING);
    HANDLE writer = Open(u"C:\\f.txt", GENERIC_WRITE, OPEN_EXISTING);
    HANDLE appender = Open(u"C:\\f.txt", FILE_APPEND_DATA, OPEN_EXISTING);
    char buf[4];
    // Starts nonzero so that the check below shows a refused write sets the count to zero.
    DWORD n = 99;
    EXPECT_FALSE(WriteFile(reader, "x", 1, &n, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(n, 0u);
    EXPECT_FALSE(ReadFile(writer, buf, 1, &n, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(SetEndOfFile(reader));
    EXPECT_FALSE(FlushFileBuffers(reader));
    // Appending ignores the file pointer.
    ASSERT_TRUE(WriteFile(appender, "d", 1, &n, nullptr));
    EXPECT_EQ(Content(u"C:\\f.txt"), "abcd");

    // A duplicate shares the file pointer and keeps the file open.
    HANDLE dup = nullptr;
    // INVALID_HANDLE_VALUE has the same value as the pseudo handle of the current process, so here
    // it names the source and target process.
    ASSERT_TRUE(DuplicateHandle(INVALID_HANDLE_VALUE, reader, INVALID_HANDLE_VALUE, &dup, 0, FALSE,
                                DUPLICATE_SAME_ACCESS));
    // Reading two bytes moves the shared pointer to 2. After the original handle is closed, the
    // duplicate goes on from there and gets "cd", of which the d was added by the appender.
    ASSERT_TRUE(ReadFile(reader, buf, 2, &n, nullptr));
    ASSERT_TRUE(CloseHandle(reader));
    ASSERT_TRUE(ReadFile(dup, buf, 2, &n, nullptr));
    EXPECT_EQ(std::string(buf, n), "cd");

    for (HANDLE h : {dup, writer, appender}) EXPECT_TRUE(CloseHandle(h));
    // Handles already closed, the pseudo handle and null must all be refused with the same error,
    // by closing and by reading.
    for (HANDLE h : {reader, dup, INVALID_HANDLE_VALUE, static_cast<HANDLE>(nullptr)}) {
        EXPECT_FALSE(CloseHandle(h));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
        EXPECT_FALSE(ReadFile(h, buf, 1, &n, nullptr));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    }
}

TEST_F(FilesTest, DeleteOnCloseRemovesTheFile) {
    HANDLE h = Open(u"C:\\temp.dat", GENERIC_WRITE, CREATE_NEW, FILE_FLAG_DELETE_ON_CLOSE);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // The file keeps its name while the handle is open; closing the handle is what removes it.
    EXPECT_NE(GetFileAttributesW(u"C:\\temp.dat"), INVALID_FILE_ATTRIBUTES);
    CloseHandle(h);
    EXPECT_EQ(GetFileAttributesW(u"C:\\temp.dat"), INVALID_FILE_ATTRIBUTES);
}

// ---- searching ---------------------------------------------------------------------

TEST_F(FilesTest, FindMatchesWildcardsAsDocumented) {
    // The names mix case, lack an extension or have two, so that each pattern below has something
    // to match and something to leave out.
    for (const char* name : {"a.txt", "B.TXT", "c.log", "readme", "ab.txt.bak"}) WriteReal(d_ / "dir" / name, "12345");
    fs::create_directory(d_ / "dir" / "Sub");
    using Names = std::vector<std::string>;
    // "*.*" also matches names without a dot, "*." matches just those without an extension, and
    // "readme.*" matches a bare "readme". "*.txt" leaves out ab.txt.bak because the pattern has to
    // reach the end of the name. Results are expected in order without regard to case, so B.TXT
    // stands between ab.txt.bak and c.log.
    struct Case {
        const char16_t* pattern;
        Names names;  // empty: nothing matches
    } cases[] = {
        {u"D:\\dir\\*", {".", "..", "a.txt", "ab.txt.bak", "B.TXT", "c.log", "readme", "Sub"}},
        {u"D:\\dir\\*.*", {".", "..", "a.txt", "ab.txt.bak", "B.TXT", "c.log", "readme", "Sub"}},
        {u"D:\\DIR\\*.txt", {"a.txt", "B.TXT"}},
        {u"D:\\dir\\?.TXT", {"a.txt", "B.TXT"}},
        {u"D:\\dir\\a*", {"a.txt", "ab.txt.bak"}},
        {u"D:\\dir\\*.", {".", "..", "readme", "Sub"}},
        {u"D:\\dir\\readme.*", {"readme"}},
        {u"D:/dir/c.LOG", {"c.log"}},
        {u"D:\\dir\\*t.b?k", {"ab.txt.bak"}},
        {u"D:\\dir\\sub", {"Sub"}},
        {u"D:\\dir\\nothing*", {}},
    };
    for (const Case& c : cases) {
        WIN32_FIND_DATAW data;
        HANDLE find = FindFirstFileW(c.pattern, &data);
        Names found;
        if (find != INVALID_HANDLE_VALUE) {
            // The first call has already filled data, so the name is stored before the next one is
            // asked for; a plain while loop would lose it.
            do found.push_back(Narrow(data.cFileName));
            while (FindNextFileW(find, &data));
            // The loop ends on a false result for an error as well, so the code is checked to show
            // that the list was complete.
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
            EXPECT_TRUE(FindClose(find));
        } else {
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
        }
        EXPECT_EQ(found, c.names) << Narrow(c.pattern);
    }
}

TEST_F(FilesTest, FindReportsAttributesAndErrors) {
    WriteReal(d_ / "f.txt", "12345");
    fs::create_directory(d_ / "Sub");
    WIN32_FIND_DATAW data;
    // A drive's root lists no "." and "..".
    HANDLE find = FindFirstFileW(u"D:\\*", &data);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    // The entries come in name order, the file before Sub, which lets the test check them one
    // after the other.
    EXPECT_EQ(Narrow(data.cFileName), "f.txt");
    EXPECT_EQ(data.nFileSizeLow, 5u);
    EXPECT_EQ(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
    ASSERT_TRUE(FindNextFileW(find, &data));
    EXPECT_EQ(Narrow(data.cFileName), "Sub");
    EXPECT_NE(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
    EXPECT_FALSE(FindNextFileW(find, &data));
    EXPECT_TRUE(FindClose(find));
    // Closing a search ends its handle, so a second close is refused.
    EXPECT_FALSE(FindClose(find));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));

    // A missing directory in front of the pattern is a missing path. When the directory exists and
    // nothing in it matches, the error is ERROR_FILE_NOT_FOUND, as the previous test expects. A
    // file used as the directory counts as a missing path too.
    EXPECT_EQ(FindFirstFileW(u"D:\\missing\\*", &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(FindFirstFileW(u"D:\\f.txt\\*", &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(FindFirstFileW(u"Q:\\*", &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

// ---- names in directories ------------------------------------------------------------

TEST_F(FilesTest, MoveFileExReplacesOnlyWhenAsked) {
    MakeFile(u"C:\\from.txt", "new");
    MakeFile(u"C:\\to.txt", "old");
    // TO.txt and to.txt are the same target, so the existing file blocks the move despite the
    // other spelling.
    EXPECT_FALSE(MoveFileExW(u"C:\\from.txt", u"C:\\TO.txt", 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_FALSE(MoveFileW(u"C:\\from.txt", u"C:\\to.txt"));
    // Neither refused move may have touched the target.
    EXPECT_EQ(Content(u"C:\\to.txt"), "old");

    ASSERT_TRUE(MoveFileExW(u"C:\\from.txt", u"C:\\TO.txt", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(Content(u"C:\\to.txt"), "new");
    EXPECT_EQ(GetFileAttributesW(u"C:\\from.txt"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

    // A read-only target or a directory target is not replaced.
    MakeFile(u"C:\\a.txt", "a");
    ASSERT_TRUE(SetFileAttributesW(u"C:\\to.txt", FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(MoveFileExW(u"C:\\a.txt", u"C:\\to.txt", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    // A directory is never replaced by a file, even with the flag set; the error is the same as
    // for the read-only file.
    ASSERT_TRUE(CreateDirectoryW(u"C:\\d", nullptr));
    EXPECT_FALSE(MoveFileExW(u"C:\\a.txt", u"C:\\d", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));

    // A missing source is a missing file, while a missing target directory is a missing path. The
    // second case can use a.txt because the refused moves above left it in place.
    EXPECT_FALSE(MoveFileExW(u"C:\\missing.txt", u"C:\\b.txt", 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(MoveFileExW(u"C:\\a.txt", u"C:\\missing\\b.txt", 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST_F(FilesTest, MoveChangesSpellingAndCrossesDrivesWhenCopyingIsAllowed) {
    MakeFile(u"C:\\name.txt", "n");
    // The target name finds the source itself, which must not count as an existing file, or a
    // change of case could never be made.
    ASSERT_TRUE(MoveFileW(u"C:\\name.txt", u"C:\\NAME.TXT"));
    EXPECT_TRUE(fs::exists(qvtest::ScratchDirectory() + "/NAME.TXT"));
    // These two checks use the host's own names, so they hold only on a file system that
    // distinguishes case.
    EXPECT_FALSE(fs::exists(qvtest::ScratchDirectory() + "/name.txt"));

    // With no flags a move between drives is refused. MoveFileW allows the copy, after which the
    // source must be gone.
    EXPECT_FALSE(MoveFileExW(u"C:\\name.txt", u"D:\\moved.txt", 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SAME_DEVICE));
    ASSERT_TRUE(MoveFileW(u"C:\\name.txt", u"D:\\moved.txt"));
    EXPECT_EQ(ReadReal(d_ / "moved.txt"), "n");
    EXPECT_EQ(GetFileAttributesW(u"C:\\name.txt"), INVALID_FILE_ATTRIBUTES);
}

TEST_F(FilesTest, CopyDeleteAndAttributes) {
    MakeFile(u"C:\\src.txt", "payload");
    // The last argument is TRUE to fail when the target exists and FALSE to overwrite it, as the
    // copies below show in turn.
    ASSERT_TRUE(CopyFileW(u"C:\\src.txt", u"C:\\dst.txt", TRUE));
    EXPECT_EQ(Content(u"C:\\dst.txt"), "payload");
    EXPECT_FALSE(CopyFileW(u"C:\\src.txt", u"C:\\DST.txt", TRUE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
    MakeFile(u"C:\\src.txt", "second");
    ASSERT_TRUE(CopyFileW(u"C:\\src.txt", u"C:\\dst.txt", FALSE));
    EXPECT_EQ(Content(u"C:\\dst.txt"), "second");
    EXPECT_FALSE(CopyFileW(u"C:\\none.txt", u"C:\\x.txt", FALSE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

    WIN32_FILE_ATTRIBUTE_DATA info{};
    ASSERT_TRUE(GetFileAttributesExW(u"C:\\dst.txt", GetFileExInfoStandard, &info));
    // "second" has 6 bytes, so the size also shows that the longer "payload" was replaced and not
    // just overwritten at its start.
    EXPECT_EQ(info.nFileSizeLow, 6u);
    EXPECT_EQ(info.dwFileAttributes, FILE_ATTRIBUTE_ARCHIVE);
    EXPECT_NE(info.ftLastWriteTime.dwHighDateTime, 0u);

    ASSERT_TRUE(SetFileAttributesW(u"C:\\dst.txt", FILE_ATTRIBUTE_READONLY));
    // The archive attribute is still reported although only read-only was passed in.
    EXPECT_EQ(GetFileAttributesW(u"C:\\dst.txt"), FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(DeleteFileW(u"C:\\dst.txt"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    // FILE_ATTRIBUTE_NORMAL clears read-only; until then the file cannot be deleted.
    ASSERT_TRUE(SetFileAttributesW(u"C:\\dst.txt", FILE_ATTRIBUTE_NORMAL));
    EXPECT_TRUE(DeleteFileW(u"C:\\DST.TXT"));
    EXPECT_FALSE(DeleteFileW(u"C:\\dst.txt"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(DeleteFileW(u"C:\\nodir\\dst.txt"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(GetFileAttributesW(u"C:\\"), FILE_ATTRIBUTE_DIRECTORY);
}

TEST_F(FilesTest, CreateAndRemoveDirectories) {
    ASSERT_TRUE(CreateDirectoryW(u"C:\\Top", nullptr));
    EXPECT_FALSE(CreateDirectoryW(u"C:\\TOP", nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    // Only the last part of a path is created, so a missing parent is an error.
    EXPECT_FALSE(CreateDirectoryW(u"C:\\none\\sub", nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    ASSERT_TRUE(CreateDirectoryW(u"C:\\top\\Sub", nullptr));
    MakeFile(u"C:\\top\\file.txt", "f");

    // Top holds both Sub and file.txt at this point. The next two calls show that each removal
    // works on its own kind only: RemoveDirectoryW refuses a file and DeleteFileW refuses a
    // directory.
    EXPECT_FALSE(RemoveDirectoryW(u"C:\\top"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIR_NOT_EMPTY));
    EXPECT_FALSE(RemoveDirectoryW(u"C:\\top\\file.txt"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIRECTORY));
    EXPECT_FALSE(DeleteFileW(u"C:\\top\\sub"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    // The current directory counts as in use and cannot be removed, whatever spelling it is given
    // in.
    ASSERT_TRUE(SetCurrentDirectoryW(u"C:\\top\\sub"));
    EXPECT_FALSE(RemoveDirectoryW(u"C:\\TOP\\SUB"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    // Moving up to C:\top frees the directory, and the relative name "sub" then refers to it.
    ASSERT_TRUE(SetCurrentDirectoryW(u".."));
    EXPECT_TRUE(RemoveDirectoryW(u"sub"));
    EXPECT_FALSE(RemoveDirectoryW(u"sub"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

// ---- path names -----------------------------------------------------------------------

TEST_F(FilesTest, FullPathNamesAreLexical) {
    // Only the current directory has to exist. The names in the table do not, as the result is
    // worked out from the text alone.
    ASSERT_TRUE(CreateDirectoryW(u"C:\\work", nullptr));
    ASSERT_TRUE(SetCurrentDirectoryW(u"C:\\work"));
    // From C:\work, "..\..\y" climbs to the root and stays there, giving C:\y. E: has no current
    // directory of its own, so its relative name starts at the root. A trailing separator is kept
    // and leaves no file part, and in the network path ".." removes only the a after the share.
    struct Case {
        const char16_t* in;
        const char16_t* out;
        const char16_t* filePart;  // null: none
    } cases[] = {
        {u"x.txt", u"C:\\work\\x.txt", u"x.txt"},
        {u"..\\..\\y", u"C:\\y", u"y"},
        {u"\\z\\.\\w", u"C:\\z\\w", u"w"},
        {u"c:sub", u"C:\\work\\sub", u"sub"},
        {u"E:rel", u"E:\\rel", u"rel"},         // drives need not be mapped
        {u"C:/a/b/", u"C:\\a\\b\\", nullptr},
        {u"file. . ", u"C:\\work\\file", u"file"},
        {u"D:\\", u"D:\\", nullptr},
        {u"\\\\srv\\share\\a\\..\\b", u"\\\\srv\\share\\b", u"b"},
    };
    for (const Case& c : cases) {
        WCHAR buf[MAX_PATH];
        // Starts non-null so that the rows without a file part show the call setting it to null.
        LPWSTR filePart = buf;
        DWORD n = GetFullPathNameW(c.in, MAX_PATH, buf, &filePart);
        // On success the returned length leaves out the terminator, which the next check finds at
        // exactly that index.
        EXPECT_EQ(std::u16string(buf, n), std::u16string(c.out)) << Narrow(c.in);
        EXPECT_EQ(buf[n], 0);
        if (c.filePart)
            EXPECT_EQ(filePart ? std::u16string(filePart) : u"<null>", std::u16string(c.filePart)) << Narrow(c.in);
        else
            EXPECT_EQ(filePart, nullptr) << Narrow(c.in);
    }
    // Too small a buffer: the size needed, terminator included.
    WCHAR small[4];
    // The full name has 13 characters, and the terminator makes 14.
    EXPECT_EQ(GetFullPathNameW(u"x.txt", 4, small, nullptr), 14u);  // "C:\\work\\x.txt"
}

TEST_F(FilesTest, CurrentDirectory) {
    WCHAR buf[MAX_PATH];
    EXPECT_EQ(GetCurrentDirectoryW(MAX_PATH, buf), 3u);
    EXPECT_EQ(std::u16string(buf), u"C:\\");
    // Three units hold "C:\" but not its terminator, so the result is the size needed, 4, and not
    // the length 3.
    EXPECT_EQ(GetCurrentDirectoryW(3, buf), 4u);
    MakeFile(u"C:\\file.txt", "f");
    // When only the last part is missing the error is a missing file; when its parent is missing
    // too it is a missing path. A file and an unmapped drive each have their own error.
    struct Case {
        const char16_t* path;
        DWORD error;
    } failures[] = {
        {u"C:\\missing", ERROR_FILE_NOT_FOUND},
        {u"C:\\missing\\deeper", ERROR_PATH_NOT_FOUND},
        {u"C:\\file.txt", ERROR_DIRECTORY},
        {u"Q:\\", ERROR_INVALID_DRIVE},
    };
    for (const Case& c : failures) {
        EXPECT_FALSE(SetCurrentDirectoryW(c.path)) << Narrow(c.path);
        EXPECT_EQ(GetLastError(), c.error) << Narrow(c.path);
    }
    ASSERT_TRUE(CreateDirectoryW(u"D:\\Work", nullptr));
    ASSERT_TRUE(SetCurrentDirectoryW(u"d:/work/"));
    EXPECT_EQ(GetCurrentDirectoryW(MAX_PATH, buf), 7u);
    // Separators are normalised and the trailing one is dropped, but the spelling stays as the
    // caller gave it and not as the directory was created.
    EXPECT_EQ(std::u16string(buf), u"d:\\work");
}

TEST_F(FilesTest, TemporaryNames) {
    WCHAR dir[MAX_PATH];
    DWORD n = GetTempPathW(MAX_PATH, dir);
    EXPECT_EQ(std::u16string(dir, n), u"C:\\Temp\\");
    // The directory has to exist by now, because the names below are created in it.
    EXPECT_EQ(GetFileAttributesW(dir), FILE_ATTRIBUTE_DIRECTORY);

    WCHAR first[MAX_PATH], second[MAX_PATH];
    UINT u1 = GetTempFileNameW(dir, u"qvlib", 0, first);
    // Number 0 asks for an unused name and creates the file, so the same arguments must give
    // another name the second time.
    UINT u2 = GetTempFileNameW(dir, u"qvlib", 0, second);
    ASSERT_NE(u1, 0u);
    ASSERT_NE(u2, 0u);
    EXPECT_NE(std::u16string(first), std::u16string(second));
    // Only three characters of the prefix are used, so "qvlib" shortens to "qvl"; with the 8
    // characters of the directory that makes 11.
    EXPECT_EQ(std::u16string(first).substr(0, 11), u"C:\\Temp\\qvl");
    EXPECT_EQ(std::u16string(first).substr(std::u16string(first).size() - 4), u".TMP");
    EXPECT_EQ(GetFileAttributesW(first), FILE_ATTRIBUTE_ARCHIVE);  // created, empty

    WCHAR given[MAX_PATH];
    // The directory is given without its final separator, which has to be added. The number
    // appears in upper-case hexadecimal after the prefix, so 0x2AB gives x2AB.TMP.
    EXPECT_EQ(GetTempFileNameW(u"C:\\Temp", u"x", 0x2AB, given), 0x2ABu);
    EXPECT_EQ(std::u16string(given), u"C:\\Temp\\x2AB.TMP");
    EXPECT_EQ(GetFileAttributesW(given), INVALID_FILE_ATTRIBUTES);  // a given number creates nothing

    EXPECT_EQ(GetTempFileNameW(u"C:\\nowhere", u"x", 0, given), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIRECTORY));
}

TEST_F(FilesTest, ResetEmptiesTheScratchDriveAndRestoresDefaults) {
    MakeFile(u"C:\\left.txt", "x");
    ASSERT_TRUE(CreateDirectoryW(u"C:\\dir", nullptr));
    ASSERT_TRUE(SetCurrentDirectoryW(u"C:\\dir"));
    // Left open on purpose: the reset has to end this handle itself, so that closing it afterwards
    // fails.
    HANDLE open = Open(u"C:\\dir\\open.txt", GENERIC_WRITE, CREATE_NEW);
    qvtest::ResetPlatform();
    EXPECT_EQ(GetFileAttributesW(u"C:\\left.txt"), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(fs::is_empty(qvtest::ScratchDirectory()));
    EXPECT_FALSE(CloseHandle(open));
    WCHAR buf[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, buf);
    // The directory that was current has been deleted, so the current directory has to return to
    // the root of C:.
    EXPECT_EQ(std::u16string(buf), u"C:\\");
    EXPECT_EQ(qvtest::RealPath(u"D:\\x"), "");  // test mappings are gone
}

}  // namespace
