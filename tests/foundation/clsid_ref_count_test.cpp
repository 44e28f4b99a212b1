/*
 * Checks a reference count kept as a registry value under a COM class's InprocServer32 key. The
 * fixture creates that key, since the counter does not, and its two helpers read and write the
 * value directly, so each answer can be compared with what is really stored. A count must be
 * created before it can go up or down, and it is deleted on reaching zero. The last test
 * separately checks the comparison of GUID wrappers.
 */
#include "foundation/clsid_ref_count.h"

#include <gtest/gtest.h>

#include "foundation/guid.h"
#include "qvtest/kernel.h"
#include "support/platform_test.h"
#include "win32/registry.h"

namespace {

const GUID kClass = {0x1A2B3C4D, 0x5E6F, 0x7081, {0x92, 0xA3, 0xB4, 0xC5, 0xD6, 0xE7, 0xF8, 0x09}};
// The path is spelled out by hand so that the class's own formatting of the id is checked against
// independent text.
const char16_t* kServerKey = u"CLSID\\{1A2B3C4D-5E6F-7081-92A3-B4C5D6E7F809}\\InprocServer32";

class ClsidRefCountTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyW(HKEY_CLASSES_ROOT, kServerKey, &key), ERROR_SUCCESS);
        RegCloseKey(key);
    }
    // The stored value: its type and number, or type 0 when there is none.
    std::pair<DWORD, DWORD> Stored() {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CLASSES_ROOT, kServerKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return {0, 0};
        DWORD type = 0, value = 0, size = sizeof value;
        // The buffer holds 4 bytes; a longer value makes the query fail and is reported as type 0,
        // just like an absent one.
        if (RegQueryValueExW(key, u"RefCount", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS)
            type = 0;
        RegCloseKey(key);
        return {type, value};
    }
    void Store(DWORD type, const void* data, DWORD size) {
        HKEY key = nullptr;
        ASSERT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, kServerKey, 0, KEY_WRITE, &key), ERROR_SUCCESS);
        RegSetValueExW(key, u"RefCount", 0, type, static_cast<const BYTE*>(data), size);
        RegCloseKey(key);
    }
};

TEST_F(ClsidRefCountTest, KeyPathAndClassIdText) {
    EXPECT_EQ(CString(AF_CCLSIDRefCount::GetStringFromCLSID(GUID{})),
              CString(u"{00000000-0000-0000-0000-000000000000}"));
    EXPECT_EQ(AF_CCLSIDRefCount(kClass).GetKeyPath(), CString(kServerKey));
    EXPECT_EQ(AF_CCLSIDRefCount(u"{1A2B3C4D-5E6F-7081-92A3-B4C5D6E7F809}").GetKeyPath(), CString(kServerKey));
}

TEST_F(ClsidRefCountTest, CountsUpAndDownAndDeletesAtZero) {
    AF_CCLSIDRefCount count(kClass);
    EXPECT_FALSE(count.DoesRefCountExist());
    EXPECT_EQ(count.Increment(), 0u);  // no count: nothing written
    EXPECT_EQ(Stored().first, 0u);
    // The key exists but has no count, and the answer is 1, so it cannot be mistaken for the 0
    // that follows the deletion of a count.
    EXPECT_EQ(count.Decrement(), 1u);
    EXPECT_TRUE(count.Create());
    EXPECT_EQ(Stored(), (std::pair<DWORD, DWORD>{REG_DWORD, 1}));
    EXPECT_EQ(count.Increment(), 2u);
    EXPECT_EQ(count.Increment(), 3u);
    EXPECT_EQ(Stored().second, 3u);
    EXPECT_EQ(count.Decrement(), 2u);
    EXPECT_EQ(count.Decrement(), 1u);
    EXPECT_EQ(count.Decrement(), 0u);
    EXPECT_EQ(Stored().first, 0u);
    EXPECT_FALSE(count.DoesRefCountExist());
    EXPECT_EQ(count.Increment(), 0u);
}

TEST_F(ClsidRefCountTest, AStoredZeroIsDeletedNotWrapped) {
    const DWORD zero = 0;
    Store(REG_DWORD, &zero, sizeof zero);
    AF_CCLSIDRefCount count(kClass);
    // Subtracting first would turn the unsigned 0 into 0xFFFFFFFF, so zero has to be handled
    // before the subtraction.
    EXPECT_EQ(count.Decrement(), 0u);
    EXPECT_EQ(Stored().first, 0u);
}

TEST_F(ClsidRefCountTest, ValuesOfAnotherShapeCountAsMissing) {
    AF_CCLSIDRefCount count(kClass);
    // One character and its terminator take 4 bytes, the size of a DWORD, so the type has to be
    // checked as well as the size.
    Store(REG_SZ, u"7", 4);
    EXPECT_FALSE(count.DoesRefCountExist());
    EXPECT_EQ(count.Increment(), 0u);
    const BYTE eight[8] = {5};
    Store(REG_BINARY, eight, 8);
    EXPECT_FALSE(count.DoesRefCountExist());
    EXPECT_TRUE(count.Create());  // Create does not look first
    EXPECT_EQ(Stored(), (std::pair<DWORD, DWORD>{REG_DWORD, 1}));
}

TEST_F(ClsidRefCountTest, UnreachableKeysAndTextsThatAreNoClassId) {
    const GUID unknown = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    AF_CCLSIDRefCount missing(unknown);
    // There is no key for this class, and Create does not make one. Decrement answers 0 here,
    // unlike the 1 it gives when just the value is absent.
    EXPECT_FALSE(missing.Create());
    EXPECT_EQ(missing.Increment(), 0u);
    EXPECT_EQ(missing.Decrement(), 0u);
    EXPECT_FALSE(missing.DoesRefCountExist());
    // A path instead of a class id would reach other keys: refused.
    HKEY other = nullptr;
    // This key makes the path for the text "x" a real one, so the refusal below cannot be
    // explained by an absent key.
    RegCreateKeyW(HKEY_CLASSES_ROOT, u"CLSID\\x\\InprocServer32", &other);
    RegCloseKey(other);
    for (const char16_t* text : {u"x", u"{1A2B3C4D-5E6F-7081-92A3-B4C5D6E7F809}\\..", u"", u"..\\CLSID\\x"}) {
        AF_CCLSIDRefCount refused(text);
        EXPECT_TRUE(refused.GetKeyPath().IsEmpty());
        EXPECT_FALSE(refused.Create());
    }
    AF_CCLSIDRefCount none(static_cast<LPCWSTR>(nullptr));
    EXPECT_FALSE(none.Create());
}

TEST_F(ClsidRefCountTest, SystemsBeforeNt5AnswerFixedValues) {
    qvtest::SetVersion(4, 0, 1381, 2, u"");
    AF_CCLSIDRefCount count(kClass);
    // Create reports success yet writes nothing, and the two counting calls return constants, as
    // the empty registry value at the end confirms.
    EXPECT_TRUE(count.Create());
    EXPECT_EQ(count.Increment(), 1u);
    EXPECT_EQ(count.Decrement(), 0u);
    EXPECT_FALSE(count.DoesRefCountExist());
    EXPECT_EQ(Stored().first, 0u);
}

TEST(AfGuid, ComparesAllFourParts) {
    const GUID g = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    AF_CGUID a(g), b;
    EXPECT_TRUE(b == AF_CGUID(GUID{}));
    EXPECT_TRUE(a != b);
    b = a;
    EXPECT_TRUE(a == b);
    // Each round flips one bit in one field of a copy. For the fourth field it is the last of the
    // eight bytes, which a comparison that stops early would overlook.
    for (int part = 0; part < 4; ++part) {
        AF_CGUID c = a;
        if (part == 0) c.m_Data1 ^= 1;
        if (part == 1) c.m_Data2 ^= 1;
        if (part == 2) c.m_Data3 ^= 1;
        if (part == 3) c.m_Data4[7] ^= 1;
        EXPECT_TRUE(c != a) << part;
    }
}

}  // namespace
