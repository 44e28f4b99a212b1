// The tab beam bar under Conveyor's MainRoutine: a routine frame with its rungs above and, along
// the bottom, a tab per view of the routine, the splitter at the place the profile keeps and
// the scroll bar of the current view; and the same with a tab's right-click menu open.
#include "frames/tabs/tab_beam_bar.h"

#include <algorithm>
#include <string>

#include "gallery/scene.h"
#include "mfc/frame_wnd.h"
#include "mfc/win_app.h"
#include "qvtest/input.h"
#include "qvtest/menus.h"
#include "qvtest/screen_capture.h"

namespace gallery {
namespace {

constexpr int kClientWidth = 600;
constexpr int kClientHeight = 200;
constexpr int kStoredSplitter = 350;
constexpr UINT kCloseView = 32802;

// A view of the routine as the host keeps it: its menu offers what the view can do.
class RoutineView : public AF_CTabExtra {
public:
    void ScrollbarActivated() override {}
    void GetPopupMenu(CMenu& menu) override {
        menu.CreateMenu();
        CMenu popup;
        popup.CreatePopupMenu();
        popup.AppendMenu(MF_STRING, 32801, u"&New View");
        popup.AppendMenu(MF_STRING, kCloseView, u"&Close View");
        popup.AppendMenu(MF_SEPARATOR);
        popup.AppendMenu(MF_STRING | MF_GRAYED, 32803, u"&Rename View...");
        popup.AppendMenu(MF_STRING, 32804, u"&Properties");
        menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup.Detach()), u"View");
    }
    void OnHScroll(UINT, UINT, CScrollBar*) override {}
};

// The part of a screen capture inside r, clipped to the screen.
qvtest::Image Crop(const qvtest::Image& screen, RECT r) {
    r.left = std::max<LONG>(r.left, 0);
    r.top = std::max<LONG>(r.top, 0);
    r.right = std::min<LONG>(r.right, screen.width);
    r.bottom = std::min<LONG>(r.bottom, screen.height);
    qvtest::Image out;
    out.width = std::max<LONG>(r.right - r.left, 0);
    out.height = std::max<LONG>(r.bottom - r.top, 0);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) out.pixels.push_back(screen.At(r.left + x, r.top + y));
    return out;
}

// The routine's frame; it takes the picture once the pointer has come to rest on Close View
// (the menu loop tells its owner as it highlights the item).
class RoutineFrame : public CFrameWnd {
public:
    qvtest::Image menuShot;
    RECT menuRect{};

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_MENUSELECT && LOWORD(wParam) == kCloseView && menuShot.pixels.empty()) {
            qvtest::PumpUntilIdle();
            menuShot = qvtest::CaptureScreen();
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

class RoutineBar : public AF_CTabBeamBar {
public:
    CWnd& Tabs() { return m_wndTabBar; }
    int TabMiddle(int tab) { return m_wndTabBar.CalcTabMidpoint(tab) + 7; }
};

qvtest::Image Render(bool menuOpen) {
    CWinApp app(u"Gallery");
    app.SetRegistryKey(u"QvGallery");
    app.WriteProfileInt(QV_TABBAR_PROFILE_SECTION, QV_TABBAR_PROFILE_ENTRY, kStoredSplitter);

    RoutineFrame frame;
    frame.Create(nullptr, u"Conveyor - MainRoutine",
                 WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VISIBLE | WS_CLIPCHILDREN,
                 CRect(20, 20, 20 + kClientWidth, 20 + kClientHeight));
    CRect window, client;
    frame.GetWindowRect(&window);
    frame.GetClientRect(&client);
    frame.SetWindowPos(nullptr, 0, 0, kClientWidth + window.Width() - client.Width(),
                       kClientHeight + window.Height() - client.Height(), SWP_NOMOVE | SWP_NOZORDER);
    ::SetActiveWindow(frame.m_hWnd);
    app.m_pMainWnd = &frame;

    CFont font;
    LOGFONTW lf{};
    lf.lfHeight = -11;
    std::u16string face = u"MS Shell Dlg";
    face.copy(lf.lfFaceName, face.size());
    font.CreateFontIndirect(&lf);
    CEdit rungs;
    rungs.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(0, 0, 10, 10), &frame, AFX_IDW_PANE_FIRST);
    rungs.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(font)), FALSE);
    rungs.SetWindowText(
        u"\r\n  0   XIC(Line_Running) XIO(Jam_Timer.DN) OTE(Motor_Run);\r\n\r\n"
        u"  1   XIC(Motor_Run) TON(Jam_Timer,5000,0);\r\n\r\n  2   XIC(Jam_Timer.DN) OTE(Horn);\r\n\r\n"
        u"  3   XIC(Photo_Eye_In) XIO(Photo_Eye_Out) OTE(Box_Present);");

    RoutineBar bar;
    bar.Create(0, CRect(0, 0, kClientWidth, 20), &frame, AFX_IDW_CONTROLBAR_FIRST + 4);
    bar.SetResize();
    for (const char16_t* view : {u"MainRoutine", u"MainRoutine:2", u"MainRoutine:3"})
        bar.InsertTab(FALSE, view, new RoutineView, FALSE, -1, nullptr, nullptr);
    bar.SetCurSel(0);
    bar.SetHScrollInfo(0, 100, 18, TRUE);
    frame.RecalcLayout();

    qvtest::Image image;
    auto capture = [&] {
        ::RedrawWindow(frame.m_hWnd, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        qvtest::PumpUntilIdle();
    };
    if (menuOpen) {
        // Right-click the second view's tab; the picture is taken with its menu up, the pointer
        // resting on Close View.
        qvtest::RespondToPopupMenus([&](HWND menuWindow, HMENU menu) {
            ::GetWindowRect(menuWindow, &frame.menuRect);
            POINT p = qvtest::MenuItemCenter(menu, 1);
            qvtest::MovePointer(p.x, p.y);
        });
        capture();
        CPoint p(bar.TabMiddle(1), 8);
        bar.Tabs().ClientToScreen(&p);
        qvtest::ClickAt(p.x, p.y, qvtest::Button::Right);
        qvtest::PumpUntilIdle();
        qvtest::RespondToPopupMenus(nullptr);
        // The frame and the menu reaching below it.
        frame.GetWindowRect(&window);
        image = Crop(frame.menuShot, RECT{window.left, window.top, std::max(window.right, frame.menuRect.right + 4),
                                          std::max(window.bottom, frame.menuRect.bottom + 4)});
    } else {
        capture();
        image = qvtest::CaptureWindow(frame.m_hWnd, false);
    }
    app.m_pMainWnd = nullptr;
    frame.DestroyWindow();
    return image;
}

SceneRegistration g_bar({"tab_beam_bar", "Tab beam bar",
                         "Conveyor's MainRoutine in a routine frame: the rungs above and, along the bottom, a tab "
                         "per view of the routine, the splitter at the place the profile keeps (350 pixels) and "
                         "the scroll bar of the current view, ending short of the corner a vertical bar takes.",
                         [] { return Render(false); }});

SceneRegistration g_menu({"tab_beam_bar_menu", "Tab beam bar, a tab's menu",
                          "The same frame after a right click on the second view's tab: the tab is current and "
                          "its menu, the first submenu of the one its view gives, is open at the pointer.",
                          [] { return Render(true); }});

}  // namespace
}  // namespace gallery
