// CRecentFileList: adding by full path without regard to case, removing, the profile's
// entries, deep copies, display names and the menu it shows.
#include <string>
#include <vector>

#include "mfc/afxadv.h"
#include "mfc/afxwin.h"
#include "mfc/exceptions.h"
#include "support/platform_test.h"

namespace {

// Runs a recent file list against an app whose profile key and current folder are set for each
// test. Slots turns the list into plain strings, so its whole state can be compared after Add,
// Remove and ReadList. WriteList and ReadList carry the entries to and from the app's profile,
// while GetDisplayName and UpdateMenu turn them into the text a user sees. The fixture builds the
// app before any list uses the profile.
constexpr UINT kFirstId = 0xE110;

class RecentFileListTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        app = std::make_unique<CWinApp>(u"Plant Editor");
        app->SetRegistryKey(u"QvTest");
        // Relative names are completed from the current folder, so it is fixed here: Line.abc
        // becomes C:\Line.abc.
        ASSERT_TRUE(SetCurrentDirectoryW(u"C:\\"));
    }
    void TearDown() override {
        // The app goes while the platform it was built on is still up.
        app.reset();
        PlatformTest::TearDown();
    }
    static std::vector<std::u16string> Slots(CRecentFileList& list) {
        std::vector<std::u16string> out;
        // GetSize counts slots, not files, so unused slots come out as empty strings.
        for (int i = 0; i < list.GetSize(); ++i) out.emplace_back(list[i].GetString());
        return out;
    }
    std::unique_ptr<CWinApp> app;
};

TEST_F(RecentFileListTest, AddPutsTheFullPathFirstAndMovesAnEqualEntryUp) {
    CRecentFileList list(kFirstId, u"Recent File List", u"File%d", 3);
    list.Add(u"C:\\Work\\a.abc");
    list.Add(u"C:\\Work\\b.abc");
    list.Add(u"C:\\Work\\c.abc");
    EXPECT_EQ(Slots(list), (std::vector<std::u16string>{u"C:\\Work\\c.abc", u"C:\\Work\\b.abc", u"C:\\Work\\a.abc"}));
    list.Add(u"c:\\work\\A.ABC");  // the same file: moved up, spelled as now given
    EXPECT_EQ(Slots(list), (std::vector<std::u16string>{u"c:\\work\\A.ABC", u"C:\\Work\\c.abc", u"C:\\Work\\b.abc"}));
    list.Add(u"Line.abc");  // relative to the current folder
    // All three slots were taken, so the new entry pushes b.abc off the end.
    EXPECT_EQ(Slots(list), (std::vector<std::u16string>{u"C:\\Line.abc", u"c:\\work\\A.ABC", u"C:\\Work\\c.abc"}));
    list.Add(u"");
    list.Add(nullptr);
    // Empty and null names are ignored, so the last real entry is still first.
    EXPECT_EQ(list[0], CString(u"C:\\Line.abc"));

    list.Remove(1);
    // The entries below the removed one move up and an empty slot is left at the end; the size
    // stays 3.
    EXPECT_EQ(Slots(list), (std::vector<std::u16string>{u"C:\\Line.abc", u"C:\\Work\\c.abc", u""}));
    bool threw = false;
    try {
        // The slots are 0 to 2, so 3 is the first index out of range.
        list.Remove(3);
    } catch (CInvalidArgException* e) {
        // Framework exceptions are caught by pointer, and whoever catches one frees it with
        // Delete.
        e->Delete();
        threw = true;
    }
    EXPECT_TRUE(threw);
}

TEST_F(RecentFileListTest, TheProfileHoldsOneEntryPerFileAndCopiesAreDeep) {
    CRecentFileList list(kFirstId, u"Recent File List", u"File%d", 4);
    list.Add(u"C:\\Work\\a.abc");
    list.Add(u"C:\\Work\\b.abc");
    list.WriteList();
    // The entry numbers start at 1, so slot 0 is written as File1.
    EXPECT_EQ(app->GetProfileString(u"Recent File List", u"File1"), CString(u"C:\\Work\\b.abc"));
    EXPECT_EQ(app->GetProfileString(u"Recent File List", u"File2"), CString(u"C:\\Work\\a.abc"));

    CRecentFileList copy(list);
    copy.Remove(0);
    EXPECT_EQ(list[0], CString(u"C:\\Work\\b.abc"));
    copy.WriteList();  // the removed file's entry does not stay behind
    EXPECT_EQ(app->GetProfileString(u"Recent File List", u"File1", u"-"), CString(u"C:\\Work\\a.abc"));
    // The default "-" comes back for a missing entry, so File2 was removed and not just left
    // empty.
    EXPECT_EQ(app->GetProfileString(u"Recent File List", u"File2", u"-"), CString(u"-"));

    list.ReadList();
    // ReadList replaces the whole list: the two files it held give way to the one entry that copy
    // wrote, and slots without an entry become empty.
    EXPECT_EQ(Slots(list), (std::vector<std::u16string>{u"C:\\Work\\a.abc", u"", u"", u""}));
    EXPECT_EQ(copy.m_nStart, kFirstId);
    EXPECT_EQ(copy.m_strEntryFormat, CString(u"File%d"));
}

TEST_F(RecentFileListTest, DisplayNamesShortenToTheLengthAndKeepTheName) {
    // Folders give way to "..." from the left until the text fits. The long path has 38
    // characters; without Projects it still has 33, and without Plant 27, which fits in 30. For 20
    // Packaging goes too, leaving 17. For 12 even that is too long, so the bare name of 10 is
    // shown. A network path keeps its server and share.
    struct Case {
        const char16_t* path;
        int maxLength;
        const char16_t* curDir;
        const char16_t* shown;
    } cases[] = {
        {u"C:\\Work\\Line.abc", 30, nullptr, u"C:\\Work\\Line.abc"},
        {u"C:\\Work\\Line.abc", 30, u"C:\\Work", u"Line.abc"},  // in the current folder
        {u"C:\\Work\\Sub\\Line.abc", 30, u"C:\\Work", u"C:\\Work\\Sub\\Line.abc"},
        {u"C:\\Projects\\Plant\\Packaging\\Line_3.abc", 30, nullptr, u"C:\\...\\Packaging\\Line_3.abc"},
        {u"C:\\Projects\\Plant\\Packaging\\Line_3.abc", 20, nullptr, u"C:\\...\\Line_3.abc"},
        {u"C:\\Projects\\Plant\\Packaging\\Line_3.abc", 12, nullptr, u"Line_3.abc"},
        {u"\\\\server\\share\\deep\\folder\\name.abc", 28, nullptr, u"\\\\server\\share\\...\\name.abc"},
    };
    for (const Case& c : cases) {
        CRecentFileList list(kFirstId, u"S", u"File%d", 2, c.maxLength);
        list[0] = c.path;
        CString shown;
        const int curLen = c.curDir ? static_cast<int>(std::char_traits<char16_t>::length(c.curDir)) : 0;
        ASSERT_TRUE(list.GetDisplayName(shown, 0, c.curDir, curLen)) << c.maxLength;
        EXPECT_EQ(std::u16string(shown.GetString()), std::u16string(c.shown)) << c.maxLength;
        // Slot 1 was left empty, so there is no name to show.
        EXPECT_FALSE(list.GetDisplayName(shown, 1, nullptr, 0));
    }
}

TEST_F(RecentFileListTest, UpdateMenuReplacesThePlaceholderWithNumberedFiles) {
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 100, u"&Open");
    menu.AppendMenu(MF_STRING, kFirstId, u"Recent File");
    menu.AppendMenu(MF_STRING, 101, u"E&xit");
    CRecentFileList list(kFirstId, u"S", u"File%d", 4);
    CCmdUI ui;
    // The fields are set as if a menu update had reached the placeholder, item 1 of 3.
    ui.m_pMenu = &menu;
    ui.m_nID = kFirstId;
    ui.m_nIndex = 1;
    ui.m_nIndexMax = 3;

    list.UpdateMenu(&ui);  // empty: the placeholder stays, disabled
    EXPECT_EQ(menu.GetMenuState(kFirstId, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);

    list.Add(u"C:\\Work\\R&D.abc");
    list.Add(u"C:\\Line.abc");
    list.UpdateMenu(&ui);
    std::vector<std::u16string> texts;
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
        CString text;
        menu.GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
        texts.emplace_back(text.GetString());
    }
    // The ampersand before the number makes it the access key, and the one in the file name is
    // doubled so that it is shown. Line.abc lies in the current folder and appears without its
    // path.
    EXPECT_EQ(texts, (std::vector<std::u16string>{u"&Open", u"&1 Line.abc", u"&2 C:\\Work\\R&&D.abc", u"E&xit"}));
    EXPECT_EQ(menu.GetMenuItemID(2), kFirstId + 1);
    // Two files took the place of one item, so the index moves from 1 to 2, the last file, and the
    // count from 3 to 4.
    EXPECT_EQ(ui.m_nIndex, 2u);  // the update loop goes on after the files
    EXPECT_EQ(ui.m_nIndexMax, 4u);

    // Emptied again: the files go and the placeholder's own text comes back.
    list.Remove(0);
    // Slot 0 again, because the second file moved up when the first was removed.
    list.Remove(0);
    // The last update left the index on the second file; it has to point to the first one again.
    ui.m_nIndex = 1;
    list.UpdateMenu(&ui);
    CString text;
    menu.GetMenuString(1, text, MF_BYPOSITION);
    EXPECT_EQ(text, CString(u"Recent File"));
    EXPECT_EQ(menu.GetMenuItemCount(), 3);
    EXPECT_EQ(menu.GetMenuState(kFirstId, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
}

}  // namespace
