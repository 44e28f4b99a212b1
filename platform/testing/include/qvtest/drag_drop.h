// Drag and drop from the user's side. A drag loop has no user headless: a test queues the
// gesture first (moves, pauses on the manual clock, keys, the release) and then starts the drag;
// each loop plays the next step whenever it has run out of input. A loop that runs out of steps
// ends as cancelled and is counted as unanswered. Key steps reach the loop as the user's keys
// do, through the focus or active window: have one (a click in the source window makes it so). Tests can also drag data of their own: a data
// object holding global-memory formats, as another program's would. Reset with the windows.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "qvtest/input.h"
#include "win32/ole_drag_drop.h"

namespace qvtest {

class DragGesture {
public:
    // Screen coordinates.
    DragGesture& MoveTo(int x, int y);
    // Advances the manual clock (install it first) as one step, so that due timers fire.
    DragGesture& Pause(std::uint64_t ms);
    DragGesture& KeyDown(UINT vk);
    DragGesture& KeyUp(UINT vk);
    DragGesture& PressKey(UINT vk);
    DragGesture& Press(Button button = Button::Left);
    DragGesture& Release(Button button = Button::Left);
    // Anything else the user does at that moment (revokes a window, destroys one, ...).
    DragGesture& Then(std::function<void()> action);

    std::size_t Size() const { return steps_.size(); }

private:
    friend void QueueDragGesture(DragGesture gesture);
    std::vector<std::function<void()>> steps_;
};

// Appends the gesture to what the coming drag loops play.
void QueueDragGesture(DragGesture gesture);
// Steps not played yet.
std::size_t PendingDragSteps();
// The drag loops that ran out of steps since the last reset or call.
int TakeUnansweredDragLoops();

// A data object with global-memory formats (aspect DVASPECT_CONTENT, lindex -1). GetData hands
// out a copy the receiver frees; SetData with TYMED_HGLOBAL adds or replaces a format. Made with
// one reference; the test releases it.
class TestDataObject final : public IDataObject {
public:
    static TestDataObject* Create();

    void SetGlobal(UINT format, std::span<const BYTE> bytes);
    // The format is offered (QueryGetData, the enumerator) but GetData fails with E_FAIL, as
    // a provider's rendering may.
    void OfferBroken(UINT format);
    // From now on GetData lends the object's own block (pUnkForRelease set) instead of a copy.
    void LendBlocks() { lend_ = true; }
    ULONG References() const { return refs_; }
    int GetDataCalls() const { return getDataCalls_; }

    HRESULT QueryInterface(REFIID riid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT GetData(FORMATETC* format, STGMEDIUM* medium) override;
    HRESULT GetDataHere(FORMATETC* format, STGMEDIUM* medium) override;
    HRESULT QueryGetData(FORMATETC* format) override;
    HRESULT GetCanonicalFormatEtc(FORMATETC* in, FORMATETC* out) override;
    HRESULT SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override;
    HRESULT EnumFormatEtc(DWORD direction, IEnumFORMATETC** enumerator) override;
    HRESULT DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override;
    HRESULT DUnadvise(DWORD) override;
    HRESULT EnumDAdvise(IEnumSTATDATA**) override;

private:
    TestDataObject() = default;
    ~TestDataObject();

    struct Entry {
        UINT format;
        std::vector<BYTE> bytes;
        bool broken;
        HGLOBAL lent = nullptr;
    };
    Entry* Find(const FORMATETC* format);

    std::vector<Entry> entries_;
    ULONG refs_ = 1;
    int getDataCalls_ = 0;
    bool lend_ = false;
};

}  // namespace qvtest
