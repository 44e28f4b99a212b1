// CFile over the platform's files, and the CFileException its failures raise.
#include <cstdlib>
#include <string>

#include "mfc/file.h"
#include "mfc/mem_file.h"
#include "qvtest/files.h"
#include "support/platform_test.h"

namespace {

// Makes paths comparable and printable as plain strings. A null pointer gives an empty string.
// Each character is cut to one char, so the result is exact only for ASCII text.
std::string Narrow(LPCWSTR s) {
    std::string out;
    for (; s && *s; ++s) out += static_cast<char>(*s);
    return out;
}

class CFileTest : public PlatformTest {
protected:
    // The CFile is closed when it goes out of scope, so the file is free to be opened again once
    // this returns. Creation goes through the throwing constructor, so a failure ends the test
    // instead of passing unnoticed.
    void MakeFile(LPCWSTR name, const char* content) {
        CFile f(name, CFile::modeCreate | CFile::modeWrite);
        f.Write(content, static_cast<UINT>(std::char_traits<char>::length(content)));
    }
};

// Runs the action, which must throw a CFileException*; returns its cause and file name.
template <typename F>
std::pair<int, std::string> CaughtFileException(F action, LONG* osError = nullptr) {
    try {
        action();
    } catch (CFileException* e) {
        // Cause and name are copied out before Delete(), because the exception object must not be
        // read after it. MFC throws these by pointer and leaves the catcher to release them.
        std::pair<int, std::string> result{e->m_cause, Narrow(e->m_strFileName)};
        if (osError) *osError = e->m_lOsError;
        e->Delete();
        return result;
    }
    // -1 equals none of the causes the callers expect, so an action that fails to throw also fails
    // the comparison.
    return {-1, "<nothing thrown>"};
}

TEST_F(CFileTest, OpenFailuresReportTheCause) {
    // The read-only file and the directory exist for the accessDenied rows of the table.
    MakeFile(u"C:\\ro.txt", "r");
    ASSERT_TRUE(SetFileAttributesW(u"C:\\ro.txt", FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(CreateDirectoryW(u"C:\\dir", nullptr));
    // A missing last component is fileNotFound, but a missing directory or drive is badPath, even
    // with modeCreate, since creating a file does not create its directories. A name with a
    // forbidden character is also badPath and differs only in the osError it carries.
    struct Case {
        const char16_t* name;
        UINT flags;
        int cause;
        LONG osError;
    } cases[] = {
        {u"C:\\missing.txt", CFile::modeRead, CFileException::fileNotFound, ERROR_FILE_NOT_FOUND},
        {u"C:\\nodir\\x.txt", CFile::modeRead, CFileException::badPath, ERROR_PATH_NOT_FOUND},
        {u"C:\\nodir\\x.txt", CFile::modeCreate | CFile::modeWrite, CFileException::badPath, ERROR_PATH_NOT_FOUND},
        {u"Q:\\x.txt", CFile::modeRead, CFileException::badPath, ERROR_PATH_NOT_FOUND},
        {u"C:\\ro.txt", CFile::modeWrite | CFile::shareDenyNone, CFileException::accessDenied, ERROR_ACCESS_DENIED},
        {u"C:\\ro.txt", CFile::modeCreate | CFile::modeRead, CFileException::accessDenied, ERROR_ACCESS_DENIED},
        {u"C:\\dir", CFile::modeRead, CFileException::accessDenied, ERROR_ACCESS_DENIED},
        {u"C:\\a?b", CFile::modeCreate | CFile::modeWrite, CFileException::badPath, ERROR_INVALID_NAME},
    };
    for (const Case& c : cases) {
        CFile file;
        CFileException error;
        // Given an exception object, Open() fills it in and returns FALSE instead of throwing.
        EXPECT_FALSE(file.Open(c.name, c.flags, &error)) << Narrow(c.name);
        EXPECT_EQ(error.m_cause, c.cause) << Narrow(c.name);
        EXPECT_EQ(error.m_lOsError, c.osError) << Narrow(c.name);
        EXPECT_EQ(Narrow(error.m_strFileName), Narrow(c.name));
        // A failed Open() must leave the object closed, which is also what allows the same object
        // to try again below.
        EXPECT_EQ(file.m_hFile, CFile::hFileNull);
        // Without an exception object the failure is only the result.
        EXPECT_FALSE(file.Open(c.name, c.flags));
    }
}

TEST_F(CFileTest, OpeningConstructorThrows) {
    LONG osError = 0;
    // The constructor has neither a result nor an exception object to report through, so it throws
    // where Open() would return FALSE.
    auto [cause, name] = CaughtFileException([] { CFile f(u"C:\\missing.txt", CFile::modeRead); }, &osError);
    EXPECT_EQ(cause, CFileException::fileNotFound);
    EXPECT_EQ(osError, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(name, "C:\\missing.txt");
}

TEST_F(CFileTest, DefaultStateAndNames) {
    CFile none;
    EXPECT_EQ(none.m_hFile, CFile::hFileNull);
    EXPECT_EQ(CFile::hFileNull, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(none.GetFilePath().IsEmpty());

    ASSERT_TRUE(CreateDirectoryW(u"C:\\docs", nullptr));
    CFile f;
    // The stored path is the resolved one: "DOCS\.." cancels out, while the spelling of what
    // remains, such as the small "c:", stays as given.
    ASSERT_TRUE(f.Open(u"c:\\DOCS\\..\\docs\\Report.Final.txt", CFile::modeCreate | CFile::modeReadWrite));
    EXPECT_NE(f.m_hFile, CFile::hFileNull);
    EXPECT_EQ(Narrow(f.GetFilePath()), "c:\\docs\\Report.Final.txt");
    EXPECT_EQ(Narrow(f.GetFileName()), "Report.Final.txt");
    // The title loses the last extension only, so "Report.Final.txt" becomes "Report.Final".
    EXPECT_EQ(Narrow(f.GetFileTitle()), "Report.Final");
    EXPECT_TRUE(f.IsKindOf(RUNTIME_CLASS(CFile)));
    // Close() puts the object back into its default state, with a null handle and an empty path.
    f.Close();
    EXPECT_EQ(f.m_hFile, CFile::hFileNull);
    EXPECT_TRUE(f.GetFilePath().IsEmpty());
}

TEST_F(CFileTest, ReadWriteSeekLength) {
    CFile f(u"C:\\data.bin", CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary);
    f.Write("0123456789", 10);
    EXPECT_EQ(f.GetLength(), 10u);
    EXPECT_EQ(f.GetPosition(), 10u);
    f.SeekToBegin();
    char buf[8] = {};
    EXPECT_EQ(f.Read(buf, 4), 4u);
    EXPECT_EQ(std::string(buf, 4), "0123");
    // The read above stopped at 4, so two bytes further is 6. The next read asks for 8 bytes and
    // gets the 4 that are left, which is not an error.
    EXPECT_EQ(f.Seek(2, CFile::current), 6u);
    EXPECT_EQ(f.Read(buf, 8), 4u);
    EXPECT_EQ(std::string(buf, 4), "6789");
    EXPECT_EQ(f.Read(buf, 8), 0u);  // the end is not an error
    // Offsets from the end are negative to go back: 10 - 3 = 7.
    EXPECT_EQ(f.Seek(-3, CFile::end), 7u);
    EXPECT_EQ(f.SeekToEnd(), 10u);
    f.SetLength(3);
    EXPECT_EQ(f.GetLength(), 3u);
    f.Flush();

    // A position before the start of the file throws, and the exception names the file the object
    // was opened on.
    auto [cause, name] = CaughtFileException([&] { f.Seek(-1, CFile::begin); });
    EXPECT_EQ(cause, CFileException::badSeek);
    EXPECT_EQ(name, "C:\\data.bin");
    f.Close();

    // modeNoTruncate keeps the content; modeCreate alone empties the file.
    {
        // The inner scope closes this object before the file is opened again below. The 3 bytes
        // are those left by SetLength(3).
        CFile keep(u"C:\\data.bin", CFile::modeCreate | CFile::modeNoTruncate | CFile::modeRead);
        EXPECT_EQ(keep.GetLength(), 3u);
    }
    CFile fresh(u"C:\\data.bin", CFile::modeCreate | CFile::modeWrite);
    EXPECT_EQ(fresh.GetLength(), 0u);
}

TEST_F(CFileTest, FailingOperationsThrow) {
    MakeFile(u"C:\\in.txt", "abc");
    CFile reader(u"C:\\in.txt", CFile::modeRead | CFile::shareDenyWrite);
    // The open mode decides what each object may do: Write() on one opened for reading and Read()
    // on one opened for writing both throw accessDenied.
    EXPECT_EQ(CaughtFileException([&] { reader.Write("x", 1); }).first, CFileException::accessDenied);
    CFile writer(u"C:\\in.txt", CFile::modeWrite);
    char buf[4];
    EXPECT_EQ(CaughtFileException([&] { writer.Read(buf, 1); }).first, CFileException::accessDenied);

    CFile closed;
    // Reading one byte needs a handle and throws invalidFile. Reading zero bytes returns before
    // the handle matters.
    EXPECT_EQ(CaughtFileException([&] { closed.Read(buf, 1); }).first, CFileException::invalidFile);
    EXPECT_EQ(closed.Read(buf, 0), 0u);  // nothing asked, nothing done
    closed.Flush();                      // no file: nothing to flush
}

TEST_F(CFileTest, DestructionClosesOnlyWhatTheObjectOpened) {
    HANDLE opened = nullptr;
    {
        CFile f(u"C:\\x.txt", CFile::modeCreate | CFile::modeWrite);
        opened = f.m_hFile;
    }
    // CloseHandle fails on a handle that is already closed, which shows that the destructor closed
    // it.
    EXPECT_FALSE(CloseHandle(opened));

    // This handle was opened outside CFile. Wrapping it does not pass ownership, so it is still
    // open after the wrapper is gone and the caller has to close it.
    HANDLE h = CreateFileW(u"C:\\x.txt", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    { CFile attached(h); }
    EXPECT_TRUE(CloseHandle(h));
}

TEST_F(CFileTest, DuplicateSharesThePosition) {
    MakeFile(u"C:\\x.txt", "abcdef");
    CFile f(u"C:\\x.txt", CFile::modeRead);
    // The duplicate is a heap object that the caller deletes. It has its own handle but shares the
    // file position: seeking f to 4 makes the copy read "ef", and that read moves f to 6. Deleting
    // the copy leaves f open.
    CFile* copy = f.Duplicate();
    ASSERT_NE(copy, nullptr);
    f.Seek(4, CFile::begin);
    char buf[2];
    EXPECT_EQ(copy->Read(buf, 2), 2u);
    EXPECT_EQ(std::string(buf, 2), "ef");
    EXPECT_EQ(Narrow(copy->GetFilePath()), "C:\\x.txt");
    delete copy;
    EXPECT_EQ(f.GetPosition(), 6u);
}

TEST_F(CFileTest, RemoveAndRename) {
    MakeFile(u"C:\\old.txt", "x");
    // The source is found without regard to case: "OLD.txt" names the file created as "old.txt".
    CFile::Rename(u"C:\\OLD.txt", u"C:\\new.txt");
    EXPECT_EQ(GetFileAttributesW(u"C:\\old.txt"), INVALID_FILE_ATTRIBUTES);
    // When a rename fails for want of its source, the exception carries the old name, not the new
    // one.
    EXPECT_EQ(CaughtFileException([] { CFile::Rename(u"C:\\old.txt", u"C:\\other.txt"); }),
              std::make_pair(static_cast<int>(CFileException::fileNotFound), std::string("C:\\old.txt")));
    CFile::Remove(u"C:\\new.txt");
    EXPECT_EQ(CaughtFileException([] { CFile::Remove(u"C:\\new.txt"); }),
              std::make_pair(static_cast<int>(CFileException::fileNotFound), std::string("C:\\new.txt")));
    // As with Open(), a missing directory is badPath and not fileNotFound.
    EXPECT_EQ(CaughtFileException([] { CFile::Remove(u"C:\\none\\new.txt"); }).first, CFileException::badPath);
}

TEST_F(CFileTest, ExceptionDescribesCauseAndFile) {
    // Several system errors may share a cause, as the two badPath rows do, so the cause alone does
    // not give back the osError. ERROR_INVALID_PARAMETER ends up as genericException.
    struct Case {
        LONG osError;
        int cause;
    } mapping[] = {
        {NO_ERROR, CFileException::none},
        {ERROR_FILE_NOT_FOUND, CFileException::fileNotFound},
        {ERROR_PATH_NOT_FOUND, CFileException::badPath},
        {ERROR_INVALID_DRIVE, CFileException::badPath},
        {ERROR_TOO_MANY_OPEN_FILES, CFileException::tooManyOpenFiles},
        {ERROR_ACCESS_DENIED, CFileException::accessDenied},
        {ERROR_INVALID_HANDLE, CFileException::invalidFile},
        {ERROR_CURRENT_DIRECTORY, CFileException::removeCurrentDir},
        {ERROR_NEGATIVE_SEEK, CFileException::badSeek},
        {ERROR_SHARING_VIOLATION, CFileException::sharingViolation},
        {ERROR_LOCK_VIOLATION, CFileException::lockViolation},
        {ERROR_DISK_FULL, CFileException::diskFull},
        {ERROR_HANDLE_EOF, CFileException::endOfFile},
        {ERROR_INVALID_PARAMETER, CFileException::genericException},
    };
    for (const Case& c : mapping) EXPECT_EQ(CFileException::OsErrorToException(c.osError), c.cause) << c.osError;

    CFileException e(CFileException::fileNotFound, ERROR_FILE_NOT_FOUND, u"C:\\a.txt");
    WCHAR text[64];
    ASSERT_TRUE(e.GetErrorMessage(text, 64));
    EXPECT_NE(Narrow(text).find("C:\\a.txt"), std::string::npos) << Narrow(text);
    // Five slots hold four characters and the terminator. A message that is cut short still counts
    // as success.
    WCHAR tiny[5];
    ASSERT_TRUE(e.GetErrorMessage(tiny, 5));
    EXPECT_EQ(Narrow(tiny).size(), 4u);  // cut to fit, terminated
    EXPECT_TRUE(e.IsKindOf(RUNTIME_CLASS(CException)));
}

}  // namespace

// ---- CMemFile ----------------------------------------------------------------------------

namespace {

TEST(MemFileTest, GrowsAsWrittenAndReadsBack) {
    // Allocates in steps of 4 bytes, so the 5 bytes of "hello" already need more than one step.
    CMemFile mem(4);
    mem.Write("hello", 5);
    EXPECT_EQ(mem.GetLength(), 5u);
    // Moves to 5 + 2 = 7 without changing the length. The write of one byte at 7 then makes it 8
    // and leaves bytes 5 and 6 as the gap.
    mem.Seek(2, CFile::end);
    mem.Write("!", 1);  // past the end: the gap is zeros
    EXPECT_EQ(mem.GetLength(), 8u);
    mem.SeekToBegin();
    char buf[16];
    EXPECT_EQ(mem.Read(buf, sizeof buf), 8u);
    // The length is passed explicitly because the expected text contains zero bytes, at which a
    // plain literal would end.
    EXPECT_EQ(std::string(buf, 8), std::string("hello\0\0!", 8));
    EXPECT_EQ(mem.Read(buf, 1), 0u);
    mem.SetLength(2);
    // The position was 8, beyond the new end, and is pulled back to 2. Three bytes before that
    // would be -1, hence the badSeek below.
    EXPECT_EQ(mem.GetPosition(), 2u);
    EXPECT_EQ(CaughtFileException([&] { mem.Seek(-3, CFile::current); }).first, CFileException::badSeek);

    // Detach() hands the block to the caller, who releases it with std::free, and leaves the file
    // empty.
    BYTE* block = mem.Detach();
    EXPECT_EQ(std::string(reinterpret_cast<char*>(block), 2), "he");
    EXPECT_EQ(mem.GetLength(), 0u);
    std::free(block);
}

TEST(MemFileTest, FixedBlockDoesNotGrow) {
    BYTE block[4] = {'a', 'b', 'c', 'd'};
    // The file works directly on the caller's block and has no growth step, so its size is fixed
    // at 4 bytes and writes show up in block.
    CMemFile mem(block, 4);
    EXPECT_EQ(mem.GetLength(), 4u);
    mem.Seek(1, CFile::begin);
    mem.Write("XY", 2);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(block), 4), "aXYd");
    bool threw = false;
    try {
        // The position is 3 after "XY", so two more bytes would need a size of 5. The write throws
        // before it stores anything: the last byte is still 'd', although one byte would have
        // fitted.
        mem.Write("12", 2);
    } catch (CMemoryException* e) {
        threw = true;
        e->Delete();
    }
    EXPECT_TRUE(threw);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(block), 4), "aXYd");
}

}  // namespace
