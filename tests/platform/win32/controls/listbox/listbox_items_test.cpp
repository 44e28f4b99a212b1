// LISTBOX rows: adding, inserting, deleting, texts, item data, searching and WM_DELETEITEM.
#include <gmock/gmock.h>

#include <cstring>

#include "platform/win32/controls/listbox/listbox_test_support.h"
#include "win32/detail/listbox_class.h"

namespace listbox_test {
namespace {

using ::testing::ElementsAre;
using Strings = std::vector<std::u16string>;

// Drives list boxes with window messages and checks both the answers and what the parent window
// was told. Lists come from the fixture and hold text or, when owner-drawn without LBS_HASSTRINGS,
// bare pointer-sized data passed where the text pointer would go. The parent keeps a running
// record of comparisons, deletions and notification codes, so it has to be cleared before an
// action whose reports are to be counted alone. Its compare callback orders sorted data lists and
// must be set before the rows it is to order are added.
TEST_F(ListBoxTest, TheClassIsRegisteredWithItsAtomAndDoubleClicks) {
    WNDCLASSW wc{};
    // The lower-case name finds the class because class names ignore case, and the BOOL that comes
    // back carries the class atom.
    ATOM atom = static_cast<ATOM>(GetClassInfoW(nullptr, u"listbox", &wc));
    EXPECT_EQ(atom, win32::detail::kListBoxClassAtom);
    EXPECT_TRUE(wc.style & CS_DBLCLKS);
    EXPECT_EQ(Send(Make(0), WM_GETDLGCODE), 0x0081);  // DLGC_WANTARROWS | DLGC_WANTCHARS
}

TEST_F(ListBoxTest, AddAppendsInsertPlacesAndMinusOneAppends) {
    HWND lb = Make(0);
    EXPECT_EQ(Add(lb, u"b"), 0);
    EXPECT_EQ(Add(lb, u"a"), 1);
    EXPECT_EQ(Insert(lb, 0, u"first"), 0);
    // -1 appends, and the answer is the real index: the rows were first, b, a, so the new one is
    // row 3.
    EXPECT_EQ(Insert(lb, -1, u"last"), 3);
    EXPECT_EQ(Insert(lb, 2, u"mid"), 2);
    // Five rows stand by now, so 6 lies past even the append position; the final text check shows
    // that neither refused insert left a row behind.
    EXPECT_EQ(Insert(lb, 6, u"beyond"), LB_ERR);
    EXPECT_EQ(Insert(lb, -2, u"negative"), LB_ERR);
    EXPECT_EQ(Texts(lb), (Strings{u"first", u"b", u"mid", u"a", u"last"}));
}

TEST_F(ListBoxTest, SortedListsPlaceStringsWithoutRegardToCaseButInsertNeverSorts) {
    HWND lb = Make(LBS_SORT);
    struct Case {
        LPCWSTR text;
        int index;
    } cases[] = {{u"delta", 0}, {u"Alpha", 0}, {u"charlie", 1}, {u"BRAVO", 1}, {u"echo", 4}, {u"alpha", 1}};
    // The expected indexes hold just for this order of adding. BRAVO goes between Alpha and
    // charlie at 1, echo goes after four rows at 4, and the second alpha equals Alpha without case
    // and lands behind it at 1.
    for (const Case& c : cases) EXPECT_EQ(Add(lb, c.text), c.index) << std::string(c.text, c.text + 1);
    // Done after the sorted adds, because zulu at the top breaks the order that their expected
    // indexes rely on.
    EXPECT_EQ(Insert(lb, 0, u"zulu"), 0);
    EXPECT_EQ(Texts(lb), (Strings{u"zulu", u"Alpha", u"alpha", u"BRAVO", u"charlie", u"delta", u"echo"}));
}

TEST_F(ListBoxTest, SortedOwnerDrawnListsWithoutStringsAskTheOwner) {
    HWND lb = Make(LBS_SORT | LBS_OWNERDRAWFIXED);
    // The owner orders in reverse.
    TheParent().compare = [](ULONG_PTR a, ULONG_PTR b) { return a > b ? -1 : (a < b ? 1 : 0); };
    // With the reversed order 5 gives [5], 9 goes in front, 1 goes last and 7 lands between 9 and
    // 5, which makes 9, 7, 5, 1.
    for (ULONG_PTR v : {5u, 9u, 1u, 7u}) AddData(lb, v);
    std::vector<LRESULT> data;
    for (int i = 0; i < 4; ++i) data.push_back(Send(lb, LB_GETITEMDATA, static_cast<WPARAM>(i)));
    EXPECT_THAT(data, ElementsAre(9, 7, 5, 1));
    ASSERT_FALSE(TheParent().compares.empty());
    const COMPAREITEMSTRUCT& c = TheParent().compares.back();
    EXPECT_EQ(c.CtlType, ODT_LISTBOX);
    EXPECT_EQ(c.CtlID, static_cast<UINT>(kListId));
    EXPECT_EQ(c.hwndItem, lb);
    // The row being placed has no index yet, so it is named by -1 and its data alone; 7 was the
    // last value added, hence the last comparison carries it.
    EXPECT_EQ(c.itemID1, static_cast<UINT>(-1));
    EXPECT_EQ(c.itemData1, 7u);
    EXPECT_EQ(c.dwLocaleId, static_cast<DWORD>(Send(lb, LB_GETLOCALE)));
}

TEST_F(ListBoxTest, SortedListsWithStringsDoNotAskTheOwner) {
    // LBS_HASSTRINGS makes the difference here: the list holds the texts and compares them itself,
    // even though it is owner-drawn.
    HWND lb = Make(LBS_SORT | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS);
    Add(lb, u"b");
    Add(lb, u"a");
    EXPECT_TRUE(TheParent().compares.empty());
    EXPECT_EQ(Texts(lb), (Strings{u"a", u"b"}));
}

TEST_F(ListBoxTest, TextsOfMissingEmptyAndDataRows) {
    HWND lb = Make(0);
    Add(lb, u"");
    Add(lb, u"text");
    // Filled with x so that the terminator written for the empty text can be told from an
    // untouched buffer.
    WCHAR buf[8] = {u'x', u'x', u'x', 0};
    EXPECT_EQ(Send(lb, LB_GETTEXTLEN, 0), 0);
    EXPECT_EQ(Send(lb, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(buf)), 0);
    EXPECT_EQ(buf[0], u'\0');
    EXPECT_EQ(Send(lb, LB_GETTEXTLEN, 1), 4);
    EXPECT_EQ(Send(lb, LB_GETTEXTLEN, 2), LB_ERR);
    EXPECT_EQ(Send(lb, LB_GETTEXTLEN, static_cast<WPARAM>(-1)), LB_ERR);
    // The successful read above put a terminator here, so the marker is set again before the call
    // that must fail.
    buf[0] = u'x';
    EXPECT_EQ(Send(lb, LB_GETTEXT, 2, reinterpret_cast<LPARAM>(buf)), LB_ERR);
    EXPECT_EQ(buf[0], u'x');  // nothing written

    // Without strings the item data is the text, pointer-sized.
    HWND od = Make(LBS_OWNERDRAWFIXED);
    // All eight bytes differ, so a value cut to 32 bits anywhere on the way would show.
    const ULONG_PTR value = 0x1122334455667788ull;
    AddData(od, value);
    // The length counts 16-bit units: eight bytes of data make 4. LB_GETTEXT then copies those
    // eight bytes, so the receiving buffer must have room for a whole ULONG_PTR.
    EXPECT_EQ(Send(od, LB_GETTEXTLEN, 0), 4);
    ULONG_PTR out = 0;
    EXPECT_EQ(Send(od, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(&out)), static_cast<LRESULT>(sizeof(ULONG_PTR) / 2));
    EXPECT_EQ(out, value);
    EXPECT_EQ(Send(od, LB_GETITEMDATA, 0), static_cast<LRESULT>(value));
}

TEST_F(ListBoxTest, ItemDataIsPointerSizedAndMissingRowsFail) {
    HWND lb = Make(0);
    Add(lb, u"a");
    int node = 0;
    // A row added as text starts with item data 0, separate from its string.
    EXPECT_EQ(Send(lb, LB_GETITEMDATA, 0), 0);
    EXPECT_EQ(Send(lb, LB_SETITEMDATA, 0, reinterpret_cast<LPARAM>(&node)), LB_OKAY);
    EXPECT_EQ(Send(lb, LB_GETITEMDATA, 0), reinterpret_cast<LRESULT>(&node));
    EXPECT_EQ(Send(lb, LB_SETITEMDATA, 1, 5), LB_ERR);
    EXPECT_EQ(Send(lb, LB_GETITEMDATA, 1), LB_ERR);
}

TEST_F(ListBoxTest, DeleteReturnsTheCountLeft) {
    HWND lb = Make(0);
    AddRows(lb, 3);
    // Three rows have indexes 0 to 2, so 3 is the first missing one.
    EXPECT_EQ(Send(lb, LB_DELETESTRING, 3), LB_ERR);
    EXPECT_EQ(Send(lb, LB_DELETESTRING, 1), 2);
    EXPECT_EQ(Texts(lb), (Strings{u"rowA", u"rowC"}));
    EXPECT_EQ(Send(lb, LB_DELETESTRING, 0), 1);
    // 0 is a success here, meaning that no rows are left; the same call on the empty list gives
    // LB_ERR.
    EXPECT_EQ(Send(lb, LB_DELETESTRING, 0), 0);
    EXPECT_EQ(Send(lb, LB_DELETESTRING, 0), LB_ERR);
    EXPECT_TRUE(TheParent().deletes.empty());  // plain lists tell nobody
}

TEST_F(ListBoxTest, OwnerDrawnListsReportEveryDeletedRow) {
    HWND lb = Make(LBS_OWNERDRAWFIXED);
    for (ULONG_PTR v : {10u, 20u, 30u, 40u}) AddData(lb, v);
    // Row 1 holds 20, and the report must carry that data although the row is going away.
    Send(lb, LB_DELETESTRING, 1);
    ASSERT_EQ(TheParent().deletes.size(), 1u);
    const DELETEITEMSTRUCT& d = TheParent().deletes[0];
    EXPECT_EQ(d.CtlType, ODT_LISTBOX);
    EXPECT_EQ(d.CtlID, static_cast<UINT>(kListId));
    EXPECT_EQ(d.itemID, 1u);
    EXPECT_EQ(d.hwndItem, lb);
    EXPECT_EQ(d.itemData, 20u);

    // Drops the report for 20, so the list below shows what the reset alone sent: the remaining
    // rows from the top down.
    TheParent().deletes.clear();
    EXPECT_EQ(Send(lb, LB_RESETCONTENT), LB_OKAY);
    EXPECT_EQ(Send(lb, LB_GETCOUNT), 0);
    std::vector<ULONG_PTR> data;
    for (const DELETEITEMSTRUCT& e : TheParent().deletes) data.push_back(e.itemData);
    EXPECT_THAT(data, ElementsAre(10u, 30u, 40u));

    // Destroying the list deletes what is left.
    AddData(lb, 50);
    // Cleared after the add, so the one report counted next must come from the destruction.
    TheParent().deletes.clear();
    DestroyWindow(lb);
    ASSERT_EQ(TheParent().deletes.size(), 1u);
    EXPECT_EQ(TheParent().deletes[0].itemData, 50u);
}

TEST_F(ListBoxTest, FindMatchesPrefixesOrWholeTextsAfterTheStartAndWraps) {
    HWND lb = Make(0);
    for (LPCWSTR t : {u"apple", u"Banana", u"apricot", u"band", u"APP"}) Add(lb, t);
    struct Case {
        UINT msg;
        int start;
        LPCWSTR key;
        LRESULT expected;
    } cases[] = {
        {LB_FINDSTRING, -1, u"ap", 0},        // -1: from the top
        {LB_FINDSTRING, 0, u"ap", 2},         // after the start
        {LB_FINDSTRING, 2, u"ap", 4},
        {LB_FINDSTRING, 4, u"ap", 0},         // wraps round
        {LB_FINDSTRING, 1, u"BAN", 3},        // without regard to case
        {LB_FINDSTRING, 3, u"ban", 1},
        {LB_FINDSTRING, 0, u"apple", 0},      // the start row itself comes last
        {LB_FINDSTRING, -1, u"cherry", LB_ERR},
        {LB_FINDSTRING, 99, u"band", 3},      // a start that does not exist: from the top
        {LB_FINDSTRINGEXACT, -1, u"app", 4},  // whole texts only
        {LB_FINDSTRINGEXACT, -1, u"ban", LB_ERR},
        {LB_FINDSTRINGEXACT, 4, u"APPLE", 0},
    };
    // The search begins at the row after the start, wraps at the end and tries the start row last.
    // From 0, "apple" fails on rows 1 to 4 and comes back to 0; from 4, "ap" goes straight on to
    // row 0. The exact search for "app" passes over apple, which merely begins with it, and stops
    // at APP in row 4.
    for (const Case& c : cases)
        EXPECT_EQ(Send(lb, c.msg, static_cast<WPARAM>(c.start), reinterpret_cast<LPARAM>(c.key)), c.expected)
            << "start " << c.start << " exact " << (c.msg == LB_FINDSTRINGEXACT);
    // An empty list has no row to wrap to and must answer LB_ERR.
    EXPECT_EQ(Send(Make(0), LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"a")), LB_ERR);
}

TEST_F(ListBoxTest, FindWithoutStringsComparesItemDataOrAsksTheOwnerOfSortedLists) {
    HWND plain = Make(LBS_OWNERDRAWFIXED);
    for (ULONG_PTR v : {3u, 8u, 3u}) AddData(plain, v);
    // The last argument is the value sought, not a pointer. Starting after row 0 skips the first 3
    // and finds the one in row 2.
    EXPECT_EQ(Send(plain, LB_FINDSTRING, 0, 3), 2);
    EXPECT_EQ(Send(plain, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), 8), 1);
    EXPECT_EQ(Send(plain, LB_FINDSTRING, static_cast<WPARAM>(-1), 4), LB_ERR);
    EXPECT_TRUE(TheParent().compares.empty());

    // The rows end up as 10, 20, 30, which puts the 20 that should match at index 1.
    HWND sorted = Make(LBS_OWNERDRAWFIXED | LBS_SORT);
    for (ULONG_PTR v : {30u, 10u, 20u}) AddData(sorted, v);
    // The owner says 25 matches 20 (it compares by tens).
    TheParent().compare = [](ULONG_PTR a, ULONG_PTR b) {
        // Integer division makes 25 and 20 both 2, so they compare equal, while 10 gives 1 and 30
        // gives 3.
        return a / 10 < b / 10 ? -1 : (a / 10 > b / 10 ? 1 : 0);
    };
    // Adding the rows also asked the owner; without this the first record would belong to an
    // insertion, not to the search.
    TheParent().compares.clear();
    EXPECT_EQ(Send(sorted, LB_FINDSTRING, static_cast<WPARAM>(-1), 25), 1);
    ASSERT_FALSE(TheParent().compares.empty());
    EXPECT_EQ(TheParent().compares[0].itemID1, static_cast<UINT>(-1));
    EXPECT_EQ(TheParent().compares[0].itemData1, 25u);
}

TEST_F(ListBoxTest, InitStorageReportsRoomForTheRowsAsked) {
    HWND lb = Make(0);
    AddRows(lb, 3);
    // Three rows present plus 100 asked for make 103; more is allowed, since a list may reserve
    // extra room.
    EXPECT_GE(Send(lb, LB_INITSTORAGE, 100, 1000), 103);
    // The shift gives the largest positive signed value, a row count that cannot be stored. The
    // parent hears of it once through LBN_ERRSPACE, and the three rows stay.
    EXPECT_EQ(Send(lb, LB_INITSTORAGE, static_cast<WPARAM>(-1) >> 1, 0), LB_ERRSPACE);
    EXPECT_THAT(TheParent().Codes(), ElementsAre(static_cast<WORD>(LBN_ERRSPACE)));
    EXPECT_EQ(Send(lb, LB_GETCOUNT), 3);
}

TEST_F(ListBoxTest, FiftyThousandRowsSortedAndPlain) {
    HWND sorted = Make(LBS_SORT);
    HWND plain = Make(0);
    constexpr int kRows = 50000;
    std::u16string text;
    // 7919 shares no factor with 50000, so the keys run through 0 to 49999 once each: 1 gives
    // 7919, 7 gives 55433 and so 5433. The largest product, about 396 million, still fits in 32
    // bits.
    for (int i = 0; i < kRows; ++i) {
        // Keys in a scrambled order so that sorted insertion lands all over the list.
        unsigned key = static_cast<unsigned>(i) * 7919u % kRows;
        text = u"item";
        // Writes six digits with leading zeros, 5433 as 005433, so that the order of the texts is
        // the order of the numbers.
        for (unsigned d = 100000; d > 0; d /= 10) text += static_cast<char16_t>(u'0' + key / d % 10);
        ASSERT_GE(Add(sorted, text.c_str()), 0);
        ASSERT_EQ(Add(plain, text.c_str()), i);
    }
    EXPECT_EQ(Send(sorted, LB_GETCOUNT), kRows);
    EXPECT_EQ(Text(sorted, 0), u"item000000");
    // As no key is missing or repeated, row n of the sorted list must hold key n.
    EXPECT_EQ(Text(sorted, 12345), u"item012345");
    EXPECT_EQ(Text(sorted, kRows - 1), u"item049999");
    EXPECT_EQ(Send(sorted, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"ITEM040000")), 40000);
    // Removes the top row each time, so all the rows behind it move up a thousand times.
    for (int i = 0; i < 1000; ++i) Send(plain, LB_DELETESTRING, 0);
    EXPECT_EQ(Send(plain, LB_GETCOUNT), kRows - 1000);
    // Asks for the last row, 48999, at the top. The list stops earlier, at the point where the
    // last page is still full.
    EXPECT_EQ(Send(plain, LB_SETTOPINDEX, kRows - 1001), LB_OKAY);
    EXPECT_EQ(Send(plain, LB_GETTOPINDEX), kRows - 1000 - kVisibleRows);
}

}  // namespace
}  // namespace listbox_test
