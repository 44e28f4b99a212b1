// Columns of the project's tags and cross references: the tabbed list box under its title bar
// (with an in-place tip, and in the middle of a separator drag), the tabbed combo box dropped
// down, the verification summary, the cross-reference list control and a frame's title bar.
#include <string>
#include <vector>

#include "controls/combos/tabbed_combo_box.h"
#include "controls/lists/list_ctrl_ex.h"
#include "controls/lists/summary_list_box.h"
#include "controls/lists/tabbed_list_box.h"
#include "frames/headers/tab_title_bar.h"
#include "gallery/sample_project.h"
#include "gallery/scene.h"
#include "gallery/scenes/project_images.h"
#include "gallery/scenes/scene_window.h"
#include "mfc/static.h"
#include "mfc/win_app.h"
#include "qvtest/clock.h"
#include "qvtest/input.h"
#include "qvtest/screen_capture.h"
#include "win32/combobox.h"
#include "win32/listbox.h"
#include "win32/static_control.h"

namespace gallery {
namespace {

// Runs the queued messages through the framework's own pump, then returns as soon as the queue is
// empty.
void Pump(CWinApp& app) {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        // A paint message would be offered again as long as an area stays invalid, so the window
        // is painted and validated here instead of being sent through PumpMessage.
        if (msg.message == WM_PAINT) {
            ::UpdateWindow(msg.hwnd);
            ::ValidateRect(msg.hwnd, nullptr);
            continue;
        }
        // Stops on WM_QUIT.
        if (!app.PumpMessage()) return;
    }
}

// Relies on the sample project's first task having Conveyor as its first program; front() needs
// both lists to be non-empty.
const Program& Conveyor() { return SampleProject().tasks.front().programs.front(); }

// Joins cells with tabs, the form in which the tabbed lists split an item into columns:
// {"Motor_Run", "BOOL"} becomes Motor_Run, a tab, BOOL. The separator depends on the row already
// having text, so the first cell must not be empty.
std::u16string Row(std::initializer_list<std::u16string> cells) {
    std::u16string row;
    for (const std::u16string& cell : cells) row += (row.empty() ? u"" : u"\t") + cell;
    return row;
}

// The tag list: Name, Data Type, Scope, Description, the description column ending before
// the list's right edge so that long descriptions end in " ... ".
constexpr int kListTop = 30;
// The list ends at x 448, leaving room for the program's icon at 458 and its name at 478.
constexpr int kListWidth = 440;

// Keeps the tag list together with the images and labels it needs, for the two scenes that show
// it. Make must be called once, after the window is open.
struct TagList {
    AF_CTabbedListBox list;
    CImageList images;
    // Owned here, and null until Make has run.
    HICON programIcon = nullptr;
    CStatic icon;
    CStatic name;
    // The labels go before the icon that one of them shows. The list is not destroyed here: both
    // scenes do that themselves before they close the window.
    ~TagList() {
        icon.DestroyWindow();
        name.DestroyWindow();
        if (programIcon) ::DestroyIcon(programIcon);
    }
    void Make(SceneWindow& window) {
        // The program the tags belong to, beside the list.
        MakeProjectImages(images);
        // ImageList_GetIcon creates a new icon that belongs to the caller, hence the DestroyIcon
        // in the destructor.
        programIcon = ::ImageList_GetIcon(images.GetSafeHandle(), kProgramImage, ILD_NORMAL);
        // SS_REALSIZECONTROL fits the picture to the 16 by 16 control, rather than letting the
        // control take the icon's size.
        icon.Create(u"", WS_CHILD | WS_VISIBLE | SS_ICON | SS_REALSIZECONTROL, CRect(458, kListTop, 474, kListTop + 16),
                    &window, 102);
        // The control does not take over the icon, which must therefore live as long as it is
        // shown.
        icon.SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(programIcon), 0);
        name.Create(Conveyor().name.c_str(), WS_CHILD | WS_VISIBLE, CRect(478, kListTop + 2, 552, kListTop + 16),
                    &window, 103);
        name.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(window.DialogFont()), FALSE);
        // An owner-drawn list box stores text only with LBS_HASSTRINGS; without it just a value
        // per item would be kept. LBS_NOINTEGRALHEIGHT keeps the exact height of 120 instead of
        // trimming it to whole rows.
        list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
                        LBS_NOINTEGRALHEIGHT,
                    CRect(8, kListTop, 8 + kListWidth, kListTop + 120), &window, 100);
        list.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(window.DialogFont()), FALSE);
        list.SetItemHeight(0, 15);
        CWordArray stops;
        // Five stops for four columns: the last one closes Description. Scope runs from 190 to 262
        // and Description from 262 to 418, short of the list's width of 440.
        for (WORD stop : {2, 104, 190, 262, 418}) stops.Add(stop);
        list.SetTabStops(stops);
        CStringList titles;
        // The titles are in the order of the columns between the stops, which is also the order of
        // the cells in the rows below.
        for (const char16_t* t : {u"Name", u"Data Type", u"Scope", u"Description"}) titles.AddTail(t);
        list.CreateHeader(101, titles);
        for (const Tag& tag : Conveyor().tags) {
            // A copy, so that the longer text for Jam_Timer stays out of the shared sample
            // project. The addition makes it too wide for its 156-pixel column, which gives the
            // tip something to show.
            std::u16string description = tag.description;
            if (tag.name == u"Jam_Timer") description += u" to the line supervisor";
            list.AddString(Row({tag.name, tag.dataType, u"Conveyor", description}).c_str());
        }
        // Controller tags follow the program's own and carry the controller's name as their scope.
        // The list is not sorted, so the program's tags keep the first indexes.
        for (const Tag& tag : SampleProject().controllerTags)
            list.AddString(Row({tag.name, tag.dataType, SampleProject().controller, tag.description}).c_str());
        // Row 1 is selected while the tip scene points at row 2, so the tip appears on an
        // unselected row.
        list.SetCurSel(1);
    }
};

qvtest::Image RenderTabbedList() {
    // Installed ahead of the windows, so that the tip's delay can be run off by hand below.
    qvtest::InstallManualClock(1000);
    SceneWindow window;
    window.Open(u"Conveyor Tags", 560, 160);
    CWinApp app(u"Gallery");
    app.m_pMainWnd = &window;
    TagList tags;
    tags.Make(window);
    ::SetFocus(tags.list.m_hWnd);
    Pump(app);
    // The pointer rests twice on the clipped description of Jam_Timer.
    RECT item{};
    // The index is zero-based and has to stay that of Jam_Timer, the tag whose description Make
    // lengthens.
    tags.list.GetItemRect(2, &item);
    // x 330 lies inside the Description column (262 to 418) and y halfway down the row: for a row
    // from 30 to 45 that is 37. The point is then turned from list to screen coordinates for the
    // pointer.
    POINT at{330, (item.top + item.bottom) / 2};
    ::ClientToScreen(tags.list.m_hWnd, &at);
    qvtest::MovePointer(at.x, at.y);
    Pump(app);
    // A second, small move over the same cell, handled by its own Pump before the clock moves on.
    qvtest::MovePointer(at.x + 2, at.y);
    Pump(app);
    // Lets the delay expire at once; the next Pump handles what has fallen due, before the picture
    // is taken.
    qvtest::AdvanceClock(250);
    Pump(app);
    qvtest::Image image = window.Capture();
    // app would otherwise keep pointing at a window that is about to be destroyed.
    app.m_pMainWnd = nullptr;
    tags.list.DestroyWindow();
    window.DestroyWindow();
    return image;
}

qvtest::Image RenderTabbedListDrag() {
    SceneWindow window;
    window.Open(u"Conveyor Tags", 560, 160);
    TagList tags;
    tags.Make(window);
    // This picture is dropped. It takes the window through one full capture before the separator
    // is pressed; the picture that is kept is taken in the middle of the drag.
    window.Capture();
    // The Scope separator pressed and pulled right: the inverted line follows the pointer.
    HWND bar = tags.list.GetHeader()->m_hWnd;
    ::SendMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(190, 8));
    ::SendMessageW(bar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(224, 8));
    // Taken between button down and button up, as the line is there only during the drag. The
    // mouse messages are sent, not posted, so each has been handled when its call returns. The
    // press is at x 190, the Scope stop, and the pull moves it 34 pixels to 224.
    qvtest::Image image = qvtest::CaptureWindow(window.m_hWnd, false);
    ::SendMessageW(bar, WM_LBUTTONUP, 0, MAKELPARAM(224, 8));
    tags.list.DestroyWindow();
    window.DestroyWindow();
    return image;
}

qvtest::Image RenderTabbedCombo() {
    SceneWindow window;
    window.Open(u"Select Tag", 300, 170);
    CWinApp app(u"Gallery");
    app.m_pMainWnd = &window;
    // The tag picture labels the field.
    CImageList images;
    MakeProjectImages(images);
    // Created for this function, and destroyed only after the label that shows it.
    HICON tagIcon = ::ImageList_GetIcon(images.GetSafeHandle(), kTagImage, ILD_NORMAL);
    CStatic label;
    label.Create(u"", WS_CHILD | WS_VISIBLE | SS_ICON | SS_REALSIZECONTROL, CRect(8, 11, 24, 27), &window, 101);
    label.SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(tagIcon), 0);
    AF_CTabbedComboBoxEx combo;
    // For a drop-down combo box the rectangle's height includes the opened list, so 8 to 160
    // covers the field and the list below it.
    combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                 CRect(30, 8, 190, 160), &window, 100);
    combo.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(window.DialogFont()), FALSE);
    // The program's tags come first and the controller's after them, two cells to a row.
    for (const Tag& tag : Conveyor().tags) combo.AddString(Row({tag.name, tag.dataType}).c_str());
    for (const Tag& tag : SampleProject().controllerTags) combo.AddString(Row({tag.name, tag.dataType}).c_str());
    CWordArray stops;
    // Name starts at 2 and Data Type at 90.
    for (WORD stop : {2, 90}) stops.Add(stop);
    combo.GetTabbedList().SetTabStops(stops);  // taken by the list when it is attached
    Pump(app);
    combo.SetCurSel(1);
    // The items hold name, tab and data type in one string; the field is given the bare name.
    combo.SetEditText(u"Belt_Speed");
    // The list has to be open when the picture is taken, and is closed again before the windows
    // are destroyed.
    combo.ShowDropDown(TRUE);
    Pump(app);
    // The list was sized while it painted for the first time: show it whole at its new size.
    ::RedrawWindow(combo.GetTabbedList().m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    Pump(app);
    qvtest::Image image = window.Capture();
    combo.ShowDropDown(FALSE);
    app.m_pMainWnd = nullptr;
    combo.DestroyWindow();
    label.DestroyWindow();
    ::DestroyIcon(tagIcon);
    window.DestroyWindow();
    return image;
}

qvtest::Image RenderSummary() {
    SceneWindow window;
    window.Open(u"Verify Controller", 300, 218);
    CStatic icon;
    icon.Create(u"", WS_CHILD | WS_VISIBLE | SS_ICON, CRect(10, 10, 42, 42), &window, 101);
    // Icons loaded from the system with a null instance are shared, so this one and the warning
    // below are not destroyed.
    icon.SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(::LoadIconW(nullptr, IDI_INFORMATION)), 0);
    // Beside the routine with the warning.
    CStatic warning;
    warning.Create(u"", WS_CHILD | WS_VISIBLE | SS_ICON, CRect(10, 74, 42, 106), &window, 102);
    warning.SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(::LoadIconW(nullptr, IDI_WARNING)), 0);
    QV_CSummaryListBox summary;
    // Unlike the details list below, this one is created without LBS_HASSTRINGS; its lines go in
    // through AddItem, which also takes the header flag.
    summary.CreateEx(WS_EX_CLIENTEDGE, u"LISTBOX", nullptr, WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT,
                     CRect(52, 10, 292, 152), &window, 100);
    summary.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(window.DialogFont()), FALSE);
    summary.SetItemHeight(0, 16);
    // The flag separates headers (controller and programs) from the routine results below them.
    auto add = [&](const std::u16string& text, bool header) {
        CString t(text.c_str());
        summary.AddItem(t, header);
    };
    // The result texts are fixed, not computed. The one warning counted here is the one given to
    // Speed_Ramp below, so the two have to be changed together.
    add(SampleProject().controller + u": 0 errors, 1 warning", true);
    // Only the programs of the first task are listed, each as a header followed by its routines.
    for (const Program& program : SampleProject().tasks.front().programs) {
        add(program.name, true);
        for (const Routine& routine : program.routines)
            add(routine.name + (routine.name == u"Speed_Ramp" ? u": 0 errors, 1 warning" : u": 0 errors"), false);
    }
    summary.SetCurSel(2);  // shows nothing: the summary reads as text
    // The warning itself, in a tabbed list below the summary.
    AF_CTabbedListBox details;
    details.CreateEx(WS_EX_CLIENTEDGE, u"LISTBOX", nullptr,
                     WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT,
                     CRect(52, 160, 292, 210), &window, 103);
    details.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(window.DialogFont()), FALSE);
    CWordArray stops;
    // Routine from 2, line number from 76 and message from 106; the strings below are split at
    // their tabs in that order.
    for (WORD stop : {2, 76, 106}) stops.Add(stop);
    details.SetTabStops(stops);
    details.AddString(u"Speed_Ramp\t14\tBelt_Speed_Permissive is never written");
    details.AddString(u"Speed_Ramp\t21\tRamp_Time has no description");
    details.SetCurSel(0);
    ::SetFocus(details.m_hWnd);
    qvtest::Image image = window.Capture();
    details.DestroyWindow();
    summary.DestroyWindow();
    warning.DestroyWindow();
    icon.DestroyWindow();
    window.DestroyWindow();
    return image;
}

qvtest::Image RenderCrossReference() {
    SceneWindow window;
    window.Open(u"Cross Reference - Motor_Run", 380, 150);
    CImageList images;
    MakeProjectImages(images);
    // Each row's record carries its cells' images: the routine's icon in the first column.
    CImageList routineImages;
    // Starts with room for one image, which is all the scene needs.
    routineImages.Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 0);
    // Adding with index -1 appends the icon as image 0. The image list makes its own copy, so the
    // icon can be destroyed straight after.
    HICON routineIcon = ::ImageList_GetIcon(images.GetSafeHandle(), kRoutineImage, ILD_NORMAL);
    ::ImageList_ReplaceIcon(routineImages.GetSafeHandle(), -1, routineIcon);
    ::DestroyIcon(routineIcon);
    // Shared by all rows. The rows store only its address, so the record and the image list it
    // names must outlive the list's window.
    AF_CListCtrlExItem record{0, routineImages.GetSafeHandle()};

    AF_CListCtrlEx list;
    list.CreateEx(WS_EX_CLIENTEDGE, WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS,
                  CRect(8, 8, 372, 142), &window, 100);
    list.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(window.DialogFont()), FALSE);
    // The four widths add up to 354, which fits inside the 364-pixel control without sideways
    // scrolling.
    list.InsertColumn(0, u"Routine", LVCFMT_LEFT, 110);
    list.InsertColumn(1, u"Rung", LVCFMT_RIGHT, 44);
    list.InsertColumn(2, u"Instruction", LVCFMT_LEFT, 70);
    list.InsertColumn(3, u"Operand", LVCFMT_LEFT, 130);
    // Holds pointers to string literals, which live as long as the program, so nothing is copied
    // or freed.
    struct Ref {
        const char16_t* routine;
        const char16_t* rung;
        const char16_t* instruction;
        const char16_t* operand;
    } refs[] = {
        {u"MainRoutine", u"0", u"OTE", u"Motor_Run"},
        {u"MainRoutine", u"4", u"XIC", u"Motor_Run"},
        {u"Jam_Detection", u"12", u"XIO", u"Motor_Run"},
        {u"Speed_Ramp", u"3", u"Assignment", u"Motor_Run AND Belt_Speed_Permissive"},
        {u"Nozzle_Sequence", u"127", u"XIC", u"Motor_Run"},
    };
    int row = 0;
    for (const Ref& r : refs) {
        // Inserting creates the row and fills column 0; the other columns can only be set once the
        // row exists.
        list.InsertItem(row, r.routine);
        list.SetItemText(row, 1, r.rung);
        list.SetItemText(row, 2, r.instruction);
        list.SetItemText(row, 3, r.operand);
        // Stores the address of the shared record, not a copy of it.
        list.SetItemData(row, reinterpret_cast<DWORD_PTR>(&record));
        ++row;
    }
    // The third argument is the mask of the states to change, so both bits are set and the rest
    // stay as they are. Index 1 is the second row.
    list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ::SetFocus(list.m_hWnd);
    qvtest::Image image = window.Capture();
    list.DestroyWindow();
    window.DestroyWindow();
    return image;
}

// A routine window's title bar over its rungs, shown in a plain report view.
qvtest::Image RenderFrameTitleBar() {
    SceneWindow window;
    window.Open(u"Routine Window - MainRoutine", 380, 130);
    CTabTitleBar bar;
    bar.Create(WS_CHILD | WS_VISIBLE, CRect(8, 8, 372, 28), &window, 100);
    // Left edges of the fields, used for the title bar directly and for the list's column widths
    // by subtraction, so that both stay aligned.
    const int fields[] = {0, 50, 140, 250};
    const char16_t* titles[] = {u"Rung", u"Instruction", u"Operand", u"Comment"};
    for (int k = 0; k < 4; ++k) bar.AddItem(titles[k], fields[k]);
    CImageList images;
    MakeProjectImages(images);
    CListCtrl rungs;
    // The list begins at y 28, where the bar ends, and has no header of its own because the bar
    // takes that part.
    rungs.CreateEx(WS_EX_CLIENTEDGE, WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SHOWSELALWAYS,
                   CRect(8, 28, 372, 122), &window, 101);
    rungs.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(window.DialogFont()), FALSE);
    rungs.SendMessage(LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images.GetSafeHandle()));
    // A column is as wide as the distance to the next field: 50, 90 and 110. The last has no next
    // field and runs to 360, which gives 110 again.
    for (int k = 0; k < 4; ++k) rungs.InsertColumn(k, titles[k], LVCFMT_LEFT, (k < 3 ? fields[k + 1] : 360) - fields[k]);
    struct Rung {
        const char16_t* number;
        const char16_t* instruction;
        const char16_t* operand;
        const char16_t* comment;
    } list[] = {{u"0", u"XIC", u"Line_Running", u"Line permissive"},
                {u"1", u"OTE", u"Motor_Run", u"Start the belt"},
                {u"2", u"TON", u"Jam_Timer", u"Jam detection delay"},
                {u"3", u"ADD", u"Carton_Count", u"Count cartons"}};
    int row = 0;
    for (const Rung& r : list) {
        // The last argument is an index into the image list set above, so all rows show the
        // routine picture.
        rungs.InsertItem(row, r.number, kRoutineImage);
        rungs.SetItemText(row, 1, r.instruction);
        rungs.SetItemText(row, 2, r.operand);
        rungs.SetItemText(row, 3, r.comment);
        ++row;
    }
    rungs.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ::SetFocus(rungs.m_hWnd);
    qvtest::Image image = window.Capture();
    rungs.DestroyWindow();
    bar.DestroyWindow();
    window.DestroyWindow();
    return image;
}

// These objects are built during program start-up, before main, and only record the scene's key,
// title, caption and drawing function. No window is opened until that function is called.
SceneRegistration g_list({"tabbed_list_box", "Tabbed list box with its title bar",
                          "Conveyor's tags in columns under a draggable title bar (Name, Data Type, Scope, "
                          "Description); clipped descriptions end in \" ... \" and the pointer rests on one, "
                          "whose whole text shows in place.",
                          &RenderTabbedList});
// Uses the same TagList as the scene above, so a change to its stops also affects the x 190 at
// which this one presses.
SceneRegistration g_drag({"tabbed_list_box_drag", "Tabbed list box: dragging a separator",
                          "The Scope separator of the title bar pressed and pulled to the right: the inverted "
                          "line follows the pointer until the release sets the new tab stop.",
                          &RenderTabbedListDrag});
SceneRegistration g_combo({"tabbed_combo_box", "Tabbed combo box dropped down",
                           "Tags and their data types in two columns of the drop-down list, sized to the widest "
                           "item.",
                           &RenderTabbedCombo});
SceneRegistration g_summary({"summary_list_box", "Verification summary",
                             "The controller and each program as bold headers, their routines' results indented "
                             "below; no selection is drawn.",
                             &RenderSummary});
SceneRegistration g_xref({"list_ctrl_ex", "Cross-reference list",
                          "Where Motor_Run is used: routine (with its icon), rung, instruction and operand; the "
                          "long operand is shortened with \"...\" and the second row is selected.",
                          &RenderCrossReference});
SceneRegistration g_frame({"frame_tab_title_bar", "Frame tab title bar",
                           "The fields of a routine window's title bar, with their raised separators, over its rungs in a "
                           "report view with the second rung selected.",
                           &RenderFrameTitleBar});

}  // namespace
}  // namespace gallery
