/*
 * Drives drags between two windows with scripted pointer gestures and checks what the framework's
 * drop target, data source and data object classes make of them. A test queues its gesture,
 * presses the button and enters DoDragDrop, which returns the effect once the gesture has played
 * out. CRecordingTarget gives answers set beforehand and logs the callbacks, so a test can steer a
 * drag and then compare the log. OLE must be initialised before the target is registered, and the
 * target is revoked before OLE shuts down. The last tests cover registration, formats and block
 * ownership without a drag.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "mfc/afxole.h"
#include "mfc/afxwin.h"
#include "qvtest/clock.h"
#include "qvtest/drag_drop.h"
#include "support/drop_recorder.h"
#include "support/platform_test.h"
#include "win32/global_memory.h"

namespace {

using test_support::RecordingDropSource;

// Press uses it to get the button message handled before the drag begins. Messages are dispatched
// without TranslateMessage.
void DrainQueue() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

// Copies the contents and leaves the block with the caller. The memcpy is skipped for an empty
// block, whose vector may have a null data pointer.
std::vector<BYTE> BytesOf(HGLOBAL block) {
    std::vector<BYTE> out(GlobalSize(block));
    if (const void* p = GlobalLock(block)) {
        if (!out.empty()) std::memcpy(out.data(), p, out.size());
        GlobalUnlock(block);
    }
    return out;
}

// The caller owns the new block; the tests pass it to CacheGlobalData, which takes it over.
HGLOBAL BlockOf(std::vector<BYTE> bytes) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
    GlobalUnlock(h);
    return h;
}

// Records the framework's calls with the client points they carry, and reads the dropped data.
class CRecordingTarget : public COleDropTarget {
public:
    UINT format = 0;
    std::vector<std::string> calls;
    // Note adds to calls, points and keys together, so one index fits all three until "leave",
    // which is logged in calls alone.
    std::vector<CPoint> points;
    std::vector<DWORD> keys;
    // Client x below which the window drag-scrolls.
    int scrollBand = -1;
    DROPEFFECT overAnswer = DROPEFFECT_MOVE;
    // Minus one sends the drop on to OnDrop; another effect is final and OnDrop isn't called.
    DROPEFFECT dropExAnswer = static_cast<DROPEFFECT>(-1);
    BOOL dropAnswer = TRUE;
    // Stays 0xFFFF, which is none of the effects these tests use, unless OnDropEx runs.
    DROPEFFECT dropDefault = 0xFFFF;
    DROPEFFECT dropList = 0xFFFF;
    bool available = false;
    LPDATAOBJECT entered = nullptr;
    std::vector<BYTE> dropped;

    // Asked ahead of enter and over at each step inside the window. An answer with
    // DROPEFFECT_SCROLL takes the place of those calls for that step.
    DROPEFFECT OnDragScroll(CWnd*, DWORD dwKeyState, CPoint point) override {
        Note("scroll", point, dwKeyState);
        return point.x < scrollBand ? DROPEFFECT_SCROLL | DROPEFFECT_MOVE : DROPEFFECT_NONE;
    }
    DROPEFFECT OnDragEnter(CWnd*, COleDataObject* data, DWORD dwKeyState, CPoint point) override {
        Note("enter", point, dwKeyState);
        available = data->IsDataAvailable(static_cast<CLIPFORMAT>(format));
        // FALSE asks for the pointer without a reference, so there is nothing to release and it
        // may only be compared once the drag is over.
        entered = data->GetIDataObject(FALSE);
        return overAnswer;
    }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject*, DWORD dwKeyState, CPoint point) override {
        Note("over", point, dwKeyState);
        return overAnswer;
    }
    void OnDragLeave(CWnd*) override { calls.push_back("leave"); }
    DROPEFFECT OnDropEx(CWnd*, COleDataObject*, DROPEFFECT def, DROPEFFECT list, CPoint point) override {
        // OnDropEx is passed no key state; the 0 keeps the three lists in step.
        Note("dropex", point, 0);
        dropDefault = def;
        dropList = list;
        return dropExAnswer;
    }
    BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT, CPoint point) override {
        Note("drop", point, 0);
        // GetGlobalData gives the caller a block of its own, which has to be freed here. A format
        // that can't be rendered gives null and leaves dropped as it was.
        if (HGLOBAL h = data->GetGlobalData(static_cast<CLIPFORMAT>(format))) {
            dropped = BytesOf(h);
            GlobalFree(h);
        }
        return dropAnswer;
    }

private:
    void Note(const char* what, CPoint p, DWORD k) {
        calls.push_back(what);
        points.push_back(p);
        keys.push_back(k);
    }
};

using Calls = std::vector<std::string>;

// A source window on the left and a target window (client origin at 200,0) on the right.
class OleDragDrop : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_TRUE(AfxOleInit());
        // The start delay is measured on this clock, so the gestures' pauses decide it and not the
        // speed of the test run.
        qvtest::InstallManualClock(5000);
        ASSERT_TRUE(sourceWnd.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr));
        ASSERT_TRUE(targetWnd.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 200, 0, 100, 100, nullptr, nullptr));
        ::SetActiveWindow(sourceWnd.m_hWnd);
        ::SetFocus(sourceWnd.m_hWnd);
        format = ::RegisterClipboardFormatW(u"QvTestRoutine");
        target.format = format;
        ASSERT_TRUE(target.Register(&targetWnd));
    }
    void TearDown() override {
        // The target gives up its window while OLE is still initialised, so this has to come
        // before AfxOleTerm.
        target.Revoke();
        AfxOleTerm();
        PlatformTest::TearDown();
    }

    // Takes screen coordinates; the default point lies inside the source window, which covers 0 to
    // 100 both ways. The button has to be down already when the drag loop starts.
    void Press(int x = 50, int y = 50) {
        qvtest::MovePointer(x, y);
        qvtest::ButtonDown();
        DrainQueue();
    }

    // The gesture is queued first because DoDragDrop doesn't return until the drag has ended.
    // effects is what the source allows, the return value what was carried out.
    DROPEFFECT DragSource(const qvtest::DragGesture& gesture, DWORD effects = DROPEFFECT_COPY | DROPEFFECT_MOVE) {
        COleDataSource source;
        source.CacheGlobalData(static_cast<CLIPFORMAT>(format), BlockOf({'M', 'a', 'i', 'n'}));
        sourceObject = source.GetInterface(&IID_IDataObject);
        qvtest::QueueDragGesture(gesture);
        Press();
        return source.DoDragDrop(effects);
    }

    CWnd sourceWnd;
    CWnd targetWnd;
    CRecordingTarget target;
    UINT format = 0;
    LPUNKNOWN sourceObject = nullptr;  // compared only, never used after the drag
};

TEST_F(OleDragDrop, ADataSourceDragIntoATargetWindowDropsItsDataInClientCoordinates) {
    // The move to (51, 50) only starts the drag over the source. (230, 40) enters the target at
    // client (30, 40), and (240, 45) moves on to (40, 45), where the release drops.
    DROPEFFECT effect = DragSource(qvtest::DragGesture().MoveTo(51, 50).MoveTo(230, 40).MoveTo(240, 45).Release());
    EXPECT_EQ(effect, DROPEFFECT_MOVE);
    EXPECT_EQ(target.calls, (Calls{"scroll", "enter", "scroll", "over", "dropex", "drop"}));
    // Index 1 is the enter call, 3 the over call and 5 the drop.
    EXPECT_EQ(target.points[1], CPoint(30, 40));
    EXPECT_EQ(target.points[3], CPoint(40, 45));
    EXPECT_EQ(target.points[5], CPoint(40, 45));
    EXPECT_EQ(target.keys[1], static_cast<DWORD>(MK_LBUTTON));
    EXPECT_TRUE(target.available);
    // A target can tell its own source's data from anyone else's.
    EXPECT_EQ(static_cast<LPUNKNOWN>(target.entered), sourceObject);
    EXPECT_EQ(target.dropped, (std::vector<BYTE>{'M', 'a', 'i', 'n'}));
    // The default effect is the target's last answer while dragging; the list holds what the
    // source allowed.
    EXPECT_EQ(target.dropDefault, DROPEFFECT_MOVE);
    EXPECT_EQ(target.dropList, DROPEFFECT_COPY | DROPEFFECT_MOVE);
    EXPECT_EQ(::GetCapture(), nullptr);
}

// The default source's rules, with a count of the drag loop's questions.
class CCountingSource : public COleDropSource {
public:
    // Feedback is asked for only once a drag has started, so zero shows that the loop ended in the
    // wait before that.
    int feedback = 0;
    SCODE GiveFeedback(DROPEFFECT dropEffect) override {
        ++feedback;
        return COleDropSource::GiveFeedback(dropEffect);
    }
};

// gesture adds the steps between the press at (50, 50) and the release; starts tells whether they
// are enough to begin a drag.
struct StartCase {
    const char* name;
    std::function<void(qvtest::DragGesture&)> gesture;
    bool starts;
    friend void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }
};

class OleDragStart : public OleDragDrop, public ::testing::WithParamInterface<StartCase> {};

TEST_P(OleDragStart, WithoutAStartRectangleAOnePixelMoveOrTheDelayStartsTheDrag) {
    qvtest::DragGesture g;
    GetParam().gesture(g);
    g.Release();
    COleDataSource data;
    data.CacheGlobalData(static_cast<CLIPFORMAT>(format), BlockOf({1}));
    CCountingSource source;
    qvtest::QueueDragGesture(g);
    Press();
    // Released over the source window, where nothing takes the data.
    EXPECT_EQ(data.DoDragDrop(DROPEFFECT_MOVE, nullptr, &source), DROPEFFECT_NONE);
    EXPECT_EQ(source.m_bDragStarted, GetParam().starts);
    EXPECT_EQ(source.feedback > 0, GetParam().starts);
    // One pixel at the press point. CRect excludes its right and bottom edges, so (51, 50) is
    // already outside and (50, 50) still inside.
    EXPECT_EQ(source.m_rectStartDrag, CRect(50, 50, 51, 51));
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(qvtest::TakeUnansweredDragLoops(), 0);
}

// Both sides of the time limit are covered: a pause of exactly DD_DEFDRAGDELAY starts the drag, a
// release one millisecond earlier does not.
INSTANTIATE_TEST_SUITE_P(
    Gestures, OleDragStart,
    ::testing::Values(
        StartCase{"OnePixelRight", [](qvtest::DragGesture& g) { g.MoveTo(51, 50); }, true},
        StartCase{"OnePixelUp", [](qvtest::DragGesture& g) { g.MoveTo(50, 49); }, true},
        StartCase{"DelayPassesWithoutMoving", [](qvtest::DragGesture& g) { g.Pause(DD_DEFDRAGDELAY); }, true},
        StartCase{"ReleasedBeforeTheDelay", [](qvtest::DragGesture& g) { g.Pause(DD_DEFDRAGDELAY - 1); }, false},
        StartCase{"ReleasedInPlace", [](qvtest::DragGesture& g) { g.MoveTo(50, 50); }, false},
        StartCase{"EscapeBeforeStart", [](qvtest::DragGesture& g) { g.PressKey(VK_ESCAPE); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OleDragDrop, ScrollingAnswersKeepOnDragEnterAndOnDragOverFromBeingCalled) {
    // Client x below 10 scrolls, and (205, 50) and (206, 50) give 5 and 6. At x 50 scrolling
    // stops, but the pointer is already inside the window, so the first ordinary call is
    // OnDragOver and OnDragEnter is not made at all.
    target.scrollBand = 10;
    DROPEFFECT effect =
        DragSource(qvtest::DragGesture().MoveTo(51, 50).MoveTo(205, 50).MoveTo(206, 50).MoveTo(250, 50).Release());
    EXPECT_EQ(target.calls, (Calls{"scroll", "scroll", "scroll", "over", "dropex", "drop"}));
    EXPECT_EQ(target.points[0], CPoint(5, 50));
    EXPECT_EQ(effect, DROPEFFECT_MOVE);
}

TEST_F(OleDragDrop, EscapeDuringTheDragLeavesTheTarget) {
    // Escape comes before the release and cancels the drag, so the target gets OnDragLeave in
    // place of a drop.
    DROPEFFECT effect = DragSource(qvtest::DragGesture().MoveTo(51, 50).MoveTo(250, 50).PressKey(VK_ESCAPE).Release());
    EXPECT_EQ(effect, DROPEFFECT_NONE);
    EXPECT_EQ(target.calls, (Calls{"scroll", "enter", "leave"}));
}

struct DropCase {
    const char* name;
    DROPEFFECT over;
    DROPEFFECT dropEx;
    BOOL drop;
    Calls tail;
    DROPEFFECT effect;
    friend void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }
};

class OleDropRule : public OleDragDrop, public ::testing::WithParamInterface<DropCase> {};

TEST_P(OleDropRule, OnDropExDecidesUnlessItAnswersMinusOne) {
    const DropCase& c = GetParam();
    target.overAnswer = c.over;
    target.dropExAnswer = c.dropEx;
    target.dropAnswer = c.drop;
    DROPEFFECT effect = DragSource(qvtest::DragGesture().MoveTo(51, 50).MoveTo(250, 50).Release());
    // Skips "scroll" and "enter". The gesture makes just one move inside the target, so what
    // remains comes from the release.
    Calls tail(target.calls.begin() + 2, target.calls.end());
    EXPECT_EQ(tail, c.tail);
    EXPECT_EQ(effect, c.effect);
}

constexpr DROPEFFECT kAsk = static_cast<DROPEFFECT>(-1);

// In the last row the target answered DROPEFFECT_NONE on entering, so the release becomes a leave
// and neither drop function is called. In the second, OnDrop's FALSE turns the move into
// DROPEFFECT_NONE.
INSTANTIATE_TEST_SUITE_P(
    Answers, OleDropRule,
    ::testing::Values(DropCase{"MinusOneAsksOnDrop", DROPEFFECT_MOVE, kAsk, TRUE, {"dropex", "drop"}, DROPEFFECT_MOVE},
                      DropCase{"OnDropRefusing", DROPEFFECT_MOVE, kAsk, FALSE, {"dropex", "drop"}, DROPEFFECT_NONE},
                      DropCase{
                          "OnDropExAnswering", DROPEFFECT_MOVE, DROPEFFECT_COPY, TRUE, {"dropex"}, DROPEFFECT_COPY},
                      DropCase{"NothingWouldDrop", DROPEFFECT_NONE, kAsk, TRUE, {"leave"}, DROPEFFECT_NONE}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OleDragDrop, AForeignDataObjectReachesTheTargetAndItsBrokenFormatGivesNoData) {
    qvtest::TestDataObject* foreign = qvtest::TestDataObject::Create();
    const BYTE bytes[] = {0xFF, 0x00, 0x7F};
    foreign->SetGlobal(format, bytes);
    RecordingDropSource source;
    // The plain DoDragDrop has no waiting stage like COleDataSource's, so the gesture can go
    // straight to the target.
    qvtest::QueueDragGesture(qvtest::DragGesture().MoveTo(250, 50).Release());
    Press();
    DWORD effect = 0;
    EXPECT_EQ(::DoDragDrop(foreign, &source, DROPEFFECT_MOVE, &effect), DRAGDROP_S_DROP);
    EXPECT_EQ(effect, DROPEFFECT_MOVE);
    EXPECT_TRUE(target.available);
    EXPECT_EQ(target.dropped, (std::vector<BYTE>{0xFF, 0x00, 0x7F}));

    foreign->OfferBroken(format);
    // Cleared so that bytes from the first drag can't be taken for a result of the second.
    target.dropped.clear();
    target.calls.clear();
    qvtest::QueueDragGesture(qvtest::DragGesture().MoveTo(250, 50).Release());
    Press();
    EXPECT_EQ(::DoDragDrop(foreign, &source, DROPEFFECT_MOVE, &effect), DRAGDROP_S_DROP);
    EXPECT_TRUE(target.available);  // offered, yet it cannot be rendered
    EXPECT_EQ(target.calls.back(), "drop");
    EXPECT_TRUE(target.dropped.empty());
    // A count of 0 shows that neither drag kept a reference to the object.
    EXPECT_EQ(foreign->Release(), 0u);
}

TEST_F(OleDragDrop, RegistrationIsOncePerTargetAndEndsWithTheTarget) {
    EXPECT_FALSE(target.Register(&sourceWnd));  // already registered
    EXPECT_FALSE(target.Register(nullptr));
    CRecordingTarget second;
    EXPECT_FALSE(second.Register(&targetWnd));  // the window has one
    {
        // Its destructor has to end the registration, which RevokeDragDrop after the block
        // confirms by finding none.
        CRecordingTarget scoped;
        ASSERT_TRUE(scoped.Register(&sourceWnd));
        // GetInterface adds no reference, so raw isn't released. The refused call leaves second
        // unregistered, and it can still take targetWnd below.
        auto* raw = static_cast<IDropTarget*>(second.GetInterface(&IID_IDropTarget));
        EXPECT_EQ(::RegisterDragDrop(sourceWnd.m_hWnd, raw), DRAGDROP_E_ALREADYREGISTERED);
    }
    EXPECT_EQ(::RevokeDragDrop(sourceWnd.m_hWnd), DRAGDROP_E_NOTREGISTERED);
    target.Revoke();
    EXPECT_EQ(::RevokeDragDrop(targetWnd.m_hWnd), DRAGDROP_E_NOTREGISTERED);
    EXPECT_TRUE(second.Register(&targetWnd));
    second.Revoke();
}

TEST_F(OleDragDrop, GetGlobalDataHandsOverACopyWhenTheProviderKeepsItsBlock) {
    qvtest::TestDataObject* foreign = qvtest::TestDataObject::Create();
    const BYTE bytes[] = {1, 2, 3, 4, 5};
    foreign->SetGlobal(format, bytes);
    foreign->LendBlocks();
    COleDataObject data;
    // Attach takes over one reference, which data.Release gives back. The extra AddRef keeps the
    // test's own for the final count.
    foreign->AddRef();
    data.Attach(foreign);
    EXPECT_TRUE(data.IsDataAvailable(static_cast<CLIPFORMAT>(format)));
    EXPECT_FALSE(data.IsDataAvailable(CF_UNICODETEXT));
    STGMEDIUM lent{};
    ASSERT_TRUE(data.GetData(static_cast<CLIPFORMAT>(format), &lent));
    // A non-null pUnkForRelease means the provider keeps the block: ReleaseStgMedium releases that
    // object and doesn't free the memory.
    ASSERT_NE(lent.pUnkForRelease, nullptr);
    HGLOBAL copy = data.GetGlobalData(static_cast<CLIPFORMAT>(format));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, lent.hGlobal);
    EXPECT_EQ(BytesOf(copy), (std::vector<BYTE>{1, 2, 3, 4, 5}));
    // GlobalFree answers null on success, so the copy was the caller's to free.
    EXPECT_EQ(GlobalFree(copy), nullptr);
    ReleaseStgMedium(&lent);
    EXPECT_EQ(foreign->References(), 2u);  // the test's and the attachment's
    EXPECT_EQ(data.GetGlobalData(CF_UNICODETEXT), nullptr);
    data.Release();
    EXPECT_EQ(foreign->Release(), 0u);
}

TEST_F(OleDragDrop, ADataSourceOffersItsCacheAndCopiesOnEachGet) {
    // Allocated with new because InternalRelease deletes the object at the last reference.
    auto* source = new COleDataSource;
    source->CacheGlobalData(static_cast<CLIPFORMAT>(format), BlockOf({7, 7}));
    source->CacheGlobalData(static_cast<CLIPFORMAT>(format), BlockOf({8, 8, 8}));  // replaces the first
    source->CacheGlobalData(CF_TEXT, BlockOf({'a', 0}));
    auto* object = static_cast<IDataObject*>(source->GetInterface(&IID_IDataObject));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(source->GetInterface(&IID_IDropTarget), nullptr);

    FORMATETC f{static_cast<CLIPFORMAT>(format), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    EXPECT_EQ(object->QueryGetData(&f), S_OK);
    // The three variants each change one field of f, so each error code can be tied to its cause.
    FORMATETC wrongMedium = f;
    wrongMedium.tymed = TYMED_ISTREAM;
    EXPECT_EQ(object->QueryGetData(&wrongMedium), DV_E_TYMED);
    FORMATETC wrongAspect = f;
    wrongAspect.dwAspect = DVASPECT_ICON;
    EXPECT_EQ(object->QueryGetData(&wrongAspect), DV_E_DVASPECT);
    FORMATETC missing = f;
    missing.cfFormat = CF_UNICODETEXT;
    EXPECT_EQ(object->QueryGetData(&missing), DV_E_FORMATETC);

    STGMEDIUM a{}, b{};
    ASSERT_EQ(object->GetData(&f, &a), S_OK);
    ASSERT_EQ(object->GetData(&f, &b), S_OK);
    // Two gets give two blocks, and the receiver releases both while the cache keeps its own.
    EXPECT_NE(a.hGlobal, b.hGlobal);
    EXPECT_EQ(BytesOf(a.hGlobal), (std::vector<BYTE>{8, 8, 8}));
    ReleaseStgMedium(&a);
    ReleaseStgMedium(&b);

    COleDataObject view;
    view.Attach(object, FALSE);  // GetInterface added no reference
    view.BeginEnumFormats();
    FORMATETC listed{};
    int n = 0;
    while (view.GetNextFormat(&listed)) ++n;
    // The second block for the registered format replaced the first, so that format counts once,
    // beside CF_TEXT.
    EXPECT_EQ(n, 2);
    view.Release();
    source->InternalRelease();  // the last reference deletes it
}

}  // namespace
