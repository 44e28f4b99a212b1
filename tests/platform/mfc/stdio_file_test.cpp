// CStdioFile reading and writing lines: text mode's CR LF and Ctrl+Z rules, binary mode's
// bytes, the last line without an end, the buffer form's limit, and narrow text in the system
// code page.
#include <string>
#include <vector>

#include "mfc/stdio_file.h"
#include "qvtest/files.h"
#include "support/platform_test.h"

namespace {

class StdioFileTest : public PlatformTest {
protected:
    void MakeFile(const std::string& bytes) {
        CFile f(kName, CFile::modeCreate | CFile::modeWrite);
        f.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    }
    std::string FileBytes() {
        CFile f(kName, CFile::modeRead);
        std::string bytes(static_cast<size_t>(f.GetLength()), '\0');
        f.Read(bytes.data(), static_cast<UINT>(bytes.size()));
        return bytes;
    }
    std::vector<std::u16string> Lines(UINT mode) {
        CStdioFile f;
        EXPECT_TRUE(f.Open(kName, CFile::modeRead | mode));
        std::vector<std::u16string> lines;
        CString line;
        while (f.ReadString(line)) lines.emplace_back(line.GetString(), static_cast<size_t>(line.GetLength()));
        EXPECT_TRUE(line.IsEmpty());  // the failing read leaves it empty
        return lines;
    }
    static constexpr LPCWSTR kName = u"C:\\lines.txt";
};

TEST_F(StdioFileTest, ReadStringSplitsLinesByTheModesRules) {
    struct Case {
        std::string bytes;
        UINT mode;
        std::vector<std::u16string> lines;
    } cases[] = {
        {"one\r\ntwo\r\n", CFile::typeText, {u"one", u"two"}},
        {"one\ntwo", CFile::typeText, {u"one", u"two"}},        // the last line needs no end
        {"a\r\rb\r\n\r\n", CFile::typeText, {u"a\r\rb", u""}},  // a lone CR stays; empty lines count
        {"one\r\ntwo\x1Athree\n", 0, {u"one", u"two"}},         // text is the default: Ctrl+Z ends the file
        {"one\r\ntwo\x1Athree\n", CFile::typeBinary, {u"one\r", u"two\x1Athree"}},
        {"caf\xE9 \x80", CFile::typeText, {u"caf\u00E9 \u20AC"}},  // the system code page
        {"", CFile::typeText, {}},
    };
    for (const Case& c : cases) {
        MakeFile(c.bytes);
        EXPECT_EQ(Lines(c.mode), c.lines) << c.bytes;
    }
}

TEST_F(StdioFileTest, ReadStringIntoABufferKeepsTheLineEndAndStopsAtTheLimit) {
    MakeFile("abcdef\r\nxy\r\n");
    CStdioFile f(kName, CFile::modeRead | CFile::typeText);
    WCHAR buffer[5];
    ASSERT_EQ(f.ReadString(buffer, 5), buffer);
    EXPECT_EQ(std::u16string(buffer), u"abcd");  // four characters and the terminator
    ASSERT_EQ(f.ReadString(buffer, 5), buffer);
    EXPECT_EQ(std::u16string(buffer), u"ef\n");
    EXPECT_EQ(f.GetPosition(), 8u);  // the reader's place, not the read-ahead's
    ASSERT_EQ(f.ReadString(buffer, 5), buffer);
    EXPECT_EQ(std::u16string(buffer), u"xy\n");
    EXPECT_EQ(f.ReadString(buffer, 5), nullptr);
    EXPECT_EQ(f.ReadString(nullptr, 5), nullptr);
    EXPECT_EQ(f.ReadString(buffer, 0), nullptr);
}

TEST_F(StdioFileTest, WriteStringEndsTextLinesWithCrLfAndSeekRereads) {
    {
        CStdioFile f(kName, CFile::modeCreate | CFile::modeReadWrite | CFile::typeText);
        f.WriteString(u"first\nsecond \u00E9\n");
        f.SeekToBegin();
        CString line;
        ASSERT_TRUE(f.ReadString(line));
        EXPECT_EQ(line, CString(u"first"));
        // A write after reading goes where the reader stands.
        f.WriteString(u"X");
    }
    EXPECT_EQ(FileBytes(), std::string("first\r\nXecond \xE9\r\n"));
    {
        CStdioFile f(kName, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        f.WriteString(u"a\nb");
    }
    EXPECT_EQ(FileBytes(), std::string("a\nb"));
}

TEST_F(StdioFileTest, OpeningAMissingFileFails) {
    CStdioFile f;
    CFileException e;
    EXPECT_FALSE(f.Open(u"C:\\missing.txt", CFile::modeRead | CFile::typeText, &e));
    EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
    CString line;
    EXPECT_FALSE(f.ReadString(line));
}

}  // namespace
