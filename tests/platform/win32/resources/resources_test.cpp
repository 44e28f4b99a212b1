/*
 * These tests build Win32 resource images byte by byte in the .res layout, hand them to the host
 * module, and check what the resource, string, icon and cursor calls make of them. ResWriter
 * assembles the entries, and StringBlock, IconImage and Group produce the payloads that go into
 * them. The Resources fixture installs the StandardImage bytes before each test; tests that need
 * other bytes install their own over them. A second image belongs to a registered system library,
 * so lookups can be shown to stay within one module. Later tests look behind icon handles through
 * Icon, or skip the resource image and pass directory or bitmap bytes straight to the icon
 * functions.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <variant>
#include <vector>

#include "qvtest/modules.h"
#include "support/platform_test.h"
#include "win32/detail/icon_object.h"
#include "win32/detail/module_registry.h"
#include "win32/error_codes.h"
#include "win32/icons.h"
#include "win32/modules.h"
#include "win32/resources.h"

namespace {

using Bytes = std::vector<BYTE>;
using Id = std::variant<WORD, std::u16string>;

// Low byte first, so 0x1030 is stored as 30 10. PutDword relies on this order and writes its low
// word before its high one.
void PutWord(Bytes& b, WORD v) {
    b.push_back(static_cast<BYTE>(v));
    b.push_back(static_cast<BYTE>(v >> 8));
}
void PutDword(Bytes& b, DWORD v) {
    PutWord(b, static_cast<WORD>(v));
    PutWord(b, static_cast<WORD>(v >> 16));
}
// Overwrites four bytes in place and does not grow the vector, so at + 4 must not exceed b.size().
// It serves both to patch a finished header size and to damage chosen fields in the
// malformed-input tests.
void PutDwordAt(Bytes& b, std::size_t at, DWORD v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<BYTE>(v >> (8 * i));
}
// Pads by the total size of the vector, which matches alignment within an entry because ResWriter
// starts each entry at a multiple of four.
void Align4(Bytes& b) {
    while (b.size() % 4) b.push_back(0);
}

// Writes a resource image in the .res format, starting with the empty entry.
class ResWriter {
public:
    // The empty entry takes 32 bytes: two sizes (8), two ordinal ids (8) and the fixed fields
    // (16). The first real entry therefore starts at offset 32, with its data size at 32 and its
    // header size at 36, and MalformedImageHasNoResources depends on those offsets.
    ResWriter() { Add(WORD{0}, WORD{0}, 0, {}); }

    // Appends one entry: sizes, type, name, padding, fixed fields, data, padding. The header size
    // depends on how long the two ids are, so a placeholder is written first and patched once the
    // header is complete. With the string ids MYDATA and CONFIG, 8 + 14 + 14 is already aligned,
    // and 16 bytes of fixed fields make 52.
    ResWriter& Add(const Id& type, const Id& name, WORD language, const Bytes& data) {
        const std::size_t start = bytes_.size();
        // The data size excludes the padding that follows the data.
        PutDword(bytes_, static_cast<DWORD>(data.size()));
        PutDword(bytes_, 0);  // header size, patched below
        PutId(type);
        PutId(name);
        Align4(bytes_);
        PutDword(bytes_, 0);            // DataVersion
        PutWord(bytes_, 0x1030);        // MemoryFlags
        PutWord(bytes_, language);
        PutDword(bytes_, 0);            // Version
        PutDword(bytes_, 0);            // Characteristics
        // This must run before the data is appended, since the difference from start is the header
        // length only up to this point.
        PutDwordAt(bytes_, start + 4, static_cast<DWORD>(bytes_.size() - start));
        bytes_.insert(bytes_.end(), data.begin(), data.end());
        // Recorded before the padding, while boundaries_ is recorded after it. The two offsets are
        // equal when the data length is already a multiple of four.
        dataEnds_.push_back(bytes_.size());
        Align4(bytes_);
        boundaries_.push_back(bytes_.size());
        return *this;
    }
    const Bytes& bytes() const { return bytes_; }
    // Offsets where an entry ends (a prefix cut there is a well-formed, shorter image).
    const std::vector<std::size_t>& boundaries() const { return boundaries_; }
    // Offsets where an entry's data ends; the padding after the last entry may be left out.
    const std::vector<std::size_t>& dataEnds() const { return dataEnds_; }

private:
    // A numeric id is the marker 0xFFFF followed by the number, four bytes in total. A string id
    // is its UTF-16 units and a terminating zero, which can leave the size off a four-byte
    // boundary; that is why Add aligns after both ids.
    void PutId(const Id& id) {
        if (const WORD* ordinal = std::get_if<WORD>(&id)) {
            PutWord(bytes_, 0xFFFF);
            PutWord(bytes_, *ordinal);
            return;
        }
        for (char16_t c : std::get<std::u16string>(id)) PutWord(bytes_, c);
        PutWord(bytes_, 0);
    }
    Bytes bytes_;
    std::vector<std::size_t> boundaries_;
    std::vector<std::size_t> dataEnds_;
};

// A language id holds the sublanguage above the ten bits of the primary language, so US English is
// (1 << 10) | 9 = 0x0409.
constexpr WORD kEnglishUs = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
constexpr WORD kGerman = MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN);

// A string table block holds exactly 16 strings, each a length word followed by its units with no
// terminator. An empty string still takes its length word, because a string is reached by stepping
// over those before it. String id n is in block n / 16 + 1 at index n % 16, so id 17 is index 1 of
// block 2.
Bytes StringBlock(const std::array<std::u16string, 16>& strings) {
    Bytes b;
    for (const std::u16string& s : strings) {
        PutWord(b, static_cast<WORD>(s.size()));
        for (char16_t c : s) PutWord(b, c);
    }
    return b;
}

Bytes Text(const char* s) { return Bytes(s, s + std::strlen(s)); }

// A square 32-bit icon image of one colour, opaque, with an empty AND mask.
Bytes IconImage(int size, DWORD colour, bool cursor = false, WORD hotX = 0, WORD hotY = 0) {
    // A cursor image carries its hot spot in two words ahead of the bitmap header; an icon image
    // starts directly with the header.
    Bytes b;
    if (cursor) {
        PutWord(b, hotX);
        PutWord(b, hotY);
    }
    PutDword(b, 40);
    PutDword(b, static_cast<DWORD>(size));
    // The height field counts the colour rows and the mask rows together, so it is twice the
    // visible height.
    PutDword(b, static_cast<DWORD>(size * 2));
    PutWord(b, 1);
    PutWord(b, 32);
    for (int i = 0; i < 6; ++i) PutDword(b, 0);
    // Colours are 0xAARRGGBB and land in memory as blue, green, red, alpha. As the whole image has
    // one colour, row order does not matter.
    for (int i = 0; i < size * size; ++i) PutDword(b, colour);
    // Mask rows hold one bit per pixel and are padded to four bytes: both 16 and 32 pixels give a
    // stride of 4. Zero bits mean the pixel is drawn.
    const int andStride = ((size + 31) / 32) * 4;
    b.insert(b.end(), static_cast<std::size_t>(andStride * size), 0);
    return b;
}

// One row of an icon or cursor directory. The id names the separate image resource, and bytes is
// the size stated for it; the lookup tests leave that at 0.
struct GroupImage {
    int size;
    int bits;
    WORD id;
    DWORD bytes;
};
// Writes the six-byte directory header and then 14 bytes per image. The second header word tells
// icons (1) from cursors (2), and the two kinds store their dimensions differently.
Bytes Group(bool icon, const std::vector<GroupImage>& images) {
    Bytes b;
    PutWord(b, 0);
    PutWord(b, icon ? 1 : 2);
    PutWord(b, static_cast<WORD>(images.size()));
    for (const GroupImage& g : images) {
        if (icon) {
            // Icon dimensions are single bytes, so 256 does not fit and is written as 0.
            b.push_back(static_cast<BYTE>(g.size == 256 ? 0 : g.size));
            b.push_back(static_cast<BYTE>(g.size == 256 ? 0 : g.size));
            b.push_back(0);
            b.push_back(0);
        } else {
            PutWord(b, static_cast<WORD>(g.size));
            // Cursor dimensions are words, and the height is doubled as it is in the image's own
            // bitmap header.
            PutWord(b, static_cast<WORD>(g.size * 2));
        }
        PutWord(b, 1);
        PutWord(b, static_cast<WORD>(g.bits));
        PutDword(b, g.bytes);
        PutWord(b, g.id);
    }
    return b;
}

// The alpha byte is 0xFF in each of these, which is what the hasAlpha expectation in the LoadImage
// test rests on.
constexpr DWORD kRed = 0xFFFF0000;
constexpr DWORD kBlue = 0xFF0000FF;
constexpr DWORD kGreen = 0xFF00FF00;

// The image most tests use: strings, a custom type with a string name, an icon group with
// 16 and 32 pixel images, a cursor, and one dialog in two languages.
ResWriter StandardImage() {
    // Entry order matters to the tests. String block 2 comes first, so the malformed-image test
    // can damage it at fixed offsets and cut the image right after it. German dialog 7 precedes
    // the English one, so a fallback that simply took the first entry would be noticed.
    ResWriter w;
    std::array<std::u16string, 16> block1;  // ids 16..31
    block1[0] = u"Sixteen";
    block1[1] = u"Seventeen is long";
    // An explicitly empty string, id 21. It reads the same as the slots left unset, such as id 18.
    block1[5] = u"";
    std::array<std::u16string, 16> block0;  // ids 0..15
    block0[1] = u"One";
    w.Add(WORD{6}, WORD{2}, kEnglishUs, StringBlock(block1));
    w.Add(WORD{6}, WORD{1}, kEnglishUs, StringBlock(block0));
    w.Add(std::u16string(u"MYDATA"), std::u16string(u"CONFIG"), kEnglishUs, Text("payload"));
    w.Add(WORD{10}, WORD{300}, kEnglishUs, Text("rcdata-300"));
    w.Add(WORD{3}, WORD{1}, kEnglishUs, IconImage(16, kRed));
    w.Add(WORD{3}, WORD{2}, kEnglishUs, IconImage(32, kBlue));
    // The directory lists the 32 pixel image before the 16 pixel one, and their ids run the other
    // way, so neither position nor id order gives the right choice for each request.
    w.Add(WORD{14}, WORD{100}, kEnglishUs,
          Group(true, {{32, 32, 2, static_cast<DWORD>(IconImage(32, 0).size())},
                       {16, 32, 1, static_cast<DWORD>(IconImage(16, 0).size())}}));
    w.Add(WORD{1}, WORD{3}, kEnglishUs, IconImage(32, kGreen, true, 5, 7));
    w.Add(WORD{12}, std::u16string(u"POINTER"), kEnglishUs, Group(false, {{32, 32, 3, 0}}));
    w.Add(WORD{5}, WORD{7}, kGerman, Text("dialog-de"));
    w.Add(WORD{5}, WORD{7}, kEnglishUs, Text("dialog-en"));
    w.Add(WORD{5}, WORD{8}, kGerman, Text("only-de"));
    return w;
}

// A system library with resources of its own.
const Bytes& LibraryImage() {
    // A function-local static is built on first call, so it is ready when the initializer of
    // g_resourceLibrary asks for it. The vector is not changed afterwards, which keeps the pointer
    // given to the registration valid.
    static const Bytes bytes = [] {
        ResWriter w;
        w.Add(WORD{10}, WORD{5}, kEnglishUs, Text("from-library"));
        return w.bytes();
    }();
    return bytes;
}
// Constructed at namespace scope, so the library is registered before the test bodies run and can
// be loaded by name.
win32::detail::SystemModuleRegistration g_resourceLibrary({u"C:\\Windows\\System32\\qvreslib.dll", LibraryImage().data(),
                                                           LibraryImage().size(), {}, nullptr});

// Goes through the load, lock and size calls in turn. A null pointer from LockResource gives an
// empty string, so a failed lookup appears as a mismatch and not as a crash.
std::string DataOf(HMODULE module, HRSRC r) {
    auto* p = static_cast<const char*>(LockResource(LoadResource(module, r)));
    return p ? std::string(p, SizeofResource(module, r)) : std::string();
}

class Resources : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // The bytes are held in a member so that the pointer passed on the next line stays valid
        // throughout the test body.
        image_ = StandardImage().bytes();
        qvtest::SetHostResources(image_.data(), image_.size());
    }
    Bytes image_;
};

TEST_F(Resources, FoundByIdAndByNameWithoutRegardToCase) {
    HRSRC byId = FindResourceW(nullptr, MAKEINTRESOURCEW(300), RT_RCDATA);
    ASSERT_NE(byId, nullptr);
    EXPECT_EQ(DataOf(nullptr, byId), "rcdata-300");
    // Comparing handles, not just contents, shows that both spellings reach the same entry.
    EXPECT_EQ(FindResourceW(nullptr, u"#300", RT_RCDATA), byId);  // "#n" is the id n
    EXPECT_EQ(FindResourceW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(300), u"#10"), byId);

    HRSRC byName = FindResourceW(nullptr, u"Config", u"MyData");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(DataOf(nullptr, byName), "payload");
    EXPECT_EQ(FindResourceW(nullptr, u"CONFIG", u"mydata"), byName);

    struct Miss {
        LPCWSTR name;
        LPCWSTR type;
        LONG error;
    };
    // The error tells which level failed: a type that is absent gives the type error even though
    // id 300 exists under RT_RCDATA. "#30x" is not a number after the #, and it must not be read
    // as id 30.
    const Miss misses[] = {
        {MAKEINTRESOURCEW(301), RT_RCDATA, ERROR_RESOURCE_NAME_NOT_FOUND},
        {u"CONFIGX", u"MYDATA", ERROR_RESOURCE_NAME_NOT_FOUND},
        {MAKEINTRESOURCEW(300), RT_HTML, ERROR_RESOURCE_TYPE_NOT_FOUND},
        {u"CONFIG", u"OTHER", ERROR_RESOURCE_TYPE_NOT_FOUND},
        {u"#30x", RT_RCDATA, ERROR_RESOURCE_NAME_NOT_FOUND},
    };
    // The last error is cleared each time, so a code left by the previous row cannot satisfy the
    // check.
    for (const Miss& m : misses) {
        SetLastError(0);
        EXPECT_EQ(FindResourceW(nullptr, m.name, m.type), nullptr);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(m.error));
    }

    SetLastError(0);
    EXPECT_EQ(SizeofResource(nullptr, reinterpret_cast<HRSRC>(0x40)), 0u);
    EXPECT_EQ(LoadResource(nullptr, nullptr), nullptr);
    // FreeResource reports success with FALSE, unlike most Win32 calls.
    EXPECT_EQ(FreeResource(LoadResource(nullptr, byId)), FALSE);
}

TEST_F(Resources, EachModuleHasItsOwnResources) {
    HMODULE lib = LoadLibraryExW(u"qvreslib", nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(lib, nullptr);
    EXPECT_EQ(win32::detail::ModuleResources(lib).size(), LibraryImage().size());
    HRSRC r = FindResourceW(lib, MAKEINTRESOURCEW(5), RT_RCDATA);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(DataOf(lib, r), "from-library");
    // Id 5 exists only in the library and id 300 only in the host, so the two misses check the
    // separation in both directions.
    EXPECT_EQ(FindResourceW(nullptr, MAKEINTRESOURCEW(5), RT_RCDATA), nullptr);
    EXPECT_EQ(FindResourceW(lib, MAKEINTRESOURCEW(300), RT_RCDATA), nullptr);

    EXPECT_TRUE(FreeLibrary(lib));
    SetLastError(0);
    // The handle is stale after FreeLibrary, so the failure is about the module and not about the
    // resource name.
    EXPECT_EQ(FindResourceW(lib, MAKEINTRESOURCEW(5), RT_RCDATA), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(Resources, LanguageFallsBackThroughNeutralAndEnglishToAny) {
    struct Case {
        WORD id;
        WORD language;
        const char* data;
    };
    const Case cases[] = {
        {7, kGerman, "dialog-de"},
        {7, kEnglishUs, "dialog-en"},
        {7, MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL), "dialog-en"},  // the thread's language
        {7, MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH), "dialog-en"},     // English before any
        {8, kEnglishUs, "only-de"},                                    // the only one there is
    };
    for (const Case& c : cases) {
        HRSRC r = FindResourceExW(nullptr, RT_DIALOG, MAKEINTRESOURCEW(c.id), c.language);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(DataOf(nullptr, r), c.data) << c.id << " " << c.language;
    }
    EXPECT_EQ(DataOf(nullptr, FindResourceW(nullptr, MAKEINTRESOURCEW(7), RT_DIALOG)), "dialog-en");
}

TEST_F(Resources, LoadStringCopiesTruncatesOrPointsAtTheString) {
    WCHAR buffer[32];
    EXPECT_EQ(LoadStringW(nullptr, 16, buffer, 32), 7);
    EXPECT_EQ(std::u16string(buffer), u"Sixteen");
    EXPECT_EQ(LoadStringW(nullptr, 1, buffer, 32), 3);
    EXPECT_EQ(std::u16string(buffer), u"One");

    // Truncation copies bufferMax - 1 units and terminates.
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    // Room for 6 units means 5 characters and a terminator at index 5. Index 6 must keep its # to
    // show that nothing was written past the limit.
    EXPECT_EQ(LoadStringW(nullptr, 17, buffer, 6), 5);
    EXPECT_EQ(std::u16string(buffer), u"Seven");
    EXPECT_EQ(buffer[6], u'#');
    // With room for one unit only the terminator fits, so the result is 0 although the string
    // exists.
    EXPECT_EQ(LoadStringW(nullptr, 17, buffer, 1), 0);
    EXPECT_EQ(buffer[0], 0);

    // A zero buffer size returns a read-only pointer to the string and its length.
    const WCHAR* direct = nullptr;
    // With size 0 the buffer argument is really the address of a pointer to be filled in. The
    // string it receives has no terminator, so the returned length must be used to read it, as is
    // done below.
    EXPECT_EQ(LoadStringW(nullptr, 17, reinterpret_cast<LPWSTR>(&direct), 0), 17);
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(std::u16string(direct, 17), u"Seventeen is long");
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(direct) % 2, 0u);

    // Missing and empty strings give 0 and an empty buffer.
    for (UINT id : {18u, 21u, 40u, 0u}) {
        buffer[0] = u'#';
        EXPECT_EQ(LoadStringW(nullptr, id, buffer, 32), 0) << id;
        EXPECT_EQ(buffer[0], 0) << id;
    }
    direct = nullptr;
    EXPECT_EQ(LoadStringW(nullptr, 40, reinterpret_cast<LPWSTR>(&direct), 0), 0);
    EXPECT_EQ(LoadStringW(nullptr, 16, nullptr, 32), 0);
}

TEST_F(Resources, NamesAreEnumeratedOncePerName) {
    struct Seen {
        std::vector<std::u16string> names;
        std::size_t stopAfter = 100;
    };
    // The lambda captures nothing, so it converts to a plain callback, and its state travels
    // through param. Returning FALSE once stopAfter names are seen ends the enumeration.
    auto collect = [](HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param) -> BOOL {
        auto* seen = reinterpret_cast<Seen*>(param);
        // A numeric name is turned into # and a single character, which works for ids 0 to 9 only;
        // the dialogs used here are 7 and 8.
        seen->names.push_back(IS_INTRESOURCE(name) ? u"#" + std::u16string(1, static_cast<char16_t>(u'0' + LOWORD(reinterpret_cast<ULONG_PTR>(name))))
                                                   : std::u16string(name));
        return seen->names.size() < seen->stopAfter;
    };
    Seen dialogs;
    EXPECT_TRUE(EnumResourceNamesW(nullptr, RT_DIALOG, collect, reinterpret_cast<LONG_PTR>(&dialogs)));
    // Dialog 7 is stored in two languages but must be reported once.
    EXPECT_EQ(dialogs.names, (std::vector<std::u16string>{u"#7", u"#8"}));
    Seen custom;
    EXPECT_TRUE(EnumResourceNamesW(nullptr, u"mydata", collect, reinterpret_cast<LONG_PTR>(&custom)));
    EXPECT_EQ(custom.names, std::vector<std::u16string>{u"CONFIG"});

    Seen stopped;
    // The first callback makes the size 1, which is not below 1, so it returns FALSE at once. The
    // call must then fail with the user-stop error and not visit dialog 8.
    stopped.stopAfter = 1;
    SetLastError(0);
    EXPECT_FALSE(EnumResourceNamesW(nullptr, RT_DIALOG, collect, reinterpret_cast<LONG_PTR>(&stopped)));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_ENUM_USER_STOP));
    EXPECT_EQ(stopped.names.size(), 1u);

    Seen none;
    EXPECT_FALSE(EnumResourceNamesW(nullptr, RT_HTML, collect, reinterpret_cast<LONG_PTR>(&none)));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND));
    EXPECT_TRUE(none.names.empty());
}

TEST_F(Resources, ImageAtAnOddAddressStillServesAlignedData) {
    // One spare byte in front puts the image at an odd address, so its 16-bit fields are
    // misaligned. The string sits at an even offset in the image, so an even result cannot be a
    // pointer into these bytes.
    Bytes shifted(image_.size() + 1);
    std::memcpy(shifted.data() + 1, image_.data(), image_.size());
    qvtest::SetHostResources(shifted.data() + 1, image_.size());
    const WCHAR* direct = nullptr;
    EXPECT_EQ(LoadStringW(nullptr, 16, reinterpret_cast<LPWSTR>(&direct), 0), 7);
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(direct) % 2, 0u);
    EXPECT_EQ(std::u16string(direct, 7), u"Sixteen");
}

// Every way of breaking the format leaves the module without resources (and nothing crashes).
TEST_F(Resources, MalformedImageHasNoResources) {
    const ResWriter good = StandardImage();
    std::vector<std::pair<const char*, Bytes>> cases;
    // Each case starts from a fresh copy of the good image, so it carries one defect only.
    auto mutated = [&](const char* what, auto change) {
        Bytes b = good.bytes();
        change(b);
        cases.emplace_back(what, b);
    };
    mutated("no leading empty entry", [](Bytes& b) { b.erase(b.begin(), b.begin() + 32); });
    mutated("empty entry with data", [](Bytes& b) { PutDwordAt(b, 0, 4); });
    mutated("header size past the end", [](Bytes& b) { PutDwordAt(b, 36, 0x7FFFFFF0); });
    mutated("data size past the end", [](Bytes& b) { PutDwordAt(b, 32, 0x7FFFFFF0); });
    mutated("header size not aligned", [](Bytes& b) { PutDwordAt(b, 36, 31); });
    // 16 is a multiple of four, so this case gets past an alignment check and tests the minimum:
    // two ordinal ids alone already need a 32-byte header.
    mutated("header too small for its fields", [](Bytes& b) { PutDwordAt(b, 36, 16); });
    mutated("garbage after the last entry", [](Bytes& b) { b.insert(b.end(), {1, 2, 3, 4, 5, 6}); });
    {
        // A string name whose terminator lies beyond the header.
        ResWriter w;
        w.Add(std::u16string(u"LONGTYPENAME"), WORD{1}, 0, Text("x"));
        Bytes b = w.bytes();
        // The type name starts at offset 40 and its terminator is at 64, while a header size of 24
        // ends the header at 56. The value is a multiple of four, so alignment is not the defect.
        PutDwordAt(b, 36, 24);
        cases.emplace_back("unterminated name", b);
    }
    // Tries each possible prefix except those that end at an entry's data or its padding, because
    // these are valid shorter images.
    for (std::size_t cut = 1; cut < good.bytes().size(); ++cut) {
        auto listed = [cut](const std::vector<std::size_t>& v) { return std::find(v.begin(), v.end(), cut) != v.end(); };
        if (listed(good.boundaries()) || listed(good.dataEnds())) continue;
        cases.emplace_back("truncated", Bytes(good.bytes().begin(), good.bytes().begin() + static_cast<long>(cut)));
    }

    for (auto& [what, bytes] : cases) {
        qvtest::SetHostResources(bytes.data(), bytes.size());
        SetLastError(0);
        // String block 2 is the first real entry and is intact in each cut that falls after it.
        // Not finding it shows that damage further on rejects the whole image.
        EXPECT_EQ(FindResourceW(nullptr, MAKEINTRESOURCEW(2), RT_STRING), nullptr) << what << " " << bytes.size();
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_DATA_NOT_FOUND)) << what;
        WCHAR buffer[8] = u"#";
        EXPECT_EQ(LoadStringW(nullptr, 16, buffer, 8), 0) << what;
        EXPECT_EQ(LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(100)), nullptr) << what;
    }

    // A cut at an entry boundary is a shorter, well-formed image.
    const std::size_t firstTwo = good.boundaries()[1];
    qvtest::SetHostResources(good.bytes().data(), firstTwo);
    EXPECT_NE(FindResourceW(nullptr, MAKEINTRESOURCEW(2), RT_STRING), nullptr);
    EXPECT_EQ(FindResourceW(nullptr, MAKEINTRESOURCEW(1), RT_STRING), nullptr);
}

// ---- icons and cursors -----------------------------------------------------------------

std::shared_ptr<const win32::detail::IconObject> Icon(HANDLE h) {
    // Gives the tests the object behind a handle. They expect null for an icon that has been
    // destroyed.
    return win32::detail::GetIconObject(static_cast<HICON>(h));
}

TEST_F(Resources, LoadImagePicksTheImageThatFitsTheRequest) {
    HMODULE host = GetModuleHandleW(nullptr);
    struct Case {
        int cx;
        int cy;
        UINT flags;
        int size;       // of the icon made
        DWORD colour;   // tells which image was used
    };
    const Case cases[] = {
        {16, 16, 0, 16, kRed},
        {32, 32, 0, 32, kBlue},
        {0, 0, LR_DEFAULTSIZE, 32, kBlue},
        {0, 0, 0, 32, kBlue},     // the system size is looked for, the image's own size made
        {20, 20, 0, 20, kRed},    // the closest that does not exceed the request, stretched
        {48, 48, 0, 48, kBlue},
        {8, 8, 0, 8, kRed},       // every image exceeds: the smallest
    };
    for (const Case& c : cases) {
        HANDLE h = LoadImageW(host, MAKEINTRESOURCEW(100), IMAGE_ICON, c.cx, c.cy, c.flags);
        ASSERT_NE(h, nullptr) << c.cx;
        auto icon = Icon(h);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->width, c.size) << c.cx;
        EXPECT_EQ(icon->height, c.size) << c.cx;
        // The far corner is sampled because it shows that a stretched image fills the requested
        // size, while the colour tells which source was chosen.
        EXPECT_EQ(icon->Pixel(c.size - 1, c.size - 1), c.colour) << c.cx;
        EXPECT_TRUE(icon->isIcon);
        EXPECT_TRUE(icon->hasAlpha);
        EXPECT_TRUE(DestroyIcon(static_cast<HICON>(h)));
    }
}

TEST_F(Resources, LookupChoosesSizeThenColourDepth) {
    struct Case {
        std::vector<GroupImage> images;
        int cx;
        UINT flags;
        int id;
    };
    // The columns are size, bits, id and bytes. Size is settled before depth: a request for 16
    // must give id 4, the one image of that size.
    const std::vector<GroupImage> depths = {{32, 4, 1, 0}, {32, 8, 2, 0}, {32, 32, 3, 0}, {16, 32, 4, 0}};
    const Case cases[] = {
        {depths, 32, 0, 3},                                   // the display's depth
        {depths, 16, 0, 4},
        {depths, 32, LR_MONOCHROME, 1},                       // all exceed 1 bit: the shallowest
        {{{32, 4, 1, 0}, {32, 8, 2, 0}}, 32, 0, 2},           // the deepest below the display's
        {{{48, 32, 1, 0}, {24, 32, 2, 0}, {64, 32, 3, 0}}, 40, 0, 2},
        {{{48, 32, 1, 0}, {64, 32, 3, 0}}, 40, 0, 1},
        {{{256, 32, 9, 0}, {48, 32, 1, 0}}, 256, 0, 9},       // a 0 in the directory is 256
        {{{32, 32, 5, 0}}, 0, 0, 5},
    };
    // For a request of 40, sizes 48, 24 and 64 give 24, the largest that does not exceed it. With
    // only 48 and 64 left, the smaller overshoot, 48, is taken.
    for (const Case& c : cases) {
        Bytes group = Group(true, c.images);
        EXPECT_EQ(LookupIconIdFromDirectoryEx(group.data(), TRUE, c.cx, c.cx, c.flags), c.id) << c.cx;
    }
    Bytes cursors = Group(false, {{32, 1, 7, 0}, {16, 1, 8, 0}});
    EXPECT_EQ(LookupIconIdFromDirectoryEx(cursors.data(), FALSE, 16, 16, 0), 8);
    // The directory's type word says cursor while the argument asks for an icon, and the mismatch
    // gives 0, the value for no match.
    EXPECT_EQ(LookupIconIdFromDirectoryEx(cursors.data(), TRUE, 16, 16, 0), 0);  // not an icon group
}

// A 2x2 image, `bits` per pixel, palette black / white / red / ..., given the colour
// indexes (or 24-bit colours) and the AND-mask rows, bottom row first.
Bytes SmallDib(int bits, const std::vector<BYTE>& rowsBottomUp, const std::vector<BYTE>& maskRows, int clrUsed = 0) {
    Bytes b;
    PutDword(b, 40);
    PutDword(b, 2);
    // Two colour rows plus two mask rows.
    PutDword(b, 4);
    PutWord(b, 1);
    PutWord(b, static_cast<WORD>(bits));
    PutDword(b, 0);
    PutDword(b, 0);
    PutDword(b, 0);
    PutDword(b, 0);
    PutDword(b, static_cast<DWORD>(clrUsed));
    PutDword(b, 0);
    // A clrUsed of 0 means a full table, 256 entries at 8 bits. With 3 the table is shorter and
    // the pixels start earlier, so a decoder that assumed a full table would read them from the
    // wrong place.
    const int colours = bits <= 8 ? (clrUsed ? clrUsed : 1 << bits) : 0;
    const DWORD palette[] = {0x000000, 0xFFFFFF, 0xFF0000};
    // Entries past the third get a filler colour that no test expects, so a wrong index shows up
    // as a wrong pixel.
    for (int i = 0; i < colours; ++i) PutDword(b, i < 3 ? palette[i] : 0x123456);
    b.insert(b.end(), rowsBottomUp.begin(), rowsBottomUp.end());
    b.insert(b.end(), maskRows.begin(), maskRows.end());
    return b;
}

TEST_F(Resources, IconImagesDecodeEveryDepthAndTheMask) {
    const Bytes mask = {0x40, 0, 0, 0, 0x80, 0, 0, 0};  // bottom row: right pixel; top row: left pixel
    struct Case {
        const char* what;
        Bytes dib;
    };
    // Wanted top-down: white, red / red, black.
    const Case cases[] = {
        {"4 bpp", SmallDib(4, {0x20, 0, 0, 0, 0x12, 0, 0, 0}, mask)},
        {"8 bpp", SmallDib(8, {2, 0, 0, 0, 1, 2, 0, 0}, mask)},
        {"8 bpp, short table", SmallDib(8, {2, 0, 0, 0, 1, 2, 0, 0}, mask, 3)},
        {"24 bpp", SmallDib(24, {0, 0, 0xFF, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0xFF, 0, 0}, mask)},
    };
    // At 4 bits the top row byte 0x12 is index 1 then 2, white and red, and the bottom byte 0x20
    // is red and black. Mask bits 0x80 on top and 0x40 below mark (0, 0) and (1, 1), yet those
    // pixels must still report their colour with full alpha.
    for (const Case& c : cases) {
        Bytes bits = c.dib;
        HICON h = CreateIconFromResourceEx(bits.data(), static_cast<DWORD>(bits.size()), TRUE, 0x00030000, 0, 0, 0);
        ASSERT_NE(h, nullptr) << c.what;
        auto icon = Icon(h);
        EXPECT_EQ(icon->width, 2);
        EXPECT_EQ(icon->height, 2);
        EXPECT_EQ(icon->Pixel(0, 0), 0xFFFFFFFFu) << c.what;
        EXPECT_EQ(icon->Pixel(1, 0), 0xFFFF0000u) << c.what;
        EXPECT_EQ(icon->Pixel(0, 1), 0xFFFF0000u) << c.what;
        EXPECT_EQ(icon->Pixel(1, 1), 0xFF000000u) << c.what;
        EXPECT_TRUE(icon->MaskBit(0, 0));
        EXPECT_FALSE(icon->MaskBit(1, 0));
        EXPECT_FALSE(icon->MaskBit(0, 1));
        EXPECT_TRUE(icon->MaskBit(1, 1));
        EXPECT_FALSE(icon->hasAlpha);
        EXPECT_EQ(icon->hotSpot.x, 1);  // an icon's hot spot is its centre
        DestroyIcon(h);
    }
    // 1 bpp: the top row's left pixel white.
    Bytes mono = SmallDib(1, {0x00, 0, 0, 0, 0x80, 0, 0, 0}, mask);
    HICON h = CreateIconFromResourceEx(mono.data(), static_cast<DWORD>(mono.size()), TRUE, 0x00030000, 0, 0, 0);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(Icon(h)->Pixel(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(Icon(h)->Pixel(1, 0), 0xFF000000u);
}

TEST_F(Resources, CorruptIconImagesAreRefused) {
    // The good image is 40 + 1024 + 8 + 8 = 1080 bytes. The offsets used below are fields of its
    // header: 0 size, 4 width, 8 height, 12 planes and depth, 16 compression, 32 colours used.
    const Bytes good = SmallDib(8, {2, 0, 0, 0, 1, 2, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0});
    std::vector<std::pair<const char*, Bytes>> cases;
    auto mutated = [&](const char* what, std::size_t at, DWORD value) {
        Bytes b = good;
        PutDwordAt(b, at, value);
        cases.emplace_back(what, b);
    };
    mutated("header size", 0, 12);
    mutated("header beyond data", 0, 4000);
    mutated("width 0", 4, 0);
    mutated("negative width", 4, 0xFFFFFFFE);
    mutated("odd doubled height", 8, 3);
    mutated("top-down", 8, 0xFFFFFFFC);
    mutated("huge", 4, 100000);
    // One write covers two 16-bit fields: planes in the low word and bits per pixel in the high
    // word.
    mutated("16 bpp", 12, 1 | (16u << 16));
    mutated("two planes", 12, 2 | (8u << 16));
    mutated("compressed", 16, 1);
    mutated("too many colours", 32, 257);
    // Cuts run from no bytes up to one byte short, so even an incomplete mask must be refused.
    for (std::size_t cut = 0; cut < good.size(); ++cut) cases.emplace_back("truncated", Bytes(good.begin(), good.begin() + static_cast<long>(cut)));
    for (auto& [what, bytes] : cases) {
        EXPECT_EQ(CreateIconFromResourceEx(bytes.data(), static_cast<DWORD>(bytes.size()), TRUE, 0x00030000, 0, 0, 0),
                  nullptr)
            << what << " " << bytes.size();
    }
    Bytes ok = good;
    // The same bytes are refused with one version number and accepted with the other, which ties
    // the failure to the version argument.
    EXPECT_EQ(CreateIconFromResourceEx(ok.data(), static_cast<DWORD>(ok.size()), TRUE, 0x00010000, 0, 0, 0), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_NE(CreateIconFromResourceEx(ok.data(), static_cast<DWORD>(ok.size()), TRUE, 0x00030000, 0, 0, 0), nullptr);
}

TEST_F(Resources, CursorsCarryTheirHotSpot) {
    HCURSOR c = LoadCursorW(GetModuleHandleW(nullptr), u"pointer");
    ASSERT_NE(c, nullptr);
    auto cursor = Icon(c);
    EXPECT_FALSE(cursor->isIcon);
    EXPECT_EQ(cursor->width, 32);
    EXPECT_EQ(cursor->hotSpot.x, 5);
    EXPECT_EQ(cursor->hotSpot.y, 7);
    EXPECT_EQ(cursor->Pixel(0, 0), kGreen);

    HANDLE half = LoadImageW(GetModuleHandleW(nullptr), u"POINTER", IMAGE_CURSOR, 16, 16, 0);
    ASSERT_NE(half, nullptr);
    // Halving 32 to 16 turns 5 into 2.5 and 7 into 3.5; both fractions are dropped.
    EXPECT_EQ(Icon(half)->hotSpot.x, 2);  // scaled with the image
    EXPECT_EQ(Icon(half)->hotSpot.y, 3);
}

TEST_F(Resources, SharedImagesSurviveDestroyIcon) {
    HMODULE host = GetModuleHandleW(nullptr);
    HICON a = LoadIconW(host, MAKEINTRESOURCEW(100));
    ASSERT_NE(a, nullptr);
    // LoadIconW returns the same handle for the same icon, so other holders may depend on it.
    // DestroyIcon therefore reports success but must leave the object in place.
    EXPECT_EQ(LoadIconW(host, MAKEINTRESOURCEW(100)), a);
    EXPECT_EQ(Icon(a)->width, win32::detail::kDefaultIconSize);
    EXPECT_TRUE(DestroyIcon(a));
    EXPECT_NE(Icon(a), nullptr);  // not destroyed

    HANDLE own1 = LoadImageW(host, MAKEINTRESOURCEW(100), IMAGE_ICON, 16, 16, 0);
    HANDLE own2 = LoadImageW(host, MAKEINTRESOURCEW(100), IMAGE_ICON, 16, 16, 0);
    // Without LR_SHARED each call makes a separate icon that its caller must destroy.
    EXPECT_NE(own1, own2);
    HICON copy = CopyIcon(static_cast<HICON>(own1));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(DestroyIcon(static_cast<HICON>(own1)));
    EXPECT_EQ(Icon(own1), nullptr);
    // Read after the source was destroyed, so the copy must have pixels that outlive it.
    EXPECT_EQ(Icon(copy)->Pixel(3, 3), kRed);  // the copy is independent

    SetLastError(0);
    EXPECT_FALSE(DestroyIcon(static_cast<HICON>(own1)));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_CURSOR_HANDLE));
    EXPECT_FALSE(DestroyIcon(nullptr));
    EXPECT_EQ(CopyIcon(nullptr), nullptr);
}

TEST_F(Resources, SystemIconsAndCursorsComeFromANullInstance) {
    HICON app = LoadIconW(nullptr, IDI_APPLICATION);
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(LoadIconW(nullptr, IDI_APPLICATION), app);
    EXPECT_EQ(Icon(app)->width, 32);
    EXPECT_TRUE(Icon(app)->shared);
    for (LPCWSTR id : {IDI_ERROR, IDI_QUESTION, IDI_WARNING, IDI_INFORMATION, IDI_WINLOGO, IDI_SHIELD}) {
        HICON h = LoadIconW(nullptr, id);
        ASSERT_NE(h, nullptr);
        EXPECT_NE(h, app);
        std::size_t drawn = 0;
        // A mask entry of 0 marks drawn content. The bound of one third is loose enough for
        // differing shapes and still catches a blank icon.
        for (BYTE bit : Icon(h)->mask) drawn += bit == 0;
        EXPECT_GT(drawn, Icon(h)->mask.size() / 3);  // most of the square is drawn
    }
    for (LPCWSTR id : {IDC_ARROW, IDC_IBEAM, IDC_WAIT, IDC_CROSS, IDC_UPARROW, IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZEWE,
                       IDC_SIZENS, IDC_SIZEALL, IDC_NO, IDC_HAND, IDC_APPSTARTING, IDC_HELP}) {
        HCURSOR h = LoadCursorW(nullptr, id);
        ASSERT_NE(h, nullptr);
        EXPECT_FALSE(Icon(h)->isIcon);
        const POINT hot = Icon(h)->hotSpot;
        EXPECT_FALSE(Icon(h)->MaskBit(hot.x, hot.y)) << LOWORD(reinterpret_cast<ULONG_PTR>(id));  // the hot spot is drawn
    }
    EXPECT_EQ(Icon(LoadCursorW(nullptr, IDC_ARROW))->hotSpot.x, 0);
    EXPECT_TRUE(Icon(LoadCursorW(nullptr, IDC_ARROW))->MaskBit(31, 31));  // and the rest left transparent

    HANDLE small = LoadImageW(nullptr, MAKEINTRESOURCEW(OIC_NOTE), IMAGE_ICON, 16, 16, LR_SHARED);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(Icon(small)->width, 16);
    SetLastError(0);
    // Id 1 is not a system cursor, so a null instance reports a missing name.
    EXPECT_EQ(LoadCursorW(nullptr, MAKEINTRESOURCEW(1)), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
}

TEST_F(Resources, UnknownSystemBitmapsAndImageTypesAreRefused) {
    SetLastError(0);
    EXPECT_EQ(LoadImageW(nullptr, MAKEINTRESOURCEW(1), IMAGE_BITMAP, 0, 0, 0), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    // 7 is none of the bitmap, icon and cursor types, so the call fails on its argument and not on
    // a lookup.
    EXPECT_EQ(LoadImageW(nullptr, MAKEINTRESOURCEW(1), 7, 0, 0, 0), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

}  // namespace
