#include "qvtest/drag_drop.h"

#include <cstring>

#include "qvtest/clock.h"
#include "win32/detail/drag_script.h"
#include "win32/global_memory.h"

namespace qvtest {

DragGesture& DragGesture::MoveTo(int x, int y) {
    steps_.push_back([x, y] { MovePointer(x, y); });
    return *this;
}

DragGesture& DragGesture::Pause(std::uint64_t ms) {
    steps_.push_back([ms] { AdvanceClock(ms); });
    return *this;
}

DragGesture& DragGesture::KeyDown(UINT vk) {
    steps_.push_back([vk] { qvtest::KeyDown(vk); });
    return *this;
}

DragGesture& DragGesture::KeyUp(UINT vk) {
    steps_.push_back([vk] { qvtest::KeyUp(vk); });
    return *this;
}

DragGesture& DragGesture::PressKey(UINT vk) { return KeyDown(vk).KeyUp(vk); }

DragGesture& DragGesture::Press(Button button) {
    steps_.push_back([button] { ButtonDown(button); });
    return *this;
}

DragGesture& DragGesture::Release(Button button) {
    steps_.push_back([button] { ButtonUp(button); });
    return *this;
}

DragGesture& DragGesture::Then(std::function<void()> action) {
    steps_.push_back(std::move(action));
    return *this;
}

void QueueDragGesture(DragGesture gesture) { win32::detail::QueueDragSteps(std::move(gesture.steps_)); }
std::size_t PendingDragSteps() { return win32::detail::PendingDragSteps(); }
int TakeUnansweredDragLoops() { return win32::detail::TakeUnansweredDragLoops(); }

// ---- the test's data object ---------------------------------------------------------------

TestDataObject* TestDataObject::Create() { return new TestDataObject(); }

TestDataObject::~TestDataObject() {
    for (Entry& e : entries_)
        if (e.lent) GlobalFree(e.lent);
}

void TestDataObject::SetGlobal(UINT format, std::span<const BYTE> bytes) {
    for (Entry& e : entries_)
        if (e.format == format) {
            e.bytes.assign(bytes.begin(), bytes.end());
            e.broken = false;
            if (e.lent) GlobalFree(e.lent);
            e.lent = nullptr;
            return;
        }
    entries_.push_back(Entry{format, std::vector<BYTE>(bytes.begin(), bytes.end()), false, nullptr});
}

void TestDataObject::OfferBroken(UINT format) {
    SetGlobal(format, {});
    for (Entry& e : entries_)
        if (e.format == format) e.broken = true;
}

HRESULT TestDataObject::QueryInterface(REFIID riid, void** object) {
    if (!object) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDataObject)) {
        *object = static_cast<IDataObject*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG TestDataObject::AddRef() { return ++refs_; }

ULONG TestDataObject::Release() {
    ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
}

TestDataObject::Entry* TestDataObject::Find(const FORMATETC* format) {
    if (!format) return nullptr;
    for (Entry& e : entries_)
        if (e.format == format->cfFormat) return &e;
    return nullptr;
}

HRESULT TestDataObject::QueryGetData(FORMATETC* format) {
    if (!format) return E_INVALIDARG;
    if (!Find(format)) return DV_E_FORMATETC;
    if (format->dwAspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
    if (format->lindex != -1) return DV_E_LINDEX;
    if (!(format->tymed & TYMED_HGLOBAL)) return DV_E_TYMED;
    return S_OK;
}

HRESULT TestDataObject::GetData(FORMATETC* format, STGMEDIUM* medium) {
    ++getDataCalls_;
    if (!medium) return E_INVALIDARG;
    HRESULT hr = QueryGetData(format);
    if (hr != S_OK) return hr;
    Entry* e = Find(format);
    if (e->broken) return E_FAIL;
    if (lend_ && e->lent) {
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = e->lent;
        medium->pUnkForRelease = this;
        AddRef();
        return S_OK;
    }
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, e->bytes.size());
    if (!copy) return E_OUTOFMEMORY;
    if (!e->bytes.empty()) {
        void* p = GlobalLock(copy);
        std::memcpy(p, e->bytes.data(), e->bytes.size());
        GlobalUnlock(copy);
    }
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = copy;
    medium->pUnkForRelease = nullptr;
    if (lend_) {
        e->lent = copy;
        medium->pUnkForRelease = this;
        AddRef();
    }
    return S_OK;
}

HRESULT TestDataObject::GetDataHere(FORMATETC*, STGMEDIUM*) { return E_NOTIMPL; }

HRESULT TestDataObject::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) {
    if (!out) return E_INVALIDARG;
    out->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
}

HRESULT TestDataObject::SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) {
    if (!format || !medium) return E_INVALIDARG;
    if (medium->tymed != TYMED_HGLOBAL) return DV_E_TYMED;
    SIZE_T size = GlobalSize(medium->hGlobal);
    const void* p = GlobalLock(medium->hGlobal);
    if (!p && size > 0) return E_INVALIDARG;
    SetGlobal(format->cfFormat, std::span<const BYTE>(static_cast<const BYTE*>(p), p ? size : 0));
    if (p) GlobalUnlock(medium->hGlobal);
    if (release) ReleaseStgMedium(medium);
    return S_OK;
}

HRESULT TestDataObject::EnumFormatEtc(DWORD direction, IEnumFORMATETC** enumerator) {
    if (!enumerator) return E_INVALIDARG;
    *enumerator = nullptr;
    if (direction != DATADIR_GET) return E_NOTIMPL;
    std::vector<FORMATETC> formats;
    for (const Entry& e : entries_)
        formats.push_back(FORMATETC{static_cast<CLIPFORMAT>(e.format), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL});
    return SHCreateStdEnumFmtEtc(static_cast<UINT>(formats.size()), formats.data(), enumerator);
}

HRESULT TestDataObject::DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) { return OLE_E_ADVISENOTSUPPORTED; }
HRESULT TestDataObject::DUnadvise(DWORD) { return OLE_E_ADVISENOTSUPPORTED; }
HRESULT TestDataObject::EnumDAdvise(IEnumSTATDATA**) { return OLE_E_ADVISENOTSUPPORTED; }

}  // namespace qvtest
