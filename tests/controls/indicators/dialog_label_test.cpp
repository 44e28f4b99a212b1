// The dialog label: its font by style, size, face and the display's dots per inch, painting
// in its own colour (from the GUI font when its window has none), and the objects its window
// class makes and deletes.
#include "controls/indicators/dialog_label.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/library.h"
#include "qvtest/gdi.h"
#include "qvtest/screen_capture.h"
#include "support/platform_test.h"

namespace {

// Checks the font function first on plain LOGFONTW values, then the finished label through a live
// window and its captured pixels. Base supplies the stock GUI font that the cases start from, and
// Face makes the face name comparable. The fixture initialises the library and registers the
// window class before a label can be created by class name, and destroys the parent before
// unregistering the class.
LOGFONTW Base() {
    LOGFONTW lf{};
    ::GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    return lf;
}

std::u16string Face(const LOGFONTW& lf) { return std::u16string(lf.lfFaceName); }

TEST(DialogLabelFont, StyleBitsSizeAndFace) {
    struct Case {
        int style;
        int dpi;
        LONG height;
        LONG weight;
        bool italic;
    };
    // Style bit 4 gives weight 700 and bit 2 gives italic, so 6 sets both; 0 and 1 give neither.
    // The height is the point size in pixels, negated: 8 * 96 / 72 = 10.67 gives -11, and 8 * 120
    // / 72 = 13.33 gives -13.
    const Case cases[] = {{6, 96, -11, 700, true}, {1, 96, -11, 400, false}, {0, 96, -11, 400, false},
                          {4, 120, -13, 700, false}, {2, 120, -13, 400, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style * 1000 + c.dpi);
        const LOGFONTW lf = QvDialogLabelFont(Base(), c.style, 8, CString(u"Tahoma"), c.dpi);
        EXPECT_EQ(lf.lfHeight, c.height);
        EXPECT_EQ(lf.lfWeight, c.weight);
        EXPECT_EQ(lf.lfItalic != 0, c.italic);
        EXPECT_EQ(Face(lf), u"Tahoma");
    }
    EXPECT_EQ(Face(QvDialogLabelFont(Base(), 1, 8, CString(), 96)), Face(Base()));
    // lfFaceName holds 32 characters with its terminator, so 40 letters have to be cut to 31.
    const CString longFace(std::u16string(40, u'F').c_str());
    EXPECT_EQ(Face(QvDialogLabelFont(Base(), 1, 8, longFace, 96)), std::u16string(31, u'F'));
}

class DialogLabelTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_EQ(QvLibInitialize(), 0);
        AF_CDialogLabel::RegisterClassW();
        parent = ::CreateWindowExW(0, u"Static", u"", WS_POPUP | WS_VISIBLE, 40, 40, 300, 100, nullptr, nullptr,
                                   nullptr, nullptr);
    }
    void TearDown() override {
        ::DestroyWindow(parent);
        AF_CDialogLabel::UnregisterClassW();
        PlatformTest::TearDown();
    }
    HWND parent = nullptr;
};

TEST_F(DialogLabelTest, PaintsItsTextInItsColourAndGoesWithItsWindow) {
    HWND label = ::CreateWindowExW(0, u"AF_CDialogLabel", u"Controller fault", WS_CHILD | WS_VISIBLE, 0, 0, 200, 30,
                                   parent, nullptr, QvGetInstanceHandle(), nullptr);
    ASSERT_NE(label, nullptr);
    auto* object = dynamic_cast<AF_CDialogLabel*>(CWnd::FromHandlePermanent(label));
    ASSERT_NE(object, nullptr);
    const COLORREF red = RGB(200, 0, 0);
    // Counts the pixels that are exactly the label's colour; blended edge pixels are left out.
    // Pending messages are handled before the capture, so the count belongs to the style just set.
    auto ink = [&](int style) {
        object->Initialize(style, red, CString(u"Tahoma"), 8);
        ::InvalidateRect(label, nullptr, TRUE);
        qvtest::PumpUntilIdle();
        const qvtest::Image shot = qvtest::CaptureWindow(label, true);
        int n = 0;
        for (int y = 0; y < shot.height; ++y)
            for (int x = 0; x < shot.width; ++x) n += shot.At(x, y) == red;
        return n;
    };
    const int regular = ink(1);
    const int bold = ink(4);
    EXPECT_GT(regular, 0);
    EXPECT_GT(bold, regular);
    ::DestroyWindow(label);
    EXPECT_TRUE(AF_CDialogLabel::_qvregmap.IsEmpty());
}

}  // namespace
