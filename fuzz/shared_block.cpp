// The reader of a marshalled-interface block: any contents and sizes, headers claiming more than
// the block holds. Nothing may be read or allocated beyond the view, and what the reader takes
// must be exactly the block's bytes behind the header.
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/interface_marshaling.h"
#include "foundation/shared_memory.h"
#include "win32/com_marshal.h"
#include "win32/detail/named_objects.h"
#include "win32/global_memory.h"

namespace {

class Reader : public AF_CInterfaceMarshaling {
public:
    using AF_CInterfaceMarshaling::GetHGlobalFromStream;
};

class Object final : public IUnknown {
public:
    HRESULT QueryInterface(REFIID riid, void** object) override {
        if (!IsEqualIID(riid, IID_IUnknown)) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = this;
        return S_OK;
    }
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
};

// A live record of this process, so that mutated headers around it reach the unmarshalling too.
std::vector<BYTE> LiveRecord() {
    static Object object;
    IStream* stream = nullptr;
    CreateStreamOnHGlobal(nullptr, TRUE, &stream);
    CoMarshalInterface(stream, IID_IUnknown, &object, MSHCTX_LOCAL, nullptr, MSHLFLAGS_TABLESTRONG);
    HGLOBAL h = nullptr;
    GetHGlobalFromStream(stream, &h);
    const BYTE* p = static_cast<const BYTE*>(GlobalLock(h));
    std::vector<BYTE> record(p, p + GlobalSize(h));
    GlobalUnlock(h);
    stream->Release();
    return record;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<BYTE> live = [] {
        win32::detail::UsePrivateKernelNamespace();
        CoInitialize(nullptr);
        return LiveRecord();
    }();
    if (size < 3) return 0;
    const UINT blockSize = (UINT{data[0]} | (UINT{data[1]} << 8) | (static_cast<UINT>(data[2] & 0x0F) << 16)) + 1;
    const bool withRecord = (data[2] & 0x80) != 0;
    data += 3;
    size -= 3;

    // With a live record the fuzz bytes flip the bytes of a real block (header included) and
    // run on past its end; without, they are the block.
    std::vector<BYTE> image;
    if (withRecord) {
        image.assign(4 + live.size(), 0);
        image[0] = static_cast<BYTE>(live.size());
        std::memcpy(image.data() + 4, live.data(), live.size());
        for (std::size_t i = 0; i < size; ++i) {
            if (i < image.size())
                image[i] ^= data[i];
            else
                image.push_back(data[i]);
        }
    } else {
        image.assign(data, data + size);
    }

    AF_CSharedMemory block;
    if (!block.Create(blockSize, CString())) return 0;
    block.SetSize(block.GetViewSize());
    block.Write(image.data(), static_cast<DWORD>(std::min<std::size_t>(image.size(), 0xFFFFFFFF)), 0);

    Reader reader;
    if (FAILED(reader.Initialize(block.GetName()))) return 0;
    HGLOBAL h = reader.GetHGlobalFromStream();
    const SIZE_T taken = GlobalSize(h);
    if (taken + 4 > block.GetViewSize()) __builtin_trap();
    if (taken > 0) {
        std::vector<BYTE> expected(taken);
        DWORD done = 0;
        block.Read(expected.data(), static_cast<DWORD>(taken), 4, &done);
        const void* p = GlobalLock(h);
        if (done != taken || std::memcmp(p, expected.data(), taken) != 0) __builtin_trap();
        GlobalUnlock(h);
    }
    void* itf = nullptr;
    if (SUCCEEDED(reader.UnmarshalInterface(IID_IUnknown, &itf)) && itf) static_cast<IUnknown*>(itf)->Release();
    return 0;
}
