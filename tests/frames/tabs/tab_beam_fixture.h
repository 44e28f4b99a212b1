// A tab beam in a popup parent at a known place on the screen.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frames/tabs/tab_beam.h"
#include "qvtest/screen_capture.h"
#include "support/platform_test.h"

namespace tab_beam_test {

// Opens what the tests look at.
class TestBeam : public Qv_CTabBeam {
public:
    using Qv_CTabBeam::ShrinkText;
    CScrollBar* ArrowBar() const { return m_pArrowBar; }
    int Slant() const { return m_nSlant; }
    int ArrowAreaWidth() const { return m_nArrowAreaWidth; }
    COLORREF Background() const { return m_crBackground; }
    // Sets the beam's own-drag flag by hand, so that a test can call MoveTab as a drop would
    // without running a drag. Clear it again afterwards.
    void SetOwnDrag(bool on) { m_bOwnDrag = on ? TRUE : FALSE; }
    AF_CBitmapDisplayToolTip* ToolTip() const { return m_pToolTip; }
};

// SetUp makes just the parent window. The beam has no window until the test calls MakeBeam, so
// each test can choose its width, style and height.
class TabBeamFixture : public PlatformTest {
protected:
    static constexpr int kParentX = 50;
    static constexpr int kParentY = 80;

    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0, nullptr, ::GetSysColorBrush(COLOR_WINDOW)), u"Parent",
                                    WS_POPUP | WS_VISIBLE, kParentX, kParentY, 640, 120, nullptr, nullptr));
    }
    void TearDown() override {
        // The child goes before its parent, and a test that has destroyed the beam itself leaves
        // no handle to destroy here.
        if (beam.m_hWnd) beam.DestroyWindow();
        parent.DestroyWindow();
        PlatformTest::TearDown();
    }

    // A beam along the parent's bottom area, `width` wide.
    void MakeBeam(int width = 400, TabDisplayStyles style = eAngledTabs, int height = 20) {
        beam.SetDisplayStyle(style);
        ASSERT_TRUE(beam.Create(WS_VISIBLE, CRect(0, 60, width, 60 + height), &parent, 1));
    }
    void Add(std::initializer_list<const char16_t*> texts) {
        // FALSE appends at the end, and the width of -1 has the beam measure the text.
        for (const char16_t* t : texts) beam.InsertTab(FALSE, t, nullptr, FALSE, -1, nullptr, nullptr);
    }
    // The first lines as the tabs hold them for display, which fitting may have cut; GetTabText
    // gives the full text.
    std::vector<std::u16string> FirstLines() const {
        std::vector<std::u16string> out;
        for (int i = 0; i < beam.GetCount(); ++i) {
            const CString& s = beam.GetTab(i)->m_strFirstLine;
            out.emplace_back(s.GetString(), static_cast<size_t>(s.GetLength()));
        }
        return out;
    }
    qvtest::Image Shot() {
        qvtest::PumpUntilIdle();
        return qvtest::CaptureWindow(beam.m_hWnd, true);
    }

    CWnd parent;
    TestBeam beam;
};

}  // namespace tab_beam_test
