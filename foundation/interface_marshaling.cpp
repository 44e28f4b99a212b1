#include "foundation/interface_marshaling.h"

#include <limits>
#include <memory>
#include <vector>

#include "foundation/shared_memory.h"
#include "mfc/exceptions.h"
#include "win32/com_marshal.h"
#include "win32/global_memory.h"

namespace {

constexpr UINT kHeaderSize = 4;
constexpr ULONG kLookSize = 32768;

void Rewind(IStream* stream) {
    LARGE_INTEGER zero{};
    stream->Seek(zero, STREAM_SEEK_SET, nullptr);
}

void PutLength(BYTE* p, UINT n) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<BYTE>(n >> (8 * i));
}

UINT GetLength(const BYTE* p) {
    return UINT{p[0]} | (UINT{p[1]} << 8) | (UINT{p[2]} << 16) | (UINT{p[3]} << 24);
}

}  // namespace

AF_CInterfaceMarshaling::~AF_CInterfaceMarshaling() { Reset(); }

void AF_CInterfaceMarshaling::Reset() {
    if (m_pStream) m_pStream->Release();
    m_pStream = nullptr;
    delete m_pSharedMemory;
    m_pSharedMemory = nullptr;
}

HRESULT AF_CInterfaceMarshaling::MarshalInterface(const IID& riid, IUnknown* pUnk) {
    Reset();
    HRESULT hr = CreateStreamOnHGlobal(nullptr, TRUE, &m_pStream);
    if (FAILED(hr) || !m_pStream) {
        m_pStream = nullptr;
        return FAILED(hr) ? hr : E_OUTOFMEMORY;
    }
    hr = CoMarshalInterface(m_pStream, riid, pUnk, MSHCTX_LOCAL, nullptr, MSHLFLAGS_NORMAL);
    if (FAILED(hr)) {
        Reset();
        return hr;
    }
    // No reader can reach data that was not placed: take the marshalling back.
    auto releaseMarshalData = [this] {
        Rewind(m_pStream);
        CoReleaseMarshalData(m_pStream);
    };
    try {
        hr = PlaceStreamInSharedMemory();
    } catch (CException*) {
        releaseMarshalData();
        Reset();
        throw;
    }
    if (FAILED(hr)) {
        releaseMarshalData();
        Reset();
    }
    return hr;
}

HRESULT AF_CInterfaceMarshaling::PlaceStreamInSharedMemory() {
    HGLOBAL block = GetHGlobalFromStream();
    if (!block) return E_FAIL;
    const SIZE_T length = GlobalSize(block);
    if (length > std::numeric_limits<UINT>::max() - kHeaderSize) return E_FAIL;
    const UINT total = static_cast<UINT>(length) + kHeaderSize;

    delete m_pSharedMemory;
    m_pSharedMemory = nullptr;
    m_pSharedMemory = new AF_CSharedMemory(total, CString());

    std::vector<BYTE> buffer(total, 0);
    PutLength(buffer.data(), static_cast<UINT>(length));
    int copied = static_cast<int>(length);
    GetStreamData(buffer.data() + kHeaderSize, copied);
    DWORD done = 0;
    if (!m_pSharedMemory->Write(buffer.data(), total, 0, &done) || done != total) {
        delete m_pSharedMemory;
        m_pSharedMemory = nullptr;
        return E_FAIL;
    }
    return S_OK;
}

void AF_CInterfaceMarshaling::GetStreamData(BYTE* buffer, int& size) {
    const int capacity = size;
    size = 0;
    if (!m_pStream || !buffer || capacity <= 0) return;
    LARGE_INTEGER zero{};
    ULARGE_INTEGER end{};
    if (FAILED(m_pStream->Seek(zero, STREAM_SEEK_END, &end))) return;
    Rewind(m_pStream);
    const ULONG want = static_cast<ULONG>(std::min<ULONGLONG>(end.QuadPart, static_cast<ULONGLONG>(capacity)));
    ULONG got = 0;
    m_pStream->Read(buffer, want, &got);
    size = static_cast<int>(got);
    Rewind(m_pStream);
}

HGLOBAL AF_CInterfaceMarshaling::GetHGlobalFromStream() {
    HGLOBAL block = nullptr;
    if (!m_pStream || FAILED(::GetHGlobalFromStream(m_pStream, &block))) return nullptr;
    return block;
}

CString AF_CInterfaceMarshaling::GetMarshaledMemoryMappedName() const {
    return m_pSharedMemory ? m_pSharedMemory->GetName() : CString();
}

HRESULT AF_CInterfaceMarshaling::Initialize(const CString& name) {
    Reset();
    m_pSharedMemory = new AF_CSharedMemory(name);

    BYTE header[kHeaderSize];
    DWORD done = 0;
    m_pSharedMemory->SetSize(kHeaderSize);
    if (!m_pSharedMemory->Read(header, kHeaderSize, 0, &done) || done != kHeaderSize) return E_FAIL;
    const UINT length = GetLength(header);
    // The header is the writer's word only: the data must lie inside the view.
    const UINT view = m_pSharedMemory->GetViewSize();
    if (view < kHeaderSize || length > view - kHeaderSize) return E_FAIL;
    m_pSharedMemory->SetSize(length + kHeaderSize);

    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, length);
    if (!block) return E_OUTOFMEMORY;
    if (length > 0) {
        void* bytes = GlobalLock(block);
        if (!bytes || !m_pSharedMemory->Read(bytes, length, kHeaderSize, &done) || done != length) {
            if (bytes) GlobalUnlock(block);
            GlobalFree(block);
            return E_FAIL;
        }
        GlobalUnlock(block);
    }
    HRESULT hr = CreateStreamOnHGlobal(block, TRUE, &m_pStream);
    if (FAILED(hr)) {
        m_pStream = nullptr;
        GlobalFree(block);
    }
    return hr;
}

HRESULT AF_CInterfaceMarshaling::UnmarshalInterface(const IID& riid, void** ppv) {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (!m_pStream) return E_UNEXPECTED;
    Rewind(m_pStream);
    LookAtStream();
    return CoUnmarshalInterface(m_pStream, riid, ppv);
}

void AF_CInterfaceMarshaling::LookAtStream() {
    if (!m_pStream) return;
    std::vector<BYTE> scratch(kLookSize);
    ULONG got = 0;
    Rewind(m_pStream);
    m_pStream->Read(scratch.data(), kLookSize, &got);
    Rewind(m_pStream);
}
