// A title bar of either kind in a popup parent that records its WM_COMMAND notifications,
// driven by mouse messages sent straight to the bar, and read back as pixels.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "mfc/afxwin.h"
#include "mfc/exceptions.h"
#include "qvtest/gdi.h"
#include "qvtest/screen_capture.h"
#include "support/command_recorder.h"
#include "support/platform_test.h"

namespace title_bar_test {

template <class Bar>
struct Probe : Bar {
    using Bar::IsPointOverASeperator;
};

template <class F>
bool RaisesInvalidArg(F&& f) {
    try {
        f();
    } catch (CInvalidArgException* e) {
        e->Delete();
        return true;
    }
    return false;
}

template <class Bar>
class TitleBarFixture : public PlatformTest {
protected:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 19;

    void SetUp() override {
        PlatformTest::SetUp();
        // Made after the reset: the bar registers its window class as it is built.
        bar.emplace();
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), u"Parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100,
                                    nullptr, nullptr));
    }
    void TearDown() override {
        bar->DestroyWindow();
        bar.reset();
        parent.DestroyWindow();
        PlatformTest::TearDown();
    }
    // A bar (no border) with fields at the given positions.
    void Make(std::initializer_list<int> positions) {
        ASSERT_TRUE(bar->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, kWidth, kHeight), &parent, 5));
        int k = 0;
        for (int pos : positions) {
            CString title;
            title.Format(u"F%d", k++);
            bar->AddItem(title, pos);
        }
        qvtest::PumpUntilIdle();
    }
    LRESULT Send(UINT msg, int x, WPARAM keys = 0) {
        return ::SendMessageW(bar->m_hWnd, msg, keys, MAKELPARAM(static_cast<WORD>(x), 5));
    }
    void Down(int x) { Send(WM_LBUTTONDOWN, x, MK_LBUTTON); }
    void Move(int x) { Send(WM_MOUSEMOVE, x, MK_LBUTTON); }
    void Up(int x) { Send(WM_LBUTTONUP, x); }
    std::vector<int> Tabs() {
        CWordArray tabs;
        bar->GetTabArray(&tabs);
        std::vector<int> out;
        for (INT_PTR i = 0; i < tabs.GetSize(); ++i) out.push_back(tabs[i]);
        return out;
    }
    qvtest::Image Pixels() { return qvtest::CaptureWindow(bar->m_hWnd, true); }
    static COLORREF Inverted(COLORREF c) { return c ^ 0x00FFFFFF; }
    COLORREF Face() const { return ::GetSysColor(COLOR_3DFACE); }
    // The x of every inverted column of row 9 (the face colour inverted).
    std::vector<int> InvertedColumns() {
        qvtest::Image image = Pixels();
        std::vector<int> xs;
        for (int x = 0; x < image.width; ++x)
            if (image.At(x, 9) == Inverted(Face())) xs.push_back(x);
        return xs;
    }

    test_support::CommandRecorder parent;
    std::optional<Probe<Bar>> bar;
};

}  // namespace title_bar_test
