#include "mfc/gdi_objects.h"

#include "mfc/extension_module.h"
#include "win32/icons.h"
#include "win32/kernel.h"
#include "win32/resources.h"

IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)

// Attach, Detach and FromHandle live with the handle maps (dc_handle_maps.cpp).

BOOL CGdiObject::DeleteObject() {
    if (!m_hObject) return FALSE;
    return ::DeleteObject(Detach());
}

BOOL CBrush::CreatePatternBrush(CBitmap* bitmap) {
    return bitmap ? Attach(::CreatePatternBrush(static_cast<HBITMAP>(*bitmap))) : FALSE;
}

BOOL CFont::CreatePointFont(int pointSizeTenths, LPCWSTR faceName) {
    LOGFONTW lf{};
    // Points at the screen's 96 dpi, as the framework converts them for the display.
    lf.lfHeight = -MulDiv(pointSizeTenths, 96, 720);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    for (int i = 0; faceName && faceName[i] && i < LF_FACESIZE - 1; ++i) lf.lfFaceName[i] = faceName[i];
    return CreateFontIndirect(&lf);
}

BOOL CBitmap::LoadBitmap(UINT id) {
    HINSTANCE instance = AfxFindResourceHandle(MAKEINTRESOURCEW(id), RT_BITMAP);
    return Attach(::LoadBitmapW(instance, MAKEINTRESOURCEW(id)));
}
