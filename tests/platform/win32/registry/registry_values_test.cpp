/*
 * Stores values under one registry key of the current user and checks what comes back through
 * query, enumeration, deletion and the older default-value calls. The fixture opens the key before
 * a test and closes it afterwards, and its helpers write raw bytes, read them back at the reported
 * size, or list the value names in enumeration order. Tests use the helpers for the plain path and
 * call the API directly where buffer sizes, null arguments or error codes matter. Sizes are in
 * bytes for data but in UTF-16 units for names, a difference that many of the expected numbers
 * rest on.
 */
#include <cstring>
#include <string>
#include <vector>

#include "support/platform_test.h"
#include "win32/registry.h"

namespace {

// Two bytes per unit and no terminator unless the view counts it: a view of u"hello" with length 6
// gives 12 bytes, while plain u"abc" gives 6.
std::vector<BYTE> Bytes(std::u16string_view units) {
    const auto* p = reinterpret_cast<const BYTE*>(units.data());
    return std::vector<BYTE>(p, p + units.size() * 2);
}

class RegistryValues : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Test", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_,
                                  nullptr),
                  ERROR_SUCCESS);
    }
    void TearDown() override {
        // The key is closed before the base class tears down the platform it belongs to.
        RegCloseKey(key_);
        PlatformTest::TearDown();
    }

    void Set(LPCWSTR name, DWORD type, const std::vector<BYTE>& data) {
        ASSERT_EQ(RegSetValueExW(key_, name, 0, type, data.data(), static_cast<DWORD>(data.size())), ERROR_SUCCESS);
    }

    // The stored bytes, read through a buffer of exactly the reported size.
    std::vector<BYTE> Get(LPCWSTR name, DWORD* type = nullptr) {
        // The first call, with a null buffer, reports only the size; the second fills a vector of
        // just that size. A reader that demanded spare room, say for a terminator, would fail
        // here.
        DWORD size = 0;
        EXPECT_EQ(RegQueryValueExW(key_, name, nullptr, type, nullptr, &size), ERROR_SUCCESS);
        std::vector<BYTE> data(size);
        EXPECT_EQ(RegQueryValueExW(key_, name, nullptr, type, data.data(), &size), ERROR_SUCCESS);
        EXPECT_EQ(size, data.size());
        return data;
    }

    std::vector<std::u16string> ValueNames() {
        std::vector<std::u16string> names;
        WCHAR name[64];
        for (DWORD i = 0;; ++i) {
            // The call replaces length with the name's length, so the full capacity has to be set
            // again on each turn; otherwise a short name would leave too little room for a longer
            // one.
            DWORD length = 64;
            LONG rc = RegEnumValueW(key_, i, name, &length, nullptr, nullptr, nullptr, nullptr);
            if (rc != ERROR_SUCCESS) {
                // Any failure ends the loop, but only running out of values is accepted as the
                // reason.
                EXPECT_EQ(rc, ERROR_NO_MORE_ITEMS);
                break;
            }
            names.emplace_back(name, length);
        }
        return names;
    }

    HKEY key_ = nullptr;
};

TEST_F(RegistryValues, QueryWithNullAndTooSmallBuffers) {
    Set(u"Text", REG_SZ, Bytes(std::u16string_view(u"hello", 6)));
    DWORD type = 0, size = 0;
    ASSERT_EQ(RegQueryValueExW(key_, u"Text", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, 12u);

    BYTE buffer[16];
    std::memset(buffer, 0xCC, sizeof buffer);
    // One byte short of the 12 stored. The call must fail yet still report the needed size and the
    // type.
    size = 11;
    type = 0;
    EXPECT_EQ(RegQueryValueExW(key_, u"Text", nullptr, &type, buffer, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 12u);
    EXPECT_EQ(type, REG_SZ);

    size = sizeof buffer;
    // The lower-case name must find the value stored as "Text".
    ASSERT_EQ(RegQueryValueExW(key_, u"text", nullptr, nullptr, buffer, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 12u);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(buffer)), u"hello");
    EXPECT_EQ(buffer[12], 0xCC);  // nothing written past the data

    // A data buffer without a size is refused, since its capacity is unknown. With both null, as
    // in the last check of this test, the call merely asks whether the value exists.
    EXPECT_EQ(RegQueryValueExW(key_, u"Text", nullptr, nullptr, buffer, nullptr), ERROR_INVALID_PARAMETER);
    DWORD reserved = 0;
    EXPECT_EQ(RegQueryValueExW(key_, u"Text", &reserved, nullptr, nullptr, &size), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegQueryValueExW(key_, u"Missing", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegQueryValueExW(key_, u"Text", nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
}

TEST_F(RegistryValues, StringsComeBackExactlyAsStored) {
    // Unterminated and odd-sized: 'A', 'B' and half a unit.
    const std::vector<BYTE> odd{0x41, 0x00, 0x42, 0x00, 0x43};
    Set(u"Odd", REG_SZ, odd);
    DWORD type = 0;
    EXPECT_EQ(Get(u"Odd", &type), odd);
    EXPECT_EQ(type, REG_SZ);
    const std::vector<BYTE> unterminated = Bytes(u"abc");
    Set(u"Unterminated", REG_EXPAND_SZ, unterminated);
    EXPECT_EQ(Get(u"Unterminated"), unterminated);

    DWORD size = 0;
    Set(u"Empty", REG_SZ, {});
    ASSERT_EQ(RegQueryValueExW(key_, u"Empty", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 0u);
    // Four bytes are promised but the pointer is null, so the call must report a bad address
    // rather than store anything.
    EXPECT_EQ(RegSetValueExW(key_, u"Bad", 0, REG_SZ, nullptr, 4), ERROR_NOACCESS);
}

TEST_F(RegistryValues, OverwritingChangesTypeAndDataButKeepsPlaceAndSpelling) {
    Set(u"zeta", REG_BINARY, {1});
    Set(u"alpha", REG_BINARY, {2});
    Set(u"Mid", REG_BINARY, {3});
    // This matches "alpha" without regard to case, so it overwrites the second value: type and
    // data change, while the position and the first spelling stay.
    Set(u"ALPHA", REG_DWORD, {4, 0, 0, 0});
    EXPECT_EQ(ValueNames(), (std::vector<std::u16string>{u"zeta", u"alpha", u"Mid"}));
    DWORD type = 0;
    EXPECT_EQ(Get(u"Alpha", &type), (std::vector<BYTE>{4, 0, 0, 0}));
    EXPECT_EQ(type, REG_DWORD);

    ASSERT_EQ(RegDeleteValueW(key_, u"ZETA"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueW(key_, u"zeta"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(ValueNames(), (std::vector<std::u16string>{u"alpha", u"Mid"}));
}

TEST_F(RegistryValues, EnumValueBuffers) {
    Set(u"Name", REG_BINARY, {9, 8, 7});
    WCHAR name[8];
    BYTE data[8];
    DWORD length = 4, size = sizeof data, type = 0;  // "Name" needs five units
    EXPECT_EQ(RegEnumValueW(key_, 0, name, &length, nullptr, &type, data, &size), ERROR_MORE_DATA);
    // The name now fits with its terminator, so the failure comes from the data: 2 bytes offered
    // for 3 stored.
    length = 5;
    size = 2;
    EXPECT_EQ(RegEnumValueW(key_, 0, name, &length, nullptr, &type, data, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 3u);
    size = 3;
    // length is not set again, so this succeeds only if the failed call before it left at least 5
    // there.
    ASSERT_EQ(RegEnumValueW(key_, 0, name, &length, nullptr, &type, data, &size), ERROR_SUCCESS);
    EXPECT_EQ(length, 4u);
    EXPECT_EQ(std::u16string(name), u"Name");
    EXPECT_EQ(type, REG_BINARY);
    EXPECT_EQ(std::vector<BYTE>(data, data + size), (std::vector<BYTE>{9, 8, 7}));
    length = 8;
    EXPECT_EQ(RegEnumValueW(key_, 1, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
    EXPECT_EQ(RegEnumValueW(key_, 0, name, &length, nullptr, nullptr, data, nullptr), ERROR_INVALID_PARAMETER);
}

TEST_F(RegistryValues, ValueNameLimitAndTheDefaultValue) {
    // 16383 units is the longest name accepted, not counting the terminator; one more is refused.
    const std::u16string longest(16383, u'v');
    const std::u16string tooLong(16384, u'v');
    const BYTE b = 1;
    EXPECT_EQ(RegSetValueExW(key_, longest.c_str(), 0, REG_BINARY, &b, 1), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExW(key_, tooLong.c_str(), 0, REG_BINARY, &b, 1), ERROR_INVALID_PARAMETER);

    // A null name and an empty name are both the default value.
    Set(nullptr, REG_SZ, Bytes(std::u16string_view(u"dflt", 5)));
    EXPECT_EQ(Get(u""), Bytes(std::u16string_view(u"dflt", 5)));
    // Deleting by the empty name removes the value that was set through the null name.
    ASSERT_EQ(RegDeleteValueW(key_, u""), ERROR_SUCCESS);
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExW(key_, nullptr, nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryValues, OldStyleDefaultValueFunctions) {
    // RegSetValueW creates the sub-key and stores the string with its terminator.
    ASSERT_EQ(RegSetValueW(key_, u"Sub\\Deeper", REG_SZ, u"text", 1), ERROR_SUCCESS);
    WCHAR buffer[16];
    LONG size = sizeof buffer;
    ASSERT_EQ(RegQueryValueW(key_, u"Sub\\Deeper", buffer, &size), ERROR_SUCCESS);
    // In bytes: four letters and the terminator make five units, although the length passed to
    // RegSetValueW was 1.
    EXPECT_EQ(size, 10);
    EXPECT_EQ(std::u16string(buffer), u"text");
    size = 4;
    EXPECT_EQ(RegQueryValueW(key_, u"Sub\\Deeper", buffer, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 10);

    // A key without a default value reads as an empty string.
    size = sizeof buffer;
    ASSERT_EQ(RegQueryValueW(key_, u"Sub", buffer, &size), ERROR_SUCCESS);
    // The size counts the terminator alone. "Sub" exists because setting "Sub\Deeper" created it
    // on the way.
    EXPECT_EQ(size, 2);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(RegQueryValueW(key_, u"Nothing", buffer, &size), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegSetValueW(key_, u"Sub", REG_BINARY, u"x", 2), ERROR_INVALID_PARAMETER);
}

TEST_F(RegistryValues, ManyValuesAreFoundInAnyCaseAndKeepTheirOrderWhenOthersGo) {
    std::vector<std::u16string> names;
    for (int i = 0; i < 300; ++i) {
        std::u16string n = u"Value";
        for (char c : std::to_string(i)) n.push_back(static_cast<char16_t>(c));
        names.push_back(n);
        // The byte wraps from 256 on, so value 299 holds 43. Names are unique, data is not.
        Set(n.c_str(), REG_BINARY, {static_cast<BYTE>(i)});
    }
    // Deleting every third, in any case, shifts the rest without losing them.
    std::vector<std::u16string> kept;
    for (int i = 0; i < 300; ++i) {
        if (i % 3 == 0) {
            // Cutting the first five letters keeps the digits: "Value12" becomes "VALUE12".
            std::u16string upper = u"VALUE" + names[static_cast<std::size_t>(i)].substr(5);
            ASSERT_EQ(RegDeleteValueW(key_, upper.c_str()), ERROR_SUCCESS);
        } else {
            kept.push_back(names[static_cast<std::size_t>(i)]);
        }
    }
    EXPECT_EQ(RegDeleteValueW(key_, u"value0"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(ValueNames(), kept);
    // Starting at 1 in steps of 3 never meets a multiple of 3, so each name visited was kept.
    for (int i = 1; i < 300; i += 3) {
        std::u16string lower = u"value" + names[static_cast<std::size_t>(i)].substr(5);
        EXPECT_EQ(Get(lower.c_str()), std::vector<BYTE>{static_cast<BYTE>(i)});
    }
    // A value set again after its deletion goes to the end.
    Set(u"value0", REG_BINARY, {9});
    // The new spelling is expected in the list, because nothing of the deleted "Value0" remains to
    // be kept.
    kept.push_back(u"value0");
    EXPECT_EQ(ValueNames(), kept);
    EXPECT_EQ(Get(u"VALUE0"), std::vector<BYTE>{9});
}

}  // namespace
