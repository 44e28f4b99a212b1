/*
 * Lays out, fills and paints a memory-usage panel inside a subclassed static control. When the
 * host attaches the control, PreSubclassWindow computes a chain of rectangles, where later ones
 * are derived from earlier ones, and then creates child labels and read-only edit fields in them.
 * The setters store a number for the picture and write text into a field; they do not invalidate
 * the control, so the bar and arrow follow at the next paint. OnPaint draws what is not a child
 * window: title, ticks, colour guide, bar, arrow, unit texts and the legend. The drawing steps
 * share one device context, and some rely on the pen an earlier step left selected.
 */
#include "controls/indicators/bar_graph_ctrl.h"

#include <algorithm>
#include <string>

#include "foundation/double_buffered_rect.h"
#include "mfc/extension_module.h"
#include "mfc/window_dc.h"
#include "resources/resource.h"
#include "win32/edit_control.h"
#include "win32/static_control.h"

BEGIN_MESSAGE_MAP(QV_CBarGraphCtrl, CStatic)
    ON_WM_PAINT()
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {
// Colours of the guide beside the bar: green up to 75 % of the height, yellow from there to 85 %,
// red above.
constexpr COLORREF kGreen = RGB(0, 128, 0);
constexpr COLORREF kYellow = RGB(252, 255, 5);
constexpr COLORREF kRed = RGB(255, 0, 0);
}  // namespace

// A total of 0 means "no total known": the drawing code tests for it before dividing, so a new
// control shows an empty bar with the arrow at the bottom.
QV_CBarGraphCtrl::QV_CBarGraphCtrl()
    : m_dTotal(0.0), m_dLargestBlockFree(0.0), m_dFree(0.0), m_dUsed(0.0), m_dMaxUsed(0.0) {}

QV_CBarGraphCtrl::~QV_CBarGraphCtrl() = default;

// Puts a comma before a digit when the number of digits still to come, itself included, is a
// multiple of three. For 1234567 that holds at i = 1 (6 left) and i = 4 (3 left), giving
// "1,234,567". The test i > 0 keeps 123456 from starting with a comma.
CString QV_CBarGraphCtrl::FormatByteCount(ULONGLONG bytes) {
    const std::string digits = std::to_string(bytes);
    std::u16string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += u',';
        out += static_cast<char16_t>(digits[i]);
    }
    return CString(out.c_str());
}

CString QV_CBarGraphCtrl::Text(UINT id) {
    CString text;
    text.LoadString(id);
    return text;
}

// The number is stored even when the field has no window, so the picture does not depend on
// whether the edit control could be created. A double holds these byte counts exactly: the
// largest, 4 * 4294967295 = 17179869180, is far below 2^53.
void QV_CBarGraphCtrl::SetField(CEdit& field, double& value, ULONGLONG bytes) {
    value = static_cast<double>(bytes);
    if (field.m_hWnd) field.SetWindowText(FormatByteCount(bytes));
}

// Shows the host's text as it is and stores 0. Given for the total, this empties the bar and drops
// the arrow to the bottom, because both treat a total of 0 as unknown.
void QV_CBarGraphCtrl::SetField(CEdit& field, double& value, const CString& text) {
    value = 0.0;
    if (field.m_hWnd) field.SetWindowText(text);
}

// Word counts are 32-bit; their byte counts are not.
void QV_CBarGraphCtrl::SetTotalValue(DWORD words) { SetField(m_editTotal, m_dTotal, 4ULL * words); }
void QV_CBarGraphCtrl::SetTotalValue(CString text) { SetField(m_editTotal, m_dTotal, text); }
void QV_CBarGraphCtrl::SetLargestBlockFreeValue(DWORD words) {
    SetField(m_editLargestBlockFree, m_dLargestBlockFree, 4ULL * words);
}
void QV_CBarGraphCtrl::SetLargestBlockFreeValue(CString text) {
    SetField(m_editLargestBlockFree, m_dLargestBlockFree, text);
}
void QV_CBarGraphCtrl::SetFreeValue(DWORD words) { SetField(m_editFree, m_dFree, 4ULL * words); }
void QV_CBarGraphCtrl::SetFreeValue(CString text) { SetField(m_editFree, m_dFree, text); }
void QV_CBarGraphCtrl::SetUsedValue(DWORD words) { SetField(m_editUsed, m_dUsed, 4ULL * words); }
void QV_CBarGraphCtrl::SetUsedValue(CString text) { SetField(m_editUsed, m_dUsed, text); }
void QV_CBarGraphCtrl::SetMaxUsedValue(DWORD words) { SetField(m_editMaxUsed, m_dMaxUsed, 4ULL * words); }
void QV_CBarGraphCtrl::SetMaxUsedValue(CString text) { SetField(m_editMaxUsed, m_dMaxUsed, text); }

// Measures in the font the window reports through WM_GETFONT, so the layout matches what the
// labels and OnPaint use. The const_cast is there because CClientDC takes a non-const window;
// nothing in the control is changed.
CSize QV_CBarGraphCtrl::TextSize(const CString& text) const {
    CClientDC dc(const_cast<QV_CBarGraphCtrl*>(this));
    auto font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    HGDIOBJ old = font ? ::SelectObject(dc.GetSafeHdc(), font) : nullptr;
    SIZE size{};
    ::GetTextExtentPoint32W(dc.GetSafeHdc(), text, text.GetLength(), &size);
    if (size.cy == 0) {
        // An empty text still stands one line high.
        TEXTMETRICW tm{};
        ::GetTextMetricsW(dc.GetSafeHdc(), &tm);
        size.cy = tm.tmHeight;
    }
    // The control's font belongs to the window, so it is taken out of the device context before
    // that is released.
    if (old) ::SelectObject(dc.GetSafeHdc(), old);
    return CSize(size.cx, size.cy);
}

// ---- layout ----

void QV_CBarGraphCtrl::SetControlTitleRect() { m_rcTitle = m_rcClient; }

// Anchored to the bottom left of the client area. This row is placed before the graph because the
// graph's height ends just above it.
void QV_CBarGraphCtrl::SetLargestBlockFreeLabelRect() {
    const CSize s = TextSize(Text(IDS_BAR_GRAPH_LARGEST_BLOCK));
    m_rcLargestBlockFreeLabel =
        CRect(m_rcClient.left, m_rcClient.bottom - s.cy, m_rcClient.left + s.cx, m_rcClient.bottom);
}

namespace {
// Right-aligns the unit text at the client edge and takes its vertical extent from the row's
// label, which must therefore be placed first.
CRect BytesBeside(const CRect& client, const CRect& label, int bytesWidth) {
    return CRect(client.right - bytesWidth, label.top, client.right, label.bottom);
}
// The value field gets what is left between label and unit, with a gap of 4 pixels on both sides.
// A label ending at 80 and a unit starting at 170 give a field from 84 to 166.
CRect ValueBetween(const CRect& label, const CRect& bytes) {
    return CRect(label.right + 4, bytes.top, bytes.left - 4, bytes.bottom);
}
// A square whose side is the text height of its row, so that the legend box and the label beside
// it are equally high.
CRect Box(int left, int top, int side) { return CRect(left, top, left + side, top + side); }
CRect LabelBeside(const CRect& box, int width) { return CRect(box.right + 4, box.top, box.right + 4 + width, box.bottom); }
}  // namespace

void QV_CBarGraphCtrl::SetLargestBlockFreeBytesRect() {
    m_rcLargestBlockFreeBytes =
        BytesBeside(m_rcClient, m_rcLargestBlockFreeLabel, TextSize(Text(IDS_BAR_GRAPH_BYTES)).cx);
}
void QV_CBarGraphCtrl::SetLargestBlockFreeValueRect() {
    m_rcLargestBlockFreeValue = ValueBetween(m_rcLargestBlockFreeLabel, m_rcLargestBlockFreeBytes);
}

// Fixes the top and bottom that guide, bar and arrow column copy. The title is read from the
// window because m_strTitle is not filled yet at this point of PreSubclassWindow. Only its height
// counts, and TextSize gives an empty title a full line too. With a client height of 150 and
// 13-pixel text the lines run from 0 + 13 + 4 = 17 to 150 - 13 - 6 = 131.
void QV_CBarGraphCtrl::SetMeasurementLinesRect() {
    CString title;
    GetWindowText(title);
    m_rcMeasurementLines = CRect(m_rcClient.left, m_rcTitle.top + TextSize(title).cy + 4, m_rcClient.left + 7,
                                 m_rcLargestBlockFreeLabel.top - 6);
}
// The columns follow each other to the right. With the client's left at 0, the ticks take 0 to 7,
// the guide 9 to 15, the bar 15 to 28 and the arrow 28 to 41; the text rows start at 49.
void QV_CBarGraphCtrl::SetColorRangeGuideRect() {
    const CRect& m = m_rcMeasurementLines;
    m_rcColorRangeGuide = CRect(m.right + 2, m.top, m.right + 8, m.bottom);
}
void QV_CBarGraphCtrl::SetBarGraphRect() {
    const CRect& g = m_rcColorRangeGuide;
    m_rcBarGraph = CRect(g.right, m_rcMeasurementLines.top, g.right + 13, m_rcMeasurementLines.bottom);
}
void QV_CBarGraphCtrl::SetMaxArrowRect() {
    const CRect& b = m_rcBarGraph;
    m_rcMaxArrow = CRect(b.right, b.top, b.right + 13, b.bottom);
}
void QV_CBarGraphCtrl::SetTotalLabelRect() {
    const CSize s = TextSize(Text(IDS_BAR_GRAPH_TOTAL));
    const CRect& a = m_rcMaxArrow;
    m_rcTotalLabel = CRect(a.right + 8, a.top, a.right + 8 + s.cx, a.top + s.cy);
}
void QV_CBarGraphCtrl::SetTotalBytesRect() {
    m_rcTotalBytes = BytesBeside(m_rcClient, m_rcTotalLabel, TextSize(Text(IDS_BAR_GRAPH_BYTES)).cx);
}
void QV_CBarGraphCtrl::SetTotalValueRect() { m_rcTotalValue = ValueBetween(m_rcTotalLabel, m_rcTotalBytes); }
// The legend rows stack downwards from the total's label. With 13-pixel text and that label at 17
// to 30, the free box is at 32 to 45 and the used box at 47 to 60.
void QV_CBarGraphCtrl::SetFreeColorBoxRect() {
    m_rcFreeColorBox = Box(m_rcTotalLabel.left, m_rcTotalLabel.bottom + 2, TextSize(Text(IDS_BAR_GRAPH_FREE)).cy);
}
void QV_CBarGraphCtrl::SetFreeLabelRect() {
    m_rcFreeLabel = LabelBeside(m_rcFreeColorBox, TextSize(Text(IDS_BAR_GRAPH_FREE)).cx);
}
void QV_CBarGraphCtrl::SetFreeBytesRect() {
    m_rcFreeBytes = BytesBeside(m_rcClient, m_rcFreeLabel, TextSize(Text(IDS_BAR_GRAPH_BYTES)).cx);
}
void QV_CBarGraphCtrl::SetFreeValueRect() { m_rcFreeValue = ValueBetween(m_rcFreeLabel, m_rcFreeBytes); }
void QV_CBarGraphCtrl::SetUsedColorBoxRect() {
    m_rcUsedColorBox = Box(m_rcFreeColorBox.left, m_rcFreeColorBox.bottom + 2, TextSize(Text(IDS_BAR_GRAPH_USED)).cy);
}
void QV_CBarGraphCtrl::SetUsedLabelRect() {
    m_rcUsedLabel = LabelBeside(m_rcUsedColorBox, TextSize(Text(IDS_BAR_GRAPH_USED)).cx);
}
void QV_CBarGraphCtrl::SetUsedBytesRect() {
    m_rcUsedBytes = BytesBeside(m_rcClient, m_rcUsedLabel, TextSize(Text(IDS_BAR_GRAPH_BYTES)).cx);
}
void QV_CBarGraphCtrl::SetUsedValueRect() { m_rcUsedValue = ValueBetween(m_rcUsedLabel, m_rcUsedBytes); }
// The gap here is 8 pixels instead of 2, which sets the highest-use row apart from the free and
// used rows. In the example above the box is at 68 to 81.
void QV_CBarGraphCtrl::SetMaxUsedColorBoxRect() {
    m_rcMaxUsedColorBox =
        Box(m_rcUsedColorBox.left, m_rcUsedColorBox.bottom + 8, TextSize(Text(IDS_BAR_GRAPH_MAX_USED)).cy);
}
void QV_CBarGraphCtrl::SetMaxUsedLabelRect() {
    m_rcMaxUsedLabel = LabelBeside(m_rcMaxUsedColorBox, TextSize(Text(IDS_BAR_GRAPH_MAX_USED)).cx);
}
void QV_CBarGraphCtrl::SetMaxUsedBytesRect() {
    m_rcMaxUsedBytes = BytesBeside(m_rcClient, m_rcMaxUsedLabel, TextSize(Text(IDS_BAR_GRAPH_BYTES)).cx);
}
void QV_CBarGraphCtrl::SetMaxUsedValueRect() {
    m_rcMaxUsedValue = ValueBetween(m_rcMaxUsedLabel, m_rcMaxUsedBytes);
}

// Creates the two child windows of a row. The control's font is sent to both, since a new child
// window does not take over its parent's font. The edit control is created directly and then
// attached, so its messages go straight to the system's EDIT procedure and not through the MFC
// object.
void QV_CBarGraphCtrl::MakeRow(CStatic& label, CEdit& value, UINT textId, const CRect& labelRect,
                               const CRect& valueRect) {
    const auto font = static_cast<WPARAM>(SendMessage(WM_GETFONT));
    label.Create(Text(textId), WS_CHILD | WS_VISIBLE | SS_RIGHT, labelRect, this, 0xFFFF);
    label.SendMessage(WM_SETFONT, font, TRUE);
    HWND edit = ::CreateWindowExW(WS_EX_TRANSPARENT, u"EDIT", nullptr, WS_CHILD | WS_VISIBLE | ES_RIGHT,
                                  valueRect.left, valueRect.top, valueRect.Width(), valueRect.Height(), m_hWnd,
                                  nullptr, AfxGetResourceHandle(), nullptr);
    // Without a window the CEdit stays empty; SetField and OnDestroy test m_hWnd for this case.
    if (!edit) return;
    value.Attach(edit);
    value.SendMessage(EM_SETREADONLY, TRUE);
    value.SendMessage(WM_SETFONT, font, TRUE);
    // Stands in the field until the host calls the matching setter.
    value.SetWindowText(Text(IDS_BAR_GRAPH_VALUE_PLACEHOLDER));
}

// The order of these calls matters, because a rectangle is computed from ones set before it: the
// bottom row limits the graph, the graph's columns place the total row, and the total row places
// the legend below it. Within a row, label and unit come before the value between them. The layout
// uses the size and font of this moment and is not repeated if either changes later.
void QV_CBarGraphCtrl::PreSubclassWindow() {
    GetClientRect(&m_rcClient);
    SetControlTitleRect();
    SetLargestBlockFreeLabelRect();
    SetLargestBlockFreeBytesRect();
    SetLargestBlockFreeValueRect();
    SetMeasurementLinesRect();
    SetColorRangeGuideRect();
    SetBarGraphRect();
    SetMaxArrowRect();
    SetTotalLabelRect();
    SetTotalBytesRect();
    SetTotalValueRect();
    SetFreeColorBoxRect();
    SetFreeLabelRect();
    SetFreeBytesRect();
    SetFreeValueRect();
    SetUsedColorBoxRect();
    SetUsedLabelRect();
    SetUsedBytesRect();
    SetUsedValueRect();
    SetMaxUsedColorBoxRect();
    SetMaxUsedLabelRect();
    SetMaxUsedBytesRect();
    SetMaxUsedValueRect();
    // OnPaint draws this copy, so SetWindowTitle can replace the shown title later without
    // touching the window text or the layout.
    GetWindowText(m_strTitle);
    MakeRow(m_labelTotal, m_editTotal, IDS_BAR_GRAPH_TOTAL, m_rcTotalLabel, m_rcTotalValue);
    MakeRow(m_labelFree, m_editFree, IDS_BAR_GRAPH_FREE, m_rcFreeLabel, m_rcFreeValue);
    MakeRow(m_labelUsed, m_editUsed, IDS_BAR_GRAPH_USED, m_rcUsedLabel, m_rcUsedValue);
    MakeRow(m_labelMaxUsed, m_editMaxUsed, IDS_BAR_GRAPH_MAX_USED, m_rcMaxUsedLabel, m_rcMaxUsedValue);
    MakeRow(m_labelLargestBlockFree, m_editLargestBlockFree, IDS_BAR_GRAPH_LARGEST_BLOCK, m_rcLargestBlockFreeLabel,
            m_rcLargestBlockFreeValue);
    CStatic::PreSubclassWindow();
}

// ---- painting ----

BOOL QV_CBarGraphCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

// The edit windows were attached without being subclassed, so MFC gets no message when they die
// and would keep stale handles in the CEdit members. At WM_DESTROY the child windows still exist,
// so Detach works on live handles.
void QV_CBarGraphCtrl::OnDestroy() {
    CStatic::OnDestroy();
    // The fields' windows are children and die with the control: let go of them first.
    for (CEdit* field : {&m_editTotal, &m_editFree, &m_editUsed, &m_editMaxUsed, &m_editLargestBlockFree})
        if (field->m_hWnd) field->Detach();
}

void QV_CBarGraphCtrl::OnPaint() {
    // Constructed before the visibility test because BeginPaint validates the update region.
    // Returning without it would make Windows send WM_PAINT again and again.
    CPaintDC paint(this);
    if (!IsWindowVisible()) return;
    // Excludes the child labels and fields from the area the control paints, so that the
    // background fill does not wipe them out.
    if (!(GetStyle() & WS_CLIPCHILDREN)) ModifyStyle(0, WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
    CRect client;
    GetClientRect(&client);
    // The whole client area is redrawn through a buffer, starting with the background. This takes
    // the place of erasing, which OnEraseBkgnd suppresses to avoid flicker.
    Qv_CDoubleBufferedRect dc(client, this, &paint);
    dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    dc.SelectStockObject(BLACK_PEN);
    dc.SetBkColor(::GetSysColor(COLOR_BTNFACE));
    dc.SetBkMode(TRANSPARENT);
    auto font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    if (font) ::SelectObject(dc.GetSafeHdc(), font);
    DrawControlTitle(&dc);
    DrawMeasurmentLines(&dc);
    DrawColorRangeGuide(&dc);
    DrawBarGraph(&dc);
    DrawMaxUsedArrow(&dc);
    DrawTotalLabels(&dc);
    DrawLargestBlockFreeLabels(&dc);
    DrawFreeLabels(&dc);
    DrawUsedLabels(&dc);
    DrawMaxUsedLabels(&dc);
}

void QV_CBarGraphCtrl::DrawControlTitle(CDC* dc) {
    dc->Draw3dRect(m_rcTitle.left, m_rcTitle.top + 8, m_rcTitle.Width(), 2, ::GetSysColor(COLOR_BTNSHADOW),
                   ::GetSysColor(COLOR_BTNHIGHLIGHT));
    // An opaque background makes the title's text cells cover the line behind them. The former
    // mode is put back because the unit texts drawn later are meant to be transparent.
    const int oldMode = dc->SetBkMode(OPAQUE);
    dc->SetBkColor(::GetSysColor(COLOR_BTNFACE));
    CRect r = m_rcTitle;
    dc->DrawText(m_strTitle, &r, DT_SINGLELINE);
    dc->SetBkMode(oldMode);
}

// Long ticks mark full, half and empty, short ones the quarters between. For a rectangle from 17
// to 131 the long ones are at 17, 74 and 130 and the short ones at 45 and 102. The lowest is at
// bottom - 1 because a rectangle's bottom edge lies outside it.
void QV_CBarGraphCtrl::DrawMeasurmentLines(CDC* dc) {
    const CRect& m = m_rcMeasurementLines;
    for (int y : {m.top, (m.top + m.bottom) / 2, m.bottom - 1}) {
        dc->MoveTo(m.left, y);
        dc->LineTo(m.right - 1, y);
    }
    for (int y : {m.top + (m.bottom - m.top) / 4, m.top + 3 * (m.bottom - m.top) / 4}) {
        // The client area starts at x = 0, so right / 2 is the middle of the column: 7 / 2 = 3.
        dc->MoveTo(m.right / 2, y);
        dc->LineTo(m.right - 1, y);
    }
}

// Stacks three bordered rectangles from the bottom up. With top 0 and bottom 100 the limits are
// y75 = 25 and y85 = 15.
void QV_CBarGraphCtrl::DrawColorRangeGuide(CDC* dc) {
    const CRect& g = m_rcColorRangeGuide;
    const double h = g.bottom - g.top;
    const int y75 = static_cast<int>(g.bottom - 0.75 * h);
    const int y85 = static_cast<int>(g.bottom - 0.85 * h);
    HPEN pen = ::CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    LOGPEN lp{};
    ::GetObjectW(pen, sizeof lp, &lp);
    // Rectangle leaves out its right and bottom edges. Adding the pen width makes neighbouring
    // bands share one border line, the row at y75 or y85, and puts the guide's right border on the
    // bar's left one.
    const int p = lp.lopnWidth.x;
    HBRUSH green = ::CreateSolidBrush(kGreen);
    HBRUSH yellow = ::CreateSolidBrush(kYellow);
    HBRUSH red = ::CreateSolidBrush(kRed);
    HDC hdc = dc->GetSafeHdc();
    HGDIOBJ oldPen = ::SelectObject(hdc, pen);
    HGDIOBJ oldBrush = ::SelectObject(hdc, green);
    ::Rectangle(hdc, g.left, y75, g.right + p, g.bottom);
    ::SelectObject(hdc, yellow);
    ::Rectangle(hdc, g.left, y85, g.right + p, y75 + p);
    ::SelectObject(hdc, red);
    ::Rectangle(hdc, g.left, g.top, g.right + p, y85 + p);
    ::SelectObject(hdc, oldBrush);
    ::SelectObject(hdc, oldPen);
    ::DeleteObject(pen);
    ::DeleteObject(green);
    ::DeleteObject(yellow);
    ::DeleteObject(red);
}

// Fills from the bottom by used / total. With top 20, bottom 120 and a quarter used, fillTop is
// 120 - 100 * 0.25 = 95. The ratio is capped at 1 so that a used value above the total does not
// draw over the title. Grey part and white rest are drawn first, the black outline last, over
// their edges.
void QV_CBarGraphCtrl::DrawBarGraph(CDC* dc) {
    const CRect& b = m_rcBarGraph;
    int fillTop = b.bottom;
    if (m_dTotal != 0.0) {
        const double r = std::min(1.0, m_dUsed / m_dTotal);
        fillTop = static_cast<int>(b.bottom - (b.bottom - b.top) * r);
    }
    HDC hdc = dc->GetSafeHdc();
    HPEN grey = ::CreatePen(PS_SOLID, 0, RGB(128, 128, 128));
    ::SelectObject(hdc, ::GetStockObject(GRAY_BRUSH));
    // This pen is replaced by a stock pen before it is deleted, since GDI does not delete a pen
    // that is still selected.
    HGDIOBJ oldPen = ::SelectObject(hdc, grey);
    ::Rectangle(hdc, b.left, fillTop, b.right, b.bottom);
    ::SelectObject(hdc, ::GetStockObject(WHITE_BRUSH));
    ::SelectObject(hdc, ::GetStockObject(WHITE_PEN));
    ::Rectangle(hdc, b.left, b.top, b.right, fillTop);
    ::SelectObject(hdc, ::GetStockObject(NULL_BRUSH));
    ::SelectObject(hdc, ::GetStockObject(BLACK_PEN));
    ::Rectangle(hdc, b.left, b.top, b.right, b.bottom);
    (void)oldPen;
    ::DeleteObject(grey);
}

// Clears the column in the face colour, then draws a black triangle whose tip touches the bar. It
// leaves the black stock pen selected, which later outlines the legend boxes; an override should
// do the same.
void QV_CBarGraphCtrl::DrawMaxUsedArrow(CDC* dc) {
    const CRect& a = m_rcMaxArrow;
    HDC hdc = dc->GetSafeHdc();
    HBRUSH face = ::CreateSolidBrush(::GetSysColor(COLOR_BTNFACE));
    HPEN facePen = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNFACE));
    ::SelectObject(hdc, face);
    ::SelectObject(hdc, facePen);
    ::Rectangle(hdc, a.left, a.top, a.right, a.bottom);
    ::SelectObject(hdc, ::GetStockObject(BLACK_PEN));
    ::SelectObject(hdc, ::GetStockObject(BLACK_BRUSH));
    ::DeleteObject(face);
    ::DeleteObject(facePen);
    // An unknown total leaves the arrow at the bottom, and a highest use above the total stops at
    // the top. With top 20, bottom 120 and 3000 of 4000 the tip is at 120 - 75 = 45.
    int y = a.bottom;
    if (m_dTotal != 0.0)
        y = m_dMaxUsed > m_dTotal ? a.top : static_cast<int>(a.bottom - (a.bottom - a.top) * m_dMaxUsed / m_dTotal);
    // The triangle's base lies two thirds into the column: 8 pixels right of the tip for a width
    // of 13.
    const int x2 = a.left + 2 * (a.right - a.left) / 3;
    const POINT arrow[3] = {{a.left, y}, {x2, y - 4}, {x2, y + 4}};
    ::Polygon(hdc, arrow, 3);
}

namespace {
// Paints just the unit text of a row; label and value are child windows that draw themselves.
void DrawBytes(CDC* dc, const CRect& rect) {
    CString bytes;
    bytes.LoadString(IDS_BAR_GRAPH_BYTES);
    CRect r = rect;
    dc->DrawText(bytes, &r, DT_RIGHT);
}
}  // namespace

void QV_CBarGraphCtrl::DrawTotalLabels(CDC* dc) { DrawBytes(dc, m_rcTotalBytes); }
void QV_CBarGraphCtrl::DrawLargestBlockFreeLabels(CDC* dc) { DrawBytes(dc, m_rcLargestBlockFreeBytes); }

// The box repeats the white of the bar's unfilled part, so it serves as the key to the graph.
void QV_CBarGraphCtrl::DrawFreeLabels(CDC* dc) {
    DrawBytes(dc, m_rcFreeBytes);
    ::SelectObject(dc->GetSafeHdc(), ::GetStockObject(WHITE_BRUSH));
    dc->Rectangle(&m_rcFreeColorBox);
}

// Grey as in the bar's filled part.
void QV_CBarGraphCtrl::DrawUsedLabels(CDC* dc) {
    DrawBytes(dc, m_rcUsedBytes);
    ::SelectObject(dc->GetSafeHdc(), ::GetStockObject(GRAY_BRUSH));
    dc->Rectangle(&m_rcUsedColorBox);
}

// The key is a small copy of the arrow, pointing left. For a box from 0 to 13 and 68 to 81 the tip
// is at (5, 74) and the base runs from (13, 70) to (13, 78).
void QV_CBarGraphCtrl::DrawMaxUsedLabels(CDC* dc) {
    DrawBytes(dc, m_rcMaxUsedBytes);
    ::SelectObject(dc->GetSafeHdc(), ::GetStockObject(BLACK_BRUSH));
    const CRect& mb = m_rcMaxUsedColorBox;
    const int m = (mb.top + mb.bottom) / 2;
    const POINT arrow[3] = {{mb.right - 2 * (mb.right - mb.left) / 3, m}, {mb.right, m - 4}, {mb.right, m + 4}};
    ::Polygon(dc->GetSafeHdc(), arrow, 3);
}
