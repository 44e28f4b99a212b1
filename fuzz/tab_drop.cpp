// Drops of foreign data on a small tab beam. Input: a byte for the beam (bits 0-1: 2 to 5 tabs,
// bits 2-3: its width, bit 4: no tab-move window, bits 5-7: the current tab), then drops of
//   kind, length, bytes[length], x (2 bytes, signed), y, mode
// kind bits 0-1: the format (the beam's tab format, text, a registered one, any 16-bit id from
// the first two bytes), bit 2: offer a second format, bit 3: through the drag loop (else the
// beam's handlers are called directly), bit 4: the data object lies (offers every format and
// answers GetData by the mode's bits 0-1: failing, a null block, a stream, the bytes), bit 5:
// the offered format is broken, bit 6: blocks lent, bit 7: the beam is in a drag of its own
// (direct calls only). Mode bit 2: pause on the spot long enough for a drag-scroll step.
//
// None of these is the beam's own drag: whatever the format, bytes and place, the tabs keep
// their order and the current tab, and the tab-move window hears nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "frames/tabs/tab_beam.h"
#include "mfc/afxole.h"
#include "qvtest/clock.h"
#include "qvtest/drag_drop.h"
#include "qvtest/input.h"
#include "qvtest/reset.h"
#include "qvtest/screen_capture.h"
#include "win32/clipboard.h"
#include "win32/global_memory.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

class Parent : public CWnd {
public:
    int moved = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_QV_TAB_MOVED) ++moved;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class Beam : public Qv_CTabBeam {
public:
    void SetOwnDragFlag(bool on) { m_bOwnDrag = on ? TRUE : FALSE; }
};

// A data object of a program that does not keep to the rules: it claims every format and
// answers GetData with whatever its mode says.
class LyingDataObject final : public IDataObject {
public:
    LyingDataObject(int mode, std::vector<BYTE> bytes) : mode_(mode), bytes_(std::move(bytes)) {}

    HRESULT QueryInterface(REFIID riid, void** object) override {
        if (!object) return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDataObject)) {
            *object = static_cast<IDataObject*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++refs_; }
    ULONG Release() override {
        ULONG left = --refs_;
        if (!left) delete this;
        return left;
    }
    HRESULT GetData(FORMATETC*, STGMEDIUM* medium) override {
        if (!medium) return E_POINTER;
        std::memset(medium, 0, sizeof(*medium));
        switch (mode_) {
            case 0:
                return E_FAIL;
            case 1:
                medium->tymed = TYMED_HGLOBAL;
                return S_OK;
            case 2:
                medium->tymed = TYMED_ISTREAM;
                return S_OK;
            default: {
                HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes_.size());
                if (!block) return E_OUTOFMEMORY;
                if (void* p = ::GlobalLock(block)) {
                    if (!bytes_.empty()) std::memcpy(p, bytes_.data(), bytes_.size());
                    ::GlobalUnlock(block);
                }
                medium->tymed = TYMED_HGLOBAL;
                medium->hGlobal = block;
                return S_OK;
            }
        }
    }
    HRESULT GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT QueryGetData(FORMATETC*) override { return S_OK; }
    HRESULT GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
        if (out) out->ptd = nullptr;
        return E_NOTIMPL;
    }
    HRESULT SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT EnumFormatEtc(DWORD, IEnumFORMATETC** enumerator) override {
        if (enumerator) *enumerator = nullptr;
        return E_NOTIMPL;
    }
    HRESULT DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    ~LyingDataObject() = default;
    int mode_;
    std::vector<BYTE> bytes_;
    ULONG refs_ = 1;
};

class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool More() const { return pos_ < size_; }
    std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    std::vector<BYTE> Bytes(std::size_t n) {
        n = std::min(n, size_ - pos_);
        std::vector<BYTE> out(data_ + pos_, data_ + pos_ + n);
        pos_ += n;
        return out;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

const char16_t* const kNames[] = {u"MainRoutine", u"Speed_Ramp", u"Fault_Handler", u"Conveyor_Zone_Control",
                                  u"A*"};

std::vector<std::u16string> Order(const Qv_CTabBeam& beam) {
    std::vector<std::u16string> out;
    for (int i = 0; i < beam.GetCount(); ++i) out.emplace_back(beam.GetTabText(i).GetString());
    return out;
}

CLIPFORMAT FormatOf(int choice, const std::vector<BYTE>& bytes) {
    switch (choice) {
        case 0:
            return Qv_CTabBeam::ms_cfQVLIBTabIDDrag;
        case 1:
            return CF_UNICODETEXT;
        case 2:
            return static_cast<CLIPFORMAT>(::RegisterClipboardFormatW(u"Foreign Routine Format"));
        default:
            return static_cast<CLIPFORMAT>(bytes.size() >= 2 ? bytes[0] | (bytes[1] << 8) : 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    Reader in(data, size);
    const std::uint8_t setup = in.Byte();
    qvtest::ResetPlatform();
    Check(AfxOleInit() != FALSE);
    qvtest::InstallManualClock(5000);
    {
        Parent parent;
        Beam beam;
        Check(parent.CreateEx(0, AfxRegisterWndClass(0), u"Routine", WS_POPUP | WS_VISIBLE, 40, 60, 400, 100,
                              nullptr, nullptr) != FALSE);
        ::SetActiveWindow(parent.m_hWnd);
        ::SetFocus(parent.m_hWnd);
        static const int kWidths[] = {90, 160, 260, 390};
        Check(beam.Create(WS_VISIBLE, CRect(0, 60, kWidths[(setup >> 2) & 3], 80), &parent, 1) != FALSE);
        const int count = 2 + (setup & 3);
        for (int i = 0; i < count; ++i) beam.InsertTab(FALSE, kNames[i], nullptr, FALSE, -1, nullptr, nullptr);
        beam.SetCurSel((setup >> 5) % count);
        if (!(setup & 0x10)) beam.SetTabMoveNotifyWnd(&parent);
        qvtest::PumpUntilIdle();
        const std::vector<std::u16string> order = Order(beam);
        const int current = beam.GetCurSel();

        for (int drop = 0; drop < 8 && in.More(); ++drop) {
            const std::uint8_t kind = in.Byte();
            std::vector<BYTE> bytes = in.Bytes(in.Byte());
            const int x = static_cast<std::int16_t>(in.Byte() | (in.Byte() << 8)) % 600;
            const int y = static_cast<std::int8_t>(in.Byte());
            const std::uint8_t mode = in.Byte();
            const CLIPFORMAT format = FormatOf(kind & 3, bytes);

            IDataObject* object = nullptr;
            if (kind & 0x10) {
                object = new LyingDataObject(mode & 3, bytes);
            } else {
                qvtest::TestDataObject* test = qvtest::TestDataObject::Create();
                if (kind & 0x20)
                    test->OfferBroken(format);
                else
                    test->SetGlobal(format, bytes);
                if (kind & 4) test->SetGlobal(Qv_CTabBeam::ms_cfQVLIBTabIDDrag, bytes);
                if (kind & 0x40) test->LendBlocks();
                object = test;
            }

            if (kind & 8) {
                // Through the drag loop, with the button held, as another program's drag arrives.
                POINT p{x, y};
                ::ClientToScreen(beam.m_hWnd, &p);
                qvtest::DragGesture gesture;
                gesture.MoveTo(p.x, p.y).MoveTo(p.x, p.y);
                if (mode & 4) gesture.Pause(500 + mode);
                gesture.Release();
                qvtest::QueueDragGesture(std::move(gesture));
                qvtest::MovePointer(5, 5);
                qvtest::ButtonDown();
                qvtest::PumpUntilIdle();
                COleDropSource source;
                DWORD effect = 0;
                ::DoDragDrop(object, static_cast<IDropSource*>(source.GetInterface(&IID_IDropSource)),
                             DROPEFFECT_MOVE | DROPEFFECT_COPY, &effect);
                qvtest::ButtonUp();
                qvtest::PumpUntilIdle();
                qvtest::TakeUnansweredDragLoops();
            } else {
                // The drop target's calls, in the order the framework makes them, at one point.
                beam.SetOwnDragFlag(kind & 0x80);
                COleDataObject wrapped;
                wrapped.Attach(object, FALSE);
                const CPoint point(x, y);
                const DWORD keys = mode & 0x3B;
                if (beam.OnDragScroll(&beam, keys, point) != DROPEFFECT_SCROLL) {
                    beam.OnDragEnter(&beam, &wrapped, keys, point);
                    beam.OnDragOver(&beam, &wrapped, keys, point);
                }
                if (mode & 4) {
                    qvtest::AdvanceClock(500);
                    qvtest::PumpUntilIdle();
                }
                if (mode & 0x40) {
                    beam.OnDragLeave(&beam);
                } else if (beam.OnDropEx(&beam, &wrapped, DROPEFFECT_MOVE, DROPEFFECT_MOVE, point) ==
                           static_cast<DROPEFFECT>(-1)) {
                    Check(beam.OnDrop(&beam, &wrapped, DROPEFFECT_MOVE, point) == FALSE);
                }
                beam.SetOwnDragFlag(false);
                qvtest::PumpUntilIdle();
            }
            object->Release();

            Check(Order(beam) == order);
            Check(beam.GetCurSel() == current);
            Check(parent.moved == 0);
        }
        beam.DestroyWindow();
        parent.DestroyWindow();
    }
    AfxOleTerm();
    qvtest::ResetPlatform();
    return 0;
}
