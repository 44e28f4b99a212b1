// The tab window: a workbook of the sample project's tags with a pane each for the program
// tags, the controller tags and the data types, the beam and splitter along the bottom beside
// the horizontal scroll bar, and the vertical scroll bar down the right.
#include <string>
#include <vector>

#include "frames/tabs/tab_wnd.h"
#include "gallery/sample_project.h"
#include "gallery/scene.h"
#include "gallery/scenes/scene_window.h"
#include "mfc/view.h"
#include "win32/scroll_bars.h"

namespace gallery {
namespace {

// One table line, holding its own copies of the project's strings.
struct Row {
    std::u16string name;
    std::u16string type;
    std::u16string description;
};

// A table of tags: a header over ruled rows, as the tag editor shows them.
class TagTableView : public CView {
public:
    // The rows are moved in and owned by the view; the font is only borrowed and must stay valid
    // as long as the view draws.
    TagTableView(std::vector<Row> rows, HFONT font) : m_rows(std::move(rows)), m_font(font) {}

    // Paints the whole table from its top on each call: background, header cells, rows, then the
    // column rules. No scroll position is applied, so rows beyond the client area are simply cut
    // off.
    void OnDraw(CDC* dc) override {
        CRect client;
        GetClientRect(&client);
        dc->FillSolidRect(&client, ::GetSysColor(COLOR_WINDOW));
        // The previous font goes back into the device context at the end, because the context
        // belongs to the caller.
        HGDIOBJ oldFont = ::SelectObject(dc->m_hDC, m_font);
        dc->SetBkMode(TRANSPARENT);
        // Four edges bound three columns: column i runs from columns[i] to columns[i + 1], and the
        // last one takes whatever width is left.
        const int columns[] = {0, 150, 270, client.right};
        const LPCWSTR headings[] = {u"Name", u"Data Type", u"Description"};
        constexpr int kRow = 18;
        for (int i = 0; i < 3; ++i) {
            CRect cell(columns[i], 0, columns[i + 1], kRow);
            dc->FillSolidRect(&cell, ::GetSysColor(COLOR_BTNFACE));
            ::DrawEdge(dc->m_hDC, &cell, EDGE_RAISED, BF_RECT);
            CRect text(cell.left + 6, cell.top, cell.right - 4, cell.bottom);
            dc->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
            ::DrawTextW(dc->m_hDC, headings[i], -1, &text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
        }
        const COLORREF rule = RGB(224, 224, 224);
        int y = kRow;
        // Cells are inset by 6 on the left and 4 on the right, like the headings, so that text
        // lines up and a shortened one stops short of the rule.
        for (const Row& row : m_rows) {
            const std::u16string* cells[] = {&row.name, &row.type, &row.description};
            dc->SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
            for (int i = 0; i < 3; ++i) {
                CRect text(columns[i] + 6, y, columns[i + 1] - 4, y + kRow);
                ::DrawTextW(dc->m_hDC, cells[i]->c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
            }
            y += kRow;
            // y has already moved on, so the rule takes the last pixel line of the row just drawn:
            // the first row covers 18 to 36 and its rule lies at 35.
            dc->FillSolidRect(0, y - 1, client.right, 1, rule);
        }
        // The inner column edges get a rule at x 149 and 269, from the header down to the last
        // row. With no rows y still equals kRow and the height is 0.
        for (int i = 1; i < 3; ++i) dc->FillSolidRect(columns[i] - 1, kRow, 1, y - kRow, rule);
        ::SelectObject(dc->m_hDC, oldFont);
    }

protected:
    // CView's own version deletes the object. These views are locals of RenderTabWnd, so the
    // override must stay empty or the stack object would be deleted.
    void PostNcDestroy() override {}

private:
    std::vector<Row> m_rows;
    HFONT m_font;
};

// The program's name is put in front, so that equally named tags of different programs can be told
// apart.
std::vector<Row> ProgramTags() {
    std::vector<Row> rows;
    for (const Task& task : SampleProject().tasks)
        for (const Program& program : task.programs)
            for (const Tag& tag : program.tags)
                rows.push_back({program.name + u"." + tag.name, tag.dataType, tag.description});
    return rows;
}

std::vector<Row> ControllerTags() {
    std::vector<Row> rows;
    for (const Tag& tag : SampleProject().controllerTags) rows.push_back({tag.name, tag.dataType, tag.description});
    return rows;
}

std::vector<Row> DataTypes() {
    std::vector<Row> rows;
    // A type gets one row for itself and then one for each member, indented by four spaces. A type
    // without members leaves just its own row.
    for (const DataType& type : SampleProject().dataTypes) {
        // to_string gives narrow characters; decimal digits have the same codes in UTF-16, so
        // copying them one by one is enough.
        const std::string count = std::to_string(type.members.size());
        rows.push_back({type.name, u"User-defined", std::u16string(count.begin(), count.end()) + u" members"});
        for (const Tag& member : type.members)
            rows.push_back({u"    " + member.name, member.dataType, member.description});
    }
    return rows;
}

// Sets up a scroll bar that is a control of its own, hence SB_CTL. max is inclusive, and the
// furthest position is max - page + 1: 99 and 60 let the horizontal bar reach 40, 29 and 12 let
// the vertical one reach 18.
void SetBar(HWND bar, int max, int page, int pos) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = max;
    info.nPage = static_cast<UINT>(page);
    info.nPos = pos;
    ::SetScrollInfo(bar, SB_CTL, &info, TRUE);
}

qvtest::Image RenderTabWnd() {
    SceneWindow window;
    window.Open(u"Packaging_Line_3 - Tags", 640, 240);
    Qv_CTabWnd tabs;
    tabs.Create(&window, WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, 100);
    tabs.SetWindowPos(nullptr, 0, 0, 640, 240, SWP_NOZORDER | SWP_NOACTIVATE);
    TagTableView program(ProgramTags(), window.DialogFont());
    TagTableView controller(ControllerTags(), window.DialogFont());
    TagTableView types(DataTypes(), window.DialogFont());
    // The views start hidden and with a token size. They share one id, so they are told apart by
    // pointer, as AttachWnd and SwitchTab do.
    for (TagTableView* view : {&program, &controller, &types})
        view->CWnd::Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 10, 10), &tabs, 0xE900);
    tabs.AttachWnd(&program, u"Program Tags");
    tabs.AttachWnd(&controller, u"Controller Tags");
    tabs.AttachWnd(&types, u"Data Types");
    tabs.SwitchTab(&program);
    // The bars are child controls of the tab window, so they can be fetched by id only after it
    // has been created.
    SetBar(::GetDlgItem(tabs.m_hWnd, Qv_CTabWnd::kHorzScrollBarId), 99, 60, 0);
    SetBar(::GetDlgItem(tabs.m_hWnd, Qv_CTabWnd::kVertScrollBarId), 29, 12, 0);
    qvtest::Image image = window.Capture();
    // Destroying the tab window takes its child views' windows along while the view objects are
    // still alive; those end with the function.
    tabs.DestroyWindow();
    window.DestroyWindow();
    return image;
}

SceneRegistration g_tabWnd({"tab_wnd", "Tab window",
                            "A workbook of the sample project's tags: a pane each for Program Tags, Controller Tags "
                            "and Data Types, Program Tags shown. Along the bottom the tab beam, the splitter at its "
                            "place halfway and the horizontal scroll bar; the vertical scroll bar down the right.",
                            [] { return RenderTabWnd(); }});

}  // namespace
}  // namespace gallery
