// CImageList: the framework's owner of an image list.
#pragma once

#include "mfc/gdi_objects.h"
#include "mfc/object.h"
#include "win32/image_lists.h"

class CDC;

class CImageList : public CObject {
    DECLARE_DYNAMIC(CImageList)
public:
    CImageList() : m_hImageList(nullptr) {}
    ~CImageList() override { DeleteImageList(); }

    BOOL Create(int cx, int cy, UINT flags, int initial, int grow) {
        return Attach(ImageList_Create(cx, cy, flags, initial, grow));
    }
    // From a bitmap resource found through the framework's resource chain.
    BOOL Create(UINT bitmapId, int cx, int grow, COLORREF mask);
    BOOL Attach(HIMAGELIST imageList);
    HIMAGELIST Detach();
    BOOL DeleteImageList();

    HIMAGELIST GetSafeHandle() const { return m_hImageList; }
    operator HIMAGELIST() const { return m_hImageList; }
    int GetImageCount() const { return m_hImageList ? ImageList_GetImageCount(m_hImageList) : 0; }
    int Add(CBitmap* image, CBitmap* mask) {
        return ImageList_Add(m_hImageList, image ? static_cast<HBITMAP>(*image) : nullptr,
                             mask ? static_cast<HBITMAP>(*mask) : nullptr);
    }
    int Add(CBitmap* image, COLORREF mask) {
        return ImageList_AddMasked(m_hImageList, image ? static_cast<HBITMAP>(*image) : nullptr, mask);
    }
    int Add(HICON icon) { return ImageList_ReplaceIcon(m_hImageList, -1, icon); }
    int Replace(int image, HICON icon) { return ImageList_ReplaceIcon(m_hImageList, image, icon); }
    BOOL Remove(int image) { return ImageList_Remove(m_hImageList, image); }
    BOOL Draw(HDC dc, int image, POINT at, UINT style) {
        return ImageList_Draw(m_hImageList, image, dc, at.x, at.y, style);
    }
    BOOL Draw(CDC* dc, int image, POINT at, UINT style);
    // The image's part at `origin` of `size`, cut (never scaled), drawn at `at`; the raster
    // operation applies with ILD_ROP in `style`.
    BOOL DrawIndirect(IMAGELISTDRAWPARAMS* params) {
        if (params) params->himl = m_hImageList;
        return ImageList_DrawIndirect(params);
    }
    BOOL DrawIndirect(CDC* dc, int image, POINT at, SIZE size, POINT origin, UINT style = ILD_NORMAL,
                      DWORD rop = SRCCOPY, COLORREF back = CLR_DEFAULT, COLORREF fore = CLR_DEFAULT, DWORD state = 0,
                      DWORD frame = 0, COLORREF effect = CLR_DEFAULT);
    BOOL GetImageInfo(int image, IMAGEINFO* info) const { return ImageList_GetImageInfo(m_hImageList, image, info); }
    HICON ExtractIcon(int image) { return ImageList_GetIcon(m_hImageList, image, ILD_NORMAL); }
    COLORREF SetBkColor(COLORREF colour) { return ImageList_SetBkColor(m_hImageList, colour); }

    HIMAGELIST m_hImageList;
};
