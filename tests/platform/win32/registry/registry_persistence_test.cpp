/*
 * Saves the registry to a text file, loads it back and checks that content, file format and error
 * handling hold. The cases build keys through the registry functions or write the file by hand,
 * then compare the registry before and after as a flat list of entries gathered by walking the
 * roots. The fixture gives each case its own file path and removes the file on both sides of the
 * case. A load either replaces the whole registry or, on any of the malformed inputs tried here,
 * leaves it as it was.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <tuple>
#include <vector>

#include "qvtest/registry.h"
#include "support/platform_test.h"
#include "win32/registry.h"

namespace {

// Reinterprets UTF-16 units as raw bytes, two per unit, and adds no terminator. Callers that want
// one include it in the view's length: u"text" with length 5 gives 10 bytes, while plain u"abc"
// gives 6 and is stored unterminated.
std::vector<BYTE> Bytes(std::u16string_view units) {
    const auto* p = reinterpret_cast<const BYTE*>(units.data());
    return std::vector<BYTE>(p, p + units.size() * 2);
}

// Everything below a root as seen through the registry functions, in enumeration order.
using Entry = std::tuple<std::u16string /*key path*/, std::u16string /*value name*/, DWORD, std::vector<BYTE>>;

// Appends one row for the key, then its values, then each subkey by recursion, with the path
// growing on the way down. It returns through out because ASSERT needs a void function; a failed
// check ends only the current level.
void Dump(HKEY key, const std::u16string& path, std::vector<Entry>& out) {
    DWORD subkeys = 0, maxSubkey = 0, values = 0, maxName = 0, maxData = 0;
    ASSERT_EQ(RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, &maxSubkey, nullptr, &values, &maxName,
                               &maxData, nullptr, nullptr),
              ERROR_SUCCESS);
    // The row for the key itself makes keys without values or subkeys show up in a comparison.
    out.emplace_back(path, u"<key>", 0, std::vector<BYTE>{});
    for (DWORD i = 0; i < values; ++i) {
        // The reported longest name excludes the terminator, so one unit is added. The buffers fit
        // the longest name and data of this key and are cut to the real sizes after the call, or
        // padding would end up in the comparison.
        std::u16string name(maxName + 1, u'\0');
        std::vector<BYTE> data(maxData);
        DWORD length = maxName + 1, size = maxData, type = 0;
        ASSERT_EQ(RegEnumValueW(key, i, name.data(), &length, nullptr, &type, data.data(), &size), ERROR_SUCCESS);
        name.resize(length);
        data.resize(size);
        out.emplace_back(path, name, type, data);
    }
    for (DWORD i = 0; i < subkeys; ++i) {
        std::u16string name(maxSubkey + 1, u'\0');
        DWORD length = maxSubkey + 1;
        ASSERT_EQ(RegEnumKeyExW(key, i, name.data(), &length, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
        name.resize(length);
        HKEY sub = nullptr;
        ASSERT_EQ(RegOpenKeyExW(key, name.c_str(), 0, KEY_READ, &sub), ERROR_SUCCESS);
        Dump(sub, path + u"\\" + name, out);
        RegCloseKey(sub);
    }
}

// The classes root is not walked separately, since its keys appear under HKLM\SOFTWARE\Classes.
std::vector<Entry> Snapshot() {
    std::vector<Entry> out;
    Dump(HKEY_LOCAL_MACHINE, u"HKLM", out);
    Dump(HKEY_CURRENT_USER, u"HKCU", out);
    Dump(HKEY_USERS, u"HKU", out);
    Dump(HKEY_CURRENT_CONFIG, u"HKCC", out);
    return out;
}

class RegistryPersistence : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        path_ = (std::filesystem::path(::testing::TempDir()) /
                 // The process id keeps test runs of several build trees at once apart.
                 ("registry_" + std::to_string(getpid()) + "_" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".txt"))
                    .string();
        // Clears a file left by an earlier run with the same process id. Removing a file that does
        // not exist is not an error, so TearDown can do the same for cases that write none.
        std::filesystem::remove(path_);
    }
    void TearDown() override {
        std::filesystem::remove(path_);
        PlatformTest::TearDown();
    }

    // The view is copied first because the function needs a terminated string. The caller closes
    // the handle, which is null if the creation failed.
    HKEY Create(HKEY parent, std::u16string_view path) {
        std::u16string p(path);
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyExW(parent, p.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        return key;
    }
    // Stores the bytes exactly as given, with no check against the type, which lets cases store a
    // three-byte REG_DWORD or an unterminated string.
    void Set(HKEY key, std::u16string_view name, DWORD type, const std::vector<BYTE>& data) {
        std::u16string n(name);
        ASSERT_EQ(RegSetValueExW(key, n.c_str(), 0, type, data.data(), static_cast<DWORD>(data.size())), ERROR_SUCCESS);
    }

    // Binary mode keeps line ends and invalid bytes as written, and opening truncates, so each
    // call replaces the earlier text. The stream closes on return, before the file is loaded.
    void WriteFile(const std::string& text) {
        std::ofstream out(path_, std::ios::binary);
        out << text;
    }
    std::string ReadFile() {
        std::ifstream in(path_, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::string path_;
};

TEST_F(RegistryPersistence, EveryTypeAndAwkwardNamesSurviveARoundTrip) {
    // Quotes, brackets, a percent sign and the trailing space all mean something in the file's
    // syntax or could be trimmed, so the key line has to preserve them.
    HKEY key = Create(HKEY_CURRENT_USER, u"Software\\Round \"Trip\"\\[x] 100%\\trailing space ");
    std::vector<BYTE> longBinary;
    // The cast keeps the low 8 bits: i = 37 gives 259, stored as 3. The 100 bytes thus vary across
    // the whole range.
    for (int i = 0; i < 100; ++i) longBinary.push_back(static_cast<BYTE>(i * 7));
    // An unpaired surrogate has no valid UTF-8 form, so the text file needs an escape to carry it.
    const std::u16string lone(1, char16_t(0xD800));
    const std::u16string withNul(u"a\0b", 3);

    Set(key, u"plain", REG_SZ, Bytes(std::u16string_view(u"text", 5)));
    // Three bytes are not a whole number of UTF-16 units, so this value cannot be written as a
    // quoted string although its type says so.
    Set(key, u"odd", REG_SZ, {0x41, 0x00, 0x42});
    Set(key, u"unterminated", REG_SZ, Bytes(u"abc"));
    Set(key, u"embedded nul", REG_SZ, Bytes(std::u16string_view(u"a\0b\0", 4)));
    Set(key, u"empty", REG_SZ, {});
    Set(key, u"expand", REG_EXPAND_SZ, Bytes(std::u16string_view(u"%TEMP%\\x", 9)));
    Set(key, u"multi", REG_MULTI_SZ, Bytes(std::u16string_view(u"one\0two\0\0", 9)));
    // One unit, two units and a missing final terminator are different byte sequences that a
    // reader could easily treat as the same list. The round trip must return the exact bytes.
    Set(key, u"multi empty", REG_MULTI_SZ, Bytes(std::u16string_view(u"\0", 1)));
    Set(key, u"multi one empty", REG_MULTI_SZ, Bytes(std::u16string_view(u"\0\0", 2)));
    Set(key, u"multi unterminated", REG_MULTI_SZ, Bytes(std::u16string_view(u"one\0two", 7)));
    Set(key, u"dword", REG_DWORD, {0x0a, 0, 0, 0x80});
    Set(key, u"short dword", REG_DWORD, {1, 2, 3});
    Set(key, u"qword", REG_QWORD, {1, 2, 3, 4, 5, 6, 7, 8});
    Set(key, u"binary", REG_BINARY, longBinary);
    Set(key, u"empty binary", REG_BINARY, {});
    Set(key, u"none", REG_NONE, {0xff});
    Set(key, u"custom type", 0x12345678, {1, 2});
    Set(key, u"big endian", REG_DWORD_BIG_ENDIAN, {0, 0, 0, 1});
    Set(key, u"", REG_SZ, Bytes(std::u16string_view(u"default", 8)));
    // A value really named "@" must stay apart from the default value, which the file writes as an
    // unquoted @.
    Set(key, u"@", REG_SZ, Bytes(std::u16string_view(u"not the default", 16)));
    Set(key, u"quote \" backslash \\ newline \n tab \t cr \r", REG_SZ,
        Bytes(std::u16string_view(u"\"\\\n\r\t\x01\x7f", 8)));
    Set(key, u"unicode \u00e9 \U0001F600", REG_SZ, Bytes(u"\u00e9\U0001F600" + lone + u"z" + withNul));
    Set(key, lone + u"lone" + std::u16string(1, char16_t(0xDC00)), REG_BINARY, {1});
    RegCloseKey(key);
    // The name already contains "%25", so a literal percent sign must not be taken for an escape
    // when the file is read back.
    RegCloseKey(Create(HKEY_CURRENT_USER, std::u16string(u"Software\\ctl\x01\nname ") + lone + u"%25"));
    RegCloseKey(Create(HKEY_USERS, u".DEFAULT\\Empty"));
    // An empty path on a predefined key gives that key itself, so the value lands directly on the
    // root.
    key = Create(HKEY_CURRENT_CONFIG, u"");
    Set(key, u"on the root", REG_DWORD, {1, 0, 0, 0});
    RegCloseKey(key);

    const std::vector<Entry> before = Snapshot();
    const std::string textBefore = qvtest::RegistryText();
    ASSERT_EQ(qvtest::SaveRegistry(path_), ERROR_SUCCESS);
    qvtest::ResetRegistry();
    // If the reset left the content unchanged, the comparison after loading would prove nothing,
    // so the case stops here.
    ASSERT_NE(Snapshot(), before);
    ASSERT_EQ(qvtest::LoadRegistry(path_), ERROR_SUCCESS);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(qvtest::RegistryText(), textBefore);
}

TEST_F(RegistryPersistence, TheFileIsReadableText) {
    HKEY key = Create(HKEY_CURRENT_USER, u"Software\\Maker");
    // Data is stored with the low byte first, while the file shows the number: 0a 00 00 00 becomes
    // 0000000a, and the qword with 1 in its fifth byte becomes 0000000100000000.
    Set(key, u"Count", REG_DWORD, {0x0a, 0, 0, 0});
    Set(key, u"Big", REG_QWORD, {0, 0, 0, 0, 1, 0, 0, 0});
    Set(key, u"Path", REG_EXPAND_SZ, Bytes(std::u16string_view(u"%TEMP%\\x", 9)));
    Set(key, u"List", REG_MULTI_SZ, Bytes(std::u16string_view(u"one\0two\0\0", 9)));
    Set(key, u"Say \"hi\"", REG_SZ, Bytes(std::u16string_view(u"caf\u00e9", 5)));
    Set(key, u"Odd", REG_SZ, {0x41, 0x00, 0x42});
    Set(key, u"", REG_BINARY, {0, 1, 0xff});
    RegCloseKey(key);
    ASSERT_EQ(qvtest::SaveRegistry(path_), ERROR_SUCCESS);
    const std::string text = ReadFile();
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // header is the very first text.
    EXPECT_EQ(text.rfind("QvRegistry 1\n", 0), 0u);
    // Compared as one block, so the values must appear in the order they were set, with nothing
    // between them. Data that does not fit its type's readable form falls back to hex with the
    // type number, as "Odd" does with hex(1); plain hex means binary.
    const char* expected =
        "[HKEY_CURRENT_USER\\Software\\Maker]\n"
        "\"Count\"=dword:0000000a\n"
        "\"Big\"=qword:0000000100000000\n"
        "\"Path\"=expand:\"%TEMP%\\\\x\"\n"
        "\"List\"=multi:\"one\",\"two\"\n"
        "\"Say \\\"hi\\\"\"=\"caf\xc3\xa9\"\n"
        "\"Odd\"=hex(1):41,00,42\n"
        "@=hex:00,01,ff\n";
    EXPECT_NE(text.find(expected), std::string::npos) << text;
    EXPECT_NE(text.find("[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n\"WheelScrollLines\"=\"3\"\n"), std::string::npos);
}

TEST_F(RegistryPersistence, HandWrittenFilesWithCommentsLineBreaksAndContinuations) {
    // Covers what a person's editor may add: a byte order mark, CR LF line ends, a comment, blank
    // lines, spaces around the equals sign and a hex list continued after a backslash. The type in
    // hex(1f) is hexadecimal, and its data is empty.
    WriteFile(
        "\xEF\xBB\xBFQvRegistry 1\r\n"
        "; a comment\r\n"
        "\r\n"
        "[HKEY_CLASSES_ROOT\\.qvx]\r\n"
        "@=\"QvDocument\"\r\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Deep\\Er]  \r\n"
        "  \"Blob\" = hex:01,02,\\\r\n"
        "      03,04\r\n"
        "\"Custom\"=hex(1f):\r\n");
    ASSERT_EQ(qvtest::LoadRegistry(path_), ERROR_SUCCESS);

    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, u".QVX", 0, KEY_READ, &key), ERROR_SUCCESS);
    WCHAR text[16];
    DWORD size = sizeof text, type = 0;
    ASSERT_EQ(RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(text), &size), ERROR_SUCCESS);
    EXPECT_EQ(std::u16string(text), u"QvDocument");
    // "QvDocument" is 10 units; loading a quoted string adds the terminator, so 11 units make 22
    // bytes.
    EXPECT_EQ(size, 22u);
    RegCloseKey(key);

    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Deep\\Er", 0, KEY_READ, &key), ERROR_SUCCESS);
    BYTE data[8];
    size = sizeof data;
    ASSERT_EQ(RegQueryValueExW(key, u"Blob", nullptr, &type, data, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_BINARY);
    EXPECT_EQ(std::vector<BYTE>(data, data + size), (std::vector<BYTE>{1, 2, 3, 4}));
    // The previous query left the size of its own data, 4, in this variable, so the buffer size is
    // set again.
    size = sizeof data;
    ASSERT_EQ(RegQueryValueExW(key, u"Custom", nullptr, &type, data, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, 0x1fu);
    EXPECT_EQ(size, 0u);
    RegCloseKey(key);

    // The file is the whole registry: what it does not hold is gone.
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryPersistence, MalformedFilesFailWithoutChangingTheRegistry) {
    HKEY key = Create(HKEY_CURRENT_USER, u"Software\\Before");
    Set(key, u"v", REG_DWORD, {1, 0, 0, 0});
    const std::vector<Entry> before = Snapshot();
    // The header is followed by a valid key and value. A loader that applied lines as it read them
    // would leave Software\New behind when a later line fails, and the snapshot would differ.
    const std::string header = "QvRegistry 1\n[HKEY_CURRENT_USER\\Software\\New]\n\"ok\"=dword:00000001\n";
    std::string tooDeep = "[HKEY_USERS";
    // Builds 513 levels below the root, one more than the 512 a tree may have.
    for (int level = 0; level < 513; ++level) tooDeep += "\\d";
    tooDeep += "]\n";
    // Files that do not start with the expected header get their own code; any error after the
    // header counts as corruption. Several rows sit just past a limit, such as a key name of 256
    // units where 255 is the longest, or 7 and 9 digits where a dword takes 8.
    struct Case {
        const char* label;
        std::string text;
        LONG expected;
    } cases[] = {
        {"no header", "[HKEY_CURRENT_USER\\X]\n", ERROR_NOT_REGISTRY_FILE},
        {"other header", "Windows Registry Editor Version 5.00\n", ERROR_NOT_REGISTRY_FILE},
        {"empty file", "", ERROR_NOT_REGISTRY_FILE},
        {"unknown root", header + "[HKEY_NOWHERE\\X]\n", ERROR_REGISTRY_CORRUPT},
        {"value before a key", "QvRegistry 1\n\"v\"=dword:00000001\n", ERROR_REGISTRY_CORRUPT},
        {"key line not closed", header + "[HKEY_CURRENT_USER\\X\n", ERROR_REGISTRY_CORRUPT},
        {"text after the key", header + "[HKEY_CURRENT_USER\\X] y\n", ERROR_REGISTRY_CORRUPT},
        {"empty key name", header + "[HKEY_CURRENT_USER\\A\\\\B]\n", ERROR_REGISTRY_CORRUPT},
        {"tree too deep", header + tooDeep, ERROR_REGISTRY_CORRUPT},
        {"key name too long", header + "[HKEY_CURRENT_USER\\" + std::string(256, 'k') + "]\n", ERROR_REGISTRY_CORRUPT},
        {"bad key escape", header + "[HKEY_CURRENT_USER\\a%zz00]\n", ERROR_REGISTRY_CORRUPT},
        {"escaped backslash in a key name", header + "[HKEY_CURRENT_USER\\a%005Cb]\n", ERROR_REGISTRY_CORRUPT},
        {"unterminated string", header + "\"v\"=\"abc\n", ERROR_REGISTRY_CORRUPT},
        {"raw line break in a string", header + "\"v\"=\"ab\nc\"\n", ERROR_REGISTRY_CORRUPT},
        {"unknown escape", header + "\"v\"=\"\\q\"\n", ERROR_REGISTRY_CORRUPT},
        {"short unit escape", header + "\"v\"=\"\\u12\"\n", ERROR_REGISTRY_CORRUPT},
        {"short dword", header + "\"v\"=dword:0000001\n", ERROR_REGISTRY_CORRUPT},
        {"long dword", header + "\"v\"=dword:000000001\n", ERROR_REGISTRY_CORRUPT},
        {"short qword", header + "\"v\"=qword:01\n", ERROR_REGISTRY_CORRUPT},
        {"odd hex digit", header + "\"v\"=hex:01,2\n", ERROR_REGISTRY_CORRUPT},
        {"trailing comma", header + "\"v\"=hex:01,\n", ERROR_REGISTRY_CORRUPT},
        {"continuation at the end", header + "\"v\"=hex:01,\\", ERROR_REGISTRY_CORRUPT},
        {"hex type missing", header + "\"v\"=hex():01\n", ERROR_REGISTRY_CORRUPT},
        {"hex type too long", header + "\"v\"=hex(123456789):01\n", ERROR_REGISTRY_CORRUPT},
        {"unknown form", header + "\"v\"=word:01\n", ERROR_REGISTRY_CORRUPT},
        {"no equals sign", header + "\"v\" dword:00000001\n", ERROR_REGISTRY_CORRUPT},
        {"garbage after data", header + "\"v\"=dword:00000001 x\n", ERROR_REGISTRY_CORRUPT},
        {"nul inside a multi string", header + "\"v\"=multi:\"a\\u0000b\"\n", ERROR_REGISTRY_CORRUPT},
        {"invalid UTF-8", header + "\"v\"=\"\xC3\x28\"\n", ERROR_REGISTRY_CORRUPT},
        {"overlong UTF-8", header + "\"v\"=\"\xC0\xAF\"\n", ERROR_REGISTRY_CORRUPT},
        {"encoded surrogate", header + "\"v\"=\"\xED\xA0\x80\"\n", ERROR_REGISTRY_CORRUPT},
        {"truncated UTF-8", header + "\"v\"=\"\xE2\x82", ERROR_REGISTRY_CORRUPT},
        {"value name too long", header + "\"" + std::string(16384, 'n') + "\"=hex:\n", ERROR_REGISTRY_CORRUPT},
        {"stray line", header + "stray\n", ERROR_REGISTRY_CORRUPT},
    };
    for (const Case& c : cases) {
        WriteFile(c.text);
        EXPECT_EQ(qvtest::LoadRegistry(path_), c.expected) << c.label;
        EXPECT_EQ(Snapshot(), before) << c.label;
    }
    // The snapshots compare content only. A working handle shows in addition that the keys were
    // not swapped for equal copies.
    EXPECT_EQ(RegFlushKey(key), ERROR_SUCCESS);  // still the same key
    std::filesystem::remove(path_);
    // A missing file is an I/O failure, unlike an empty one, which can be read but has no header.
    EXPECT_EQ(qvtest::LoadRegistry(path_), ERROR_REGISTRY_IO_FAILED);
    EXPECT_EQ(Snapshot(), before);
    RegCloseKey(key);
}

TEST_F(RegistryPersistence, LoadingReplacesTheRegistryAndDeletesOpenKeys) {
    HKEY key = Create(HKEY_CURRENT_USER, u"Software\\Open");
    ASSERT_EQ(qvtest::SaveRegistry(path_), ERROR_SUCCESS);
    // The file holds the same content as the registry, yet the load builds new keys: the open
    // handle reports its key as deleted, while the path can be opened again.
    ASSERT_EQ(qvtest::LoadRegistry(path_), ERROR_SUCCESS);
    EXPECT_EQ(RegFlushKey(key), ERROR_KEY_DELETED);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    HKEY again = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"software\\open", 0, KEY_READ, &again), ERROR_SUCCESS);
    RegCloseKey(again);
}

TEST_F(RegistryPersistence, VolatileKeysAreNotSaved) {
    HKEY temp = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Temp", 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS,
                              nullptr, &temp, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(temp);
    // The search covers the complete text, so the key's name may not occur anywhere in it, the
    // default content included.
    EXPECT_EQ(qvtest::RegistryText().find("Temp"), std::string::npos);
}

TEST_F(RegistryPersistence, SavingToAnUnwritablePlaceFails) {
    // path_ does not exist after SetUp, so none of the directories above the target do either, and
    // saving must report that instead of creating them.
    EXPECT_EQ(qvtest::SaveRegistry((std::filesystem::path(path_) / "no" / "such" / "dir").string()),
              ERROR_REGISTRY_IO_FAILED);
}

}  // namespace
