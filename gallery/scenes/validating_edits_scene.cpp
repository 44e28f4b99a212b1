// A tag's properties in a dialog-like window, each field a validating edit: the name typed
// with a blank that became an underscore, the data type completed from the controller's
// supported types ("DI" proposes "DINT", the proposed tail selected), and a hexadecimal value.
#include "controls/edits/name_edit.h"
#include "controls/edits/type_edit.h"
#include "controls/edits/value_edit.h"
#include "gallery/scene.h"
#include "gallery/scenes/project_images.h"
#include "gallery/scenes/scene_window.h"
#include "mfc/window_dc.h"
#include "win32/drawing.h"
#include "qvtest/host.h"
#include "qvtest/input.h"
#include "qvtest/screen_capture.h"

namespace gallery {
namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 144;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kLabelX = 12;
constexpr int kEditX = 104;
constexpr int kIconSize = 16;
constexpr int kRowHeight = 22;
constexpr int kRowGap = 10;

// Rows repeat every 32 pixels (22 of row and 10 of gap), so rows 0, 1 and 2 start at 12, 44 and
// 76. The last one ends at 98, 11 pixels above the push buttons, whose top is 144 - 12 - 23 = 109.
int RowTop(int row) { return 12 + row * (kRowHeight + kRowGap); }

// The window paints the field labels and the dialog's buttons, as its statics and push
// buttons would.
class PropertiesWindow : public SceneWindow {
public:
    // The image list is filled here, before Render opens the window, so the pictures exist by the
    // time the first WM_PAINT arrives.
    PropertiesWindow() { MakeProjectImages(m_images); }

protected:
    afx_msg void OnPaint() {
        CPaintDC dc(this);
        // The previous font is kept so that the last line of the handler can select it back; the
        // shared dialog font must not stay selected when the paint context is released.
        HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), DialogFont());
        ::SetBkMode(dc.GetSafeHdc(), TRANSPARENT);
        const LPCWSTR labels[] = {u"Name:", u"Data Type:", u"Value:"};
        const int icons[] = {kTagImage, kDataTypeImage, kRoutineImage};
        for (int row = 0; row < 3; ++row) {
            // The icon is centred in its row: (22 - 16) / 2 puts it 3 pixels below the row's top.
            m_images.Draw(dc.GetSafeHdc(), icons[row], POINT{kLabelX, RowTop(row) + (kRowHeight - kIconSize) / 2},
                          ILD_NORMAL);
            // The label begins 4 pixels right of the icon, at x = 32, and ends at 100, 4 pixels
            // short of the edit, so a long label is clipped and does not run under the control.
            RECT r{kLabelX + kIconSize + 4, RowTop(row), kEditX - 4, RowTop(row) + kRowHeight};
            ::DrawTextW(dc.GetSafeHdc(), labels[row], -1, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        }
        const LPCWSTR buttons[] = {u"OK", u"Cancel"};
        for (int i = 0; i < 2; ++i) {
            // Buttons are laid out from the right edge. Cancel (i = 1) ends at 300 - 12 = 288 and
            // starts at 213; OK (i = 0) is shifted by 75 + 6 and covers 132 to 207.
            int right = kWidth - 12 - (1 - i) * (kButtonWidth + 6);
            RECT r{right - kButtonWidth, kHeight - 12 - kButtonHeight, right, kHeight - 12};
            ::DrawFrameControl(dc.GetSafeHdc(), &r, DFC_BUTTON, DFCS_BUTTONPUSH);
            ::DrawTextW(dc.GetSafeHdc(), buttons[i], -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
        ::SelectObject(dc.GetSafeHdc(), old);
    }
    DECLARE_MESSAGE_MAP()

private:
    CImageList m_images;
};

BEGIN_MESSAGE_MAP(PropertiesWindow, SceneWindow)
    ON_WM_PAINT()
END_MESSAGE_MAP()

void Place(CEdit& edit, CWnd& parent, int row, UINT id, HFONT font) {
    // Each edit shares its row's top and height with the painted label and ends at x = 288, flush
    // with the Cancel button. A change to RowTop moves both together.
    edit.CreateEx(WS_EX_CLIENTEDGE, u"EDIT", u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
                  CRect(kEditX, RowTop(row), kWidth - 12, RowTop(row) + kRowHeight), &parent, id);
    edit.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

// Focus is set first because keyboard input goes to the focused window. The queue is drained
// before returning, so the edit has finished reacting before the next edit takes the focus.
void TypeInto(CEdit& edit, const char16_t* text) {
    ::SetFocus(edit.m_hWnd);
    qvtest::TypeText(text);
    qvtest::PumpUntilIdle();
}

qvtest::Image Render() {
    // The types are added before anything is typed, since they are what the type edit completes
    // from. Only DINT begins with "DI"; a lone "D" would also fit DWORD.
    JmController* plc = qvtest::host::AddController(u"Line_1");
    for (const char16_t* name : {u"BOOL", u"DINT", u"DWORD", u"INT", u"REAL", u"TIMER", u"Recipe_Type"})
        qvtest::host::AddDataType(plc, name);

    PropertiesWindow window;
    window.Open(u"Tag Properties", kWidth, kHeight);
    Qv_CValidatNameControl name;
    Qv_CValidateTypeControl type;
    Qv_CValidateValueEdit value;
    // The controller and the value kind are set before the edits get their windows, so both are in
    // place for the first keystroke.
    type.SetController(plc);
    value.SetDataType(Qv_CValidateValueEdit::eHexadecimal);
    Place(name, window, 0, 101, window.DialogFont());
    Place(type, window, 1, 102, window.DialogFont());
    Place(value, window, 2, 103, window.DialogFont());

    // The order is name, value, type and not the row order: the proposed selection belongs to the
    // focused edit, so the data type has to come last.
    TypeInto(name, u"Belt Speed");       // the blank goes in as an underscore
    TypeInto(value, u"16#1F,A0");        // the comma is refused with a beep
    TypeInto(type, u"DI");               // completes to DINT, "NT" selected, focus stays here

    // The picture is taken while all the windows still exist; what follows is only teardown.
    qvtest::Image image = window.Capture();
    // The type edit lets go of the controller first, then the edits are destroyed, and their
    // parent goes last. Destroying the parent first would take the child windows with it.
    type.SetController(nullptr);
    name.DestroyWindow();
    type.DestroyWindow();
    value.DestroyWindow();
    window.DestroyWindow();
    return image;
}

// Constructing this object at static initialisation hands over the scene's name, title,
// description and the address of Render; nothing is drawn until that function is called.
SceneRegistration g_scene({"validating_edits", "Validating edits",
                           "A tag's properties: the name edit after typing \"Belt Speed\" (the blank became an "
                           "underscore), the data-type edit after typing \"DI\" (completed to DINT from the "
                           "controller's supported types, the proposed tail selected), and a value edit of the "
                           "hexadecimal kind holding 16#1FA0 (a typed comma was refused).",
                           &Render});

}  // namespace
}  // namespace gallery
