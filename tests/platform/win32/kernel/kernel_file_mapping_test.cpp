/*
 * Exercises named file mappings that have no file behind them, inside this process and together
 * with a helper process. Make creates or finds a block by name, and MapViewOfFile turns its handle
 * into a pointer. Open handles and mapped views both keep a block alive, so a test that expects a
 * name to vanish must first close and unmap its own. The tests use different block names, since a
 * leftover would turn a create into a find.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "support/child_process.h"
#include "support/platform_test.h"
#include "win32/error_codes.h"
#include "win32/file_mapping.h"

namespace {

class FileMappingTest : public PlatformTest {};

// INVALID_HANDLE_VALUE asks for a block without a file. If the name exists, the old block comes
// back with ERROR_ALREADY_EXISTS, so a caller who needs to know must read the last error right
// away.
HANDLE Make(LPCWSTR name, DWORD size) {
    return CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, name);
}

TEST_F(FileMappingTest, NewBlockIsZeroedAndAViewCoversWholePages) {
    // 5000 bytes need two 4096-byte pages, so the view and its region span 8192 bytes.
    HANDLE h = Make(u"Qv.Map.New", 5000);
    ASSERT_TRUE(h);
    EXPECT_EQ(GetLastError(), 0u);
    auto* p = static_cast<BYTE*>(MapViewOfFile(h, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    ASSERT_TRUE(p);
    for (int i = 0; i < 8192; ++i) ASSERT_EQ(p[i], 0) << i;
    MEMORY_BASIC_INFORMATION info{};
    ASSERT_EQ(VirtualQuery(p, &info, sizeof info), sizeof info);
    EXPECT_EQ(info.BaseAddress, p);
    EXPECT_EQ(info.AllocationBase, p);
    EXPECT_EQ(info.RegionSize, 8192u);
    EXPECT_EQ(info.Type, MEM_MAPPED);
    // Byte 4100 lies in the second page; the region is counted from that page's start at 4096,
    // leaving 8192 - 4096 = 4096 bytes.
    ASSERT_EQ(VirtualQuery(p + 4100, &info, sizeof info), sizeof info);
    EXPECT_EQ(info.RegionSize, 4096u);
    EXPECT_EQ(VirtualQuery(p + 8192, &info, sizeof info), 0u);
    EXPECT_TRUE(UnmapViewOfFile(p));
    EXPECT_FALSE(UnmapViewOfFile(p));
    CloseHandle(h);
}

TEST_F(FileMappingTest, AnExistingNameGivesThatBlockWhateverTheSize) {
    HANDLE a = Make(u"Qv.Map.Same", 100);
    auto* pa = static_cast<char*>(MapViewOfFile(a, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    std::strcpy(pa, "shared");
    HANDLE b = Make(u"Qv.Map.Same", 1 << 20);
    ASSERT_TRUE(b);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    auto* pb = static_cast<char*>(MapViewOfFile(b, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    ASSERT_TRUE(pb);
    EXPECT_STREQ(pb, "shared");
    MEMORY_BASIC_INFORMATION info{};
    VirtualQuery(pb, &info, sizeof info);
    EXPECT_EQ(info.RegionSize, 4096u);  // the block's own size, not the one asked
    HANDLE opened = OpenFileMappingW(FILE_MAP_READ, FALSE, u"Qv.Map.Same");
    ASSERT_TRUE(opened);
    // The handle was opened for reading, and a view cannot ask for more than its handle allows.
    EXPECT_FALSE(MapViewOfFile(opened, FILE_MAP_WRITE, 0, 0, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    UnmapViewOfFile(pa);
    UnmapViewOfFile(pb);
    for (HANDLE h : {a, b, opened}) CloseHandle(h);
}

TEST_F(FileMappingTest, LivesWhileAHandleOrAViewIsOpen) {
    HANDLE h = Make(u"Qv.Map.Life", 64);
    auto* p = static_cast<char*>(MapViewOfFile(h, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    std::strcpy(p, "kept");
    CloseHandle(h);
    HANDLE again = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, u"Qv.Map.Life");
    ASSERT_TRUE(again);  // the view kept it
    CloseHandle(again);
    UnmapViewOfFile(p);
    EXPECT_FALSE(OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, u"Qv.Map.Life"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    // Made anew, it is zero-filled again.
    HANDLE fresh = Make(u"Qv.Map.Life", 64);
    EXPECT_EQ(GetLastError(), 0u);
    auto* q = static_cast<char*>(MapViewOfFile(fresh, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    EXPECT_EQ(q[0], 0);
    UnmapViewOfFile(q);
    CloseHandle(fresh);
}

TEST_F(FileMappingTest, RefusesWhatItCannotBack) {
    // high and low form one 64-bit size, so 1 and 0 ask for 4 GiB. A null file is an error and
    // does not mean a block without a file.
    struct Case {
        HANDLE file;
        DWORD protect, high, low;
        DWORD error;
    } cases[] = {
        {INVALID_HANDLE_VALUE, PAGE_READWRITE, 0, 0, ERROR_INVALID_PARAMETER},
        {INVALID_HANDLE_VALUE, 0x40, 0, 10, ERROR_INVALID_PARAMETER},
        {INVALID_HANDLE_VALUE, PAGE_READWRITE, 1, 0, ERROR_NOT_ENOUGH_MEMORY},
        {nullptr, PAGE_READWRITE, 0, 10, ERROR_INVALID_HANDLE},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(CreateFileMappingW(c.file, nullptr, c.protect, c.high, c.low, u"Qv.Map.Bad"));
        EXPECT_EQ(GetLastError(), c.error);
    }
    // The limit is the exact size of 100 bytes: 101 is refused even though a view of the whole
    // block covers a full page.
    HANDLE h = Make(u"Qv.Map.Bad", 100);
    EXPECT_FALSE(MapViewOfFile(h, FILE_MAP_READ, 0, 4096, 0));  // not on the 64 KiB grain
    EXPECT_FALSE(MapViewOfFile(h, FILE_MAP_READ, 0, 0, 101));   // past the block
    EXPECT_FALSE(MapViewOfFile(nullptr, FILE_MAP_READ, 0, 0, 0));
    CloseHandle(h);
}

TEST_F(FileMappingTest, SharedWithAChildProcess) {
    HANDLE h = Make(u"Qv.Map.Child", 16);
    auto* p = static_cast<BYTE*>(MapViewOfFile(h, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    p[0] = 0xAB;
    p[3] = 0x01;
    {
        ChildProcess child({KernelHelper(), "read", "Qv.Map.Child", "5"});
        ASSERT_TRUE(child.Started());
        // The five bytes in hex are AB 00 00 01 00, which shows both writes and the zeros around
        // them.
        EXPECT_EQ(child.ReadLine(), "ab00000100");
        EXPECT_EQ(child.Wait(), 0);
    }
    {
        // The child finds the block (its size asked is ignored) and writes into it.
        ChildProcess child({KernelHelper(), "create", "Qv.Map.Child", "9999", "0102"});
        EXPECT_EQ(child.ReadLine(), "exists");
        // The "exists" line is the signal to look: the child must have written 01 02 before
        // printing it.
        EXPECT_EQ(p[0], 1);
        EXPECT_EQ(p[1], 2);
        child.WriteLine("go");
        child.Wait();
    }
    UnmapViewOfFile(p);
    CloseHandle(h);
    {
        // A block the child made dies with it.
        ChildProcess child({KernelHelper(), "create", "Qv.Map.Gone", "10", "07"});
        ASSERT_EQ(child.ReadLine(), "ready");
        HANDLE opened = OpenFileMappingW(FILE_MAP_READ, FALSE, u"Qv.Map.Gone");
        ASSERT_TRUE(opened);
        // This handle must be closed before the child ends, or it would keep the block alive and
        // the last open would succeed.
        CloseHandle(opened);
        child.WriteLine("go");
        child.Wait();
        EXPECT_FALSE(OpenFileMappingW(FILE_MAP_READ, FALSE, u"Qv.Map.Gone"));
    }
}

}  // namespace
