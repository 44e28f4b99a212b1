// DefWindowProcW answers WM_CTLCOLOR* for any window, not only dialogs: the face colour and its
// brush for buttons and statics, the window colour for edits and list boxes.
#include <gtest/gtest.h>

#include "qvtest/gdi.h"
#include "support/platform_test.h"
#include "win32/device_context.h"
#include "win32/gdi.h"
#include "win32/messages.h"
#include "win32/user.h"

namespace {

// Each WM_CTLCOLOR* message goes straight to DefWindowProcW with the device context of a fresh
// canvas, and the brush it returns and the colours it leaves in that context are compared with the
// system colours set just before.
class CtlColorDefaultTest : public PlatformTest {};

TEST_F(CtlColorDefaultTest, APlainWindowAnswersTheDefaultColoursAndBrushes) {
    HWND parent = CreateWindowExW(0, u"STATIC", u"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(parent, nullptr);
    // The three colours differ from each other, so an answer that picks the wrong system colour
    // cannot pass by chance.
    qvtest::SetSysColor(COLOR_3DFACE, RGB(10, 20, 30));
    qvtest::SetSysColor(COLOR_WINDOW, RGB(200, 210, 220));
    qvtest::SetSysColor(COLOR_WINDOWTEXT, RGB(1, 2, 3));
    const struct {
        UINT message;
        int colour;
    } cases[] = {{WM_CTLCOLORSTATIC, COLOR_3DFACE},
                 {WM_CTLCOLORBTN, COLOR_3DFACE},
                 {WM_CTLCOLORDLG, COLOR_3DFACE},
                 {WM_CTLCOLOREDIT, COLOR_WINDOW},
                 {WM_CTLCOLORLISTBOX, COLOR_WINDOW}};
    for (const auto& c : cases) {
        // A canvas per message keeps the colours set by one answer from satisfying the checks of
        // the next.
        qvtest::Canvas canvas = qvtest::CreateCanvas(2, 2);
        const LRESULT brush = DefWindowProcW(parent, c.message, reinterpret_cast<WPARAM>(canvas.dc), 0);
        // Compared by handle: a different brush of the same colour would not do.
        EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), GetSysColorBrush(c.colour)) << c.message;
        EXPECT_EQ(GetBkColor(canvas.dc), GetSysColor(c.colour)) << c.message;
        EXPECT_EQ(GetTextColor(canvas.dc), RGB(1, 2, 3)) << c.message;
        DeleteDC(canvas.dc);
        DeleteObject(canvas.bitmap);
    }
    DestroyWindow(parent);
}

}  // namespace
