// CDC's virtual drawing members (a derived context sees every form of the call), its flood
// fill, the CBitmap members, and the framework's library loading.
#include <string>
#include <vector>

#include "mfc/afxcmn.h"
#include "mfc/afxwin.h"
#include "mfc/extension_module.h"
#include "platform/win32/image_lists/image_test_support.h"
#include "qvtest/gdi.h"
#include "qvtest/modules.h"
#include "support/platform_test.h"
#include "win32/bitmap_resources.h"
#include "win32/modules.h"

namespace {

// Answers every virtual member itself and notes which was called.
class NotingDC : public CDC {
public:
    using CDC::DrawText;
    using CDC::DrawTextEx;
    using CDC::ExtTextOut;
    using CDC::PtVisible;
    using CDC::SetViewportOrg;
    using CDC::TabbedTextOut;
    using CDC::TextOut;

    // The base call is an argument of Note, so it runs first and the name is recorded after it
    // returns. A base member that went through another virtual member would put that name in the
    // list ahead of its own.
    CPoint SetViewportOrg(int x, int y) override { return Note("SetViewportOrg", CDC::SetViewportOrg(x, y)); }
    int SetMapMode(int mode) override { return Note("SetMapMode", CDC::SetMapMode(mode)); }
    BOOL PtVisible(int x, int y) const override { return Note("PtVisible", CDC::PtVisible(x, y)); }
    BOOL RectVisible(LPCRECT rect) const override { return Note("RectVisible", CDC::RectVisible(rect)); }
    BOOL TextOut(int x, int y, LPCWSTR text, int length) override {
        return Note("TextOut", CDC::TextOut(x, y, text, length));
    }
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCWSTR text, UINT length, LPINT dx) override {
        return Note("ExtTextOut", CDC::ExtTextOut(x, y, options, rect, text, length, dx));
    }
    CSize TabbedTextOut(int x, int y, LPCWSTR text, int length, int tabs, LPINT stops, int origin) override {
        return Note("TabbedTextOut", CDC::TabbedTextOut(x, y, text, length, tabs, stops, origin));
    }
    int DrawText(LPCWSTR text, int length, LPRECT rect, UINT format) override {
        return Note("DrawText", CDC::DrawText(text, length, rect, format));
    }
    int DrawTextEx(LPWSTR text, int length, LPRECT rect, UINT format, LPDRAWTEXTPARAMS params) override {
        return Note("DrawTextEx", CDC::DrawTextEx(text, length, rect, format, params));
    }
    BOOL GrayString(CBrush* brush, BOOL (*output)(HDC, LPARAM, int), LPARAM data, int count, int x, int y, int w,
                    int h) override {
        return Note("GrayString", CDC::GrayString(brush, output, data, count, x, y, w, h));
    }
    int Escape(int escape, int count, LPCSTR input, LPVOID output) override {
        return Note("Escape", CDC::Escape(escape, count, input, output));
    }

    // Mutable because PtVisible and RectVisible are const and still have to record their names.
    mutable std::vector<std::string> calls;

private:
    // Passes the base class's result through unchanged, whatever its type, so that the recording
    // context behaves like a plain one.
    template <typename T>
    T Note(const char* name, T result) const {
        calls.push_back(name);
        return result;
    }
};

class MfcDcVirtuals : public PlatformTest {};

TEST_F(MfcDcVirtuals, EveryFormOfACallReachesTheVirtualMember) {
    NotingDC own;
    ASSERT_TRUE(own.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(64, 32, 1, 32, nullptr));
    CBitmap* old = own.SelectObject(&bitmap);
    CDC* dc = &own;  // called as the base, as the library's code does
    const CString text(u"Ab");
    RECT r{0, 0, 60, 30};
    // The CPoint and CString forms used here are not the overridden signatures. They reach the
    // record only if the base class forwards them to the virtual member.
    dc->SetViewportOrg(CPoint(0, 0));
    dc->SetMapMode(MM_TEXT);
    dc->PtVisible(CPoint(1, 1));
    dc->RectVisible(&r);
    dc->TextOut(0, 0, text);
    dc->ExtTextOut(0, 0, 0, nullptr, text, nullptr);
    dc->TabbedTextOut(0, 0, text, 0, nullptr, 0);
    dc->DrawText(text, &r, DT_SINGLELINE);
    dc->DrawTextEx(text, &r, DT_SINGLELINE, nullptr);
    // Without an output function GrayString treats the data as a pointer to the text itself, here
    // two characters long.
    dc->GrayString(nullptr, nullptr, reinterpret_cast<LPARAM>(u"Ab"), 2, 0, 0, 0, 0);
    dc->Escape(QUERYESCSUPPORT, 0, nullptr, nullptr);
    // Eleven calls must give exactly eleven names in this order, which also shows that no member
    // reached a second virtual one on its way.
    EXPECT_EQ(own.calls, (std::vector<std::string>{"SetViewportOrg", "SetMapMode", "PtVisible", "RectVisible",
                                                   "TextOut", "ExtTextOut", "TabbedTextOut", "DrawText",
                                                   "DrawTextEx", "GrayString", "Escape"}));
    const auto pixels = qvtest::CaptureDC(own.m_hDC);
    int inked = 0;
    // Adds one for each pixel that is no longer black. Some ink proves that the overrides still
    // drew through the base class instead of merely recording.
    for (COLORREF p : pixels.pixels) inked += p != RGB(0, 0, 0);  // the bitmap starts black
    EXPECT_GT(inked, 0);
    own.SelectObject(old);
}

TEST_F(MfcDcVirtuals, ExtFloodFillFillsTheSurfaceThroughTheContext) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(10, 10, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 10, 10, RGB(255, 255, 255));
    // The black column at x = 5 runs the full height, so the fill has no gap through which to
    // reach the right side.
    dc.FillSolidRect(5, 0, 1, 10, RGB(0, 0, 0));
    CBrush red(RGB(255, 0, 0));
    CBrush* oldBrush = dc.SelectObject(&red);
    // FLOODFILLSURFACE spreads for as long as it meets the given colour. From (1,1) it covers
    // columns 0 to 4 down to the corner (0,9) and stops at the black column.
    EXPECT_TRUE(dc.ExtFloodFill(1, 1, RGB(255, 255, 255), FLOODFILLSURFACE));
    EXPECT_EQ(dc.GetPixel(0, 9), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(6, 0), RGB(255, 255, 255));  // beyond the black line
    dc.SelectObject(oldBrush);
    dc.SelectObject(old);
}

TEST_F(MfcDcVirtuals, BitmapMembers) {
    imagetest::ResWriter w;
    // Type 2 is a bitmap resource and 7 its id, which the loads below ask for both as "#7" and as
    // a number.
    w.Add(2, 7, imagetest::Dib(3, 2, 24, {}, [](int x, int) { return x ? 0xFF0000u : 0x00FF00u; }));
    const auto image = w.bytes();
    qvtest::SetHostResources(image.data(), image.size());
    CBitmap byName;
    ASSERT_TRUE(byName.LoadBitmap(u"#7"));
    BITMAP bm{};
    ASSERT_TRUE(byName.GetBitmap(&bm));
    EXPECT_EQ(bm.bmWidth, 3);
    CBitmap byId;
    EXPECT_TRUE(byId.LoadBitmap(7));
    CBitmap missing;
    EXPECT_FALSE(missing.LoadBitmap(u"absent"));

    // The call returns the previous dimension, zero for a bitmap that never had one. It is a
    // separate note on the bitmap and does not alter the pixel width of 3.
    EXPECT_EQ(byName.SetBitmapDimension(30, 20), CSize(0, 0));
    EXPECT_EQ(byName.GetBitmapDimension(), CSize(30, 20));

    CClientDC screen(nullptr);
    CBitmap compatible;
    // The screen's context decides the format. A fresh memory context would give a monochrome
    // bitmap, because it still holds its default one.
    ASSERT_TRUE(compatible.CreateCompatibleBitmap(&screen, 4, 4));
    ASSERT_TRUE(compatible.GetBitmap(&bm));
    EXPECT_EQ(bm.bmBitsPixel, 32);
    std::vector<DWORD> bits(16, 0x00123456);
    // 4 by 4 pixels of 4 bytes make 64 bytes, the size of the 16 DWORDs.
    EXPECT_EQ(compatible.SetBitmapBits(64, bits.data()), 64u);
    std::vector<DWORD> back(16, 0);
    EXPECT_EQ(compatible.GetBitmapBits(64, back.data()), 64u);
    // The mask drops the top byte, which holds no colour in this format.
    EXPECT_EQ(back[5] & 0xFFFFFF, 0x123456u);

    // Eight pixels of one bit need one byte, but rows of a BITMAP are padded to a WORD, hence 2
    // bytes per row.
    BITMAP shape{0, 8, 2, 2, 1, 1, nullptr};
    CBitmap indirect;
    EXPECT_TRUE(indirect.CreateBitmapIndirect(&shape));
    CBitmap oem;
    EXPECT_TRUE(oem.LoadOEMBitmap(OBM_CHECK));
}

TEST_F(MfcDcVirtuals, ImageListsDrawOnAContextObjectAndTheDesktopHasAWindowObject) {
    CImageList list;
    ASSERT_TRUE(list.Create(4, 4, ILC_COLOR32, 1, 1));
    CBitmap image;
    image.CreateBitmap(4, 4, 1, 32, nullptr);
    {
        CDC fill;
        fill.CreateCompatibleDC(nullptr);
        CBitmap* old = fill.SelectObject(&image);
        fill.FillSolidRect(0, 0, 4, 4, RGB(0, 0, 255));
        // The image must be out of the context before the list can take it, since a selected
        // bitmap cannot be used there.
        fill.SelectObject(old);
    }
    // The null pointer means that there is no mask. The result is the index of the new image, 0
    // for the first in the list.
    ASSERT_EQ(list.Add(&image, static_cast<CBitmap*>(nullptr)), 0);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap target;
    target.CreateBitmap(8, 8, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&target);
    dc.FillSolidRect(0, 0, 8, 8, RGB(255, 255, 255));
    // The 4 by 4 image lands on pixels 2 to 5, so (2,2) turns blue while (1,1) keeps the white
    // background.
    EXPECT_TRUE(list.Draw(&dc, 0, CPoint(2, 2), ILD_NORMAL));
    EXPECT_EQ(dc.GetPixel(2, 2), RGB(0, 0, 255));
    EXPECT_EQ(dc.GetPixel(1, 1), RGB(255, 255, 255));
    dc.SelectObject(old);

    CWnd* desktop = CWnd::GetDesktopWindow();
    ASSERT_NE(desktop, nullptr);
    EXPECT_EQ(desktop->m_hWnd, ::GetDesktopWindow());
}

TEST_F(MfcDcVirtuals, LibrariesLoadAndFreeThroughTheFramework) {
    HINSTANCE comctl = AfxLoadLibrary(u"comctl32.dll");
    ASSERT_NE(comctl, nullptr);
    EXPECT_NE(GetProcAddress(comctl, "DllGetVersion"), nullptr);
    EXPECT_TRUE(AfxFreeLibrary(comctl));
    // This holds only while nothing else in the process keeps the library loaded, so each load in
    // this test is paired with a free.
    EXPECT_EQ(GetModuleHandleW(u"comctl32.dll"), nullptr);  // the last reference went

    HINSTANCE data = AfxLoadLibraryEx(u"comctl32.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(GetProcAddress(data, "DllGetVersion"), nullptr);  // resources only
    EXPECT_TRUE(AfxFreeLibrary(data));

    EXPECT_EQ(AfxLoadLibrary(u"absent.dll"), nullptr);
    // A null handle is refused with FALSE, so the result of a failed load can be passed on without
    // harm.
    EXPECT_FALSE(AfxFreeLibrary(nullptr));
}

}  // namespace
