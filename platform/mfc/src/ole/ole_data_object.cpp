#include "mfc/ole_data_object.h"

#include <cstring>

#include "win32/global_memory.h"

namespace {

constexpr DWORD kAnyMedium =
    TYMED_HGLOBAL | TYMED_FILE | TYMED_ISTREAM | TYMED_ISTORAGE | TYMED_GDI | TYMED_MFPICT | TYMED_ENHMF;

FORMATETC Described(CLIPFORMAT cf, const FORMATETC* given, DWORD media) {
    if (given) {
        FORMATETC f = *given;
        f.cfFormat = cf;
        return f;
    }
    return FORMATETC{cf, nullptr, DVASPECT_CONTENT, -1, media};
}

// A caller-owned copy of a block; null when it cannot be read.
HGLOBAL CopyBlock(HGLOBAL source) {
    SIZE_T size = GlobalSize(source);
    const void* from = GlobalLock(source);
    if (!from) return nullptr;
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
    if (copy && size > 0) {
        void* to = GlobalLock(copy);
        std::memcpy(to, from, size);
        GlobalUnlock(copy);
    }
    GlobalUnlock(source);
    return copy;
}

}  // namespace

COleDataObject::~COleDataObject() { Release(); }

void COleDataObject::Attach(LPDATAOBJECT lpDataObject, BOOL bAutoRelease) {
    Release();
    m_lpDataObject = lpDataObject;
    m_bAutoRelease = bAutoRelease;
}

LPDATAOBJECT COleDataObject::Detach() {
    if (m_lpEnumerator) {
        m_lpEnumerator->Release();
        m_lpEnumerator = nullptr;
    }
    LPDATAOBJECT d = m_lpDataObject;
    m_lpDataObject = nullptr;
    return d;
}

void COleDataObject::Release() {
    BOOL release = m_bAutoRelease;
    LPDATAOBJECT d = Detach();
    if (d && release) d->Release();
    m_bAutoRelease = TRUE;
}

LPDATAOBJECT COleDataObject::GetIDataObject(BOOL bAddRef) {
    if (m_lpDataObject && bAddRef) m_lpDataObject->AddRef();
    return m_lpDataObject;
}

void COleDataObject::BeginEnumFormats() {
    if (m_lpEnumerator) {
        m_lpEnumerator->Release();
        m_lpEnumerator = nullptr;
    }
    if (m_lpDataObject && m_lpDataObject->EnumFormatEtc(DATADIR_GET, &m_lpEnumerator) != S_OK) m_lpEnumerator = nullptr;
}

BOOL COleDataObject::GetNextFormat(LPFORMATETC lpFormatEtc) {
    if (!m_lpEnumerator || !lpFormatEtc) return FALSE;
    ULONG fetched = 0;
    return m_lpEnumerator->Next(1, lpFormatEtc, &fetched) == S_OK && fetched == 1;
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc) {
    if (!m_lpDataObject) return FALSE;
    FORMATETC f = Described(cfFormat, lpFormatEtc, kAnyMedium);
    return m_lpDataObject->QueryGetData(&f) == S_OK;
}

BOOL COleDataObject::GetData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc) {
    if (!m_lpDataObject || !lpStgMedium) return FALSE;
    FORMATETC f = Described(cfFormat, lpFormatEtc, kAnyMedium);
    *lpStgMedium = STGMEDIUM{};
    if (m_lpDataObject->GetData(&f, lpStgMedium) != S_OK) {
        *lpStgMedium = STGMEDIUM{};
        return FALSE;
    }
    return TRUE;
}

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc) {
    if (!m_lpDataObject) return nullptr;
    FORMATETC f = Described(cfFormat, lpFormatEtc, TYMED_HGLOBAL);
    f.tymed = TYMED_HGLOBAL;
    STGMEDIUM m{};
    if (m_lpDataObject->GetData(&f, &m) != S_OK) return nullptr;
    if (m.tymed != TYMED_HGLOBAL || !m.hGlobal) {
        ReleaseStgMedium(&m);
        return nullptr;
    }
    if (!m.pUnkForRelease) return m.hGlobal;  // already the caller's
    HGLOBAL copy = CopyBlock(m.hGlobal);
    ReleaseStgMedium(&m);
    return copy;
}
