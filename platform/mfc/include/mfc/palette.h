// CPalette: the framework's object for a logical palette.
#pragma once

#include "mfc/gdi_objects.h"
#include "win32/gdi_objects.h"

class CPalette : public CGdiObject {
    DECLARE_DYNAMIC(CPalette)
public:
    CPalette() = default;
    static CPalette* FromHandle(HPALETTE palette);
    BOOL CreatePalette(const LOGPALETTE* palette) { return Attach(::CreatePalette(palette)); }
    BOOL CreateHalftonePalette(CDC* dc);
    int GetEntryCount() const {
        return m_hObject ? static_cast<int>(::GetPaletteEntries(static_cast<HPALETTE>(m_hObject), 0, 0, nullptr)) : 0;
    }
    UINT GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const {
        return m_hObject ? ::GetPaletteEntries(static_cast<HPALETTE>(m_hObject), start, count, entries) : 0;
    }
    operator HPALETTE() const { return static_cast<HPALETTE>(m_hObject); }
};
