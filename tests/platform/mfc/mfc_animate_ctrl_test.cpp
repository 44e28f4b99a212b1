// CAnimateCtrl: the clip of an "AVI" resource found among the application's resources, and
// play, seek, stop and close through the control's messages.
#include <gtest/gtest.h>

#include "mfc/afxcmn.h"
#include "platform/win32/controls/animate/avi_test_support.h"
#include "qvtest/clock.h"
#include "qvtest/modules.h"
#include "qvtest/screen_capture.h"
#include "support/platform_test.h"
#include "win32/detail/animate_class.h"
#include "win32/modules.h"

namespace {

// Builds a four-frame clip, publishes it as resource 77 and creates the control in a visible
// popup. The resource bytes are a member so that they outlive the calls that use them.
class MfcAnimateCtrl : public PlatformTest {
protected:
    avitest::Bytes resources;
    CWnd parent;
    CAnimateCtrl animation;

    void SetUp() override {
        PlatformTest::SetUp();
        // Time moves only through AdvanceClock, which makes the frame changes repeatable.
        qvtest::InstallManualClock(0);
        avitest::Clip clip;
        // 50 milliseconds per frame, the step by which the test advances the clock.
        clip.microsecondsPerFrame = 50000;
        for (BYTE n = 1; n <= 4; ++n) clip.frames.push_back(avitest::KeyFrame({{n, n, n, n}, {n, n, n, n}}));
        resources = avitest::AviResources().Add(77, clip.Build()).bytes();
        qvtest::SetHostResources(resources.data(), resources.size());
        ASSERT_TRUE(parent.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr));
        ASSERT_TRUE(animation.Create(WS_CHILD | WS_VISIBLE, CRect(5, 5, 50, 50), &parent, 9));
    }
    void TearDown() override {
        parent.DestroyWindow();
        // Withdraws the resource pointer while the bytes it points to still exist.
        qvtest::SetHostResources(nullptr, 0);
        PlatformTest::TearDown();
    }
    // Reads the frame from the control's internal state; -1 means that no clip is open.
    int Frame() const {
        auto opened = win32::detail::AnimateOpenedOf(animation.m_hWnd);
        return opened ? opened->frame : -1;
    }
};

TEST_F(MfcAnimateCtrl, OpensTheApplicationsClipAndPlaysIt) {
    // Resource 77 is the one that was added, so 78 has nothing to open.
    EXPECT_FALSE(animation.Open(78));
    ASSERT_TRUE(animation.Open(77));
    auto opened = win32::detail::AnimateOpenedOf(animation.m_hWnd);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->module, ::GetModuleHandleW(nullptr));
    EXPECT_EQ(opened->frameCount, 4);
    EXPECT_FALSE(animation.IsPlaying());
    // Plays frames 1 to 2 and repeats without end, as the count of -1 asks. The first 50
    // milliseconds lead to frame 2 and the next 50 wrap back to 1.
    ASSERT_TRUE(animation.Play(1, 2, static_cast<UINT>(-1)));
    EXPECT_TRUE(animation.IsPlaying());
    qvtest::AdvanceClock(50);
    qvtest::PumpUntilIdle();
    EXPECT_EQ(Frame(), 2);
    qvtest::AdvanceClock(50);
    qvtest::PumpUntilIdle();
    EXPECT_EQ(Frame(), 1);
    EXPECT_TRUE(animation.Stop());
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_TRUE(animation.Seek(3));
    EXPECT_EQ(Frame(), 3);
    EXPECT_TRUE(animation.Close());
    // After Close the control has no opened clip to report, so the result is empty.
    EXPECT_FALSE(win32::detail::AnimateOpenedOf(animation.m_hWnd));
}

}  // namespace
