// Random use of a drop-down dialog field: drops, closes, clicks, keys, focus moves, edge drags
// and destructions. Input: one byte per step, its low four bits the action and the high four
// an argument. Whatever the order, once the queue is empty both focus counters are back at 0,
// and no dialog is left on the screen or alive without its field.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "controls/buttons/bitmap_button.h"
#include "controls/combos/drop_dialog_ctrl.h"
#include "controls/combos/drop_down_dlg.h"
#include "controls/combos/drop_down_edit.h"
#include "foundation/library.h"
#include "qvtest/clock.h"
#include "qvtest/input.h"
#include "qvtest/reset.h"
#include "qvtest/screen_capture.h"
#include "resources/resource.h"
#include "win32/listbox.h"

namespace {

// Says which invariant broke before stopping, so that a finding reads at once.
#define Check(ok) CheckAt((ok), #ok, __LINE__)
int g_step = -1;
void CheckAt(bool ok, const char* what, int line) {
    if (ok) return;
    std::fprintf(stderr, "drop_dialog: step %d, line %d: %s\n", g_step, line, what);
    std::abort();
}

class Dialog : public Qv_CDropDownDlg {
public:
    Dialog(CWnd* parent, BOOL resize, BOOL move) : Qv_CDropDownDlg(parent, IDD_QV_DROPDOWN_DIALOG, resize, move) {}
    BOOL OnInitDialog() override {
        Qv_CDropDownDlg::OnInitDialog();
        HWND list = ::GetDlgItem(m_hWnd, IDC_QV_DROPDOWN_LIST);
        for (LPCWSTR s : {u"Tank_Level", u"Tank_Temp", u"Pump_Run"})
            ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
        return TRUE;
    }
    BOOL Lookup(CString& text) override {
        if (text.IsEmpty() || (text[0] != u't' && text[0] != u'T')) return FALSE;
        text = u"Tank_Level";
        return TRUE;
    }
};

class Field : public Qv_CDropDialogCtrl {
public:
    BOOL resize = TRUE;
    BOOL move = TRUE;
    CDialog* CreateDialogPtr() override { return new Dialog(this, resize, move); }
};

struct Dialogs {
    int visible = 0;
    int all = 0;
};

// The dialogs among the top-level windows, visible or not.
Dialogs TopLevelDialogs() {
    Dialogs d;
    for (HWND h = ::GetWindow(::GetDesktopWindow(), GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        WCHAR name[16] = {};
        ::GetClassNameW(h, name, 16);
        if (CString(name) != u"#32770") continue;
        ++d.all;
        if (::IsWindowVisible(h)) ++d.visible;
    }
    return d;
}

POINT Center(HWND h) {
    RECT r{};
    ::GetWindowRect(h, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void Settle() {
    qvtest::PumpUntilIdle();
    qvtest::AdvanceClock(600);
    qvtest::PumpUntilIdle();
}

void CheckIdle(const Field* field) {
    Check(!IsKillFocusDisabled());
    Check(QvIsBrowserBeingActivated() == 0);
    const Dialogs d = TopLevelDialogs();
    if (!field || !field->m_hWnd) {
        Check(d.all == 0);
        return;
    }
    // At most the field's own dialog, shown only while it is down.
    Check(d.all <= (field->GetDialog() ? 1 : 0));
    Check(d.visible == (field->IsDropDownDialogDown() ? 1 : 0));
}

std::unique_ptr<Field> MakeField(CWnd& parent, std::uint8_t arg) {
    auto field = std::make_unique<Field>();
    field->resize = (arg & 1) != 0;
    field->move = (arg & 2) != 0;
    const int top = (arg & 4) ? 900 : 20;  // near the bottom: drops above
    Check(field->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(20, top, 200, top + 21), &parent, 41) != FALSE);
    field->SetKeepDialog((arg & 8) == 0);
    return field;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qvtest::ResetPlatform();
    qvtest::InstallManualClock(10000);
    {
        CWnd parent, other;
        Check(parent.CreateEx(0, AfxRegisterWndClass(0), u"Tags", WS_POPUP | WS_VISIBLE, 0, 0, 600, 960, nullptr,
                              nullptr) != FALSE);
        Check(other.CreateEx(0, AfxRegisterWndClass(0), u"Other", WS_POPUP | WS_VISIBLE, 700, 100, 200, 200, nullptr,
                             nullptr) != FALSE);
        ::SetActiveWindow(parent.m_hWnd);
        std::unique_ptr<Field> field = MakeField(parent, 0);
        Settle();
        for (std::size_t i = 0; i < size && i < 64; ++i) {
            const std::uint8_t action = data[i] & 0x0F, arg = data[i] >> 4;
            g_step = static_cast<int>(i);
            HWND dlg = field && field->GetDialog() ? field->GetDialog()->m_hWnd : nullptr;
            const bool shown = dlg && ::IsWindowVisible(dlg);
            HWND edit = field && field->GetEditCtrl() ? field->GetEditCtrl()->m_hWnd : nullptr;
            switch (action) {
            case 0:
                if (field && field->GetButton()) qvtest::ClickAt(Center(field->GetButton()->m_hWnd).x, Center(field->GetButton()->m_hWnd).y);
                break;
            case 1: qvtest::PressKey((arg & 1) ? VK_UP : VK_DOWN); break;
            case 2:
                qvtest::KeyDown(VK_MENU);
                qvtest::PressKey(VK_DOWN);
                qvtest::KeyUp(VK_MENU);
                break;
            case 3: {
                static const char16_t kKeys[] = u"tTp\"@ a1_";
                qvtest::TypeText(std::u16string(1, kKeys[arg % 9]));
                break;
            }
            case 4: qvtest::PressKey((arg & 1) ? VK_ESCAPE : VK_RETURN); break;
            case 5: ::SetFocus((arg & 1) ? other.m_hWnd : (edit ? edit : parent.m_hWnd)); break;
            case 6:
                if (shown) {
                    RECT r{};
                    ::GetWindowRect(dlg, &r);
                    qvtest::ClickAt(r.left + 10 + arg * 3, r.top + 10 + arg * 5);
                }
                break;
            case 7: {
                // An edge drag: press on the border, a few steps, then release or lose the capture.
                if (!shown) break;
                RECT r{};
                ::GetWindowRect(dlg, &r);
                const POINT edges[4] = {{r.left, (r.top + r.bottom) / 2}, {r.right - 1, (r.top + r.bottom) / 2},
                                        {(r.left + r.right) / 2, r.top}, {(r.left + r.right) / 2, r.bottom - 1}};
                const POINT at = edges[arg & 3];
                qvtest::MovePointer(at.x, at.y);
                qvtest::ButtonDown();
                qvtest::PumpUntilIdle();
                for (int s = 1; s <= 4; ++s) {
                    qvtest::MovePointer(at.x + ((arg & 4) ? -9 : 9) * s, at.y + ((arg & 8) ? -7 : 7) * s);
                    qvtest::PumpUntilIdle();
                }
                if (arg & 8) ::ReleaseCapture();
                qvtest::ButtonUp();
                break;
            }
            case 8:
                if (dlg) ::SendMessageW(dlg, WM_COMMAND, (arg & 1) ? IDCANCEL : IDOK, 0);
                break;
            case 9:
                // A mouse activation, then the window goes before the posted message is read.
                if (field) field->SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(parent.m_hWnd), 0);
                if (dlg && (arg & 1)) ::SendMessageW(dlg, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(dlg), 0);
                if (arg & 2) field.reset();
                break;
            case 10: field.reset(); break;
            case 11:
                if (!field) field = MakeField(parent, arg);
                break;
            case 12:
                if (field) field->SetKeepDialog((arg & 1) == 0);
                break;
            case 13:
                if (dlg && (arg & 1)) ::DestroyWindow(dlg);
                else if (field) ::SetFocus(field->m_hWnd);
                break;
            case 14: qvtest::ClickAt(20 + arg * 30, 500); break;  // the parent's empty client area
            default: qvtest::ClickAt(Center(other.m_hWnd).x, Center(other.m_hWnd).y); break;
            }
            Settle();
            CheckIdle(field.get());
        }
        field.reset();
        Settle();
        CheckIdle(nullptr);
        other.DestroyWindow();
        parent.DestroyWindow();
    }
    qvtest::ResetPlatform();
    return 0;
}
