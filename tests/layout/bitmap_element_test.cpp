/*
 * Checks the two bitmap layout elements, one loading its own picture and one sharing pictures
 * through a static cache, by drawing them on a memory canvas and comparing each pixel with the
 * separately loaded picture. The typed tests run the same measuring and drawing checks on both
 * kinds. The dispatch test sends both through visitors that implement different interfaces, and
 * the last test follows the shared cache from its first element to its last. That cache is static,
 * so its test needs every earlier shared element to be gone when it starts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/bitmap.h"
#include "layout/layout_bitmap.h"
#include "layout/layout_test_support.h"
#include "layout/layout_with_shared_bitmap.h"
#include "mfc/dc.h"
#include "qvtest/gdi.h"
#include "resources/resource.h"
#include "support/platform_test.h"
#include "win32/gdi_objects.h"

namespace {

using D = QV_LayoutDefs;

constexpr UINT kExpand = IDB_TREE_EXPAND_BOXES;  // 32 x 16 on a blue ground
constexpr UINT kCheck = IDB_TREE_CHECK_BOXES;    // 64 x 16
// An id for which no bitmap loads, as the tests of missing pictures require.
constexpr UINT kMissing = 54321;
constexpr COLORREF kWhite = RGB(255, 255, 255);
// The ground colour of the expand boxes, so leaving it out gives visible holes in the drawn
// picture.
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Reads the shared cache.
struct SharedBitmap : QV_CLayoutWithSharedBitmap {
    using QV_CLayoutWithSharedBitmap::QV_CLayoutWithSharedBitmap;
    // The counter and the map are static members of the base class, so these readers need no
    // element and can also be called when none is alive.
    static int Instances() { return c_nInstance; }
    static INT_PTR Cached() { return c_BitmapMap.GetCount(); }
    static QV_CBitmap* CachedBitmap(UINT id) {
        QV_CBitmap* bitmap = nullptr;
        return c_BitmapMap.Lookup(id, bitmap) ? bitmap : nullptr;
    }
};

// The picture as a bitmap element loads it, for comparing pixels.
qvtest::Image Picture(UINT id) {
    // Loaded apart from the elements under test, so the expected pixels don't depend on the shared
    // cache.
    QV_CBitmap bitmap(static_cast<int>(id));
    return qvtest::CaptureBitmap(bitmap);
}

// Every pixel of `canvas`: the picture's inside `area` (placed at its top-left corner), white
// elsewhere and where the picture has the colour left out.
void ExpectDrawn(const qvtest::Canvas& canvas, const qvtest::Image& picture, CRect area, bool transparent,
                 const std::string& what) {
    // Only the first three wrong pixels are reported one by one, which keeps a wholly wrong
    // picture from flooding the log; the total is checked at the end.
    int mismatches = 0;
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) {
            COLORREF expected = kWhite;
            // PtInRect leaves out the right and bottom edges, and an empty rectangle contains no
            // point. Passing CRect() therefore demands an all-white canvas and the picture is not
            // read, so an empty image will do.
            if (area.PtInRect(CPoint(x, y))) {
                const COLORREF p = picture.At(x - area.left, y - area.top);
                expected = transparent && p == kBlue ? kWhite : p;
            }
            if (canvas.Pixel(x, y) != expected && ++mismatches <= 3)
                ADD_FAILURE() << what << ": pixel " << x << "," << y << " is " << std::hex << canvas.Pixel(x, y)
                              << ", expected " << expected;
        }
    EXPECT_EQ(mismatches, 0) << what;
}

// Instantiated once for each element type listed below; TypeParam is that type in the tests.
template <class Element>
class BitmapElementTest : public PlatformTest {};

using BitmapElements = ::testing::Types<QV_CLayoutBitmap, SharedBitmap>;
TYPED_TEST_SUITE(BitmapElementTest, BitmapElements);

TYPED_TEST(BitmapElementTest, TakesThePicturesSizeIsRigidAndMeasuresNothingWhenHidden) {
    TypeParam bitmap(kExpand);
    EXPECT_EQ(bitmap.GetObjectRect(), CRect(0, 0, 32, 16));
    EXPECT_EQ(bitmap.GetBitmapID(), kExpand);
    EXPECT_EQ(bitmap.IsFlexible(D::HV_HORIZONTAL), 0);
    EXPECT_EQ(bitmap.IsFlexible(D::HV_VERTICAL), 0);
    EXPECT_EQ(bitmap.RecalcSize(), CSize(32, 16));
    bitmap.SetObjectRect(CRect(5, 6, 45, 26));
    EXPECT_EQ(bitmap.GetObjectRect(), CRect(5, 6, 45, 26));
    // The size now comes from the rectangle that was set and not from the picture: 45 - 5 by 26 -
    // 6.
    EXPECT_EQ(bitmap.RecalcSize(), CSize(40, 20));
    bitmap.SetVisibility(D::VISIBILITY_HIDDEN);
    EXPECT_EQ(bitmap.RecalcSize(), CSize(0, 0));
    // Hiding changes only the measured size. The rectangle stays, so the element can be shown
    // again in its old place.
    EXPECT_EQ(bitmap.GetObjectRect(), CRect(5, 6, 45, 26));

    // Hidden, it draws nothing either.
    qvtest::Canvas canvas = qvtest::CreateCanvas(50, 30);
    CDC dc;
    dc.Attach(canvas.dc);
    bitmap.Draw(&dc);
    ExpectDrawn(canvas, Picture(kExpand), CRect(), false, "hidden");
    // A CDC deletes the device context it still holds when it is destroyed, so the canvas's
    // context has to be taken back first.
    dc.Detach();
}

TYPED_TEST(BitmapElementTest, SetBitmapDrawsTheNewPictureInTheOldRectangle) {
    TypeParam bitmap(kExpand);
    bitmap.SetBitmap(kCheck);
    EXPECT_EQ(bitmap.GetBitmapID(), kCheck);
    EXPECT_EQ(bitmap.GetObjectRect(), CRect(0, 0, 32, 16));  // until the host sets it
    // The new picture is 64 x 16 but the element still measures as the old one, so only the left
    // 32 columns are drawn.
    EXPECT_EQ(bitmap.RecalcSize(), CSize(32, 16));
    qvtest::Canvas canvas = qvtest::CreateCanvas(70, 20);
    CDC dc;
    dc.Attach(canvas.dc);
    bitmap.Draw(&dc);
    ExpectDrawn(canvas, Picture(kCheck), CRect(0, 0, 32, 16), false, "after SetBitmap");
    dc.Detach();
}

TYPED_TEST(BitmapElementTest, DrawsAtTheNormalisedRectangle) {
    const qvtest::Image picture = Picture(kExpand);
    struct Case {
        CRect rect;
        bool transparent;
        CRect drawn;  // opaque: the picture's top-left part of the rectangle's size; transparent: all of it
    } const cases[] = {
        {CRect(10, 10, 42, 26), false, CRect(10, 10, 42, 26)},
        {CRect(42, 26, 10, 10), false, CRect(10, 10, 42, 26)},
        {CRect(42, 10, 10, 26), false, CRect(10, 10, 42, 26)},
        {CRect(10, 26, 42, 10), false, CRect(10, 10, 42, 26)},
        {CRect(25, 15, 5, 5), false, CRect(5, 5, 25, 15)},
        {CRect(42, 26, 10, 10), true, CRect(10, 10, 42, 26)},
        {CRect(25, 15, 5, 5), true, CRect(5, 5, 37, 21)},
    };
    // The first four cases give the same rectangle with its corners swapped in each way, and all
    // must draw alike. The rectangle 25,15,5,5 normalises to 5,5,25,15, which is 20 x 10: opaque
    // drawing cuts the picture to that size, while transparent drawing puts all 32 x 16 pixels at
    // 5,5 and so reaches 37,21.
    for (const Case& c : cases) {
        TypeParam bitmap(kExpand);
        if (c.transparent) bitmap.SetTransparencyColor(kBlue);
        bitmap.SetObjectRect(c.rect);
        qvtest::Canvas canvas = qvtest::CreateCanvas(50, 30);
        CDC dc;
        dc.Attach(canvas.dc);
        bitmap.Draw(&dc);
        ExpectDrawn(canvas, picture, c.drawn, c.transparent,
                    "rect " + std::to_string(c.rect.left) + "," + std::to_string(c.rect.top) + "," +
                        std::to_string(c.rect.right) + "," + std::to_string(c.rect.bottom) +
                        (c.transparent ? " transparent" : ""));
        dc.Detach();
        bitmap.Draw(nullptr);  // no context, no drawing
    }
}

TYPED_TEST(BitmapElementTest, AMissingBitmapIsEmptyAndDrawsNothing) {
    TypeParam bitmap(kMissing);
    EXPECT_EQ(bitmap.GetObjectRect(), CRect(0, 0, 0, 0));
    EXPECT_EQ(bitmap.RecalcSize(), CSize(0, 0));
    EXPECT_EQ(bitmap.GetBitmapID(), kMissing);
    qvtest::Canvas canvas = qvtest::CreateCanvas(30, 30, kWhite);
    CDC dc;
    dc.Attach(canvas.dc);
    // A real rectangle is set so that an empty one can't be the reason why nothing is drawn. Both
    // the opaque and the transparent way of drawing are tried on the same canvas, which must stay
    // white.
    bitmap.SetObjectRect(CRect(2, 2, 20, 20));
    bitmap.Draw(&dc);
    bitmap.SetTransparencyColor(kBlue);
    bitmap.Draw(&dc);
    ExpectDrawn(canvas, qvtest::Image{}, CRect(), false, "missing");

    // A missing picture set later also draws nothing.
    TypeParam other(kExpand);
    other.SetBitmap(kMissing);
    // The rectangle survives from the first picture, so here too there is an area in which
    // something could have been drawn.
    EXPECT_EQ(other.GetObjectRect(), CRect(0, 0, 32, 16));
    other.Draw(&dc);
    ExpectDrawn(canvas, qvtest::Image{}, CRect(), false, "set missing");
    dc.Detach();
}

// Records which interface received each element.
struct Recorder : JmIVisitor {
    std::vector<std::string> m_Seen;
};
// Implements the interface of each level, so that the record shows which one an element prefers.
struct Everything : Recorder,
                    JmIVisit<QV_CLayoutBitmap>,
                    JmIVisit<QV_CLayoutWithSharedBitmap>,
                    JmIVisit<QV_CConcreteElement>,
                    JmIVisit<QV_CLayoutElement> {
    void Visit(QV_CLayoutBitmap*) override { m_Seen.push_back("bitmap"); }
    void Visit(QV_CLayoutWithSharedBitmap*) override { m_Seen.push_back("shared"); }
    void Visit(QV_CConcreteElement*) override { m_Seen.push_back("concrete"); }
    void Visit(QV_CLayoutElement*) override { m_Seen.push_back("element"); }
};
// Has no interface for the shared bitmap, which must then arrive as a concrete element and not as
// a plain bitmap.
struct PlainOnly : Recorder, JmIVisit<QV_CLayoutBitmap>, JmIVisit<QV_CConcreteElement> {
    void Visit(QV_CLayoutBitmap*) override { m_Seen.push_back("bitmap"); }
    void Visit(QV_CConcreteElement*) override { m_Seen.push_back("concrete"); }
};
// Accepts only the root type, the last step of the fallback.
struct RootOnly : Recorder, JmIVisit<QV_CLayoutElement> {
    void Visit(QV_CLayoutElement*) override { m_Seen.push_back("element"); }
};

using BitmapDispatchTest = PlatformTest;

TEST_F(BitmapDispatchTest, BitmapsOfferTheirOwnInterfaceThenFallBackAsConcreteElements) {
    QV_CLayoutBitmap plain(kExpand);
    QV_CLayoutWithSharedBitmap shared(kExpand);
    Everything everything;
    PlainOnly plainOnly;
    RootOnly root;
    // A visitor with none of the interfaces: Accept must do nothing with it.
    Recorder none;
    for (QV_CLayoutElement* e : {static_cast<QV_CLayoutElement*>(&plain), static_cast<QV_CLayoutElement*>(&shared)}) {
        e->Accept(&everything);
        e->Accept(&plainOnly);
        e->Accept(&root);
        e->Accept(&none);
    }
    // Two entries for two elements: each calls the best matching interface once and doesn't go on
    // to the more general ones.
    EXPECT_EQ(everything.m_Seen, (std::vector<std::string>{"bitmap", "shared"}));
    EXPECT_EQ(plainOnly.m_Seen, (std::vector<std::string>{"bitmap", "concrete"}));
    EXPECT_EQ(root.m_Seen, (std::vector<std::string>{"element", "element"}));
    EXPECT_TRUE(none.m_Seen.empty());
}

using SharedBitmapTest = PlatformTest;

TEST_F(SharedBitmapTest, LoadsOncePerIdAndEmptiesWithTheLastElement) {
    ASSERT_EQ(SharedBitmap::Instances(), 0);
    ASSERT_EQ(SharedBitmap::Cached(), 0);
    auto a = std::make_unique<SharedBitmap>(kExpand);
    QV_CBitmap* cached = SharedBitmap::CachedBitmap(kExpand);
    ASSERT_NE(cached, nullptr);
    // The handle is kept apart from the cached object because that object goes away with the
    // cache, while the handle's number can still be queried afterwards.
    const HGDIOBJ picture = cached->m_hObject;
    ASSERT_NE(picture, nullptr);
    auto b = std::make_unique<SharedBitmap>(kExpand);
    auto missing = std::make_unique<SharedBitmap>(kMissing);
    // Three elements but two ids, since a and b share one entry.
    EXPECT_EQ(SharedBitmap::Instances(), 3);
    EXPECT_EQ(SharedBitmap::Cached(), 2);  // a failed load is remembered too
    EXPECT_EQ(SharedBitmap::CachedBitmap(kExpand), cached);
    EXPECT_EQ(cached->m_hObject, picture);

    // SetBitmap fills the cache; an id already cached is not loaded again.
    b->SetBitmap(kCheck);
    // The entries are now the expand boxes, the missing id and the check boxes. Going back to the
    // first id adds nothing, and the check boxes stay cached though no element shows them any
    // more.
    EXPECT_EQ(SharedBitmap::Cached(), 3);
    b->SetBitmap(kExpand);
    EXPECT_EQ(SharedBitmap::CachedBitmap(kExpand), cached);
    EXPECT_EQ(SharedBitmap::Cached(), 3);

    // Copies are counted, copy every field and keep the cache alive.
    a->SetObjectRect(CRect(40, 20, 8, 4));
    a->SetTransparencyColor(kBlue);
    auto copy = std::make_unique<SharedBitmap>(*a);
    // Starts with another id so that the assignment has something to replace. Assigning creates no
    // element: the count of 5 is a, b, missing, copy and assigned.
    auto assigned = std::make_unique<SharedBitmap>(kCheck);
    *assigned = *a;
    EXPECT_EQ(SharedBitmap::Instances(), 5);
    EXPECT_EQ(assigned->GetBitmapID(), kExpand);
    EXPECT_EQ(assigned->GetObjectRect(), CRect(40, 20, 8, 4));
    a.reset();
    b.reset();
    missing.reset();
    EXPECT_EQ(SharedBitmap::Instances(), 2);
    EXPECT_EQ(SharedBitmap::CachedBitmap(kExpand), cached);
    // GetObjectType gives 0 for a handle that is no longer valid, so a nonzero result means that
    // the picture outlived the element that first loaded it.
    EXPECT_NE(::GetObjectType(picture), 0u);
    qvtest::Canvas canvas = qvtest::CreateCanvas(50, 30);
    CDC dc;
    dc.Attach(canvas.dc);
    copy->Draw(&dc);
    ExpectDrawn(canvas, Picture(kExpand), CRect(8, 4, 40, 20), true, "the copy");
    dc.Detach();
    canvas = qvtest::CreateCanvas(50, 30);
    dc.Attach(canvas.dc);
    assigned->Draw(&dc);
    ExpectDrawn(canvas, Picture(kExpand), CRect(8, 4, 40, 20), true, "the assigned");
    dc.Detach();

    copy.reset();
    // One element is left and all three entries remain: the cache is emptied as a whole, not id by
    // id.
    EXPECT_EQ(SharedBitmap::Cached(), 3);
    assigned.reset();
    EXPECT_EQ(SharedBitmap::Instances(), 0);
    EXPECT_EQ(SharedBitmap::Cached(), 0);
    EXPECT_EQ(::GetObjectType(picture), 0u);  // the picture is freed with the cache

    // A shared element made afterwards loads its picture again.
    SharedBitmap again(kExpand);
    EXPECT_EQ(SharedBitmap::Cached(), 1);
    ASSERT_NE(SharedBitmap::CachedBitmap(kExpand), nullptr);
    EXPECT_NE(SharedBitmap::CachedBitmap(kExpand)->m_hObject, nullptr);
    EXPECT_EQ(again.GetObjectRect(), CRect(0, 0, 32, 16));
}

}  // namespace
