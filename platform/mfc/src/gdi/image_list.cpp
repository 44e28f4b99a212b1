#include "mfc/image_list.h"

#include "mfc/dc.h"
#include "mfc/extension_module.h"
#include "win32/resources.h"

IMPLEMENT_DYNAMIC(CImageList, CObject)

BOOL CImageList::Draw(CDC* dc, int image, POINT at, UINT style) {
    return ImageList_Draw(m_hImageList, image, dc ? dc->m_hDC : nullptr, at.x, at.y, style);
}

BOOL CImageList::Create(UINT bitmapId, int cx, int grow, COLORREF mask) {
    HINSTANCE instance = AfxFindResourceHandle(MAKEINTRESOURCEW(bitmapId), RT_BITMAP);
    return Attach(ImageList_LoadImageW(instance, MAKEINTRESOURCEW(bitmapId), cx, grow, mask, IMAGE_BITMAP, 0));
}

BOOL CImageList::Attach(HIMAGELIST imageList) {
    if (!imageList || m_hImageList) return FALSE;
    m_hImageList = imageList;
    return TRUE;
}

HIMAGELIST CImageList::Detach() {
    HIMAGELIST h = m_hImageList;
    m_hImageList = nullptr;
    return h;
}

BOOL CImageList::DeleteImageList() {
    if (!m_hImageList) return FALSE;
    return ImageList_Destroy(Detach());
}
