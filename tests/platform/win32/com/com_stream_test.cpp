/*
 * Exercises a stream held in a movable global memory block through its COM interface: growing by
 * writes, shrinking by SetSize, seeking, short reads, cloning and interface queries. The flag
 * given to CreateStreamOnHGlobal decides who frees the block: with TRUE it goes with the stream,
 * with FALSE the caller still has to free it. Move and SizeOf wrap the LARGE_INTEGER and STATSTG
 * handling that the checks share.
 */
#include "win32/com_stream.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/platform_test.h"
#include "win32/global_memory.h"

namespace {

class HGlobalStreamTest : public PlatformTest {};

LARGE_INTEGER Move(LONGLONG n) {
    LARGE_INTEGER li;
    li.QuadPart = n;
    return li;
}

ULONGLONG SizeOf(IStream* s) {
    STATSTG st{};
    EXPECT_EQ(s->Stat(&st, STATFLAG_NONAME), S_OK);
    EXPECT_EQ(st.type, static_cast<DWORD>(STGTY_STREAM));
    return st.cbSize.QuadPart;
}

TEST_F(HGlobalStreamTest, WritesGrowTheBlockAndReadsStopAtTheEnd) {
    IStream* s = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &s), S_OK);
    EXPECT_EQ(SizeOf(s), 0u);
    ULONG n = 0;
    EXPECT_EQ(s->Write("abcdef", 6, &n), S_OK);
    EXPECT_EQ(n, 6u);
    HGLOBAL h = nullptr;
    ASSERT_EQ(GetHGlobalFromStream(s, &h), S_OK);
    EXPECT_EQ(GlobalSize(h), 6u);
    ULARGE_INTEGER pos{};
    // Two back from the end of six bytes is position 4, so the 8-byte read below gets only "ef". A
    // short read still returns S_OK; only the count tells.
    EXPECT_EQ(s->Seek(Move(-2), STREAM_SEEK_END, &pos), S_OK);
    EXPECT_EQ(pos.QuadPart, 4u);
    char buffer[8] = {};
    EXPECT_EQ(s->Read(buffer, 8, &n), S_OK);
    EXPECT_EQ(n, 2u);
    EXPECT_STREQ(buffer, "ef");
    EXPECT_EQ(s->Read(buffer, 8, &n), S_OK);
    EXPECT_EQ(n, 0u);
    // Writing past the end fills the gap with zeros.
    EXPECT_EQ(s->Seek(Move(10), STREAM_SEEK_SET, nullptr), S_OK);
    EXPECT_EQ(s->Write("z", 1, nullptr), S_OK);
    EXPECT_EQ(SizeOf(s), 11u);
    // The block has grown since h was fetched. A movable block may change its address when
    // resized, so the pointer is taken only now.
    auto* bytes = static_cast<char*>(GlobalLock(h));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::memcmp(bytes, "abcdef\0\0\0\0z", 11), 0);
    GlobalUnlock(h);
    EXPECT_EQ(s->Seek(Move(-1), STREAM_SEEK_SET, nullptr), STG_E_INVALIDFUNCTION);
    ULARGE_INTEGER three;
    three.QuadPart = 3;
    EXPECT_EQ(s->SetSize(three), S_OK);
    EXPECT_EQ(SizeOf(s), 3u);
    EXPECT_EQ(s->Release(), 0u);
}

TEST_F(HGlobalStreamTest, AGivenBlockIsTheContentAndStaysWithTheCaller) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 4);
    std::memcpy(GlobalLock(h), "wxyz", 4);
    GlobalUnlock(h);
    IStream* s = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(h, FALSE, &s), S_OK);
    EXPECT_EQ(SizeOf(s), 4u);
    char buffer[5] = {};
    ULONG n = 0;
    EXPECT_EQ(s->Read(buffer, 4, &n), S_OK);
    EXPECT_STREQ(buffer, "wxyz");
    IStream* clone = nullptr;
    ASSERT_EQ(s->Clone(&clone), S_OK);
    // The original goes first, so the clone must keep working references of its own until its
    // Release.
    s->Release();
    clone->Release();
    EXPECT_EQ(GlobalSize(h), 4u);  // not freed
    EXPECT_EQ(GlobalFree(h), nullptr);
    EXPECT_EQ(GetHGlobalFromStream(nullptr, &h), E_INVALIDARG);
}

TEST_F(HGlobalStreamTest, AnswersItsInterfacesOnly) {
    IStream* s = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &s), S_OK);
    void* p = nullptr;
    EXPECT_EQ(s->QueryInterface(IID_ISequentialStream, &p), S_OK);
    // The query added a reference; if it were kept, the last Release would not return 0.
    static_cast<IUnknown*>(p)->Release();
    const IID other = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    EXPECT_EQ(s->QueryInterface(other, &p), E_NOINTERFACE);
    // p still held the pointer from the first query, so null shows that the failed query cleared
    // it.
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(s->Release(), 0u);
}

}  // namespace
