// Bitmaps: a rung picture of the project plain, stretched and smooth-resized; drawn
// transparently and alpha-blended over the tree list box; recoloured, embossed and built
// under two 3-D face colours; a toolbar strip of the project's object images as raised and
// sunken buttons; the visual style's caption buttons beside the classic ones. Everything is
// drawn through double-buffered rectangles.
#include "controls/trees/tree_list_box.h"
#include "foundation/bitmap.h"
#include "foundation/double_buffered_rect.h"
#include "foundation/theme_util.h"
#include "foundation/toolbar_bitmap.h"
#include "gallery/sample_project.h"
#include "gallery/scene.h"
#include "gallery/scenes/project_images.h"
#include "gallery/scenes/scene_window.h"
#include "gallery/scenes/tree_scene.h"
#include "qvtest/screen_capture.h"
#include "qvtest/themes.h"
#include "win32/drawing.h"
#include "win32/gdi.h"
#include "win32/uxtheme.h"

namespace gallery {
namespace {

constexpr int kWidth = 560;
constexpr int kHeight = 300;
constexpr int kTreeWidth = 200;
constexpr COLORREF kPaper = RGB(255, 255, 255);

// A rung of a routine, 40 x 24: the rails, a contact, a coil and a tag label.
HBITMAP RungPicture(CImageList& images) {
    HDC screen = ::GetDC(nullptr);
    HBITMAP picture = ::CreateCompatibleBitmap(screen, 40, 24);
    HDC dc = ::CreateCompatibleDC(screen);
    HGDIOBJ old = ::SelectObject(dc, picture);
    RECT all{0, 0, 40, 24};
    HBRUSH paper = ::CreateSolidBrush(kPaper);
    ::FillRect(dc, &all, paper);
    ::DeleteObject(paper);
    HPEN ink = ::CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HGDIOBJ oldPen = ::SelectObject(dc, ink);
    auto line = [dc](int x1, int y1, int x2, int y2) {
        ::MoveToEx(dc, x1, y1, nullptr);
        ::LineTo(dc, x2, y2);
    };
    line(3, 2, 3, 23);
    line(36, 2, 36, 23);
    line(3, 17, 10, 17);
    line(10, 13, 10, 22);
    line(14, 13, 14, 22);
    line(14, 17, 24, 17);
    HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
    ::Ellipse(dc, 24, 13, 33, 22);
    ::SelectObject(dc, oldBrush);
    line(33, 17, 36, 17);
    ::SelectObject(dc, oldPen);
    ::DeleteObject(ink);
    images.Draw(dc, kTagImage, POINT{6, 0}, ILD_TRANSPARENT);
    HBRUSH green = ::CreateSolidBrush(RGB(0, 150, 70));
    RECT lamp{25, 3, 32, 9};
    ::FillRect(dc, &lamp, green);
    ::DeleteObject(green);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
    return picture;
}

void Label(CDC& dc, int x, int y, int width, LPCWSTR text) {
    CRect box(x, y, x + width, y + 14);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    dc.DrawText(text, -1, &box, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
}

// Over the tree: the picture drawn with its paper transparent, and blended at half strength.
void DrawOverTree(QV_CTreeListBox& tree, CImageList& images) {
    CRect client;
    tree.GetClientRect(&client);
    CRect band(client.right - 100, 40, client.right - 4, 70);
    CClientDC target(&tree);
    Qv_CDoubleBufferedRect buffer(band, &tree, &target);
    buffer.BitBlt(band.left, band.top, band.Width(), band.Height(), &target, band.left, band.top, SRCCOPY);
    QV_CBitmap rung;
    rung.Attach(RungPicture(images));
    buffer.UseRelativeCoordinates();
    rung.DrawTransparentBitmap(buffer, 4, 3, kPaper);
    rung.AlphaBlend(buffer, 50, 3, 128, kPaper);
}

void DrawPanel(SceneWindow& window, CImageList& images) {
    const CRect panel(kTreeWidth + 8, 0, kWidth, kHeight);
    CClientDC target(&window);
    Qv_CDoubleBufferedRect dc(panel, &window, &target);
    dc.FillSolidRect(&panel, ::GetSysColor(COLOR_3DFACE));
    dc.SelectObject(CFont::FromHandle(window.DialogFont()));
    dc.UseRelativeCoordinates();

    QV_CBitmap rung;
    rung.Attach(RungPicture(images));
    // Plain, stretched and smooth-resized, side by side.
    Label(dc, 4, 4, 340, u"Plain, stretched and smooth-resized");
    rung.DrawBitmap(&dc, 4, 22, SRCCOPY);
    CRect stretched(52, 22, 152, 82);
    rung.DrawStretchedBitmap(&dc, stretched, SRCCOPY);
    QV_CBitmap smooth;
    smooth.CreateFromBitmap(dc, rung);
    smooth.SmoothBitmapResize(100, 60);
    smooth.DrawBitmap(&dc, 160, 22, SRCCOPY);

    // Recoloured, embossed, and the project images built under two face colours.
    Label(dc, 4, 92, 340, u"Recoloured, embossed, two face colours");
    QV_CBitmap recoloured;
    recoloured.CreateFromBitmap(dc, rung);
    recoloured.SetFloodFillFromBottom(true);
    CRect recolourAt(4, 110, 44, 134);
    recoloured.DrawColorReplaceBitmap(&dc, recolourAt, RGB(255, 255, 192), SRCCOPY);
    QV_CBitmap embossed;
    embossed.CreateFromBitmap(dc, rung);
    embossed.Dither();
    embossed.DrawBitmap(&dc, 52, 110, SRCCOPY);
    const COLORREF face = ::GetSysColor(COLOR_3DFACE);
    const COLORREF faces[] = {face, RGB(166, 202, 240)};
    for (int f = 0; f < 2; ++f) {
        qvtest::SetSysColor(COLOR_3DFACE, faces[f]);
        for (int i = 0; i < 3; ++i) {
            QV_CBitmap image;
            image.CreateFromImageList(dc, images, i == 0 ? kControllerImage : i == 1 ? kProgramImage : kRoutineImage);
            CRect frame(100 + f * 70 + i * 20, 112, 100 + f * 70 + i * 20 + 20, 132);
            image.DrawBitmap(&dc, frame.left + 2, frame.top + 2, SRCCOPY);
        }
    }
    qvtest::SetSysColor(COLOR_3DFACE, face);

    // The project's object images in a toolbar strip, raised and then sunken.
    Label(dc, 4, 144, 340, u"Toolbar strip: raised and sunken buttons");
    AC_CToolbarBitmap strip(CSize(16, 16));
    CClientDC screen(nullptr);
    for (int i = 0; i < kProjectImageCount; ++i) {
        QV_CBitmap image;
        image.CreateFromImageList(dc, images, i);
        strip.AddToBitmap(screen, image);
    }
    for (int i = 0; i < kProjectImageCount; ++i) {
        strip.DrawButton(i, &dc, 4 + i * 24, 162, TRUE);
        strip.DrawButton(i, &dc, 4 + i * 24, 188, FALSE);
    }

    // The visual style's close and help buttons in their four states, beside the classic
    // caption buttons in the same states.
    Label(dc, 4, 222, 340, u"Close and help buttons: the style, then classic");
    qvtest::SetVisualStyle(true);
    {
        AF_CThemeUtil theme;
        if (theme.OpenThemeData(window.m_hWnd, u"WINDOW")) {
            for (int state = 1; state <= 4; ++state) {
                RECT close{4 + (state - 1) * 24, 240, 25 + (state - 1) * 24, 261};
                RECT help{4 + (state - 1) * 24, 266, 25 + (state - 1) * 24, 287};
                theme.DrawThemePart(dc, WP_CLOSEBUTTON, state, &close);
                theme.DrawThemePart(dc, WP_HELPBUTTON, state, &help);
            }
        }
    }
    qvtest::SetVisualStyle(false);
    const UINT classic[] = {0, DFCS_HOT, DFCS_PUSHED, DFCS_INACTIVE};
    for (int i = 0; i < 4; ++i) {
        for (int row = 0; row < 2; ++row) {
            RECT frame{112 + i * 24, 240 + row * 26, 133 + i * 24, 261 + row * 26};
            ::DrawFrameControl(dc, &frame, DFC_CAPTION, (row == 0 ? DFCS_CAPTIONCLOSE : DFCS_CAPTIONHELP) | classic[i]);
        }
    }
}

qvtest::Image Render() {
    const Project& project = SampleProject();
    SceneWindow window;
    window.Open(u"Bitmaps", kWidth, kHeight);
    CImageList images;
    MakeProjectImages(images);

    QV_CTreeListBox tree;
    PlaceTree(tree, window, images, kTreeWidth, kHeight);
    int tasks = AddNode(tree, u"Tasks", kControllerImage, kControllerImage, -1, true);
    for (const Task& task : project.tasks) {
        int taskHandle = AddNode(tree, task.name, kTaskImage, kTaskImage, tasks, true);
        for (const Program& program : task.programs) {
            int programHandle = AddNode(tree, program.name, kProgramImage, kOpenProgramImage, taskHandle, true);
            for (const Routine& routine : program.routines)
                AddNode(tree, routine.name, kRoutineImage, kRoutineImage, programHandle, false);
        }
    }

    // Paint everything, then draw the bitmaps over what is on the screen.
    ::RedrawWindow(window.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    qvtest::PumpUntilIdle();
    DrawOverTree(tree, images);
    DrawPanel(window, images);
    qvtest::Image image = qvtest::CaptureWindow(window.m_hWnd, false);
    tree.DestroyWindow();
    window.DestroyWindow();
    return image;
}

SceneRegistration g_scene({"bitmaps", "Bitmaps",
                           "A rung picture plain, stretched and smooth-resized; drawn transparently and "
                           "alpha-blended over the tree list box; recoloured, embossed and built under two 3-D "
                           "face colours; the project's object images as raised and sunken toolbar buttons; the "
                           "visual style's close and help buttons in four states beside the classic caption buttons.",
                           &Render});

}  // namespace
}  // namespace gallery
