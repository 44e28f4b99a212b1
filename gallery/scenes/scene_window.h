// The frame a scene shows its control in: a captioned top-level window of the framework.
#pragma once

#include "mfc/afxwin.h"
#include "mfc/gdi_objects.h"
#include "qvtest/gdi.h"

namespace gallery {

class SceneWindow : public CWnd {
public:
    // A visible, active top-level window with the given client size.
    bool Open(LPCWSTR title, int clientWidth, int clientHeight);
    // The dialog font controls are shown in ("MS Shell Dlg", 8 points).
    HFONT DialogFont();
    // Paints everything pending and captures the window as it is on the screen.
    qvtest::Image Capture();

private:
    CFont m_font;
};

}  // namespace gallery
