/*
 * Implements IStream over a global memory block. Each stream has its own reference count and
 * position, while the block sits in a Storage shared with its clones, so a write through one is
 * seen by the others. Read and Write lock the block just for the copy, and Write and SetSize grow
 * it through Resize. CreateStreamOnHGlobal wraps the caller's block or a new empty one, and
 * GetHGlobalFromStream hands the handle back out.
 */
#include <atomic>
#include <cstring>
#include <memory>

#include "win32/com_stream.h"
#include "win32/global_memory.h"

namespace {

// The block shared by a stream and its clones; freed with the last of them when asked.
struct Storage {
    HGLOBAL block = nullptr;
    bool deleteOnRelease = false;
    // Runs when the last stream sharing the block is gone. Without deleteOnRelease the block
    // outlives the streams and is the caller's to free.
    ~Storage() {
        if (deleteOnRelease && block) GlobalFree(block);
    }
};

class HGlobalStream final : public IStream {
public:
    explicit HGlobalStream(std::shared_ptr<Storage> storage) : storage_(std::move(storage)) {}

    HRESULT QueryInterface(REFIID riid, void** object) override {
        if (!object) return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_ISequentialStream) || IsEqualIID(riid, IID_IStream)) {
            *object = static_cast<IStream*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++refs_; }
    ULONG Release() override {
        // The count is kept in a local because the members are gone after the delete.
        ULONG left = --refs_;
        if (left == 0) delete this;
        return left;
    }

    HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) override {
        if (pcbRead) *pcbRead = 0;
        if (!pv && cb) return STG_E_INVALIDPOINTER;
        const std::uint64_t size = Size();
        // Size 10, position 7 and a request for 8 give 3 bytes. A position at or past the end
        // gives 0 bytes and still S_OK.
        ULONG n = position_ >= size ? 0 : static_cast<ULONG>(std::min<std::uint64_t>(cb, size - position_));
        if (n) {
            auto* bytes = static_cast<BYTE*>(GlobalLock(storage_->block));
            if (!bytes) return STG_E_READFAULT;
            std::memcpy(pv, bytes + position_, n);
            GlobalUnlock(storage_->block);
            position_ += n;
        }
        if (pcbRead) *pcbRead = n;
        return S_OK;
    }

    HRESULT Write(const void* pv, ULONG cb, ULONG* pcbWritten) override {
        if (pcbWritten) *pcbWritten = 0;
        if (!pv && cb) return STG_E_INVALIDPOINTER;
        if (cb == 0) return S_OK;
        // Writing past the end grows the block first. With size 4, position 10 and 2 bytes,
        // Resize(12) zeroes bytes 4 to 11 and the copy then fills 10 and 11.
        const std::uint64_t end = position_ + cb;
        if (end > Size() && Resize(end) != S_OK) return STG_E_MEDIUMFULL;
        auto* bytes = static_cast<BYTE*>(GlobalLock(storage_->block));
        if (!bytes) return STG_E_WRITEFAULT;
        std::memcpy(bytes + position_, pv, cb);
        GlobalUnlock(storage_->block);
        position_ = end;
        if (pcbWritten) *pcbWritten = cb;
        return S_OK;
    }

    HRESULT Seek(LARGE_INTEGER dlibMove, DWORD dwOrigin, ULARGE_INTEGER* plibNewPosition) override {
        std::int64_t base;
        switch (dwOrigin) {
            case STREAM_SEEK_SET: base = 0; break;
            case STREAM_SEEK_CUR: base = static_cast<std::int64_t>(position_); break;
            case STREAM_SEEK_END: base = static_cast<std::int64_t>(Size()); break;
            default: return STG_E_INVALIDFUNCTION;
        }
        const std::int64_t move = dlibMove.QuadPart;
        // The base is not negative, so a negative move can only fall below zero and a positive one
        // can only overflow; both are refused with the position unchanged. Landing past the end is
        // allowed and does not grow the block.
        if ((move < 0 && base + move < 0) || (move > 0 && move > INT64_MAX - base)) return STG_E_INVALIDFUNCTION;
        position_ = static_cast<std::uint64_t>(base + move);
        if (plibNewPosition) plibNewPosition->QuadPart = position_;
        return S_OK;
    }

    HRESULT SetSize(ULARGE_INTEGER libNewSize) override {
        // The position stays where it is, so after shrinking it may lie past the end, where Read
        // returns nothing.
        if (libNewSize.HighPart != 0) return STG_E_MEDIUMFULL;
        return Resize(libNewSize.QuadPart) == S_OK ? S_OK : STG_E_MEDIUMFULL;
    }

    HRESULT CopyTo(IStream* pstm, ULARGE_INTEGER cb, ULARGE_INTEGER* pcbRead, ULARGE_INTEGER* pcbWritten) override {
        if (!pstm) return STG_E_INVALIDPOINTER;
        std::uint64_t left = cb.QuadPart, read = 0, written = 0;
        BYTE chunk[4096];
        HRESULT hr = S_OK;
        while (left > 0) {
            ULONG got = 0, put = 0;
            hr = Read(chunk, static_cast<ULONG>(std::min<std::uint64_t>(left, sizeof chunk)), &got);
            // An empty read means the end of this stream: asking for more than is left copies the
            // rest and succeeds.
            if (FAILED(hr) || got == 0) break;
            read += got;
            hr = pstm->Write(chunk, got, &put);
            written += put;
            if (FAILED(hr)) break;
            left -= got;
        }
        // The totals are reported after a failure too, so the caller can tell how far the copy
        // came.
        if (pcbRead) pcbRead->QuadPart = read;
        if (pcbWritten) pcbWritten->QuadPart = written;
        return hr;
    }

    HRESULT Commit(DWORD) override { return S_OK; }
    HRESULT Revert() override { return S_OK; }
    // Memory streams support no region locking.
    HRESULT LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
    HRESULT UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }

    HRESULT Stat(STATSTG* pstatstg, DWORD) override {
        if (!pstatstg) return STG_E_INVALIDPOINTER;
        // Fields not set below stay zero, so the name is null whatever the flag asks for.
        std::memset(pstatstg, 0, sizeof *pstatstg);
        pstatstg->type = STGTY_STREAM;
        pstatstg->cbSize.QuadPart = Size();
        return S_OK;
    }

    HRESULT Clone(IStream** ppstm) override {
        if (!ppstm) return STG_E_INVALIDPOINTER;
        auto* clone = new HGlobalStream(storage_);
        // The clone starts at this position, but the two move independently from here on.
        clone->position_ = position_;
        *ppstm = clone;
        return S_OK;
    }

    HGLOBAL Block() const { return storage_->block; }

private:
    // Private, so that a stream ends through Release and cannot be deleted or put on the stack
    // from outside.
    ~HGlobalStream() = default;

    // Asked of the block each time, since a clone may have resized it meanwhile.
    std::uint64_t Size() const { return GlobalSize(storage_->block); }

    HRESULT Resize(std::uint64_t bytes) {
        if (bytes > 0x7FFFFFFF) return E_OUTOFMEMORY;
        const std::uint64_t old = Size();
        if (!GlobalReAlloc(storage_->block, static_cast<SIZE_T>(bytes), GMEM_MOVEABLE)) return E_OUTOFMEMORY;
        // What the stream grows by reads as zeros.
        if (bytes > old) {
            auto* p = static_cast<BYTE*>(GlobalLock(storage_->block));
            if (p) {
                std::memset(p + old, 0, static_cast<std::size_t>(bytes - old));
                GlobalUnlock(storage_->block);
            }
        }
        return S_OK;
    }

    std::shared_ptr<Storage> storage_;
    std::atomic<ULONG> refs_{1};
    std::uint64_t position_ = 0;
};

}  // namespace

HRESULT CreateStreamOnHGlobal(HGLOBAL hGlobal, BOOL fDeleteOnRelease, LPSTREAM* ppstm) {
    if (!ppstm) return E_INVALIDARG;
    *ppstm = nullptr;
    auto storage = std::make_shared<Storage>();
    storage->deleteOnRelease = fDeleteOnRelease != FALSE;
    if (hGlobal) {
        if (GlobalFlags(hGlobal) == GMEM_INVALID_HANDLE) {
            storage->deleteOnRelease = false;
            return E_INVALIDARG;
        }
        // Set after the check, so that ~Storage finds no block to free when the handle is refused.
        storage->block = hGlobal;
    } else {
        // Starts with no bytes; the first Write allocates what it needs.
        storage->block = GlobalAlloc(GMEM_MOVEABLE, 0);
        if (!storage->block) return E_OUTOFMEMORY;
    }
    *ppstm = new HGlobalStream(std::move(storage));
    return S_OK;
}

HRESULT GetHGlobalFromStream(LPSTREAM pstm, HGLOBAL* phglobal) {
    if (!phglobal) return E_INVALIDARG;
    *phglobal = nullptr;
    // A null pointer or another kind of stream yields null here. The handle returned below stays
    // under the stream's ownership rule.
    auto* stream = dynamic_cast<HGlobalStream*>(pstm);
    if (!stream) return E_INVALIDARG;
    *phglobal = stream->Block();
    return S_OK;
}
