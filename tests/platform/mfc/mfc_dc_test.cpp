// CDC: permanent and temporary objects, SelectObject's previous wrappers, saved states, the
// framework's own rectangle drawing, text through CString, and the CDC* message handlers.
#include <string>
#include <vector>

#include "mfc/afxwin.h"
#include "support/platform_test.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// A memory context with a 32-bit bitmap, cleared to white.
class Surface {
public:
    // A new memory context holds a one-pixel monochrome bitmap, so a real one has to be selected
    // before drawing. The replaced bitmap is kept for the destructor.
    Surface(int width, int height) {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(width, height, 1, 32, nullptr);
        original = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, width, height, kWhite);
    }
    // A bitmap cannot be deleted while a context holds it. Members are destroyed in reverse order,
    // bitmap before dc, so the original has to be selected back here first.
    ~Surface() { dc.SelectObject(original); }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    CDC dc;
    CBitmap bitmap;
    CBitmap* original = nullptr;
};

class DcTest : public PlatformTest {};

// The test creates and frees the raw handles itself; the wrappers that FromHandle makes only refer
// to them.
TEST_F(DcTest, FromHandleGivesOneTemporaryObjectPerHandleUntilIdle) {
    HDC hdc = ::CreateCompatibleDC(nullptr);
    ASSERT_NE(hdc, nullptr);
    EXPECT_EQ(CDC::FromHandle(nullptr), nullptr);

    CDC* first = CDC::FromHandle(hdc);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_hDC, hdc);
    EXPECT_EQ(first->m_hAttribDC, hdc);
    EXPECT_EQ(CDC::FromHandle(hdc), first);

    HPEN pen = ::CreatePen(PS_SOLID, 1, kRed);
    CGdiObject* penObject = CGdiObject::FromHandle(pen);
    ASSERT_NE(penObject, nullptr);
    // The temporary object is of the class the handle's type calls for.
    EXPECT_TRUE(penObject->IsKindOf(RUNTIME_CLASS(CPen)));
    EXPECT_EQ(CPen::FromHandle(pen), penObject);
    // Asking for the wrong class yields null instead of a pen disguised as a brush, and adds no
    // further wrapper, as the counts below show.
    EXPECT_EQ(CBrush::FromHandle(reinterpret_cast<HBRUSH>(pen)), nullptr);

    auto& state = mfc::detail::CurrentThreadState();
    // Two lookups of the same context and two of the same pen leave one entry in each map.
    EXPECT_EQ(state.temporaryDCs.size(), 1u);
    EXPECT_EQ(state.temporaryGdiObjects.size(), 1u);

    // The idle step deletes the objects but never their handles.
    AfxDeleteTempMap();
    // From here on first and penObject point at deleted objects, so the remaining checks use the
    // raw handles alone.
    EXPECT_TRUE(state.temporaryDCs.empty());
    EXPECT_TRUE(state.temporaryGdiObjects.empty());
    EXPECT_EQ(::GetObjectType(pen), OBJ_PEN);
    EXPECT_TRUE(::DeleteObject(pen));
    EXPECT_TRUE(::DeleteDC(hdc));
}

TEST_F(DcTest, AttachedObjectsArePermanentAndLockedTempMapsWaitForUnlock) {
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    EXPECT_FALSE(dc.CreateCompatibleDC(nullptr));  // already attached
    EXPECT_EQ(CDC::FromHandle(dc.m_hDC), &dc);
    CBrush brush(kBlue);
    EXPECT_EQ(CBrush::FromHandle(brush), &brush);

    // Detach takes the handle out of the permanent map without deleting it, so the next FromHandle
    // has to make a temporary wrapper.
    HDC hdc = dc.Detach();
    EXPECT_EQ(dc.GetSafeHdc(), nullptr);
    CDC* temp = CDC::FromHandle(hdc);
    EXPECT_NE(temp, &dc);

    // Only the last unlock deletes.
    AfxLockTempMaps();
    AfxLockTempMaps();
    // Two locks are held. The first unlock leaves one, answers FALSE and keeps temp alive; the
    // second reaches zero, answers TRUE and empties the map.
    EXPECT_FALSE(AfxUnlockTempMaps());
    EXPECT_EQ(CDC::FromHandle(hdc), temp);
    EXPECT_TRUE(AfxUnlockTempMaps());
    EXPECT_TRUE(mfc::detail::CurrentThreadState().temporaryDCs.empty());

    // A deleted context leaves the permanent map with its handle.
    ASSERT_TRUE(dc.Attach(hdc));
    EXPECT_TRUE(dc.DeleteDC());
    // The first DeleteDC also cleared the object's handle, so there is nothing left to delete.
    EXPECT_FALSE(dc.DeleteDC());
    // The handle is dead by now and serves merely as a lookup key: the permanent map must no
    // longer lead from it to dc.
    EXPECT_NE(CDC::FromHandle(hdc), &dc);
}

TEST_F(DcTest, SelectObjectReturnsThePreviousObjectsWrapper) {
    Surface s(8, 8);
    CDC& dc = s.dc;

    CPen red(PS_SOLID, 1, kRed);
    CPen blue(PS_SOLID, 1, kBlue);
    // A fresh context holds stock objects that no wrapper of this test owns. They are therefore
    // compared by handle, while the test's own pens are compared by object address.
    CPen* stockPen = dc.SelectObject(&red);
    ASSERT_NE(stockPen, nullptr);
    EXPECT_EQ(stockPen->m_hObject, ::GetStockObject(BLACK_PEN));
    EXPECT_EQ(dc.GetCurrentPen(), &red);
    EXPECT_EQ(dc.SelectObject(&blue), &red);
    // Putting the stock pen back frees blue from the context, so both pens can be deleted when
    // they go out of scope.
    EXPECT_EQ(dc.SelectObject(stockPen), &blue);

    CBrush hatch(HS_CROSS, kGreen);
    CBrush* stockBrush = dc.SelectObject(&hatch);
    ASSERT_NE(stockBrush, nullptr);
    EXPECT_EQ(stockBrush->m_hObject, ::GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(dc.GetCurrentBrush(), &hatch);
    // Stock objects come in several kinds, so the previous object is returned as the base class.
    // Here it is the hatch brush, which is thereby released from the context.
    CGdiObject* previous = dc.SelectStockObject(NULL_BRUSH);
    EXPECT_EQ(previous, &hatch);
    EXPECT_EQ(dc.GetCurrentBrush()->m_hObject, ::GetStockObject(NULL_BRUSH));

    CFont font;
    ASSERT_TRUE(font.CreatePointFont(90, u"Arial"));
    CFont* systemFont = dc.SelectObject(&font);
    ASSERT_NE(systemFont, nullptr);
    EXPECT_EQ(systemFont->m_hObject, ::GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(dc.GetCurrentFont(), &font);
    EXPECT_EQ(dc.SelectObject(systemFont), &font);

    EXPECT_EQ(dc.GetCurrentBitmap(), &s.bitmap);
    CBitmap other;
    ASSERT_TRUE(other.CreateBitmap(2, 2, 1, 32, nullptr));
    EXPECT_EQ(dc.SelectObject(&other), &s.bitmap);
    // The surface gets its own bitmap back, and other is free again before its destructor runs at
    // the end of the test.
    EXPECT_EQ(dc.SelectObject(&s.bitmap), &other);

    // A region goes into the clip region; the result is its type.
    CRgn rgn;
    ASSERT_TRUE(rgn.CreateRectRgn(1, 1, 4, 4));
    // Unlike the other overloads this one returns a region type and no previous object, because
    // GDI copies the region into the clip. Right and bottom are exclusive: (1,1,4,4) admits pixels
    // 1 to 3, so (2,2) is visible and (5,5) is not.
    EXPECT_EQ(dc.SelectObject(&rgn), SIMPLEREGION);
    CRect clip;
    EXPECT_EQ(dc.GetClipBox(&clip), SIMPLEREGION);
    EXPECT_EQ(clip, CRect(1, 1, 4, 4));
    EXPECT_TRUE(dc.PtVisible(2, 2));
    EXPECT_FALSE(dc.PtVisible(CPoint(5, 5)));
    // A null region removes the clip, which leaves the whole 8 by 8 surface, still a single
    // rectangle.
    EXPECT_EQ(dc.SelectClipRgn(nullptr), SIMPLEREGION);
    EXPECT_TRUE(dc.PtVisible(5, 5));
}

TEST_F(DcTest, RestoreDCBringsBackTheWrappersAndState) {
    Surface s(8, 8);
    CDC& dc = s.dc;
    CPen* originalPen = dc.GetCurrentPen();
    COLORREF originalText = dc.GetTextColor();

    // SaveDC returns the level that RestoreDC needs; zero would mean failure. The pen, brush, text
    // colour, background mode and clip changed below all belong to the saved state.
    int saved = dc.SaveDC();
    ASSERT_NE(saved, 0);
    CPen red(PS_SOLID, 1, kRed);
    CBrush blue(kBlue);
    dc.SelectObject(&red);
    dc.SelectObject(&blue);
    dc.SetTextColor(kGreen);
    dc.SetBkMode(TRANSPARENT);
    dc.IntersectClipRect(CRect(0, 0, 2, 2));
    EXPECT_FALSE(dc.PtVisible(3, 3));

    ASSERT_TRUE(dc.RestoreDC(saved));
    // The pointer itself is compared: after the restore the context must answer with the earlier
    // wrapper and not with red, which was selected last.
    EXPECT_EQ(dc.GetCurrentPen(), originalPen);
    EXPECT_EQ(dc.GetCurrentBrush()->m_hObject, ::GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(dc.GetTextColor(), originalText);
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    EXPECT_TRUE(dc.PtVisible(3, 3));
    // No longer selected, so the wrappers' objects really go.
    EXPECT_TRUE(red.DeleteObject());
    EXPECT_TRUE(blue.DeleteObject());
    // Restoring removed the saved level from the stack, so the same number is no longer valid.
    EXPECT_FALSE(dc.RestoreDC(saved));
}

TEST_F(DcTest, FillSolidRectFillsAndLeavesItsColourAsTheBackgroundColour) {
    Surface s(10, 10);
    CDC& dc = s.dc;
    // Blue differs from both fill colours, so the checks below cannot pass on a value left over
    // from before.
    dc.SetBkColor(kBlue);

    // As documented: the fill colour becomes the background colour.
    dc.FillSolidRect(CRect(2, 2, 5, 4), kRed);
    EXPECT_EQ(dc.GetBkColor(), kRed);
    dc.FillSolidRect(6, 6, 2, 3, kGreen);
    EXPECT_EQ(dc.GetBkColor(), kGreen);

    struct Case {
        int x, y;
        COLORREF expected;
    };
    // The rectangle form excludes right and bottom: (2,2,5,4) fills columns 2 to 4 and rows 2 to
    // 3, so (4,3) is red and (5,3) white. The other form takes width and height: 6,6,2,3 fills
    // columns 6 to 7 and rows 6 to 8, so (7,8) is green and (7,9) white.
    const Case cases[] = {
        {2, 2, kRed},   {4, 3, kRed},   {5, 3, kWhite}, {4, 4, kWhite}, {1, 2, kWhite},
        {6, 6, kGreen}, {7, 8, kGreen}, {8, 8, kWhite}, {7, 9, kWhite},
    };
    for (const Case& c : cases) EXPECT_EQ(dc.GetPixel(c.x, c.y), c.expected) << c.x << "," << c.y;

    // It fills in logical coordinates.
    dc.SetViewportOrg(1, 1);
    dc.FillSolidRect(0, 0, 1, 1, kBlack);
    EXPECT_EQ(::GetPixel(dc.m_hDC, 0, 0), kBlack);  // logical (0,0) is device (1,1)
    // With the origin back at zero, logical and device coordinates agree again, and the black
    // pixel is found at (1,1).
    dc.SetViewportOrg(0, 0);
    EXPECT_EQ(dc.GetPixel(1, 1), kBlack);
    EXPECT_EQ(dc.GetPixel(0, 0), kWhite);
}

TEST_F(DcTest, Draw3dRectPaintsTopLeftAndBottomRightEdges) {
    Surface s(10, 10);
    CDC& dc = s.dc;
    dc.Draw3dRect(1, 1, 5, 4, kRed, kBlue);  // columns 1..5, rows 1..4
    // The rectangle form covers columns 7 to 9 and rows 6 to 9. The corners at (9,6) and (7,9)
    // come out black because the bottom-right colour takes both shared ends.
    dc.Draw3dRect(CRect(7, 6, 10, 10), kGreen, kBlack);

    struct Case {
        int x, y;
        COLORREF expected;
    };
    const Case cases[] = {
        {1, 1, kRed},   {4, 1, kRed},    {1, 3, kRed},                    // top and left
        {5, 1, kBlue},  {1, 4, kBlue},   {5, 4, kBlue},  {5, 2, kBlue},   // right and bottom own their ends
        {3, 4, kBlue},  {2, 2, kWhite},  {4, 3, kWhite}, {0, 0, kWhite},  // inside and outside untouched
        {6, 1, kWhite}, {1, 5, kWhite},
        {7, 6, kGreen}, {9, 6, kBlack},  {7, 9, kBlack}, {8, 7, kWhite},
    };
    for (const Case& c : cases) EXPECT_EQ(dc.GetPixel(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST_F(DcTest, TextThroughCStringMatchesThePointerForms) {
    Surface s(120, 40);
    CDC& dc = s.dc;
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(100, u"Arial"));
    CFont* old = dc.SelectObject(&font);

    CString text(u"Hello wide");
    CSize extent = dc.GetTextExtent(text);
    EXPECT_GT(extent.cx, 0);
    EXPECT_EQ(extent, dc.GetTextExtent(u"Hello wide", 10));
    EXPECT_EQ(extent, dc.GetOutputTextExtent(text));
    TEXTMETRICW tm{};
    ASSERT_TRUE(dc.GetTextMetrics(&tm));
    // A single line is as high as the font's tmHeight, whatever its characters.
    EXPECT_EQ(extent.cy, tm.tmHeight);
    CSize shorter = dc.GetTextExtent(text.Left(5));
    EXPECT_LT(shorter.cx, extent.cx);

    CRect calc(0, 0, 0, 0);
    // DT_CALCRECT draws nothing; it stores the needed size in calc and returns the height, so the
    // surface is still white for the pixel count below.
    int height = dc.DrawText(text, &calc, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(height, tm.tmHeight);
    EXPECT_EQ(calc.Width(), extent.cx);

    // Drawn in the text colour inside its rectangle; the const string is never changed.
    dc.SetTextColor(kRed);
    dc.SetBkMode(TRANSPARENT);
    CRect box(0, 0, 30, 20);
    // The box is too narrow for the text, which brings in the ellipsis, and DT_MODIFYSTRING asks
    // for the shortened text to be written back. The caller's string must stay intact all the
    // same.
    dc.DrawText(text, &box, DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING);
    EXPECT_EQ(text, CString(u"Hello wide"));
    int red = 0;
    int outside = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x) {
            // Anything but white counts as ink, since smoothed glyph edges need not be pure red.
            // Ink outside the box would mean that the text was not clipped to it.
            if (dc.GetPixel(x, y) == kWhite) continue;
            if (box.PtInRect(CPoint(x, y))) ++red;
            else ++outside;
        }
    EXPECT_GT(red, 0);
    EXPECT_EQ(outside, 0);

    CString face;
    EXPECT_GT(dc.GetTextFace(face), 0);
    EXPECT_EQ(face.GetLength(), dc.GetTextFace(face));
    // The font must leave the context before its destructor deletes it.
    dc.SelectObject(old);
}

TEST_F(DcTest, CoordinateMembersReturnPreviousValues) {
    Surface s(4, 4);
    CDC& dc = s.dc;
    EXPECT_EQ(dc.MoveTo(3, 2), CPoint(0, 0));
    EXPECT_EQ(dc.MoveTo(CPoint(1, 1)), CPoint(3, 2));
    EXPECT_EQ(dc.SetViewportOrg(5, 6), CPoint(0, 0));
    // The offset is added to the origin just set: (5,6) plus (1,-1) gives (6,5), while the call
    // returns the old (5,6).
    EXPECT_EQ(dc.OffsetViewportOrg(1, -1), CPoint(5, 6));
    EXPECT_EQ(dc.GetViewportOrg(), CPoint(6, 5));
    EXPECT_EQ(dc.SetWindowOrg(2, 2), CPoint(0, 0));
    CPoint p(2, 2);
    // Device is logical minus window origin plus viewport origin: 2-2+6 = 6 and 2-2+5 = 5.
    dc.LPtoDP(&p);
    EXPECT_EQ(p, CPoint(6, 5));
    CRect r(2, 2, 3, 3);
    dc.LPtoDP(&r);
    dc.DPtoLP(&r);
    EXPECT_EQ(r, CRect(2, 2, 3, 3));
    EXPECT_EQ(dc.SetBrushOrg(3, 4), CPoint(0, 0));
    EXPECT_EQ(dc.GetBrushOrg(), CPoint(3, 4));
}

TEST_F(DcTest, HalftoneBrushIsASharedCheckerboard) {
    Surface s(8, 8);
    CDC& dc = s.dc;
    CBrush* brush = CDC::GetHalftoneBrush();
    ASSERT_NE(brush, nullptr);
    // The handles are compared, not the wrappers, because it is the GDI brush that is shared. A
    // caller must therefore not delete it.
    EXPECT_EQ(CDC::GetHalftoneBrush()->m_hObject, brush->m_hObject);
    // The pattern is monochrome, so its two kinds of cell take the text and background colours.
    // Setting them apart makes the squares distinguishable.
    dc.SetTextColor(kBlack);
    dc.SetBkColor(kWhite);
    dc.FillRect(CRect(0, 0, 8, 8), brush);
    // Each pixel must differ from its right neighbour, so x stops at 6. Comparing rows 0 and 1
    // afterwards rules out plain vertical stripes.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 7; ++x) EXPECT_NE(dc.GetPixel(x, y), dc.GetPixel(x + 1, y)) << x << "," << y;
    for (int x = 0; x < 8; ++x) EXPECT_NE(dc.GetPixel(x, 0), dc.GetPixel(x, 1));
}

// ---- CDC* handlers in message maps --------------------------------------------------------

class CPaintingWnd : public CWnd {
public:
    std::vector<CDC*> received;

protected:
    // TRUE tells the system that the background is done, so no default erasing follows. The fill
    // leaves a mark by which the test can tell that pDC draws on the sender's context.
    afx_msg BOOL OnEraseBkgnd(CDC* pDC) {
        received.push_back(pDC);
        if (pDC) pDC->FillSolidRect(0, 0, 2, 2, kGreen);
        return TRUE;
    }
    // The returned brush becomes the result of the message. A stock brush needs no owner and is
    // never deleted.
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd*, UINT) {
        received.push_back(pDC);
        if (pDC) pDC->SetTextColor(kRed);
        return static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH));
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CPaintingWnd, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

TEST_F(DcTest, HandlersReceiveTheDeviceContextObject) {
    CPaintingWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, u"top", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr));
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, u"", WS_CHILD, CRect(0, 0, 20, 20), &parent, 5));

    // A raw handle reaches the handler as a temporary object of that handle.
    Surface s(4, 4);
    // Detaching removes the handle from the permanent map; otherwise the handler would receive
    // s.dc itself, which is the second case below.
    HDC raw = s.dc.Detach();
    EXPECT_EQ(parent.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(raw)), TRUE);
    ASSERT_EQ(parent.received.size(), 1u);
    ASSERT_NE(parent.received[0], nullptr);
    EXPECT_EQ(parent.received[0]->m_hDC, raw);
    EXPECT_EQ(::GetPixel(raw, 1, 1), kGreen);
    EXPECT_EQ(::GetPixel(raw, 2, 2), kWhite);
    // The surface needs its handle back before it goes out of scope, because its destructor
    // selects the original bitmap through dc.
    ASSERT_TRUE(s.dc.Attach(raw));

    // An attached context arrives as itself.
    LRESULT brush = parent.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(s.dc.m_hDC),
                                       reinterpret_cast<LPARAM>(child.m_hWnd));
    EXPECT_EQ(brush, reinterpret_cast<LRESULT>(::GetStockObject(GRAY_BRUSH)));
    ASSERT_EQ(parent.received.size(), 2u);
    EXPECT_EQ(parent.received[1], &s.dc);
    EXPECT_EQ(s.dc.GetTextColor(), kRed);
    child.DestroyWindow();
    parent.DestroyWindow();
}

}  // namespace

// ---- the device contexts of windows --------------------------------------------------------

#include "mfc/window_dc.h"
#include "qvtest/screen_capture.h"

namespace {

class PaintingWindow : public CWnd {
public:
    int paints = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_PAINT) {
            // The constructor calls BeginPaint and the destructor EndPaint, which validates the
            // window. Without that pair WM_PAINT would keep coming. Returning here also keeps the
            // base class from handling the message again.
            CPaintDC dc(this);
            ++paints;
            dc.FillSolidRect(CRect(0, 0, 10, 10), RGB(200, 0, 0));
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

}  // namespace

TEST_F(PlatformTest, PaintAndClientContextsReachTheScreen) {
    PaintingWindow window;
    ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), u"Paint", WS_POPUP | WS_VISIBLE, CRect(100, 100, 200, 200),
                                nullptr, 0));
    ::UpdateWindow(window.m_hWnd);
    // UpdateWindow sends WM_PAINT straight to the window procedure, so the count is settled
    // without a message loop.
    EXPECT_EQ(window.paints, 1);
    EXPECT_FALSE(::GetUpdateRect(window.m_hWnd, nullptr, FALSE)) << "EndPaint validated the window";
    {
        // The inner scope releases the context before the screen is captured.
        CClientDC dc(&window);
        dc.FillSolidRect(CRect(20, 0, 30, 10), RGB(0, 0, 200));
    }
    qvtest::Image screen = qvtest::CaptureScreen();
    // The popup has no frame, so its client origin is at screen (100,100). Screen (105,105) is
    // client (5,5), inside the painted square, and (125,105) is client (25,5), inside the strip
    // from 20 to 29.
    EXPECT_EQ(screen.At(105, 105), RGB(200, 0, 0));
    EXPECT_EQ(screen.At(125, 105), RGB(0, 0, 200));
    window.DestroyWindow();
}
