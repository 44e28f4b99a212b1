#include "mfc/ole_data_source.h"

#include <cstring>

#include "mfc/wnd.h"
#include "win32/cursors.h"
#include "win32/focus.h"
#include "win32/global_memory.h"

namespace {

FORMATETC Described(CLIPFORMAT cf, const FORMATETC* given, DWORD tymed) {
    FORMATETC f = given ? *given : FORMATETC{cf, nullptr, DVASPECT_CONTENT, -1, tymed};
    f.cfFormat = cf;
    f.ptd = nullptr;  // the cache keeps no target devices
    f.tymed = tymed;
    return f;
}

}  // namespace

COleDataSource::COleDataSource() = default;

COleDataSource::~COleDataSource() { Empty(); }

void COleDataSource::Empty() {
    std::vector<Entry> old;
    old.swap(m_entries);
    for (Entry& e : old) ReleaseStgMedium(&e.medium);
}

COleDataSource::Entry* COleDataSource::Find(const FORMATETC& format, bool anyMedium) {
    for (Entry& e : m_entries)
        if (e.format.cfFormat == format.cfFormat && e.format.dwAspect == format.dwAspect &&
            e.format.lindex == format.lindex && (anyMedium || (e.format.tymed & format.tymed)))
            return &e;
    return nullptr;
}

void COleDataSource::CacheData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc) {
    if (!lpStgMedium) return;
    FORMATETC f = Described(cfFormat, lpFormatEtc, lpStgMedium->tymed);
    if (Entry* old = Find(f, true)) {
        ReleaseStgMedium(&old->medium);
        old->format = f;
        old->medium = *lpStgMedium;
        return;
    }
    m_entries.push_back(Entry{f, *lpStgMedium});
}

void COleDataSource::CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC lpFormatEtc) {
    if (!hGlobal) return;
    STGMEDIUM m{};
    m.tymed = TYMED_HGLOBAL;
    m.hGlobal = hGlobal;
    m.pUnkForRelease = nullptr;
    CacheData(cfFormat, &m, lpFormatEtc);
}

HRESULT COleDataSource::Query(const FORMATETC* format) const {
    if (!format) return E_INVALIDARG;
    HRESULT best = DV_E_FORMATETC;
    for (const Entry& e : m_entries) {
        if (e.format.cfFormat != format->cfFormat) continue;
        if (e.format.dwAspect != format->dwAspect) {
            best = DV_E_DVASPECT;
            continue;
        }
        if (e.format.lindex != format->lindex) {
            best = DV_E_LINDEX;
            continue;
        }
        if (!(e.format.tymed & format->tymed)) {
            best = DV_E_TYMED;
            continue;
        }
        return S_OK;
    }
    return best;
}

DWORD COleDataSource::InternalRelease() {
    DWORD left = --m_dwRef;
    if (left == 0) delete this;
    return left;
}

LPUNKNOWN COleDataSource::GetInterface(const void* piid) {
    const IID& iid = *static_cast<const IID*>(piid);
    if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IDataObject)) return nullptr;
    return &m_xDataObject;
}

DROPEFFECT COleDataSource::DoDragDrop(DWORD dwEffects, LPCRECT lpRectStartDrag, COleDropSource* pDropSource) {
    COleDropSource defaultSource;
    COleDropSource* source = pDropSource ? pDropSource : &defaultSource;
    if (lpRectStartDrag) {
        source->m_rectStartDrag = *lpRectStartDrag;
    } else {
        POINT pt;
        ::GetCursorPos(&pt);
        source->m_rectStartDrag.SetRect(pt.x, pt.y, pt.x + 1, pt.y + 1);
    }
    // The source is kept alive for the whole drag, whoever else releases it meanwhile.
    InternalAddRef();
    DROPEFFECT effect = DROPEFFECT_NONE;
    if (source->OnBeginDrag(CWnd::FromHandle(::GetFocus()))) {
        auto* drop = static_cast<IDropSource*>(source->GetInterface(&IID_IDropSource));
        DWORD result = DROPEFFECT_NONE;
        if (::DoDragDrop(&m_xDataObject, drop, dwEffects, &result) == DRAGDROP_S_DROP) effect = result;
    }
    InternalRelease();
    return effect;
}

// ---- the data object --------------------------------------------------------------------

HRESULT COleDataSource::XDataObject::QueryInterface(REFIID riid, void** object) {
    if (!object) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDataObject)) {
        *object = static_cast<IDataObject*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT COleDataSource::XDataObject::QueryGetData(FORMATETC* pformatetc) { return m_pThis->Query(pformatetc); }

HRESULT COleDataSource::XDataObject::GetData(FORMATETC* pformatetcIn, STGMEDIUM* pmedium) {
    if (!pmedium) return E_INVALIDARG;
    HRESULT hr = m_pThis->Query(pformatetcIn);
    if (hr != S_OK) return hr;
    Entry* e = m_pThis->Find(*pformatetcIn, false);
    if (e->medium.tymed == TYMED_HGLOBAL) {
        // The receiver gets a block of its own.
        SIZE_T size = GlobalSize(e->medium.hGlobal);
        const void* from = GlobalLock(e->medium.hGlobal);
        if (!from) return E_UNEXPECTED;
        HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
        if (copy && size > 0) {
            std::memcpy(GlobalLock(copy), from, size);
            GlobalUnlock(copy);
        }
        GlobalUnlock(e->medium.hGlobal);
        if (!copy) return E_OUTOFMEMORY;
        pmedium->tymed = TYMED_HGLOBAL;
        pmedium->hGlobal = copy;
        pmedium->pUnkForRelease = nullptr;
        return S_OK;
    }
    // Other media are lent: the receiver's release gives back the hold on the source.
    *pmedium = e->medium;
    pmedium->pUnkForRelease = this;
    AddRef();
    return S_OK;
}

HRESULT COleDataSource::XDataObject::GetDataHere(FORMATETC* pformatetc, STGMEDIUM* pmedium) {
    if (!pformatetc || !pmedium) return E_INVALIDARG;
    HRESULT hr = m_pThis->Query(pformatetc);
    if (hr != S_OK) return hr;
    Entry* e = m_pThis->Find(*pformatetc, false);
    if (e->medium.tymed != TYMED_HGLOBAL || pmedium->tymed != TYMED_HGLOBAL) return DV_E_TYMED;
    SIZE_T size = GlobalSize(e->medium.hGlobal);
    if (GlobalSize(pmedium->hGlobal) < size) return STG_E_MEDIUMFULL;
    void* to = GlobalLock(pmedium->hGlobal);
    const void* from = GlobalLock(e->medium.hGlobal);
    if (to && from && size > 0) std::memcpy(to, from, size);
    if (from) GlobalUnlock(e->medium.hGlobal);
    if (to) GlobalUnlock(pmedium->hGlobal);
    return to && from ? S_OK : E_UNEXPECTED;
}

HRESULT COleDataSource::XDataObject::GetCanonicalFormatEtc(FORMATETC* pformatectIn, FORMATETC* pformatetcOut) {
    if (!pformatectIn || !pformatetcOut) return E_INVALIDARG;
    *pformatetcOut = *pformatectIn;
    pformatetcOut->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
}

HRESULT COleDataSource::XDataObject::SetData(FORMATETC*, STGMEDIUM*, BOOL) { return E_NOTIMPL; }

HRESULT COleDataSource::XDataObject::EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppenumFormatEtc) {
    if (!ppenumFormatEtc) return E_INVALIDARG;
    *ppenumFormatEtc = nullptr;
    if (dwDirection != DATADIR_GET) return E_NOTIMPL;
    std::vector<FORMATETC> formats;
    for (const Entry& e : m_pThis->m_entries) formats.push_back(e.format);
    return SHCreateStdEnumFmtEtc(static_cast<UINT>(formats.size()), formats.data(), ppenumFormatEtc);
}
