// Bitmap buttons: drawing by state (the default frame, the pressed offset, the embossed disabled
// image), WM_GETDLGCODE and BM_SETSTYLE, the loaders, the colour conforming with its fill points,
// and the four images drawn from one model.
#include "controls/buttons/bitmap_button.h"

#include <gtest/gtest.h>

#include "qvtest/gdi.h"
#include "qvtest/screen_capture.h"
#include "support/bitmap_resources.h"
#include "support/platform_test.h"
#include "win32/bitmap_resources.h"
#include "win32/bitmaps.h"
#include "win32/dialog_codes.h"
#include "win32/drawing.h"
#include "win32/icon_drawing.h"
#include "win32/modules.h"

namespace {

constexpr COLORREF kFace = RGB(200, 190, 180);
constexpr COLORREF kHighlight = RGB(250, 240, 230);
constexpr COLORREF kShadow = RGB(90, 80, 70);
constexpr COLORREF kInk = RGB(0, 0, 160);
constexpr COLORREF kCanvas = RGB(1, 2, 3);
constexpr UINT kModelId = 301;

// A 12 x 10 image: ink with a 2-pixel wide white frame.
testres::Bytes Framed(COLORREF ink) {
    return testres::Dib24(
        12, 10, [ink](int x, int y) { return (x < 2 || y < 2 || x >= 10 || y >= 8) ? RGB(255, 255, 255) : ink; });
}

class Exposed : public QV_CBitmapButton {
public:
    using QV_CBitmapButton::ConvertBitmap;
    using QV_CBitmapButton::CreateBitmapWithState;
    CBitmap& Normal() { return m_bitmap; }
    CBitmap& Selected() { return m_bitmapSel; }
    CBitmap& Focus() { return m_bitmapFocus; }
    CBitmap& Disabled() { return m_bitmapDisabled; }
    BOOL IsDefault() const { return m_bDefault; }
};

class ExposedText : public QV_CBitmapTextButton {
public:
    CBitmap& Disabled() { return m_bitmapDisabled; }
};

qvtest::Image Draw(CButton& button, UINT state, int w = 24, int h = 20) {
    qvtest::Canvas canvas = qvtest::CreateCanvas(w, h, kCanvas);
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = state;
    dis.hwndItem = button.m_hWnd;
    dis.hDC = canvas.dc;
    dis.rcItem = RECT{0, 0, w, h};
    button.DrawItem(&dis);
    qvtest::Image image = qvtest::CaptureDC(canvas.dc);
    DeleteDC(canvas.dc);
    DeleteObject(canvas.bitmap);
    return image;
}

// The first pixel of `colour` in reading order, or (-1, -1).
POINT Find(const qvtest::Image& image, COLORREF colour) {
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.At(x, y) == colour) return POINT{x, y};
    return POINT{-1, -1};
}

class BitmapButtonTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        qvtest::SetSysColor(COLOR_3DFACE, kFace);
        qvtest::SetSysColor(COLOR_3DHILIGHT, kHighlight);
        qvtest::SetSysColor(COLOR_3DSHADOW, kShadow);
        resources.Add(201, Framed(kInk))
            .Add(202, Framed(RGB(160, 0, 0)))
            .Add(204, Framed(RGB(0, 160, 0)))
            .Add(205, testres::Dib24(12, 10,
                                     [](int x, int y) {
                                         return (x >= 4 && x < 8 && y >= 3 && y < 7) ? kInk : RGB(192, 192, 192);
                                     }))
            .Add(u"DROPDLG_BTNU", Framed(kInk))
            .Add(u"DROPDLG_BTND", Framed(RGB(160, 0, 0)))
            .Add(u"DROPDLG_BTNX", Framed(RGB(0, 160, 0)))
            .Add(kModelId, testres::Dib24(16, 16, [](int x, int y) {
                     return (x >= 4 && x < 12 && y >= 4 && y < 12) ? RGB(0, 0, 160) : RGB(192, 192, 192);
                 }));
        resources.Install();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 40, 40, 200, 120, nullptr, nullptr));
    }
    void TearDown() override {
        parent.DestroyWindow();
        PlatformTest::TearDown();
    }
    BOOL LoadOwn(QV_CBitmapButton& button, UINT selected = 202, UINT disabled = 204) {
        return button.LoadBitmapsGivenInstance(::GetModuleHandleW(nullptr), 201, selected, 0, disabled);
    }
    testres::BitmapResources resources;
    CWnd parent;
};

TEST_F(BitmapButtonTest, BmSetStyleMakesTheDefaultFrameAndTheDialogCode) {
    Exposed button;
    ASSERT_TRUE(button.Create(u"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 34, 30), &parent, 5));
    ASSERT_TRUE(LoadOwn(button));
    button.SetStretchBitmapToButton(FALSE);
    EXPECT_TRUE(button.SendMessage(WM_GETDLGCODE) & DLGC_UNDEFPUSHBUTTON);

    button.SendMessage(BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_TRUE(button.IsDefault());
    // The button stays owner-drawn whatever style is asked for.
    EXPECT_EQ(button.GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
    const LRESULT code = button.SendMessage(WM_GETDLGCODE);
    EXPECT_TRUE(code & DLGC_DEFPUSHBUTTON);
    EXPECT_FALSE(code & DLGC_UNDEFPUSHBUTTON);

    qvtest::PumpUntilIdle();
    const qvtest::Image shown = qvtest::CaptureWindow(button.m_hWnd, true);
    // A black one-pixel frame around the item, the image one pixel inside it.
    for (int x = 0; x < 24; ++x) {
        EXPECT_EQ(shown.At(x, 0), RGB(0, 0, 0)) << x;
        EXPECT_EQ(shown.At(x, 19), RGB(0, 0, 0)) << x;
    }
    for (int y = 0; y < 20; ++y) EXPECT_EQ(shown.At(23, y), RGB(0, 0, 0)) << y;
    EXPECT_EQ(shown.At(1, 1), RGB(255, 255, 255));
    EXPECT_EQ(shown.At(3, 3), kInk);
    EXPECT_EQ(Find(shown, kInk).x, 3);

    // Any other style leaves the default flag alone; BS_PUSHBUTTON clears it.
    button.SendMessage(BM_SETSTYLE, BS_CHECKBOX, TRUE);
    EXPECT_TRUE(button.IsDefault());
    button.SendMessage(BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    EXPECT_FALSE(button.IsDefault());
    EXPECT_EQ(Find(Draw(button, 0), kInk).x, 2);
}

TEST_F(BitmapButtonTest, TheDrawModesStretchCopyOrFollowTheImageWithText) {
    Exposed button;
    ASSERT_TRUE(button.Create(u"Go", WS_CHILD | BS_OWNERDRAW, CRect(0, 0, 24, 20), &parent, 5));
    ASSERT_TRUE(LoadOwn(button));
    EXPECT_TRUE(button.IsStrechingBitmapToButton());
    // Stretched to twice the size: the white frame is four pixels wide.
    const qvtest::Image stretched = Draw(button, 0);
    EXPECT_EQ(stretched.At(3, 3), RGB(255, 255, 255));
    EXPECT_EQ(stretched.At(4, 4), kInk);
    button.SetStretchBitmapToButton(FALSE);
    const qvtest::Image copied = Draw(button, 0);
    EXPECT_EQ(copied.At(2, 2), kInk);
    EXPECT_EQ(copied.At(9, 7), kInk);
    EXPECT_EQ(copied.At(10, 8), RGB(255, 255, 255));
    // The state picks the image: selected, then disabled.
    EXPECT_EQ(Draw(button, ODS_SELECTED | ODS_DISABLED).At(2, 2), RGB(160, 0, 0));
    EXPECT_EQ(Draw(button, ODS_DISABLED).At(2, 2), RGB(0, 160, 0));
    button.ShowTextWithIcon();
    EXPECT_FALSE(button.IsStrechingBitmapToButton());
    const qvtest::Image withText(Draw(button, 0, 60, 20));
    // Text in the context's colours right of image width + 2 only.
    bool textRight = false, textLeft = false;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x) {
            if (withText.At(x, y) != RGB(0, 0, 0)) continue;
            (x >= 14 ? textRight : textLeft) = true;
        }
    EXPECT_TRUE(textRight);
    EXPECT_FALSE(textLeft);
}

TEST_F(BitmapButtonTest, ThePressedTextButtonMovesTheImageTwoPixelsAndTheDisabledOneIsEmbossed) {
    ExposedText button;
    ASSERT_TRUE(button.Create(u"Run", WS_CHILD | BS_OWNERDRAW, CRect(0, 0, 60, 24), &parent, 6));
    ASSERT_TRUE(LoadOwn(button, 0, 0));
    button.SetStretchBitmapToButton(FALSE);
    const POINT released = Find(Draw(button, 0, 60, 24), kInk);
    const POINT pressed = Find(Draw(button, ODS_SELECTED, 60, 24), kInk);
    ASSERT_GE(released.x, 0);
    EXPECT_EQ(pressed.x, released.x + 2);
    EXPECT_EQ(pressed.y, released.y + 2);
    EXPECT_EQ(Draw(button, 0, 60, 24).At(56, 4), kFace);  // inside the push frame

    // Without a disabled image: the normal image embossed, its light grey (mapped to the face
    // colour) left clear; as written, the whole bitmap was embossed as one block.
    ASSERT_TRUE(button.LoadBitmapsGivenInstance(::GetModuleHandleW(nullptr), 205, 0, 0, 0));
    const POINT glyph = Find(Draw(button, 0, 60, 24), kInk);
    ASSERT_GE(glyph.x, 0);
    const qvtest::Image embossed = Draw(button, ODS_DISABLED, 60, 24);
    EXPECT_EQ(Find(embossed, kInk).x, -1);
    EXPECT_EQ(embossed.At(glyph.x, glyph.y), kShadow);
    EXPECT_EQ(embossed.At(glyph.x + 4, glyph.y + 4), kHighlight);  // one pixel below and right of it
    EXPECT_EQ(embossed.At(glyph.x - 1, glyph.y - 1), kFace);       // the background stays clear
    EXPECT_EQ(embossed.At(glyph.x + 6, glyph.y), kFace);
    // With a disabled image: that image, unchanged.
    ASSERT_TRUE(LoadOwn(button, 0, 204));
    EXPECT_NE(Find(Draw(button, ODS_DISABLED, 60, 24), RGB(0, 160, 0)).x, -1);
}

TEST_F(BitmapButtonTest, AutoLoadNoSizeLoadsTheStemsImagesAndKeepsTheSize) {
    CButton item;
    ASSERT_TRUE(item.Create(u"DROPDLG_BTN", WS_CHILD | BS_OWNERDRAW, CRect(5, 5, 45, 25), &parent, 9));
    item.Detach();
    Exposed button;
    ASSERT_TRUE(button.AutoLoadNoSize(9, &parent));
    EXPECT_NE(button.Normal().GetSafeHandle(), nullptr);
    EXPECT_NE(button.Selected().GetSafeHandle(), nullptr);
    EXPECT_NE(button.Disabled().GetSafeHandle(), nullptr);
    EXPECT_EQ(button.Focus().GetSafeHandle(), nullptr);  // there is no DROPDLG_BTNF
    CRect client;
    button.GetClientRect(&client);
    EXPECT_EQ(client.Size(), CSize(40, 20));
    Exposed missing;
    EXPECT_FALSE(missing.AutoLoadNoSize(77, &parent));
}

TEST_F(BitmapButtonTest, TheLoadersAnswerAsTheirImagesLoad) {
    Exposed button;
    EXPECT_TRUE(button.LoadOEMBitmaps(OBM_COMBO, OBM_DNARROWD, 0, OBM_DNARROWI));
    EXPECT_EQ(button.Focus().GetSafeHandle(), nullptr);
    EXPECT_NE(button.Disabled().GetSafeHandle(), nullptr);
    // The first failure ends the loading.
    EXPECT_FALSE(button.LoadOEMBitmaps(OBM_COMBO, 1, 0, OBM_DNARROWI));
    EXPECT_NE(button.Normal().GetSafeHandle(), nullptr);
    EXPECT_EQ(button.Disabled().GetSafeHandle(), nullptr);

    HINSTANCE self = ::GetModuleHandleW(nullptr);
    EXPECT_FALSE(button.LoadBitmapsGivenInstance(self, 999, 202, 0, 204));
    EXPECT_EQ(button.Selected().GetSafeHandle(), nullptr);
    EXPECT_FALSE(button.LoadBitmapsGivenInstance(self, 201, 999, 0, 204));
    EXPECT_NE(button.Disabled().GetSafeHandle(), nullptr);
    EXPECT_TRUE(button.LoadBitmapsFindingInstance(201, 202, 0, 204));
    // By name every image is tried: the missing focus image makes it FALSE.
    EXPECT_FALSE(button.LoadBitmapsGivenInstance(self, CString(u"DROPDLG_BTNU"), CString(u"DROPDLG_BTND"),
                                                 CString(u"DROPDLG_BTNF"), CString(u"DROPDLG_BTNX")));
    EXPECT_NE(button.Disabled().GetSafeHandle(), nullptr);
    EXPECT_TRUE(button.LoadBitmapsGivenInstance(self, CString(u"DROPDLG_BTNU"), CString(u"DROPDLG_BTND"),
                                                CString(u"DROPDLG_BTNU"), CString(u"DROPDLG_BTNX")));
}

// A 24-bit image: white corners, grey 0xC0C0C0 inside, a dark grey centre and a separate light
// grey island at (12, 12) reached only from a fill point.
HBITMAP Conformable() {
    const testres::Bytes dib = testres::Dib24(16, 16, [](int x, int y) {
        if (x < 2 && y < 2) return RGB(255, 255, 255);
        if (x >= 7 && x <= 8 && y >= 7 && y <= 8) return RGB(128, 128, 128);
        if (x >= 11 && x <= 13 && y >= 11 && y <= 13) return RGB(192, 192, 192);
        if (x == 10 || y == 10) return RGB(0, 0, 0);
        return RGB(192, 192, 192);
    });
    HDC screen = GetDC(nullptr);
    const auto* info = reinterpret_cast<const BITMAPINFO*>(dib.data());
    HBITMAP bitmap = CreateDIBitmap(screen, &info->bmiHeader, CBM_INIT, dib.data() + 40, info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

TEST_F(BitmapButtonTest, ConformingA24BitImageRefillsItsRegionsFromTheFillPoints) {
    Exposed button;
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(button.SetFillPoint(CPoint(0, 15)));
    EXPECT_TRUE(button.SetFillPoint(CPoint(12, 12)));  // the tenth point
    EXPECT_FALSE(button.SetFillPoint(CPoint(1, 1)));   // the eleventh is refused
    EXPECT_EQ(button.GetFillPointCount(), 10);
    button.Normal().Attach(Conformable());
    button.Disabled().Attach(Conformable());
    button.ConformBitmapColorTable();
    const qvtest::Image normal = qvtest::CaptureBitmap(button.Normal());
    EXPECT_EQ(normal.At(0, 0), kHighlight);
    EXPECT_EQ(normal.At(1, 1), kHighlight);
    EXPECT_EQ(normal.At(2, 2), kFace);
    EXPECT_EQ(normal.At(7, 7), RGB(0, 0, 0));  // the centre to black
    EXPECT_EQ(normal.At(12, 12), kFace);       // through the tenth fill point
    EXPECT_EQ(normal.At(10, 3), RGB(0, 0, 0));
    // The disabled image keeps its grey centre.
    EXPECT_EQ(qvtest::CaptureBitmap(button.Disabled()).At(7, 7), RGB(128, 128, 128));
}

TEST_F(BitmapButtonTest, ConformingA4BitImageRemapsItsColourTable) {
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[16];
    } info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = 8;
    info.header.biHeight = 2;
    info.header.biPlanes = 1;
    info.header.biBitCount = 4;
    // The section keeps its own table: the remapped colours are in it, so the pixels written back
    // land on them.
    constexpr COLORREF kText = RGB(20, 30, 40);
    qvtest::SetSysColor(COLOR_BTNTEXT, kText);
    const auto quad = [](COLORREF c) { return RGBQUAD{GetBValue(c), GetGValue(c), GetRValue(c), 0}; };
    const RGBQUAD table[] = {quad(RGB(255, 255, 255)),
                             quad(RGB(192, 192, 192)),
                             quad(RGB(128, 128, 128)),
                             quad(RGB(0, 0, 0)),
                             quad(RGB(255, 0, 0)),
                             quad(kHighlight),
                             quad(kFace),
                             quad(kShadow),
                             quad(kText)};
    std::copy(std::begin(table), std::end(table), info.colours);
    void* bits = nullptr;
    HBITMAP section =
        CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(section, nullptr);
    static_cast<BYTE*>(bits)[0] = 0x01;  // white, light grey
    static_cast<BYTE*>(bits)[1] = 0x23;  // dark grey, black
    static_cast<BYTE*>(bits)[2] = 0x44;  // red
    Exposed button;
    button.Normal().Attach(section);
    button.ConformBitmapColorTable();
    const qvtest::Image image = qvtest::CaptureBitmap(button.Normal());
    // Row 0 of a bottom-up DIB is the image's last row.
    EXPECT_EQ(image.At(0, 1), kHighlight);
    EXPECT_EQ(image.At(1, 1), kFace);
    EXPECT_EQ(image.At(2, 1), kShadow);
    EXPECT_EQ(image.At(3, 1), kText);
    EXPECT_EQ(image.At(4, 1), RGB(255, 0, 0));
}

TEST_F(BitmapButtonTest, TheModelMakesFourStateImagesAndASecondCallReplacesThem) {
    Exposed button;
    ASSERT_TRUE(button.Create(u"", WS_CHILD | BS_OWNERDRAW, CRect(0, 0, 30, 26), &parent, 3));
    ASSERT_TRUE(button.LoadAllBitmapsFromModel(kModelId));
    const HGDIOBJ first[] = {button.Normal().GetSafeHandle(), button.Selected().GetSafeHandle(),
                             button.Focus().GetSafeHandle(), button.Disabled().GetSafeHandle()};
    const qvtest::Image normal = qvtest::CaptureBitmap(button.Normal());
    EXPECT_EQ(normal.width, 30);
    EXPECT_EQ(normal.height, 26);
    EXPECT_EQ(normal.At(9, 9), RGB(0, 0, 160));  // the image at (3, 3)
    EXPECT_EQ(normal.At(4, 4), kFace);           // its light grey mapped to the face colour
    EXPECT_EQ(normal.At(0, 0), kHighlight);      // the raised frame
    const qvtest::Image selected = qvtest::CaptureBitmap(button.Selected());
    EXPECT_NE(selected.At(0, 0), kHighlight);  // the pushed frame
    const qvtest::Image focus = qvtest::CaptureBitmap(button.Focus());
    EXPECT_NE(focus.pixels, normal.pixels);  // the focus rectangle
    const qvtest::Image disabled = qvtest::CaptureBitmap(button.Disabled());
    EXPECT_EQ(Find(disabled, RGB(0, 0, 160)).x, -1);  // embossed, no ink left
    EXPECT_EQ(disabled.At(9, 9), kShadow);
    EXPECT_EQ(disabled.At(15, 15), kHighlight);  // below and right of the glyph
    // The face-coloured background stays clear (0xC0C0C0 as the mask matched only a grey face).
    EXPECT_EQ(disabled.At(4, 4), kFace);

    // Building again deletes the images made before instead of leaking them.
    ASSERT_TRUE(button.LoadAllBitmapsFromModel(kModelId));
    for (HGDIOBJ old : first) EXPECT_EQ(GetObjectType(old), 0u);

    // A button smaller than the image grows the images to image + 6.
    Exposed small;
    small.LoadAllBitmapsFromModel(kModelId);
    EXPECT_EQ(qvtest::CaptureBitmap(small.Normal()).width, 22);
}

}  // namespace
