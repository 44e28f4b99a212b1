#include "win32/gdi_objects.h"
#include "win32/global_memory.h"
#include "win32/ole_data.h"

void ReleaseStgMedium(STGMEDIUM* medium) {
    if (!medium) return;
    if (medium->pUnkForRelease) {
        // The provider keeps the data; only its hold on them is given back.
        IUnknown* holder = medium->pUnkForRelease;
        medium->pUnkForRelease = nullptr;
        medium->tymed = TYMED_NULL;
        holder->Release();
        return;
    }
    switch (medium->tymed) {
    case TYMED_HGLOBAL:
        if (medium->hGlobal) GlobalFree(medium->hGlobal);
        break;
    case TYMED_FILE: CoTaskMemFree(medium->lpszFileName); break;
    case TYMED_ISTREAM:
    case TYMED_ISTORAGE:
        // Both interfaces derive from IUnknown alone, so the pointer is the IUnknown's.
        if (medium->pstm) reinterpret_cast<IUnknown*>(medium->pstm)->Release();
        break;
    case TYMED_GDI:
        if (medium->hBitmap) DeleteObject(medium->hBitmap);
        break;
    default: break;
    }
    medium->tymed = TYMED_NULL;
    medium->hGlobal = nullptr;
}
