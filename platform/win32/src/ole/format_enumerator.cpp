// The standard FORMATETC enumerator: a copy of the formats and a position, shared by nothing,
// freed at its last Release.
#include <atomic>
#include <new>
#include <vector>

#include "win32/ole_data.h"

namespace {

class FormatEnumerator final : public IEnumFORMATETC {
public:
    FormatEnumerator(std::vector<FORMATETC> formats, std::size_t position)
        : formats_(std::move(formats)), position_(position) {}

    HRESULT QueryInterface(REFIID riid, void** object) override {
        if (!object) return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IEnumFORMATETC)) {
            *object = static_cast<IEnumFORMATETC*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++refs_; }
    ULONG Release() override {
        ULONG left = --refs_;
        if (left == 0) delete this;
        return left;
    }

    HRESULT Next(ULONG celt, FORMATETC* rgelt, ULONG* pceltFetched) override {
        if (celt > 0 && !rgelt) return E_INVALIDARG;
        // Without a count to report, only one element may be asked for.
        if (!pceltFetched && celt != 1) return E_INVALIDARG;
        ULONG fetched = 0;
        while (fetched < celt && position_ < formats_.size()) rgelt[fetched++] = formats_[position_++];
        if (pceltFetched) *pceltFetched = fetched;
        return fetched == celt ? S_OK : S_FALSE;
    }
    HRESULT Skip(ULONG celt) override {
        std::size_t left = formats_.size() - position_;
        if (celt > left) {
            position_ = formats_.size();
            return S_FALSE;
        }
        position_ += celt;
        return S_OK;
    }
    HRESULT Reset() override {
        position_ = 0;
        return S_OK;
    }
    HRESULT Clone(IEnumFORMATETC** ppenum) override {
        if (!ppenum) return E_POINTER;
        *ppenum = new (std::nothrow) FormatEnumerator(formats_, position_);
        return *ppenum ? S_OK : E_OUTOFMEMORY;
    }

private:
    ~FormatEnumerator() = default;

    std::vector<FORMATETC> formats_;
    std::size_t position_;
    std::atomic<ULONG> refs_{1};
};

}  // namespace

HRESULT SHCreateStdEnumFmtEtc(UINT cfmt, const FORMATETC* afmt, IEnumFORMATETC** ppenumFormatEtc) {
    if (!ppenumFormatEtc) return E_INVALIDARG;
    *ppenumFormatEtc = nullptr;
    if (cfmt > 0 && !afmt) return E_INVALIDARG;
    std::vector<FORMATETC> formats(afmt, afmt + cfmt);
    for (FORMATETC& f : formats) f.ptd = nullptr;
    *ppenumFormatEtc = new (std::nothrow) FormatEnumerator(std::move(formats), 0);
    return *ppenumFormatEtc ? S_OK : E_OUTOFMEMORY;
}
