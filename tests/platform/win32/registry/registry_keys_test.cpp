/*
 * Checks how registry keys are created, opened, enumerated, queried and deleted, and which error
 * code each misuse gives. The RegistryKeys cases work below one key whose handle the fixture opens
 * before the case and closes after it. Its helpers create or open paths relative to that key and
 * read subkey names back, so many cases act through the API and then compare the resulting list of
 * names. Handles a case gets from the helpers are its own to close. The last case uses a second,
 * bare fixture, because it resets the whole platform state and with it any open handle.
 */
#include <string>
#include <vector>

#include "support/platform_test.h"
#include "win32/registry.h"

namespace {

class RegistryKeys : public PlatformTest {
protected:
    // A fresh key under HKEY_CURRENT_USER\Software for the case to work in.
    void SetUp() override {
        // The base set-up runs first and its tear-down last, so the registry calls of the fixture
        // and of the case lie inside the platform's set-up.
        PlatformTest::SetUp();
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Test", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &root_,
                                  nullptr),
                  ERROR_SUCCESS);
    }
    void TearDown() override {
        // This closes the handle and does not delete the key. Cases that compare the complete
        // subkey list of root_ count on the key being empty when SetUp opens it.
        RegCloseKey(root_);
        PlatformTest::TearDown();
    }

    // Creates or opens the path with full access, below root_ unless a parent is given, and leaves
    // the caller to close the handle. A failure is recorded with the path as its label but does
    // not end the case: EXPECT is used because ASSERT cannot return from a function that yields a
    // value, so key may come back null.
    HKEY Create(LPCWSTR path, DWORD* disposition = nullptr, HKEY parent = nullptr) {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyExW(parent ? parent : root_, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                  disposition),
                  ERROR_SUCCESS)
            << std::string(path, path + std::char_traits<char16_t>::length(path));
        return key;
    }

    // Returns the raw result code instead of checking it, so that cases can expect failures as
    // well as successes. Paths are relative to root_.
    LONG Open(LPCWSTR path, REGSAM access, HKEY* key) { return RegOpenKeyExW(root_, path, 0, access, key); }

    // Collects names by asking for index 0, 1, 2 and so on until the function reports no more
    // items. The key must not change meanwhile, since indexes shift when subkeys come or go.
    std::vector<std::u16string> SubkeyNames(HKEY key) {
        std::vector<std::u16string> names;
        WCHAR name[256];
        for (DWORD i = 0;; ++i) {
            // The call overwrites length with the size of the name it found, so it is set again
            // for each index. 256 units hold the longest allowed name, 255, plus its terminator.
            DWORD length = 256;
            LONG rc = RegEnumKeyExW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr);
            if (rc == ERROR_NO_MORE_ITEMS) break;
            EXPECT_EQ(rc, ERROR_SUCCESS);
            // Any other error would come back for every later index too, and the loop has no upper
            // bound of its own.
            if (rc != ERROR_SUCCESS) break;
            names.emplace_back(name, length);
        }
        return names;
    }

    // Open from SetUp to TearDown; a case must not close it.
    HKEY root_ = nullptr;
};

TEST_F(RegistryKeys, PredefinedKeysAreTheSignExtendedConstants) {
    // The constants are negative as 32-bit values, so widening them to a 64-bit handle fills the
    // upper half with ones: 0x80000001 becomes 0xFFFFFFFF80000001. Code that compares or casts
    // handles has to keep those upper bits.
    EXPECT_EQ(reinterpret_cast<ULONG_PTR>(HKEY_CLASSES_ROOT), 0xFFFFFFFF80000000ull);
    EXPECT_EQ(reinterpret_cast<ULONG_PTR>(HKEY_CURRENT_USER), 0xFFFFFFFF80000001ull);
    EXPECT_EQ(reinterpret_cast<ULONG_PTR>(HKEY_LOCAL_MACHINE), 0xFFFFFFFF80000002ull);
    EXPECT_EQ(reinterpret_cast<ULONG_PTR>(HKEY_USERS), 0xFFFFFFFF80000003ull);
    EXPECT_EQ(reinterpret_cast<ULONG_PTR>(HKEY_CURRENT_CONFIG), 0xFFFFFFFF80000005ull);
    // The zero-extended form is not a predefined key.
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExW(reinterpret_cast<HKEY>(0x80000001ull), u"Software", 0, KEY_READ, &key),
              ERROR_INVALID_HANDLE);
}

TEST_F(RegistryKeys, CreateMakesIntermediateKeysAndReportsTheDisposition) {
    DWORD disposition = 0;
    // One call makes A, B and C. The disposition describes the last key of the path, which is why
    // A\B\D further down counts as new although A and B exist by then.
    HKEY deep = Create(u"A\\B\\C", &disposition);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    HKEY middle = nullptr;
    ASSERT_EQ(Open(u"A\\B", KEY_READ, &middle), ERROR_SUCCESS);
    EXPECT_EQ(SubkeyNames(middle), std::vector<std::u16string>{u"C"});

    // The same path in lower case reaches the existing key, so nothing is created, yet the caller
    // gets another handle that needs its own close.
    HKEY again = Create(u"a\\b\\c", &disposition);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    HKEY sibling = Create(u"A\\B\\D", &disposition);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    HKEY self = Create(u"", &disposition);  // a new handle to the key itself
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    EXPECT_NE(self, root_);
    for (HKEY k : {deep, middle, again, sibling, self}) EXPECT_EQ(RegCloseKey(k), ERROR_SUCCESS);
}

TEST_F(RegistryKeys, OpenFailures) {
    // A non-null start value shows that a failed open writes null to the output instead of leaving
    // it alone.
    HKEY key = reinterpret_cast<HKEY>(0x1234);
    EXPECT_EQ(Open(u"Missing", KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key, nullptr);
    EXPECT_EQ(Open(u"Missing", KEY_READ, nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegOpenKeyExW(HKEY_PERFORMANCE_DATA, nullptr, 0, KEY_READ, &key), ERROR_INVALID_HANDLE);
    // This value is neither a predefined key nor a handle any call returned, so it has to be
    // rejected before the path is looked at.
    EXPECT_EQ(RegOpenKeyExW(reinterpret_cast<HKEY>(0x30000000000ull), u"x", 0, KEY_READ, &key), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCreateKeyExW(root_, nullptr, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_INVALID_PARAMETER);
}

TEST_F(RegistryKeys, EmptySubKeyGivesTheSameRootOrANewHandle) {
    HKEY key = nullptr;
    // A predefined root opened with an empty or null path comes back as the same constant. An
    // ordinary handle such as root_ gives a distinct one, so closing the copy must leave root_
    // working.
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"", 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(key, HKEY_CURRENT_USER);
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, nullptr, 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(key, HKEY_CURRENT_USER);

    HKEY copy = nullptr;
    ASSERT_EQ(Open(nullptr, KEY_READ, &copy), ERROR_SUCCESS);
    EXPECT_NE(copy, root_);
    EXPECT_EQ(RegCloseKey(copy), ERROR_SUCCESS);
    EXPECT_EQ(RegFlushKey(root_), ERROR_SUCCESS);  // the original handle is unaffected

    // The old form hands back the handle it was given.
    ASSERT_EQ(RegOpenKeyW(root_, u"", &copy), ERROR_SUCCESS);
    EXPECT_EQ(copy, root_);
    ASSERT_EQ(RegCreateKeyW(HKEY_LOCAL_MACHINE, nullptr, &copy), ERROR_SUCCESS);
    EXPECT_EQ(copy, HKEY_LOCAL_MACHINE);
}

TEST_F(RegistryKeys, CloseInvalidatesTheHandle) {
    HKEY key = Create(u"K");
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // No key is opened between the two closes, so the old value cannot have been given out again,
    // and the second close must fail.
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegFlushKey(key), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(nullptr), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);  // allowed, and changes nothing
    EXPECT_EQ(RegFlushKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
}

TEST_F(RegistryKeys, PathSyntaxAndNameLimits) {
    // A single name may have 255 units; 256 is the first length refused. The limit applies to each
    // component, which the case with a valid first name and an overlong second one shows.
    const std::u16string longest(255, u'n');
    const std::u16string tooLong(256, u'n');
    struct Case {
        std::u16string path;
        LONG expected;
    } cases[] = {
        {u"\\Leading", ERROR_BAD_PATHNAME},
        {u"Inner\\\\Empty", ERROR_BAD_PATHNAME},
        {u"Trailing\\", ERROR_SUCCESS},
        {longest, ERROR_SUCCESS},
        {tooLong, ERROR_INVALID_PARAMETER},
        {u"Ok\\" + tooLong, ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        std::string label(c.path.begin(), c.path.end());
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyExW(root_, c.path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  c.expected)
            << label;
        // For the rows that fail, key is null and this close merely returns an error, which is
        // ignored.
        RegCloseKey(key);
        // Opening must judge the path by the same rules as creating, so a malformed path gives its
        // syntax error here and not "file not found".
        EXPECT_EQ(Open(c.path.c_str(), KEY_READ, &key), c.expected) << label;
        RegCloseKey(key);
    }
    // Neither "Inner" nor "Ok" is in the list: a path is checked as a whole before its first key
    // is made. The trailing backslash is not part of the name either.
    EXPECT_EQ(SubkeyNames(root_), (std::vector<std::u16string>{longest, u"Trailing"}));
}

TEST_F(RegistryKeys, TreesAreAtMost512LevelsDeep) {
    // root_ is HKEY_CURRENT_USER\Software\Test, two levels down.
    std::u16string path = u"d";
    // The first "d" is level 3 and the loop appends levels 4 to 512, which makes 510 components
    // below the two levels of root_. One more "d" would be level 513 and is refused, even though
    // it is created relative to an open handle with a short path.
    for (int level = 4; level <= 512; ++level) path += u"\\d";
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(root_, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    HKEY deeper = nullptr;
    EXPECT_EQ(RegCreateKeyExW(key, u"d", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &deeper, nullptr),
              ERROR_INVALID_PARAMETER);
    RegCloseKey(key);
    EXPECT_EQ(RegDeleteTreeW(root_, u"d"), ERROR_SUCCESS);
}

TEST_F(RegistryKeys, NamesAreCaseInsensitiveAndKeepTheirFirstSpelling) {
    // The first creation fixes the spelling. Later calls in another case find the key but do not
    // rename it, as the list at the end shows.
    RegCloseKey(Create(u"MixedCase"));
    DWORD disposition = 0;
    HKEY key = Create(u"MIXEDCASE", &disposition);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    RegCloseKey(key);
    RegCloseKey(Create(u"\u00e9t\u00e9"));  // non-ASCII letters fold as well
    ASSERT_EQ(Open(u"\u00c9T\u00c9", KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(SubkeyNames(root_), (std::vector<std::u16string>{u"MixedCase", u"\u00e9t\u00e9"}));
}

TEST_F(RegistryKeys, SubkeysEnumerateInUpperCaseOrderThenNoMoreItems) {
    // The names are created out of order, so the sorted result cannot come from the order of
    // creation.
    for (LPCWSTR name : {u"beta", u"_under", u"Alpha", u"zeta", u"Gamma"}) RegCloseKey(Create(name));
    // Compared upper-cased: '_' (0x5F) sorts after the letters.
    EXPECT_EQ(SubkeyNames(root_), (std::vector<std::u16string>{u"Alpha", u"beta", u"Gamma", u"zeta", u"_under"}));

    WCHAR name[8] = {};
    DWORD length = 5;  // "Alpha" needs six units with its terminator
    EXPECT_EQ(RegEnumKeyExW(root_, 0, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
    length = 6;
    EXPECT_EQ(RegEnumKeyExW(root_, 0, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    // The size goes in with the terminator counted and comes out without it: 6 in, 5 out for
    // "Alpha".
    EXPECT_EQ(length, 5u);
    EXPECT_EQ(std::u16string(name), u"Alpha");
    // This older form takes the buffer size by value, still counting the terminator: "_under"
    // needs 7, while "beta" on the next check needs 5 and gets 4. Index 5 is one past the five
    // keys.
    EXPECT_EQ(RegEnumKeyW(root_, 4, name, 7), ERROR_SUCCESS);
    EXPECT_EQ(std::u16string(name), u"_under");
    EXPECT_EQ(RegEnumKeyW(root_, 1, name, 4), ERROR_MORE_DATA);
    EXPECT_EQ(RegEnumKeyW(root_, 5, name, 8), ERROR_NO_MORE_ITEMS);
}

TEST_F(RegistryKeys, QueryInfoReportsCountsAndLongestLengthsWithoutTerminators) {
    RegCloseKey(Create(u"Short"));
    RegCloseKey(Create(u"MuchLongerName"));
    const BYTE odd[] = {1, 2, 3, 4, 5, 6, 7};
    const DWORD number = 7;
    ASSERT_EQ(RegSetValueExW(root_, u"Seven", 0, REG_BINARY, odd, sizeof odd), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(root_, u"ANumberValue", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4),
              ERROR_SUCCESS);
    // A null name addresses the default value. It is stored even with no data and counts as the
    // third value below.
    ASSERT_EQ(RegSetValueExW(root_, nullptr, 0, REG_SZ, nullptr, 0), ERROR_SUCCESS);

    // maxClass, classLength and className start out non-zero, so the zeros expected afterwards
    // prove that the call wrote them.
    DWORD subkeys = 0, maxSubkey = 0, maxClass = 9, values = 0, maxValueName = 0, maxData = 0, classLength = 4;
    WCHAR className[4] = {u'x'};
    ASSERT_EQ(RegQueryInfoKeyW(root_, className, &classLength, nullptr, &subkeys, &maxSubkey, &maxClass, &values,
                               &maxValueName, &maxData, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(subkeys, 2u);
    // "MuchLongerName" has 14 units and "ANumberValue" 12, both without terminator. The longest
    // data is the 7-byte binary value, not the 4-byte number.
    EXPECT_EQ(maxSubkey, 14u);
    EXPECT_EQ(maxClass, 0u);
    EXPECT_EQ(classLength, 0u);
    EXPECT_EQ(className[0], 0);
    EXPECT_EQ(values, 3u);
    EXPECT_EQ(maxValueName, 12u);
    EXPECT_EQ(maxData, 7u);

    HKEY empty = Create(u"Short");
    // The variables still hold the non-zero results of the first query, so a sum of zero shows
    // that each of them was written for the empty key.
    ASSERT_EQ(RegQueryInfoKeyW(empty, nullptr, nullptr, nullptr, &subkeys, &maxSubkey, nullptr, &values,
                               &maxValueName, &maxData, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(subkeys + maxSubkey + values + maxValueName + maxData, 0u);
    RegCloseKey(empty);
}

TEST_F(RegistryKeys, DeleteKeyRefusesKeysWithSubkeysRootsAndMissingKeys) {
    // The order matters: Parent is refused while Child exists, and can be deleted once Child is
    // gone. The failed attempts in between must not remove anything.
    RegCloseKey(Create(u"Parent\\Child"));
    EXPECT_EQ(RegDeleteKeyW(root_, u"Parent"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKeyW(root_, u"Nothing"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteKeyW(root_, nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u""), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKeyW(root_, u"PARENT\\child"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyW(root_, u"Parent"), ERROR_SUCCESS);
    EXPECT_TRUE(SubkeyNames(root_).empty());

    HKEY self = Create(u"Self");
    // An empty path deletes the key the handle refers to. The name disappears at once, but the
    // handle stays allocated and still has to be closed.
    EXPECT_EQ(RegDeleteKeyW(self, u""), ERROR_SUCCESS);  // the key of the handle itself
    EXPECT_TRUE(SubkeyNames(root_).empty());
    RegCloseKey(self);
}

TEST_F(RegistryKeys, HandlesToADeletedKeyReportKeyDeleted) {
    // The handle is kept open across the deletion. Every use of it must then report the deleted
    // key, which differs from the invalid handle reported after a close, and closing it still
    // succeeds.
    HKEY victim = Create(u"Victim");
    ASSERT_EQ(RegDeleteKeyW(root_, u"Victim"), ERROR_SUCCESS);
    const DWORD number = 1;
    DWORD size = 0;
    HKEY sub = nullptr;
    WCHAR name[16];
    EXPECT_EQ(RegSetValueExW(victim, u"v", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4), ERROR_KEY_DELETED);
    EXPECT_EQ(RegQueryValueExW(victim, u"v", nullptr, nullptr, nullptr, &size), ERROR_KEY_DELETED);
    EXPECT_EQ(RegCreateKeyExW(victim, u"Sub", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr), ERROR_KEY_DELETED);
    EXPECT_EQ(RegEnumKeyW(victim, 0, name, 16), ERROR_KEY_DELETED);
    EXPECT_EQ(RegFlushKey(victim), ERROR_KEY_DELETED);
    EXPECT_EQ(RegCloseKey(victim), ERROR_SUCCESS);

    // Recreating the name gives a new key; the old handle stays deleted.
    HKEY old = Create(u"Again");
    ASSERT_EQ(RegDeleteKeyW(root_, u"Again"), ERROR_SUCCESS);
    HKEY fresh = Create(u"Again");
    // A handle belongs to the key it was opened on and not to the path, so a new key of the same
    // name does not revive it.
    EXPECT_EQ(RegFlushKey(old), ERROR_KEY_DELETED);
    EXPECT_EQ(RegFlushKey(fresh), ERROR_SUCCESS);
    RegCloseKey(old);
    RegCloseKey(fresh);
}

TEST_F(RegistryKeys, DeleteTreeRemovesTheWholeSubtree) {
    // This handle stays open while an ancestor is deleted, to show that the tree deletion marks
    // keys far below the named one as deleted too.
    HKEY leaf = Create(u"Tree\\Branch\\Leaf");
    const BYTE b = 1;
    ASSERT_EQ(RegSetValueExW(leaf, u"x", 0, REG_BINARY, &b, 1), ERROR_SUCCESS);
    RegCloseKey(Create(u"Tree\\Other"));
    EXPECT_EQ(RegDeleteTreeW(root_, u"Missing"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteTreeW(root_, u"tree"), ERROR_SUCCESS);
    EXPECT_TRUE(SubkeyNames(root_).empty());
    EXPECT_EQ(RegFlushKey(leaf), ERROR_KEY_DELETED);
    RegCloseKey(leaf);

    // Without a sub-key, the key stays and loses its content.
    HKEY keep = Create(u"Keep");
    RegCloseKey(Create(u"Keep\\Inner"));
    ASSERT_EQ(RegSetValueExW(keep, u"x", 0, REG_BINARY, &b, 1), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteTreeW(keep, nullptr), ERROR_SUCCESS);
    // Starting at 9 keeps a call that writes nothing from passing as an empty key.
    DWORD subkeys = 9, values = 9;
    ASSERT_EQ(RegQueryInfoKeyW(keep, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr, nullptr,
                               nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(subkeys + values, 0u);
    RegCloseKey(keep);
}

TEST_F(RegistryKeys, AccessRightsOfTheHandleAreChecked) {
    EXPECT_EQ(KEY_READ, 0x20019u);
    EXPECT_EQ(KEY_WRITE, 0x20006u);
    EXPECT_EQ(KEY_ALL_ACCESS, 0xF003Fu);
    EXPECT_EQ(KEY_EXECUTE, KEY_READ);
    // Gives root_ one subkey and, below, one value, so that index 0 exists for both enumerations
    // and a refusal can only come from the access rights.
    RegCloseKey(Create(u"Rights\\Sub"));
    const DWORD number = 5;
    const BYTE* data = reinterpret_cast<const BYTE*>(&number);
    ASSERT_EQ(RegSetValueExW(root_, u"n", 0, REG_DWORD, data, 4), ERROR_SUCCESS);

    // Each row opens the key with one access mask, performs one operation and expects one code.
    // The single-right rows show that reading values does not include listing subkeys, and that
    // setting values includes deleting them. The generic and maximum masks must be turned into
    // concrete rights when the key is opened.
    enum Op { Set, Query, EnumKeys, EnumValues, DeleteValue, Info };
    struct Case {
        REGSAM access;
        Op op;
        LONG expected;
    } cases[] = {
        {KEY_READ, Set, ERROR_ACCESS_DENIED},        {KEY_READ, DeleteValue, ERROR_ACCESS_DENIED},
        {KEY_READ, Query, ERROR_SUCCESS},            {KEY_READ, EnumKeys, ERROR_SUCCESS},
        {KEY_READ, EnumValues, ERROR_SUCCESS},       {KEY_READ, Info, ERROR_SUCCESS},
        {KEY_WRITE, Set, ERROR_SUCCESS},             {KEY_WRITE, Query, ERROR_ACCESS_DENIED},
        {KEY_WRITE, EnumKeys, ERROR_ACCESS_DENIED},  {KEY_WRITE, EnumValues, ERROR_ACCESS_DENIED},
        {KEY_QUERY_VALUE, EnumKeys, ERROR_ACCESS_DENIED},
        {KEY_ENUMERATE_SUB_KEYS, EnumKeys, ERROR_SUCCESS},
        {KEY_SET_VALUE, DeleteValue, ERROR_SUCCESS},
        {0x80000000u /* GENERIC_READ */, Query, ERROR_SUCCESS},
        {0x80000000u /* GENERIC_READ */, Set, ERROR_ACCESS_DENIED},
        {0x02000000u /* MAXIMUM_ALLOWED */, Set, ERROR_SUCCESS},
    };
    for (const Case& c : cases) {
        HKEY key = nullptr;
        // Opened from the predefined root by its full path, so each row has a handle with its own
        // rights; root_ itself has full access. The open succeeds in every row, because a missing
        // right shows up when the operation is tried.
        ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Test", 0, c.access, &key), ERROR_SUCCESS);
        DWORD size = 4, length = 16, value = 0;
        WCHAR name[16];
        // No row expects this code, so an operation without a branch in the switch would fail the
        // check.
        LONG rc = ERROR_INVALID_FUNCTION;
        switch (c.op) {
            case Set: rc = RegSetValueExW(key, u"n", 0, REG_DWORD, data, 4); break;
            case Query: rc = RegQueryValueExW(key, u"n", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size); break;
            case EnumKeys: rc = RegEnumKeyExW(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr); break;
            case EnumValues: rc = RegEnumValueW(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr); break;
            case DeleteValue: rc = RegDeleteValueW(key, u"n"); break;
            case Info: rc = RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr); break;
        }
        EXPECT_EQ(rc, c.expected) << "access " << std::hex << c.access << " op " << c.op;
        // A successful deletion takes away the value the later query rows read. It is put back
        // through root_, since the row's own handle may lack other rights.
        if (c.op == DeleteValue && rc == ERROR_SUCCESS) RegSetValueExW(root_, u"n", 0, REG_DWORD, data, 4);
        RegCloseKey(key);
    }
}

TEST_F(RegistryKeys, ClassesRootIsTheMachineClassesKey) {
    HKEY viaRoot = nullptr;
    // Created through one root and opened through the other, in another case, so both must lead to
    // the same stored key and not to a copy.
    ASSERT_EQ(RegCreateKeyW(HKEY_CLASSES_ROOT, u".qvx", &viaRoot), ERROR_SUCCESS);
    RegCloseKey(viaRoot);
    HKEY viaMachine = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Classes\\.QVX", 0, KEY_READ, &viaMachine), ERROR_SUCCESS);
    RegCloseKey(viaMachine);
}

TEST_F(RegistryKeys, VolatileKeysOnlyHoldVolatileChildren) {
    HKEY temp = nullptr, child = nullptr;
    ASSERT_EQ(RegCreateKeyExW(root_, u"Temp", 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &temp, nullptr),
              ERROR_SUCCESS);
    // A lasting key cannot sit below one that is not kept, so the plain creation fails and leaves
    // nothing behind; the same name then succeeds with the volatile option.
    EXPECT_EQ(RegCreateKeyExW(temp, u"Child", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &child, nullptr),
              ERROR_CHILD_MUST_BE_VOLATILE);
    EXPECT_EQ(RegCreateKeyExW(temp, u"Child", 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &child, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(child);
    RegCloseKey(temp);
}

TEST_F(RegistryKeys, ManyKeysMadeInAnyOrderEnumerateInNameOrderWhileTheyAreDeleted) {
    HKEY parent = Create(u"Many");
    std::vector<std::u16string> names;
    for (int i = 0; i < 400; ++i) {
        std::u16string n = u"k";
        // Counting from 1000 gives every name four digits, k1000 to k1399, so name order equals
        // number order and names[i] is the key at index i.
        for (char c : std::to_string(1000 + i)) n.push_back(static_cast<char16_t>(c));
        names.push_back(n);
    }
    // Created from last to first, the opposite of the order in which they must enumerate.
    for (auto it = names.rbegin(); it != names.rend(); ++it) RegCloseKey(Create(it->c_str(), nullptr, parent));
    RegCloseKey(Create(u"K1000", nullptr, parent));  // the same key in another case
    EXPECT_EQ(SubkeyNames(parent), names);
    // Enumerating downwards while deleting each key found, as tree deletions do.
    WCHAR name[32];
    // Deleting the highest index leaves the lower ones where they are, so i stays in step with
    // names. The loop removes k1399 down to k1200 and ends at 200, well before the unsigned
    // counter could wrap below zero.
    for (DWORD i = 399; i >= 200; --i) {
        DWORD length = 32;
        ASSERT_EQ(RegEnumKeyExW(parent, i, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
        EXPECT_EQ(std::u16string(name, length), names[i]);
        ASSERT_EQ(RegDeleteKeyW(parent, name), ERROR_SUCCESS);
    }
    // Then always the first one, upper-cased.
    for (int i = 0; i < 100; ++i) {
        // Each deletion moves the next key to index 0, so iteration i finds names[i], from k1000
        // to k1099. Deleting by the upper-cased name must still hit the right key.
        DWORD length = 32;
        ASSERT_EQ(RegEnumKeyExW(parent, 0, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
        EXPECT_EQ(std::u16string(name, length), names[static_cast<std::size_t>(i)]);
        name[0] = u'K';
        ASSERT_EQ(RegDeleteKeyW(parent, name), ERROR_SUCCESS);
    }
    // Of the 400 keys, indexes 100 to 199 are left. The probes take one name inside that range,
    // k1150, and one already deleted, k1050.
    std::vector<std::u16string> rest(names.begin() + 100, names.begin() + 200);
    EXPECT_EQ(SubkeyNames(parent), rest);
    HKEY probe = nullptr;
    EXPECT_EQ(RegOpenKeyExW(parent, u"K1150", 0, KEY_READ, &probe), ERROR_SUCCESS);
    RegCloseKey(probe);
    EXPECT_EQ(RegOpenKeyExW(parent, u"k1050", 0, KEY_READ, &probe), ERROR_FILE_NOT_FOUND);
    // A tree deletion of the open key leaves it empty but usable.
    ASSERT_EQ(RegDeleteTreeW(parent, nullptr), ERROR_SUCCESS);
    EXPECT_TRUE(SubkeyNames(parent).empty());
    EXPECT_EQ(RegOpenKeyExW(parent, u"k1150", 0, KEY_READ, &probe), ERROR_FILE_NOT_FOUND);
    // Creating a key after the tree deletion shows that the parent's handle and its subkey list
    // still work.
    RegCloseKey(Create(u"again", nullptr, parent));
    EXPECT_EQ(SubkeyNames(parent), std::vector<std::u16string>{u"again"});
    RegCloseKey(parent);
}

// Uses the base set-up as it is, without the root_ handle, which a platform reset in the middle of
// a case would invalidate.
class RegistryDefaults : public PlatformTest {};

TEST_F(RegistryDefaults, ResetRestoresTheDefaultContentAndDropsHandles) {
    HKEY key = nullptr;
    // The case adds a key and deletes a default one, so the reset has to undo both kinds of
    // change. This handle is not closed here because the reset drops it, as the invalid-handle
    // check shows.
    ASSERT_EQ(RegCreateKeyW(HKEY_CURRENT_USER, u"Software\\Scratch", &key), ERROR_SUCCESS);
    ASSERT_EQ(RegDeleteTreeW(HKEY_CURRENT_USER, u"Control Panel"), ERROR_SUCCESS);
    qvtest::ResetPlatform();

    EXPECT_EQ(RegFlushKey(key), ERROR_INVALID_HANDLE);
    HKEY probe = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Scratch", 0, KEY_READ, &probe), ERROR_FILE_NOT_FOUND);
    for (auto [root, path] : {std::pair{HKEY_CURRENT_USER, u"Software"}, std::pair{HKEY_LOCAL_MACHINE, u"SOFTWARE\\Classes"}}) {
        EXPECT_EQ(RegOpenKeyExW(root, path, 0, KEY_READ, &probe), ERROR_SUCCESS);
        RegCloseKey(probe);
    }
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Control Panel\\Desktop", 0, KEY_READ, &probe), ERROR_SUCCESS);
    WCHAR text[8] = {};
    // Sizes are in bytes: the buffer offers 16, and "3" with its terminator takes 4.
    DWORD type = 0, size = sizeof text;
    ASSERT_EQ(RegQueryValueExW(probe, u"WheelScrollLines", nullptr, &type, reinterpret_cast<BYTE*>(text), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(std::u16string(text), u"3");
    RegCloseKey(probe);
}

}  // namespace
