/*
 * Checks the local and global atom tables: names go in through the add functions, and the atoms
 * that come back are then looked up, read and deleted. String atoms are reference counted and
 * start at 0xC000, while integer atoms below that value stand for themselves and need no entry.
 * The tables belong to the process, not to a test, so counts and names stay until they are deleted
 * or the platform is reset.
 */
#include <string>

#include "support/platform_test.h"
#include "win32/atoms.h"
#include "win32/error_codes.h"

namespace {

class AtomTest : public PlatformTest {};

// Reads an atom's name through a buffer larger than the 255-unit limit. The string is built from
// the returned length, so an atom that cannot be resolved gives an empty string.
std::u16string GlobalName(ATOM atom) {
    WCHAR buffer[300] = {};
    UINT n = GlobalGetAtomNameW(atom, buffer, 300);
    return std::u16string(buffer, n);
}

}  // namespace

TEST_F(AtomTest, LookupIgnoresCaseAndKeepsTheFirstSpelling) {
    ATOM atom = GlobalAddAtomW(u"QvDragFormat");
    ASSERT_GE(atom, 0xC000);
    // Adding a name that differs only in case finds the existing entry, and the stored spelling
    // does not change.
    EXPECT_EQ(GlobalAddAtomW(u"QVDRAGFORMAT"), atom);
    EXPECT_EQ(GlobalFindAtomW(u"qvdragformat"), atom);
    EXPECT_EQ(GlobalName(atom), u"QvDragFormat");
    EXPECT_NE(GlobalAddAtomW(u"Other"), atom);
}

TEST_F(AtomTest, EachAddIsMatchedByADelete) {
    ATOM atom = GlobalAddAtomW(u"Counted");
    // The second add raises the count to 2, so the first delete leaves the name in place and the
    // second one removes it. Delete returns 0 on success.
    GlobalAddAtomW(u"counted");
    EXPECT_EQ(GlobalDeleteAtom(atom), 0);
    EXPECT_EQ(GlobalFindAtomW(u"Counted"), atom);
    EXPECT_EQ(GlobalDeleteAtom(atom), 0);
    SetLastError(0);
    EXPECT_EQ(GlobalFindAtomW(u"Counted"), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    // A deleted atom is a bad atom: delete hands it back, the name is gone.
    EXPECT_EQ(GlobalDeleteAtom(atom), atom);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(GlobalName(atom), u"");
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(AtomTest, IntegerAtomsStandForThemselves) {
    struct Case {
        LPCWSTR argument;
        ATOM expected;
    };
    // Integer atoms run from 1 to 0xBFFF, which is 49151. Zero and 0xC000 (49152) lie just outside
    // at either end, leading zeros are accepted, and a number too large for 32 bits must be
    // refused rather than wrapped into range.
    const Case cases[] = {
        {MAKEINTATOM(123), 123},        {u"#123", 123},    {u"#0049151", 0xBFFF},
        {MAKEINTATOM(0), 0},            {u"#0", 0},        {MAKEINTATOM(0xC000), 0},
        {u"#49152", 0},                 {u"#99999999999", 0},
    };
    for (const Case& c : cases) {
        SetLastError(0);
        EXPECT_EQ(GlobalAddAtomW(c.argument), c.expected);
        if (c.expected == 0) {
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
        }
        // Find has to agree with add for each form of argument, including the refused ones.
        EXPECT_EQ(GlobalFindAtomW(c.argument), c.expected);
    }
    // Not counted: deleting any number of times succeeds and the atom still resolves.
    EXPECT_EQ(GlobalDeleteAtom(123), 0);
    EXPECT_EQ(GlobalDeleteAtom(123), 0);
    EXPECT_EQ(GlobalFindAtomW(u"#123"), 123);
    // The name of an integer atom is made from its number, so the leading zeros of "#0049151" do
    // not come back.
    EXPECT_EQ(GlobalName(123), u"#123");
    EXPECT_EQ(GlobalName(0xBFFF), u"#49151");
    // Only digits make an integer atom.
    EXPECT_GE(GlobalAddAtomW(u"#12a"), 0xC000);
    EXPECT_GE(GlobalAddAtomW(u"#"), 0xC000);
}

TEST_F(AtomTest, NamesAreLimitedTo255Units) {
    // 255 and 256 units sit on either side of the limit.
    std::u16string longest(255, u'n');
    ATOM atom = GlobalAddAtomW(longest.c_str());
    ASSERT_NE(atom, 0);
    EXPECT_EQ(GlobalName(atom), longest);
    std::u16string tooLong(256, u'n');
    SetLastError(0);
    EXPECT_EQ(GlobalAddAtomW(tooLong.c_str()), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(AddAtomW(tooLong.c_str()), 0);
    EXPECT_EQ(GlobalAddAtomW(u""), 0);
}

TEST_F(AtomTest, ShortBufferReceivesATerminatedPrefix) {
    ATOM atom = GlobalAddAtomW(u"Truncated");
    WCHAR buffer[8];
    // Filling the buffer with a marker shows how far the call writes: a size of 4 holds three
    // letters and the terminator, and index 4 keeps its marker.
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    EXPECT_EQ(GlobalGetAtomNameW(atom, buffer, 4), 3u);
    EXPECT_EQ(std::u16string(buffer), u"Tru");
    EXPECT_EQ(buffer[4], u'#');
    EXPECT_EQ(GlobalGetAtomNameW(atom, buffer, 0), 0u);
    EXPECT_EQ(GlobalGetAtomNameW(atom, nullptr, 8), 0u);
}

TEST_F(AtomTest, LocalAndGlobalTablesAreSeparate) {
    ATOM local = AddAtomW(u"LocalOnly");
    ASSERT_GE(local, 0xC000);
    EXPECT_EQ(FindAtomW(u"localonly"), local);
    // The name was added to the local table alone, so a global lookup must miss it.
    EXPECT_EQ(GlobalFindAtomW(u"LocalOnly"), 0);
    WCHAR buffer[32];
    // The returned length leaves out the terminator: "LocalOnly" has 9 letters.
    EXPECT_EQ(GetAtomNameW(local, buffer, 32), 9u);
    EXPECT_EQ(std::u16string(buffer), u"LocalOnly");
    EXPECT_EQ(DeleteAtom(local), 0);
    EXPECT_EQ(FindAtomW(u"LocalOnly"), 0);
}

TEST_F(AtomTest, ResetEmptiesBothTables) {
    GlobalAddAtomW(u"Survivor");
    AddAtomW(u"Survivor");
    // Neither name was deleted, so the lookups below can fail only because the reset cleared the
    // tables.
    qvtest::ResetPlatform();
    EXPECT_EQ(GlobalFindAtomW(u"Survivor"), 0);
    EXPECT_EQ(FindAtomW(u"Survivor"), 0);
}
