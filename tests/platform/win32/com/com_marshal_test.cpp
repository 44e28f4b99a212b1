/*
 * Marshals an object's interface into a memory stream and reads it back, checking the record and
 * the references held for it. Marshalling writes a record to the stream and takes a reference on
 * the object; unmarshalling finds the object again through that record. A normal record is used up
 * by one unmarshal, while a table record lasts until CoReleaseMarshalData. The stream has a single
 * position for reading and writing, so each test rewinds it before a record is read. Reference
 * counts on the object show when the record has let go.
 */
#include "win32/com_marshal.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "support/com_object.h"
#include "support/platform_test.h"
#include "win32/global_memory.h"

namespace {

class ComMarshalTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        CoInitialize(nullptr);
        // TRUE lets the stream free its memory block on the last Release, so TearDown has only the
        // stream to release.
        ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
    }
    void TearDown() override {
        stream->Release();
        CoUninitialize();
        PlatformTest::TearDown();
    }
    // Marshalling and reading both leave the position behind the record, so without this the next
    // read would start at its end.
    void Rewind() {
        LARGE_INTEGER zero{};
        stream->Seek(zero, STREAM_SEEK_SET, nullptr);
    }
    // Copies the stream's memory through its handle, which leaves the stream position alone. The
    // handle still belongs to the stream and is not freed here.
    std::vector<BYTE> Bytes() {
        HGLOBAL h = nullptr;
        GetHGlobalFromStream(stream, &h);
        auto* p = static_cast<BYTE*>(GlobalLock(h));
        std::vector<BYTE> bytes(p, p + GlobalSize(h));
        GlobalUnlock(h);
        return bytes;
    }
    // A stream holding the bytes, for the reader.
    IStream* StreamOf(const std::vector<BYTE>& bytes) {
        // The caller releases the returned stream. It is rewound after the write so that reading
        // starts at the first byte.
        IStream* s = nullptr;
        CreateStreamOnHGlobal(nullptr, TRUE, &s);
        s->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr);
        LARGE_INTEGER zero{};
        s->Seek(zero, STREAM_SEEK_SET, nullptr);
        return s;
    }
    IStream* stream = nullptr;
};

TEST_F(ComMarshalTest, RoundTripGivesTheObjectAndReleasesTheRecord) {
    TestValueObject object(42);
    ASSERT_EQ(CoMarshalInterface(stream, IID_ITestValue, &object, MSHCTX_LOCAL, nullptr, MSHLFLAGS_NORMAL), S_OK);
    EXPECT_EQ(object.Refs(), 2u);  // the table's reference
    // The record carries no pointer of the object.
    std::vector<BYTE> bytes = Bytes();
    // Takes the address as the marshalled interface, the pointer a record might hold. The loop
    // tries every byte offset, since a stored pointer need not be aligned.
    const auto address = reinterpret_cast<std::uintptr_t>(static_cast<ITestValue*>(&object));
    for (std::size_t i = 0; i + sizeof address <= bytes.size(); ++i)
        EXPECT_NE(std::memcmp(bytes.data() + i, &address, sizeof address), 0);
    Rewind();
    ITestValue* value = nullptr;
    ASSERT_EQ(CoUnmarshalInterface(stream, IID_ITestValue, reinterpret_cast<void**>(&value)), S_OK);
    ASSERT_TRUE(value);
    EXPECT_EQ(value->Value(), 42);
    value->Release();
    EXPECT_EQ(object.Refs(), 1u);
    // A normal record unmarshals once.
    Rewind();
    EXPECT_EQ(CoUnmarshalInterface(stream, IID_ITestValue, reinterpret_cast<void**>(&value)), CO_E_OBJNOTCONNECTED);
    // The failed call also clears the output, so the pointer released above does not linger in it.
    EXPECT_EQ(value, nullptr);
}

TEST_F(ComMarshalTest, TableRecordsLastUntilReleased) {
    TestValueObject object(7);
    ASSERT_EQ(CoMarshalInterface(stream, IID_ITestValue, &object, MSHCTX_LOCAL, nullptr, MSHLFLAGS_TABLESTRONG), S_OK);
    // Two rounds show that reading does not use up a table record. They ask for IUnknown although
    // the record was made for ITestValue.
    for (int i = 0; i < 2; ++i) {
        Rewind();
        IUnknown* unknown = nullptr;
        ASSERT_EQ(CoUnmarshalInterface(stream, IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
        unknown->Release();
    }
    Rewind();
    EXPECT_EQ(CoReleaseMarshalData(stream), S_OK);
    // Only the test's own reference is left, so the table's reference went with the record.
    EXPECT_EQ(object.Refs(), 1u);
    Rewind();
    EXPECT_EQ(CoReleaseMarshalData(stream), CO_E_OBJNOTCONNECTED);
}

TEST_F(ComMarshalTest, TheReaderChecksEveryField) {
    TestValueObject object(1);
    ASSERT_EQ(CoMarshalInterface(stream, IID_ITestValue, &object, MSHCTX_LOCAL, nullptr, MSHLFLAGS_TABLESTRONG), S_OK);
    const std::vector<BYTE> good = Bytes();
    // The offsets below rely on this record size.
    ASSERT_EQ(good.size(), 56u);
    struct Case {
        std::size_t offset;
        HRESULT expected;
    } cases[] = {
        {0, RPC_E_INVALID_OBJREF},   // magic
        {4, RPC_E_INVALID_OBJREF},   // version
        {8, RPC_E_INVALID_OBJREF},   // flags
        {12, CO_E_OBJNOTCONNECTED},  // another process
        {16, CO_E_OBJNOTCONNECTED},  // entry
        {20, RPC_E_INVALID_OBJREF},  // reserved
        {24, CO_E_OBJNOTCONNECTED},  // tag
        {39, CO_E_OBJNOTCONNECTED},  // tag, last byte
        {40, CO_E_OBJNOTCONNECTED},  // interface
    };
    for (const Case& c : cases) {
        std::vector<BYTE> bad = good;
        // XOR with a nonzero value changes the byte whatever it held, so each case damages exactly
        // one field.
        bad[c.offset] ^= 0x5A;
        IStream* s = StreamOf(bad);
        // Starts as a non-null dummy so that the null check below proves the failing call cleared
        // it.
        void* p = reinterpret_cast<void*>(1);
        EXPECT_EQ(CoUnmarshalInterface(s, IID_ITestValue, &p), c.expected) << c.offset;
        EXPECT_EQ(p, nullptr);
        s->Release();
    }
    // Drops the last byte, leaving 55 of 56, so the reader runs out of data before the record is
    // complete.
    IStream* shortStream = StreamOf(std::vector<BYTE>(good.begin(), good.end() - 1));
    void* p = nullptr;
    EXPECT_EQ(CoUnmarshalInterface(shortStream, IID_ITestValue, &p), STG_E_READFAULT);
    shortStream->Release();
    Rewind();
    // The damaged copies did not use up the real record. Releasing it here drops the table's
    // reference before the local object goes out of scope.
    EXPECT_EQ(CoReleaseMarshalData(stream), S_OK);
}

TEST_F(ComMarshalTest, RefusesWhatItCannotMarshal) {
    TestValueObject object(1);
    const IID other = {9, 9, 9, {9, 9, 9, 9, 9, 9, 9, 9}};
    EXPECT_EQ(CoMarshalInterface(stream, other, &object, MSHCTX_LOCAL, nullptr, MSHLFLAGS_NORMAL), E_NOINTERFACE);
    EXPECT_EQ(CoMarshalInterface(stream, IID_ITestValue, &object, MSHCTX_DIFFERENTMACHINE, nullptr, 0), E_INVALIDARG);
    EXPECT_EQ(CoMarshalInterface(stream, IID_ITestValue, nullptr, MSHCTX_LOCAL, nullptr, 0), E_INVALIDARG);
    // A refused call leaves nothing behind: no extra reference on the object and, as checked next,
    // no bytes in the stream.
    EXPECT_EQ(object.Refs(), 1u);
    EXPECT_TRUE(Bytes().empty());
}

}  // namespace
