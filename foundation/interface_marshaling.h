// Hands a COM interface to another process: the writer marshals it into a stream and copies the
// stream into a new shared block whose name it passes on; the reader opens the block by that
// name, rebuilds the stream and unmarshals the interface.
//
// The block: a 4-byte little-endian length L (the size of the writer's stream memory), then L
// bytes, the stream's content from its start, zero past it.
#pragma once

#include "mfc/cstring.h"
#include "win32/base_types.h"
#include "win32/com_stream.h"

class AF_CSharedMemory;

class AF_CInterfaceMarshaling {
public:
    AF_CInterfaceMarshaling() = default;
    AF_CInterfaceMarshaling(const AF_CInterfaceMarshaling&) = delete;
    AF_CInterfaceMarshaling& operator=(const AF_CInterfaceMarshaling&) = delete;
    // Releases the stream and deletes the shared memory.
    ~AF_CInterfaceMarshaling();

    // Writer: S_OK only once a reader can find the interface in the block; on failure nothing
    // is left placed and the marshal data is released. Throws the framework's memory exception
    // when the block cannot be made.
    HRESULT MarshalInterface(const IID& riid, IUnknown* pUnk);
    // The block's name for the reader; empty without a block.
    CString GetMarshaledMemoryMappedName() const;

    // Reader: rebuilds the stream from the named block (a name no block bears throws the memory
    // exception). E_FAIL when the block's header claims more than the block holds.
    HRESULT Initialize(const CString& name);
    HRESULT UnmarshalInterface(const IID& riid, void** ppv);

protected:
    HRESULT PlaceStreamInSharedMemory();
    // Copies the stream from its start into the buffer of size bytes; size becomes the number
    // copied. The stream is left at its start.
    void GetStreamData(BYTE* buffer, int& size);
    HGLOBAL GetHGlobalFromStream();
    // Reads up to 32768 bytes from the stream's start into scratch memory and rewinds.
    void LookAtStream();

private:
    void Reset();

    IStream* m_pStream = nullptr;
    AF_CSharedMemory* m_pSharedMemory = nullptr;
};
