// Key and pointer sequences in the colour picker's palette popup. Input: a setup byte (bit 0: a
// default box, bit 1: no custom box, bit 2: tracking, bit 3: text-colour mode, bits 4-5: the
// held colour (a table colour, the default colour, one outside the table, white), bit 6: the
// colour dialog is answered with OK, bit 7: it is left unanswered), then steps of an op byte
// and two argument bytes:
//   op % 8: 0 a key (arg 0 picks it), 1 a pointer move, 2 a click, 3 a button press, 4 a
//   release (the pointer at arg 0, arg 1 around the popup, -64 to 191 on each axis), 5 the
//   focus to another window, 6 a click on the picker (opening the popup again when it is
//   closed), 7 a right click.
//
// Whatever comes, the popup's highlight stays within -3 .. 39, and every drop-down the parent
// hears is followed by exactly one close-up and one end (OK or cancel) before the next.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "controls/buttons/color_select_ctrl.h"
#include "qvtest/clock.h"
#include "qvtest/dialogs.h"
#include "qvtest/input.h"
#include "qvtest/reset.h"
#include "qvtest/screen_capture.h"
#include "win32/focus.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

constexpr UINT kKeys[] = {VK_LEFT, VK_RIGHT, VK_UP,  VK_DOWN, VK_RETURN, VK_SPACE, VK_ESCAPE,
                          VK_TAB,  VK_HOME,  VK_END, 'A',     VK_F4,     VK_SHIFT, VK_MENU};

// Follows the choices the parent hears: a drop-down opens one, the close-up and the end close
// it, in that order and once each.
class Parent : public CWnd {
public:
    enum class Phase { Idle, Open, ClosedUp };
    Phase phase = Phase::Idle;
    HWND popup = nullptr;
    int choices = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
        case WM_QV_COLOR_DROPDOWN:
            Check(phase == Phase::Idle);
            phase = Phase::Open;
            popup = ::GetCapture();
            ++choices;
            break;
        case WM_QV_COLOR_CLOSEUP:
            Check(phase == Phase::Open);
            phase = Phase::ClosedUp;
            break;
        case WM_QV_COLOR_SELENDOK:
        case WM_QV_COLOR_SELENDCANCEL:
            Check(phase == Phase::ClosedUp);
            phase = Phase::Idle;
            break;
        default: break;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

QV_CColorPopup* PopupOf(HWND hwnd) {
    return hwnd && ::IsWindow(hwnd) ? dynamic_cast<QV_CColorPopup*>(CWnd::FromHandlePermanent(hwnd)) : nullptr;
}

void CheckHotCell(const Parent& parent) {
    if (QV_CColorPopup* popup = PopupOf(parent.popup)) {
        const int hot = popup->GetHotCell();
        Check(hot >= -3 && hot <= 39);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::uint8_t setup = data[0];
    qvtest::ResetPlatform();
    qvtest::InstallManualClock(5000);
    qvtest::RespondToModalDialogs([setup](HWND dialog) {
        if (setup & 0x80) return;  // unanswered: the loop ends as a cancel
        if (setup & 0x40)
            qvtest::ChooseColorInDialog(dialog, RGB(12, 34, 56));
        else
            qvtest::CancelColorDialog(dialog);
    });
    {
        Parent parent;
        CWnd other;
        QV_CColorSelectCtrl picker;
        Check(parent.CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP | WS_VISIBLE, 300, 300, 200, 80, nullptr,
                              nullptr) != FALSE);
        Check(other.CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP | WS_VISIBLE, 900, 700, 60, 60, nullptr,
                             nullptr) != FALSE);
        ::SetActiveWindow(parent.m_hWnd);
        Check(picker.Create(u"Aa", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 10, 80, 32), &parent, 5) != FALSE);
        if (setup & 1) picker.SetDefaultText(u"Automatic");
        if (setup & 2) picker.SetCustomText(nullptr);
        picker.SetTrackSelection((setup & 4) ? TRUE : FALSE);
        picker.SetSelectionMode((setup & 8) ? 1 : 2);
        picker.SetDefaultColor(RGB(0, 0, 139));
        static const COLORREF kHeld[] = {RGB(139, 0, 0), RGB(0, 0, 139), RGB(1, 2, 3), RGB(255, 255, 255)};
        picker.SetColor(kHeld[(setup >> 4) & 3]);
        ::SetFocus(picker.m_hWnd);
        CRect pickerRect;
        picker.GetWindowRect(pickerRect);

        auto clickPicker = [&] {
            qvtest::AdvanceClock(1000);
            qvtest::ClickAt(pickerRect.CenterPoint().x, pickerRect.CenterPoint().y);
            qvtest::PumpUntilIdle();
        };
        clickPicker();
        CheckHotCell(parent);

        for (std::size_t i = 1; i + 2 < size && i < 1 + 3 * 64; i += 3) {
            const std::uint8_t op = data[i], a = data[i + 1], b = data[i + 2];
            const CPoint origin = pickerRect.BottomRight() - CSize(pickerRect.Width(), 0);
            const CPoint at(origin.x - 64 + a, origin.y - 64 + b);
            qvtest::AdvanceClock(50);
            switch (op % 8) {
            case 0: qvtest::PressKey(kKeys[a % (sizeof(kKeys) / sizeof(kKeys[0]))]); break;
            case 1: qvtest::MovePointer(at.x, at.y); break;
            case 2:
                qvtest::AdvanceClock(1000);
                qvtest::ClickAt(at.x, at.y);
                break;
            case 3:
                qvtest::MovePointer(at.x, at.y);
                qvtest::ButtonDown();
                break;
            case 4:
                qvtest::MovePointer(at.x, at.y);
                qvtest::ButtonUp();
                break;
            case 5: ::SetActiveWindow((a & 1) ? other.m_hWnd : parent.m_hWnd); break;
            case 6:
                if (parent.phase == Parent::Phase::Idle) clickPicker();
                break;
            default: qvtest::ClickAt(at.x, at.y, qvtest::Button::Right); break;
            }
            qvtest::PumpUntilIdle();
            CheckHotCell(parent);
            // Between inputs a choice is either open with its popup, or over.
            Check(parent.phase != Parent::Phase::ClosedUp);
            Check((parent.phase == Parent::Phase::Open) == (PopupOf(parent.popup) != nullptr));
            Check((parent.phase == Parent::Phase::Open) == (picker.IsPopupActive() != FALSE));
        }
        if (parent.phase == Parent::Phase::Open) {
            qvtest::ButtonUp();
            qvtest::PressKey(VK_ESCAPE);
            qvtest::PumpUntilIdle();
        }
        Check(parent.phase == Parent::Phase::Idle);
        Check(!picker.IsPopupActive());
        Check(PopupOf(parent.popup) == nullptr);
        parent.DestroyWindow();
        other.DestroyWindow();
    }
    qvtest::ResetPlatform();
    return 0;
}
