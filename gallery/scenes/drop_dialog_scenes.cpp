// The tag field of a drop-down dialog control: its dialog dropped below with the sample
// project's tags and the scope combo while a tag name is half typed; the same field near the
// screen's bottom, its dialog dropped above; and a resize drag of the dialog's right edge with
// its outline on the screen.
#include <algorithm>
#include <string>
#include <vector>

#include "controls/combos/drop_dialog_ctrl.h"
#include "controls/combos/drop_down_dlg.h"
#include "controls/combos/drop_down_edit.h"
#include "gallery/sample_project.h"
#include "gallery/scene.h"
#include "gallery/scenes/scene_window.h"
#include "qvtest/clock.h"
#include "qvtest/input.h"
#include "qvtest/screen_capture.h"
#include "resources/resource.h"
#include "win32/combobox.h"
#include "win32/edit_control.h"
#include "win32/listbox.h"

namespace gallery {
namespace {

constexpr int kWidth = 250;
constexpr int kHeight = 230;

std::vector<CString> ProjectTagNames() {
    std::vector<CString> names;
    const Project& p = SampleProject();
    for (const Tag& t : p.controllerTags) names.push_back(t.name.c_str());
    for (const Task& task : p.tasks)
        for (const Program& program : task.programs)
            for (const Tag& t : program.tags) names.push_back(t.name.c_str());
    return names;
}

// The host's dialog: the project's tags in the list, the scopes in the combo, and completion
// of a typed prefix to the first tag it begins.
class TagBrowser : public Qv_CDropDownDlg {
public:
    explicit TagBrowser(CWnd* parent) : Qv_CDropDownDlg(parent, IDD_QV_DROPDOWN_DIALOG, TRUE, TRUE) {}
    BOOL OnInitDialog() override {
        Qv_CDropDownDlg::OnInitDialog();
        HWND list = ::GetDlgItem(m_hWnd, IDC_QV_DROPDOWN_LIST);
        for (const CString& n : ProjectTagNames())
            ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(n)));
        HWND scope = ::GetDlgItem(m_hWnd, IDC_QV_DROPDOWN_SCOPE);
        const Project& p = SampleProject();
        ::SendMessageW(scope, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(p.controller.c_str()));
        for (const Task& task : p.tasks)
            for (const Program& program : task.programs)
                ::SendMessageW(scope, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(program.name.c_str()));
        ::SendMessageW(scope, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(p.controller.c_str()));
        return TRUE;
    }
    BOOL Lookup(CString& text) override {
        CString typed = text;
        typed.MakeUpper();
        std::vector<CString> names = ProjectTagNames();
        std::sort(names.begin(), names.end());
        for (const CString& n : names) {
            CString upper = n;
            upper.MakeUpper();
            if (upper.Left(typed.GetLength()) == typed) {
                text = n;
                HWND list = ::GetDlgItem(m_hWnd, IDC_QV_DROPDOWN_LIST);
                ::SendMessageW(list, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(n)));
                return TRUE;
            }
        }
        return FALSE;
    }
};

class TagField : public Qv_CDropDialogCtrl {
public:
    CDialog* CreateDialogPtr() override { return new TagBrowser(this); }
};

void Pump() {
    qvtest::PumpUntilIdle();
    qvtest::AdvanceClock(1000);
    qvtest::PumpUntilIdle();
}

void Label(CStatic& label, CWnd& parent, HFONT font, int top) {
    label.Create(u"&Tag:", WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(10, top + 4, 40, top + 18), &parent, 300);
    label.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

// The field at `top` in a scene window at `windowY`, dropped; `typed` half typed into it.
qvtest::Image RenderField(int windowY, int top, const char16_t* typed, bool drag) {
    qvtest::InstallManualClock(10000);
    SceneWindow window;
    window.Open(u"Add Tag Reference", kWidth, kHeight);
    ::SetWindowPos(window.m_hWnd, nullptr, 20, windowY, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // A host dialog's face that paints under its controls (the scene window clips its children),
    // as a dialog box does: the field's frame leaves a strip of it beside the edit.
    CWnd face;
    LPCWSTR faceClass = AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_3DFACE + 1)));
    face.CreateEx(0, faceClass, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, kWidth, kHeight), &window, 200);
    CStatic label;
    Label(label, face, window.DialogFont(), top);
    TagField field;
    field.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(44, top, 234, top + 21), &face, 41);
    field.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(window.DialogFont()), FALSE);
    Pump();
    HWND edit = field.GetEditCtrl()->m_hWnd;
    field.DropDialogDown();
    Pump();
    {
        // The user clicks back into the field: a move the field makes itself.
        DisableKillFocus(TRUE);
        ::SetFocus(edit);
        DisableKillFocus(FALSE);
    }
    Pump();
    for (const char16_t* c = typed; *c; ++c) {
        qvtest::TypeText(std::u16string(1, *c));
        Pump();
    }
    HWND dlg = field.GetDialog() ? field.GetDialog()->m_hWnd : nullptr;
    if (dlg) ::RedrawWindow(dlg, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump();
    if (drag && dlg) {
        RECT d{};
        ::GetWindowRect(dlg, &d);
        const POINT edge{d.right - 1, (d.top + d.bottom) / 2};
        qvtest::MovePointer(edge.x, edge.y);
        qvtest::PumpUntilIdle();
        qvtest::ButtonDown();
        qvtest::PumpUntilIdle();
        for (int x = 1; x <= 6; ++x) {
            qvtest::MovePointer(edge.x + 9 * x, edge.y + 4);
            qvtest::PumpUntilIdle();
        }
    }
    // The screen as it is, outline included: no repaint before the capture.
    qvtest::Image image = qvtest::CaptureWindow(window.m_hWnd, false);
    if (drag) {
        qvtest::ButtonUp();
        qvtest::PumpUntilIdle();
    }
    field.DestroyWindow();
    label.DestroyWindow();
    face.DestroyWindow();
    window.DestroyWindow();
    return image;
}

qvtest::Image RenderBelow() { return RenderField(20, 10, u"Li", false); }
qvtest::Image RenderAbove() { return RenderField(994 - kHeight - 30, kHeight - 32, u"Fi", false); }
qvtest::Image RenderDrag() { return RenderField(20, 10, u"", true); }

SceneRegistration g_below({"drop_dialog_below", "Drop-down dialog control",
                           "A tag field whose arrow drops a dialog: the sample project's tags in its list and the "
                           "tag scope in its combo. \"Li\" is half typed; the field completes it from the dialog's "
                           "lookup to Line_Running, the proposed tail selected.",
                           &RenderBelow});
SceneRegistration g_above({"drop_dialog_above", "Drop-down dialog near the screen's bottom",
                           "The same field just above the task bar: there is no room below, so the dialog drops "
                           "above the field; \"Fi\" completes to Fill_Level.",
                           &RenderAbove});
SceneRegistration g_drag({"drop_dialog_resize", "Drop-down dialog resize drag",
                          "The dropped dialog's right edge being dragged outward: the outline follows the pointer "
                          "on the screen (drawn with NOT XOR, so it inverts what lies below) and the dialog keeps "
                          "its size until the button is released.",
                          &RenderDrag});

}  // namespace
}  // namespace gallery
