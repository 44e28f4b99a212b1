// The image tooltip over a ladder routine: Safety_Monitor's MainRoutine is open in a routine
// window whose ladder view provides pictures of its rungs; the pointer rests on a rung and the
// tip shows the rung's text with a picture of the rung below it. With the safety routine open
// and the rung's element certified, the safety watermark sits in the tip's bottom-right corner;
// the second scene shows the same rung without it.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "controls/tooltips/bitmap_display_tool_tip.h"
#include "controls/tooltips/tooltip_image_providing.h"
#include "foundation/bitmap.h"
#include "gallery/sample_project.h"
#include "gallery/scene.h"
#include "gallery/scenes/scene_window.h"
#include "mfc/win_app.h"
#include "qvtest/clock.h"
#include "qvtest/input.h"
#include "qvtest/screen_capture.h"
#include "win32/gdi.h"

namespace gallery {
namespace {

constexpr int kWidth = 560;
constexpr int kHeight = 250;
constexpr int kRungHeight = 60;
constexpr int kRailLeft = 36;
constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(0, 0, 0);
constexpr COLORREF kTagInk = RGB(0, 0, 128);
constexpr COLORREF kCommentInk = RGB(0, 128, 0);

struct Instruction {
    const char16_t* kind;  // "XIC", "XIO" or "OTE"
    const char16_t* tag;
};
struct Rung {
    std::vector<Instruction> instructions;  // the last one is the output
    const char16_t* comment = nullptr;
};

const std::vector<Rung>& SafetyRungs() {
    static const std::vector<Rung> rungs = {
        {{{u"XIC", u"EStop_Ch_A"}, {u"XIC", u"EStop_Ch_B"}, {u"OTE", u"Safety_OK"}},
         u"Both emergency stop channels must be closed"},
        {{{u"XIC", u"Safety_OK"}, {u"XIC", u"Gate_Closed"}, {u"XIO", u"Reset_PB"}, {u"OTE", u"Motor_Enable"}}},
        {{{u"XIO", u"Safety_OK"}, {u"OTE", u"Safety_Alarm"}}, u"Alarm while the safety chain is open"},
    };
    return rungs;
}

std::u16string Number(int n) {
    const std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
}

void Line(HDC dc, int x1, int y1, int x2, int y2) {
    ::MoveToEx(dc, x1, y1, nullptr);
    ::LineTo(dc, x2, y2);
}

// One rung between the rails, its instructions spread along the wire: contacts as | |, the
// coil as ( ), each tag above its instruction.
void DrawRung(HDC dc, HFONT font, const Rung& rung, const RECT& box, int number, bool selected = false) {
    HPEN pen = ::CreatePen(PS_SOLID, 1, kInk);
    HGDIOBJ oldPen = ::SelectObject(dc, pen);
    HGDIOBJ oldFont = ::SelectObject(dc, font);
    ::SetBkMode(dc, TRANSPARENT);
    const int wire = box.top + 38;
    const int left = box.left + kRailLeft;
    const int right = box.right - 8;
    ::SetTextColor(dc, selected ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : kInk);
    std::u16string label = Number(number);
    RECT numberBox{box.left, wire - 7, left - 18, wire + 7};
    ::DrawTextW(dc, label.c_str(), -1, &numberBox, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    if (rung.comment) {
        ::SetTextColor(dc, kCommentInk);
        RECT commentBox{left + 6, box.top + 1, right - 6, box.top + 14};
        ::DrawTextW(dc, rung.comment, -1, &commentBox, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_END_ELLIPSIS);
    }
    Line(dc, left, box.top, left, box.bottom);
    Line(dc, right, box.top, right, box.bottom);
    const int count = static_cast<int>(rung.instructions.size());
    const int slot = (right - left) / count;
    int x = left;
    for (int i = 0; i < count; ++i) {
        const Instruction& in = rung.instructions[static_cast<std::size_t>(i)];
        const bool output = i == count - 1;
        const int centre = output ? right - 40 : left + slot * i + slot / 2;
        Line(dc, x, wire, centre - (output ? 9 : 6), wire);
        if (output) {
            // ( ): each bracket a short curve of three strokes.
            for (int side : {-1, 1}) {
                const int outer = centre + side * 9;
                const int inner = centre + side * 6;
                ::MoveToEx(dc, inner, wire - 8, nullptr);
                ::LineTo(dc, outer, wire - 4);
                ::LineTo(dc, outer, wire + 5);
                ::LineTo(dc, inner, wire + 9);
            }
        } else {
            Line(dc, centre - 6, wire - 8, centre - 6, wire + 9);
            Line(dc, centre + 6, wire - 8, centre + 6, wire + 9);
            if (std::u16string(in.kind) == u"XIO") Line(dc, centre - 4, wire + 7, centre + 5, wire - 8);
        }
        x = centre + (output ? 9 : 6);
        ::SetTextColor(dc, kTagInk);
        RECT tagBox{centre - slot / 2, box.top + 14, centre + slot / 2, wire - 10};
        ::DrawTextW(dc, in.tag, -1, &tagBox, DT_CENTER | DT_BOTTOM | DT_SINGLELINE);
    }
    Line(dc, x, wire, right, wire);
    ::SelectObject(dc, oldFont);
    ::SelectObject(dc, oldPen);
    ::DeleteObject(pen);
}

// The routine's ladder view: a control bar that provides pictures of its rungs.
class LadderView : public CControlBar, public AF_ATooltipImageProviding {
public:
    bool safety = false;
    HFONT font = nullptr;  // the dialog font of the routine views

    int RungAt(CPoint point) const {
        const int rung = point.y / kRungHeight;
        return rung < static_cast<int>(SafetyRungs().size()) ? rung : -1;
    }

    bool GetToolTipImage(QV_CBitmap& image) override {
        POINT cursor{};
        ::GetCursorPos(&cursor);
        ::ScreenToClient(m_hWnd, &cursor);
        const int rung = RungAt(CPoint(cursor.x, cursor.y));
        if (rung < 0) return false;
        // The rung on white paper: white is the picture's pixel (2, 2), so the tip's own
        // background shows around the wires.
        CClientDC screen(nullptr);
        const int width = 400;
        image.CreateCompatibleBitmap(&screen, width, kRungHeight);
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        CBitmap* old = dc.SelectObject(&image);
        dc.FillSolidRect(0, 0, width, kRungHeight, kPaper);
        RECT box{0, 0, width, kRungHeight};
        DrawRung(dc.m_hDC, font, SafetyRungs()[static_cast<std::size_t>(rung)], box, rung);
        dc.SelectObject(old);
        return true;
    }
    void PerformBitmapSizeAdjustment(CBitmap&, CSize& size) override {
        // Room for the watermark beside the picture.
        if (safety) size.cx += 35;
    }
    BOOL IsSafetyRoutineOpen() override { return safety; }
    BOOL IsElementSafetyCertified() override { return TRUE; }

    INT_PTR OnToolHitTest(CPoint point, TOOLINFOW* ti) const override {
        const int rung = RungAt(point);
        if (rung < 0) return -1;
        CRect client;
        GetClientRect(&client);
        ti->hwnd = m_hWnd;
        ti->uId = static_cast<UINT_PTR>(rung + 1);
        ti->rect = CRect(0, rung * kRungHeight, client.right, (rung + 1) * kRungHeight);
        const std::u16string text = u"Rung " + Number(rung) + u" of MainRoutine (Safety_Monitor)";
        ti->lpszText = static_cast<LPWSTR>(std::malloc((text.size() + 1) * sizeof(char16_t)));
        std::memcpy(ti->lpszText, text.c_str(), (text.size() + 1) * sizeof(char16_t));
        return rung + 1;
    }
    BOOL PreTranslateMessage(MSG* pMsg) override {
        MyFilterToolTipMessage(pMsg);
        return FALSE;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_PAINT) {
            PAINTSTRUCT ps;
            HDC dc = ::BeginPaint(m_hWnd, &ps);
            RECT client{};
            ::GetClientRect(m_hWnd, &client);
            HBRUSH paper = ::CreateSolidBrush(kPaper);
            ::FillRect(dc, &client, paper);
            ::DeleteObject(paper);
            // The rung numbers sit in a margin of the face colour, the selected rung's highlighted.
            RECT margin{0, 0, kRailLeft - 12, client.bottom};
            ::FillRect(dc, &margin, ::GetSysColorBrush(COLOR_BTNFACE));
            RECT edge{margin.right - 2, 0, margin.right, client.bottom};
            ::DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RIGHT);
            RECT selected{2, 38 - 8, margin.right - 4, 38 + 8};
            ::FillRect(dc, &selected, ::GetSysColorBrush(COLOR_HIGHLIGHT));
            for (std::size_t i = 0; i < SafetyRungs().size(); ++i) {
                RECT box{0, static_cast<LONG>(i) * kRungHeight, client.right, static_cast<LONG>(i + 1) * kRungHeight};
                DrawRung(dc, font, SafetyRungs()[i], box, static_cast<int>(i), i == 0);
            }
            // The end of the routine.
            HPEN pen = ::CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
            HGDIOBJ old = ::SelectObject(dc, pen);
            const int y = static_cast<int>(SafetyRungs().size()) * kRungHeight + 12;
            Line(dc, kRailLeft, y, client.right - 8, y);
            ::SelectObject(dc, old);
            ::DeleteObject(pen);
            ::EndPaint(m_hWnd, &ps);
            return 0;
        }
        return CControlBar::WindowProc(message, wParam, lParam);
    }
};

// The framework's pump, painting as it goes, so that the view sees the mouse in PreTranslateMessage.
void Pump(CWinApp& app) {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        if (msg.message == WM_PAINT) {
            ::UpdateWindow(msg.hwnd);
            ::ValidateRect(msg.hwnd, nullptr);
            continue;
        }
        if (!app.PumpMessage()) return;
    }
}

qvtest::Image Crop(const qvtest::Image& screen, RECT r) {
    r.left = std::max<LONG>(r.left, 0);
    r.top = std::max<LONG>(r.top, 0);
    r.right = std::min<LONG>(r.right, screen.width);
    r.bottom = std::min<LONG>(r.bottom, screen.height);
    qvtest::Image out;
    out.width = r.right - r.left;
    out.height = r.bottom - r.top;
    out.pixels.reserve(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) out.pixels.push_back(screen.At(x, y));
    return out;
}

qvtest::Image Render(bool safety) {
    const Project& project = SampleProject();
    const Program* monitor = nullptr;
    for (const Task& task : project.tasks)
        for (const Program& program : task.programs)
            if (program.name == u"Safety_Monitor") monitor = &program;
    const std::u16string title = monitor->name + u" - " + monitor->routines.front().name;

    qvtest::InstallManualClock(1000);
    SceneWindow window;
    window.Open(title.c_str(), kWidth, kHeight);
    CWinApp app(u"Gallery");
    app.m_pMainWnd = &window;

    LadderView view;
    view.safety = safety;
    view.font = window.DialogFont();
    // A routine view with the classic sunken client edge.
    view.CreateEx(WS_EX_CLIENTEDGE, nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(6, 6, kWidth - 6, kHeight - 6), &window,
                  0xE800);
    view.EnableToolTips();
    Pump(app);

    // The pointer comes onto rung 1 and rests there for the initial delay.
    POINT at{60, kRungHeight + 40};
    ::ClientToScreen(view.m_hWnd, &at);
    qvtest::MovePointer(at.x, at.y);
    Pump(app);
    qvtest::MovePointer(at.x + 2, at.y);
    Pump(app);
    qvtest::AdvanceClock(500);
    Pump(app);

    window.Capture();
    RECT shown{};
    ::GetWindowRect(window.m_hWnd, &shown);
    if (CToolTipCtrl* tip = AfxGetModuleThreadState()->m_pToolTip; tip && tip->m_hWnd && tip->IsWindowVisible()) {
        ::RedrawWindow(tip->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
        qvtest::PumpUntilIdle();
        RECT tipRect{};
        ::GetWindowRect(tip->m_hWnd, &tipRect);
        ::UnionRect(&shown, &shown, &tipRect);
    }
    qvtest::Image image = Crop(qvtest::CaptureScreen(), shown);
    app.m_pMainWnd = nullptr;
    view.DestroyWindow();
    window.DestroyWindow();
    return image;
}

SceneRegistration g_safety({"image_tooltip_safety", "Image tooltip with the safety watermark",
                            "Safety_Monitor's MainRoutine open in a routine window; the pointer rests on rung 1 "
                            "and the tooltip shows the rung's text with a picture of the rung below it, and the "
                            "safety watermark in its bottom-right corner: the safety routine is open and the "
                            "rung's element is certified.",
                            [] { return Render(true); }});

SceneRegistration g_plain({"image_tooltip", "Image tooltip",
                           "The same rung of Safety_Monitor's MainRoutine with the safety routine closed: the "
                           "tooltip shows the rung's picture below its text, without the watermark.",
                           [] { return Render(false); }});

}  // namespace
}  // namespace gallery
