/*
 * Creates and loads the graphics objects and hands each new handle to Attach, which records it in
 * the wrapper and returns FALSE for a null one. Creation failures therefore surface as the return
 * value without a separate check.
 */
#include "mfc/gdi_objects.h"

#include "mfc/dc.h"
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
    // Detaching first empties the wrapper, so it can take a new object afterwards.
    if (!m_hObject) return FALSE;
    return ::DeleteObject(Detach());
}

BOOL CBrush::CreatePatternBrush(CBitmap* bitmap) {
    return bitmap ? Attach(::CreatePatternBrush(static_cast<HBITMAP>(*bitmap))) : FALSE;
}

BOOL CFont::CreatePointFont(int pointSizeTenths, LPCWSTR faceName) {
    // The size is in tenths of a point: 120 gives -(120 * 96 / 720) = -16. A negative height asks
    // for the character height, without internal leading.
    LOGFONTW lf{};
    // Points at the screen's 96 dpi, as the framework converts them for the display.
    lf.lfHeight = -MulDiv(pointSizeTenths, 96, 720);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    // Stops one short of the array, so the zeroed structure keeps its terminator. A null name
    // leaves the face empty.
    for (int i = 0; faceName && faceName[i] && i < LF_FACESIZE - 1; ++i) lf.lfFaceName[i] = faceName[i];
    return CreateFontIndirect(&lf);
}

BOOL CBitmap::LoadBitmap(UINT id) { return LoadBitmap(MAKEINTRESOURCEW(id)); }

BOOL CBitmap::LoadBitmap(LPCWSTR name) {
    // Finds the module that holds the resource, which need not be the program itself.
    HINSTANCE instance = AfxFindResourceHandle(name, RT_BITMAP);
    return Attach(::LoadBitmapW(instance, name));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
    return Attach(::CreateCompatibleBitmap(dc ? dc->m_hDC : nullptr, width, height));
}

// A null instance selects the system's predefined bitmaps.
BOOL CBitmap::LoadOEMBitmap(UINT id) { return Attach(::LoadBitmapW(nullptr, MAKEINTRESOURCEW(id))); }

CSize CBitmap::GetBitmapDimension() const {
    // These dimensions are values set by SetBitmapDimension, not the pixel size; they stay zero
    // until then.
    SIZE size{0, 0};
    ::GetBitmapDimensionEx(static_cast<HBITMAP>(m_hObject), &size);
    return CSize(size.cx, size.cy);
}

CSize CBitmap::SetBitmapDimension(int width, int height) {
    SIZE previous{0, 0};
    ::SetBitmapDimensionEx(static_cast<HBITMAP>(m_hObject), width, height, &previous);
    return CSize(previous.cx, previous.cy);
}
