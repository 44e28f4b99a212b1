// COleDataObject: the receiving side of uniform data transfer, a wrapper round an IDataObject
// (a drop's or one attached by the caller) that asks for formats and hands out global memory.
#pragma once

#include "win32/ole_data.h"

class COleDataObject {
public:
    COleDataObject() = default;
    // Releases the object when attached with bAutoRelease.
    ~COleDataObject();
    COleDataObject(const COleDataObject&) = delete;
    COleDataObject& operator=(const COleDataObject&) = delete;

    // Any object attached before is released first (if it was attached with bAutoRelease).
    void Attach(LPDATAOBJECT lpDataObject, BOOL bAutoRelease = TRUE);
    // Hands the object back without releasing it.
    LPDATAOBJECT Detach();
    // Releases (with bAutoRelease) and forgets the object.
    void Release();
    LPDATAOBJECT GetIDataObject(BOOL bAddRef);

    // Walks the formats the object offers to GetData.
    void BeginEnumFormats();
    BOOL GetNextFormat(LPFORMATETC lpFormatEtc);

    // Whether GetData would succeed; without lpFormatEtc: content aspect, whole data, any medium.
    BOOL IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr);
    // The medium is the caller's, to free with ReleaseStgMedium.
    BOOL GetData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc = nullptr);
    // The data in a global block that belongs to the caller (a copy when the provider keeps
    // its own); null when the format is not there on global memory.
    HGLOBAL GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr);

private:
    LPDATAOBJECT m_lpDataObject = nullptr;
    BOOL m_bAutoRelease = TRUE;
    IEnumFORMATETC* m_lpEnumerator = nullptr;
};
