// CDumpContext: what reaches the file, text by text.
#include <string>
#include <vector>

#include "mfc/dump_context.h"
#include "mfc/file.h"
#include "qvtest/files.h"
#include "support/platform_test.h"

namespace {

// Records every Write: the text, its byte count, and whether the buffer ends with a NUL.
class RecordingFile : public CFile {
public:
    // nCount is in bytes, so it is divided by the character size to get the text's length. The
    // three vectors grow together, and one index describes one write in each of them.
    void Write(const void* lpBuf, UINT nCount) override {
        const WCHAR* text = static_cast<const WCHAR*>(lpBuf);
        writes.push_back(std::u16string(text, nCount / sizeof(WCHAR)));
        counts.push_back(nCount);
        // Looks at the character just after the counted bytes, because the terminator is expected
        // in the buffer but not in nCount. An odd count skips the look and records false.
        terminated.push_back(nCount % sizeof(WCHAR) == 0 && text[nCount / sizeof(WCHAR)] == 0);
    }
    void Flush() override { ++flushes; }

    std::vector<std::u16string> writes;
    std::vector<UINT> counts;
    std::vector<bool> terminated;
    int flushes = 0;
};

// Its Dump makes three insertions, so one dumped object shows up as three separate writes.
class Dumped : public CObject {
public:
    void Dump(CDumpContext& dc) const override { dc << "Dumped(" << value << ")"; }
    int value = 7;
};

TEST(DumpContextTest, EachTextIsOneTerminatedWrite) {
    RecordingFile file;
    CDumpContext dc(&file);
    dc << "text" << 42;
    EXPECT_EQ(file.writes, (std::vector<std::u16string>{u"text", u"42"}));
    // Byte counts, not characters: "text" is 4 times 2, "42" is 2 times 2, and neither includes
    // the terminator.
    EXPECT_EQ(file.counts, (std::vector<UINT>{8, 4}));
    EXPECT_EQ(file.terminated, (std::vector<bool>{true, true}));
}

TEST(DumpContextTest, ValuesAreFormatted) {
    // Each lambda captures nothing and so converts to a plain function pointer. The casts inside
    // pick the operator<< overload that the row is about.
    struct Case {
        void (*insert)(CDumpContext&);
        std::u16string text;
    } cases[] = {
        {[](CDumpContext& dc) { dc << u"wide"; }, u"wide"},
        {[](CDumpContext& dc) { dc << CString(u"string"); }, u"string"},
        {[](CDumpContext& dc) { dc << static_cast<LPCWSTR>(nullptr); }, u"(NULL)"},
        {[](CDumpContext& dc) { dc << static_cast<BYTE>(200); }, u"200"},
        {[](CDumpContext& dc) { dc << static_cast<WORD>(65535); }, u"65535"},
        {[](CDumpContext& dc) { dc << static_cast<DWORD>(4000000000u); }, u"4000000000"},
        {[](CDumpContext& dc) { dc << static_cast<LONG>(-7); }, u"-7"},
        {[](CDumpContext& dc) { dc << static_cast<LONGLONG>(INT64_MIN); }, u"-9223372036854775808"},
        {[](CDumpContext& dc) { dc << static_cast<ULONGLONG>(UINT64_MAX); }, u"18446744073709551615"},
        {[](CDumpContext& dc) { dc << 1.5; }, u"1.500000"},
        {[](CDumpContext& dc) { dc << -0.25f; }, u"-0.250000"},
        {[](CDumpContext& dc) { dc << reinterpret_cast<const void*>(0x12AB); }, u"$00000000000012AB"},
        {[](CDumpContext& dc) { dc << static_cast<const CObject*>(nullptr); }, u"NULL"},
    };
    for (const Case& c : cases) {
        // A new file and context for each row keep earlier writes out of the count, so exactly one
        // write can be demanded.
        RecordingFile file;
        CDumpContext dc(&file);
        c.insert(dc);
        ASSERT_EQ(file.writes.size(), 1u);
        EXPECT_EQ(file.writes[0], c.text);
        EXPECT_TRUE(file.terminated[0]);
    }
}

TEST(DumpContextTest, ObjectsDumpThemselves) {
    RecordingFile file;
    CDumpContext dc(&file);
    Dumped object;
    // Inserting by pointer and by reference must both end in the object's own Dump.
    dc << &object;
    dc << object;
    EXPECT_EQ(file.writes, (std::vector<std::u16string>{u"Dumped(", u"7", u")", u"Dumped(", u"7", u")"}));
}

TEST(DumpContextTest, HexDumpWritesLinesOfTheGivenWidth) {
    RecordingFile file;
    CDumpContext dc(&file);
    const BYTE bytes[] = {0x00, 0x1F, 0xA0, 0xFF, 0x10};
    // Five bytes at two per line make lines of 2, 2 and 1. Each line is a single write holding the
    // prefix, a space before each byte and a newline.
    dc.HexDump(u">", bytes, 5, 2);
    EXPECT_EQ(file.writes, (std::vector<std::u16string>{u"> 00 1F\n", u"> A0 FF\n", u"> 10\n"}));
    dc.Flush();
    EXPECT_EQ(file.flushes, 1);
    dc.SetDepth(2);
    EXPECT_EQ(dc.GetDepth(), 2);
}

class DumpToFileTest : public PlatformTest {};

TEST_F(DumpToFileTest, TextReachesARealFileAsUtf16) {
    {
        // The inner scope destroys this file object, and so closes the file, before the same path
        // is opened for reading.
        CFile file(u"C:\\dump.txt", CFile::modeCreate | CFile::modeWrite);
        CDumpContext dc(&file);
        dc << "ab" << 12;
        dc.Flush();
    }
    CFile file(u"C:\\dump.txt", CFile::modeRead);
    // Zero-filled and longer than the four characters read, so the text is terminated although the
    // file holds no NUL.
    WCHAR text[8] = {};
    // "ab" and "12" are four characters of two bytes; a terminator written to the file would raise
    // the count above 8.
    EXPECT_EQ(file.Read(text, sizeof text), 8u);
    EXPECT_EQ(std::u16string(text), u"ab12");
}

}  // namespace
