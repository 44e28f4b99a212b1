// COleDataSource: the providing side of uniform data transfer. Data are cached by format and
// offered through the object's IDataObject; DoDragDrop drags them.
#pragma once

#include <vector>

#include "mfc/cmd_target.h"
#include "mfc/ole_drop_source.h"
#include "win32/ole_data.h"
#include "win32/ole_drag_drop.h"

class COleDataSource : public CCmdTarget {
public:
    COleDataSource();
    // Frees the cached data.
    ~COleDataSource() override;
    COleDataSource(const COleDataSource&) = delete;
    COleDataSource& operator=(const COleDataSource&) = delete;

    // The source owns hGlobal from now on; data cached before for the same format and aspect
    // are freed. GetData hands out copies.
    void CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC lpFormatEtc = nullptr);
    // Any medium; the source owns it from now on.
    void CacheData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc = nullptr);
    void Empty();

    // Waits for the drag to start (the pointer leaving lpRectStartDrag, a one-pixel rectangle
    // round the pointer when null, or the drag delay passing), then drags the data. The
    // effect the drop had; DROPEFFECT_NONE when the drag never started, was cancelled or was
    // dropped where nothing took it.
    DROPEFFECT DoDragDrop(DWORD dwEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
                          LPCRECT lpRectStartDrag = nullptr, COleDropSource* pDropSource = nullptr);

    // The data object's interfaces (IUnknown, IDataObject), null otherwise; as with QueryInterface but without a
    // reference added.
    LPUNKNOWN GetInterface(const void* piid);
    // The count starts at one (the creator's); the last release of a source made with new
    // deletes it.
    DWORD InternalAddRef() { return ++m_dwRef; }
    DWORD InternalRelease();

private:
    struct Entry {
        FORMATETC format;
        STGMEDIUM medium;
    };
    Entry* Find(const FORMATETC& format, bool anyMedium);
    HRESULT Query(const FORMATETC* format) const;

    class XDataObject final : public IDataObject {
    public:
        explicit XDataObject(COleDataSource* owner) : m_pThis(owner) {}
        HRESULT QueryInterface(REFIID riid, void** object) override;
        ULONG AddRef() override { return m_pThis->InternalAddRef(); }
        ULONG Release() override { return m_pThis->InternalRelease(); }
        HRESULT GetData(FORMATETC* pformatetcIn, STGMEDIUM* pmedium) override;
        HRESULT GetDataHere(FORMATETC* pformatetc, STGMEDIUM* pmedium) override;
        HRESULT QueryGetData(FORMATETC* pformatetc) override;
        HRESULT GetCanonicalFormatEtc(FORMATETC* pformatectIn, FORMATETC* pformatetcOut) override;
        HRESULT SetData(FORMATETC* pformatetc, STGMEDIUM* pmedium, BOOL fRelease) override;
        HRESULT EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppenumFormatEtc) override;
        HRESULT DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
        HRESULT DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
        HRESULT EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

    private:
        COleDataSource* m_pThis;
    };

    std::vector<Entry> m_entries;
    DWORD m_dwRef = 1;
    XDataObject m_xDataObject{this};
};
