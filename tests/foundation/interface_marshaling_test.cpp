#include "foundation/interface_marshaling.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "foundation/shared_memory.h"
#include "mfc/exceptions.h"
#include "qvtest/kernel_objects.h"
#include "support/child_process.h"
#include "support/com_object.h"
#include "support/platform_test.h"
#include "win32/com_marshal.h"

namespace {

static_assert(!std::is_copy_constructible_v<AF_CInterfaceMarshaling> &&
              !std::is_copy_assignable_v<AF_CInterfaceMarshaling>);

class InterfaceMarshalingTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        CoInitialize(nullptr);
    }
    void TearDown() override {
        CoUninitialize();
        PlatformTest::TearDown();
    }
};

std::string Narrow(const CString& s) {
    std::string out;
    for (LPCWSTR p = s; *p; ++p) out += static_cast<char>(*p);
    return out;
}

TEST_F(InterfaceMarshalingTest, RoundTripThroughTheNamedBlock) {
    TestValueObject object(42);
    AF_CInterfaceMarshaling writer;
    ASSERT_EQ(writer.MarshalInterface(IID_ITestValue, &object), S_OK);
    const CString name = writer.GetMarshaledMemoryMappedName();
    ASSERT_EQ(name.GetLength(), 38);
    {
        AF_CInterfaceMarshaling reader;
        ASSERT_EQ(reader.Initialize(name), S_OK);
        ITestValue* value = nullptr;
        ASSERT_EQ(reader.UnmarshalInterface(IID_ITestValue, reinterpret_cast<void**>(&value)), S_OK);
        EXPECT_EQ(value->Value(), 42);
        value->Release();
        // Unmarshalled once: the record is spent.
        EXPECT_EQ(reader.UnmarshalInterface(IID_ITestValue, reinterpret_cast<void**>(&value)), CO_E_OBJNOTCONNECTED);
    }
    EXPECT_EQ(object.Refs(), 1u);
}

TEST_F(InterfaceMarshalingTest, TheBlockIsTheLengthThenTheStream) {
    // Marshalled and never unmarshalled: the table holds it until the platform reset.
    static TestValueObject object(1);
    AF_CInterfaceMarshaling writer;
    ASSERT_EQ(writer.MarshalInterface(IID_ITestValue, &object), S_OK);
    // Another process sees a 4-byte little-endian length, then the marshalled record.
    ChildProcess child({KernelHelper(), "read", Narrow(writer.GetMarshaledMemoryMappedName()), "12"});
    EXPECT_EQ(child.ReadLine(), "38000000" "51564d52" "01000000");
    EXPECT_EQ(child.Wait(), 0);
    AF_CSharedMemory block(writer.GetMarshaledMemoryMappedName());
    block.SetSize(0xFFFFFFFF);
    DWORD done = 0;
    BYTE tail[4] = {1, 1, 1, 1};
    EXPECT_TRUE(block.Read(tail, 4, 60, &done));
    EXPECT_EQ(std::memcmp(tail, "\0\0\0\0", 4), 0);  // nothing past L + 4
}

TEST_F(InterfaceMarshalingTest, NothingIsPlacedWhenMarshallingFails) {
    static TestValueObject object(1);
    AF_CInterfaceMarshaling writer;
    const IID unknown = {5, 5, 5, {5, 5, 5, 5, 5, 5, 5, 5}};
    EXPECT_EQ(writer.MarshalInterface(unknown, &object), E_NOINTERFACE);
    EXPECT_TRUE(writer.GetMarshaledMemoryMappedName().IsEmpty());
    // A second marshalling replaces the first block.
    ASSERT_EQ(writer.MarshalInterface(IID_ITestValue, &object), S_OK);
    const CString first = writer.GetMarshaledMemoryMappedName();
    ASSERT_EQ(writer.MarshalInterface(IID_ITestValue, &object), S_OK);
    EXPECT_NE(writer.GetMarshaledMemoryMappedName(), first);
    AF_CSharedMemory probe;
    EXPECT_FALSE(probe.AttachToExisting(first));
}

TEST_F(InterfaceMarshalingTest, WhenTheBlockCannotBeMadeTheMarshallingIsTakenBack) {
    TestValueObject object(1);
    // A file where the namespace's folder should be: no named object can be made.
    const std::string ns = qvtest::KernelNamespace();
    const std::string blocked = "blocked" + std::to_string(getpid());
    setenv("QV_KERNEL_NAMESPACE", blocked.c_str(), 1);
    const std::string dir = qvtest::KernelNamespaceDirectory();
    std::FILE* f = std::fopen(dir.c_str(), "w");
    ASSERT_TRUE(f);
    std::fclose(f);
    AF_CInterfaceMarshaling writer;
    bool thrown = false;
    try {
        writer.MarshalInterface(IID_ITestValue, &object);
    } catch (CMemoryException* e) {
        thrown = true;
        e->Delete();
    }
    std::remove(dir.c_str());
    setenv("QV_KERNEL_NAMESPACE", ns.c_str(), 1);
    EXPECT_TRUE(thrown);
    EXPECT_EQ(object.Refs(), 1u);  // the marshal data was released
    EXPECT_TRUE(writer.GetMarshaledMemoryMappedName().IsEmpty());
}

TEST_F(InterfaceMarshalingTest, TheReaderTrustsNoHeaderThatClaimsMoreThanTheBlock) {
    struct Case {
        UINT length;
        HRESULT expected;
    } cases[] = {
        {4092, RPC_E_INVALID_OBJREF},  // the whole view: read, but zeros are no record
        {4093, E_FAIL},
        {0xFFFFFFFC, E_FAIL},  // L + 4 would wrap to 0
        {0xFFFFFFFF, E_FAIL},
        {0, STG_E_READFAULT},
    };
    for (const Case& c : cases) {
        AF_CSharedMemory block(100, CString());
        BYTE header[4] = {BYTE(c.length), BYTE(c.length >> 8), BYTE(c.length >> 16), BYTE(c.length >> 24)};
        ASSERT_TRUE(block.Write(header, 4, 0, nullptr));
        AF_CInterfaceMarshaling reader;
        HRESULT hr = reader.Initialize(block.GetName());
        if (SUCCEEDED(hr)) {
            void* p = nullptr;
            hr = reader.UnmarshalInterface(IID_ITestValue, &p);
            EXPECT_EQ(p, nullptr);
        }
        EXPECT_EQ(hr, c.expected) << c.length;
    }
}

TEST_F(InterfaceMarshalingTest, ReaderFailures) {
    AF_CInterfaceMarshaling reader;
    void* p = nullptr;
    EXPECT_EQ(reader.UnmarshalInterface(IID_ITestValue, &p), E_UNEXPECTED);
    EXPECT_TRUE(reader.GetMarshaledMemoryMappedName().IsEmpty());
    bool thrown = false;
    try {
        reader.Initialize(u"{00000000-0000-0000-0000-00000000BEEF}");
    } catch (CMemoryException* e) {
        thrown = true;
        e->Delete();
    }
    EXPECT_TRUE(thrown);
}

}  // namespace
