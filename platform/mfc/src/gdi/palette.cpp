#include "mfc/palette.h"

#include "mfc/dc.h"

IMPLEMENT_DYNAMIC(CPalette, CGdiObject)

BOOL CPalette::CreateHalftonePalette(CDC* dc) {
    return dc ? Attach(::CreateHalftonePalette(dc->GetSafeHdc())) : FALSE;
}
