// The host's recent-file list: "mruList.xml" as exact bytes (its line ends, one line per slot,
// the split of each path, the samples in empty slots, the escaping), written from the list the
// profile holds, and the profile merge of WriteList.
#include "frames/dialogs/recent_file_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "mfc/afxwin.h"
#include "mfc/file.h"
#include "support/platform_test.h"

namespace {

constexpr LPCWSTR kSection = u"Recent File List";
const std::string kHead = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\r<mruList>\n\r";
const std::string kTail = "</mruList>";
const std::string kEmpty = "<mru name=\"\" extension=\"\" path=\"\"/> \n\r";

std::string Entry(const std::string& name, const std::string& ext, const std::string& path) {
    return "<mru name=\"" + name + "\" extension=\"" + ext + "\" path=\"" + path + "\"/> \n\r";
}

class RecentFileListTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        app = std::make_unique<CWinApp>(u"Plant Editor");
        app->SetRegistryKey(u"QvTest");
        ASSERT_TRUE(CreateDirectoryW(u"C:\\Start", nullptr));
    }
    void TearDown() override {
        app.reset();
        PlatformTest::TearDown();
    }
    std::unique_ptr<AF_CRecentFileList> MakeList(int size = 4) {
        return std::make_unique<AF_CRecentFileList>(0xE110, kSection, u"File%d", size, 30, CString(u"C:\\Start\\"),
                                                    CString(u"C:\\Samples\\"));
    }
    void Store(int slot, LPCWSTR path) {
        CString entry;
        entry.Format(u"File%d", slot + 1);
        app->WriteProfileString(kSection, entry, path);
    }
    static void WriteFile(LPCWSTR name, const std::string& bytes) {
        CFile f(name, CFile::modeCreate | CFile::modeWrite);
        f.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    }
    static std::string ReadFile(LPCWSTR name) {
        CFile f;
        if (!f.Open(name, CFile::modeRead)) return "<missing>";
        std::string bytes(static_cast<size_t>(f.GetLength()), '\0');
        f.Read(bytes.data(), static_cast<UINT>(bytes.size()));
        return bytes;
    }
    static std::string Xml() { return ReadFile(u"C:\\Start\\mruList.xml"); }
    std::unique_ptr<CWinApp> app;
};

TEST_F(RecentFileListTest, EachStoredPathIsSplitIntoNameExtensionAndFolder) {
    Store(0, u"C:\\Work\\Line.A&B.abc");
    Store(1, u"C:\\Work\\README");                     // no dot: the whole file part is the extension
    Store(2, u"Line_3.acd");                           // no backslash: no folder
    Store(3, u"C:\\Work\\<Filler> \"Nozzle's\".abc");  // quotes escaped as well
    auto list = MakeList();
    ASSERT_TRUE(list->WriteXmlMruList());
    EXPECT_EQ(Xml(), kHead + Entry("Line.A&amp;B", "ABC", "C:\\Work\\") + Entry("", "README", "C:\\Work\\") +
                         Entry("Line_3", "ACD", "") +
                         Entry("&lt;Filler&gt; &quot;Nozzle&apos;s&quot;", "ABC", "C:\\Work\\") + kTail);
}

TEST_F(RecentFileListTest, EmptySlotsShowTheSamplesInTurnAndThenNothing) {
    Store(1, u"C:\\Work\\Mixer.abc");
    WriteFile(u"C:\\Start\\SampleMru.txt", "Demo\\Bottling.abc\r\n");
    auto list = MakeList(3);
    ASSERT_TRUE(list->WriteXmlMruList());
    EXPECT_EQ(Xml(), kHead + Entry("Bottling", "ABC", "C:\\Samples\\Demo\\") + Entry("Mixer", "ABC", "C:\\Work\\") +
                         kEmpty + kTail);

    // Lines past the list's size are not read; a missing file leaves every sample empty.
    WriteFile(u"C:\\Start\\SampleMru.txt", "a.x\nb.y\nc.z\nd.w\n");
    std::unique_ptr<CString[]> samples(list->GetStartPageSampleMrus());
    EXPECT_EQ(samples[0], CString(u"C:\\Samples\\a.x"));
    EXPECT_EQ(samples[2], CString(u"C:\\Samples\\c.z"));
    ASSERT_TRUE(DeleteFileW(u"C:\\Start\\SampleMru.txt"));
    samples.reset(list->GetStartPageSampleMrus());
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(samples[i].IsEmpty());
    ASSERT_TRUE(list->WriteXmlMruList());
    EXPECT_EQ(Xml(), kHead + kEmpty + Entry("Mixer", "ABC", "C:\\Work\\") + kEmpty + kTail);
}

TEST_F(RecentFileListTest, TheFileShowsTheProfilesListAndIsUtf8WithoutAMark) {
    auto list = MakeList(2);
    list->Add(u"C:\\Work\\Caf\u00E9.abc");  // in memory only: the file shows the profile
    EXPECT_EQ(Xml(), kHead + kEmpty + kEmpty + kTail);
    EXPECT_EQ((*list)[0], CString(u"C:\\Work\\Caf\u00E9.abc"));

    list->WriteList();  // stores it (and wrote the file from the profile before the store)
    EXPECT_EQ(Xml(), kHead + kEmpty + kEmpty + kTail);
    list->Remove(1);
    EXPECT_EQ(Xml(), kHead + Entry("Caf\xC3\xA9", "ABC", "C:\\Work\\") + kEmpty + kTail);

    // Without its folder the file cannot be made; Add goes on regardless.
    auto lost =
        std::make_unique<AF_CRecentFileList>(0xE110, kSection, u"File%d", 2, 30, CString(u"C:\\Nowhere\\"), CString());
    EXPECT_FALSE(lost->WriteXmlMruList());
    lost->Add(u"C:\\x.abc");
    EXPECT_EQ((*lost)[0], CString(u"C:\\x.abc"));
}

TEST_F(RecentFileListTest, WriteListMergesOnlyTheMostRecentFileIntoTheStoredList) {
    Store(0, u"C:\\Other\\One.abc");
    Store(1, u"C:\\Other\\Two.abc");
    auto list = MakeList(3);
    list->Add(u"C:\\Mine\\Old.abc");
    list->Add(u"C:\\Mine\\New.abc");
    list->WriteList();
    EXPECT_EQ(app->GetProfileString(kSection, u"File1"), CString(u"C:\\Mine\\New.abc"));
    EXPECT_EQ(app->GetProfileString(kSection, u"File2"), CString(u"C:\\Other\\One.abc"));
    EXPECT_EQ(app->GetProfileString(kSection, u"File3"), CString(u"C:\\Other\\Two.abc"));
    // This list keeps its own slots.
    EXPECT_EQ((*list)[1], CString(u"C:\\Mine\\Old.abc"));

    AF_CRecentFileList copy(*list);
    EXPECT_EQ(copy.GetListFolder(), CString(u"C:\\Start\\"));
    EXPECT_EQ(copy.GetSampleFolder(), CString(u"C:\\Samples\\"));
    EXPECT_EQ(copy[0], CString(u"C:\\Mine\\New.abc"));
}

}  // namespace
