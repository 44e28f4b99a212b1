#include "mfc/palette.h"

#include "mfc/dc.h"

IMPLEMENT_DYNAMIC(CPalette, CGdiObject)

BOOL CPalette::CreateHalftonePalette(CDC* dc) {
    return dc ? Attach(::CreateHalftonePalette(dc->GetSafeHdc())) : FALSE;
}

CPalette* CDC::SelectPalette(CPalette* palette, BOOL forceBackground) {
    HPALETTE previous =
        ::SelectPalette(m_hDC, palette ? static_cast<HPALETTE>(palette->m_hObject) : nullptr, forceBackground);
    return previous ? CPalette::FromHandle(previous) : nullptr;
}
