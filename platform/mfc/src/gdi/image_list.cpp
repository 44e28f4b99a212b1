#include "mfc/image_list.h"

#include "mfc/dc.h"
#include "mfc/extension_module.h"
#include "win32/resources.h"

IMPLEMENT_DYNAMIC(CImageList, CObject)

BOOL CImageList::Draw(CDC* dc, int image, POINT at, UINT style) {
    return ImageList_Draw(m_hImageList, image, dc ? dc->m_hDC : nullptr, at.x, at.y, style);
}

BOOL CImageList::DrawIndirect(CDC* dc, int image, POINT at, SIZE size, POINT origin, UINT style, DWORD rop,
                              COLORREF back, COLORREF fore, DWORD state, DWORD frame, COLORREF effect) {
    IMAGELISTDRAWPARAMS params{};
    params.cbSize = sizeof(params);
    params.himl = m_hImageList;
    params.i = image;
    params.hdcDst = dc ? dc->m_hDC : nullptr;
    params.x = at.x;
    params.y = at.y;
    params.cx = size.cx;
    params.cy = size.cy;
    params.xBitmap = origin.x;
    params.yBitmap = origin.y;
    params.rgbBk = back;
    params.rgbFg = fore;
    params.fStyle = style;
    params.dwRop = rop;
    params.fState = state;
    params.Frame = frame;
    params.crEffect = effect;
    return ImageList_DrawIndirect(&params);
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
