/*
 * Runs a message dialog whose texts, buttons, labels, values, warnings and prompt are stored by
 * the setters beforehand and become windows when it is shown. OnInitDialog measures the texts in
 * the dialog's font, fixes the positions from top to bottom, sizes the window and then makes the
 * controls; the later steps read what the earlier ones stored, so their order matters.
 * m_bControlsMade tells the enabling methods whether to change the stored setting or the live
 * window. Clicks come back through the message map to optional callbacks, and the button
 * callback's answer decides whether the dialog closes.
 */
#include "frames/dialogs/condition_action_dlg.h"

#include <algorithm>
#include <cstdarg>
#include <vector>

#include "foundation/dc_scope.h"
#include "foundation/library.h"
#include "frames/dialogs/condition_action_layout.h"
#include "resources/resource.h"
#include "win32/dialogs.h"
#include "win32/icons.h"
#include "win32/menus.h"
#include "win32/system_metrics.h"
#include "win32/text_output.h"

namespace {

// Shared by the labels, values, icons and prompt made at run time, so these cannot be told apart
// by id and are reached through their objects.
constexpr UINT kRunTimeControlId = 0xFFFF;
// Room a check box's text leaves for the box itself, and what the box adds to its height.
constexpr int kCheckboxTextStart = 15;
constexpr int kCheckboxExtraHeight = 4;

// The caller has to end its list with 0, or va_arg reads past the arguments. A list of 5, 7, 0
// stores 5 and 7; a first id of 0 stores nothing.
void ZeroEndedList(CUIntArray& ids, UINT first, va_list args) {
    for (UINT id = first; id != 0; id = va_arg(args, UINT)) ids.Add(id);
}

}  // namespace

// A button's command id has to lie in the first range for its click to reach OnButtonPressed, and
// a check box's id in the second for OnCheckboxClicked.
BEGIN_MESSAGE_MAP(AF_CConditionActionDlg, CDialog)
    ON_COMMAND_RANGE(AF_CConditionActionDlg::c_nFirstButtonId, AF_CConditionActionDlg::c_nLastButtonId,
                     &AF_CConditionActionDlg::OnButtonPressed)
    ON_COMMAND_RANGE(AF_CConditionActionDlg::c_nFirstCheckboxId, AF_CConditionActionDlg::c_nLastCheckboxId,
                     &AF_CConditionActionDlg::OnCheckboxClicked)
    ON_MESSAGE(WM_COMMANDHELP, &AF_CConditionActionDlg::OnCommandHelp)
END_MESSAGE_MAP()

AF_CConditionActionDlg::AF_CConditionActionDlg(CWnd* parent) : CDialog(IDD_CONDITION_ACTION, parent) {}

AF_CConditionActionDlg::~AF_CConditionActionDlg() { FreeLayout(); }

// Drops what one showing made and keeps the configuration, so the same object can be shown again.
// Pointers are nulled and arrays emptied, which makes a second call harmless; both OnInitDialog
// and the destructor rely on that.
void AF_CConditionActionDlg::FreeLayout() {
    delete[] m_pButtons;
    m_pButtons = nullptr;
    m_nButtonsMade = 0;
    delete[] m_pLabelControls;
    m_pLabelControls = nullptr;
    delete[] m_pValueControls;
    m_pValueControls = nullptr;
    // The array owns these objects: CreateWarningControls makes them with new.
    for (INT_PTR i = 0; i < m_aWarningControls.GetSize(); ++i) delete m_aWarningControls[i];
    m_aWarningControls.RemoveAll();
    m_aWarningRects.RemoveAll();
    delete m_pPromptControl;
    m_pPromptControl = nullptr;
    // The small icon goes after the pictures that show it. The large one is a shared system icon
    // and must not be destroyed.
    if (m_hSmallWarningIcon) ::DestroyIcon(m_hSmallWarningIcon);
    m_hSmallWarningIcon = nullptr;
    m_rcPrompt.SetRectEmpty();
    m_anButtonWidths.RemoveAll();
    // The labels keep their text and kind; just the computed geometry is reset.
    for (INT_PTR i = 0; i < m_aLabels.GetSize(); ++i) {
        m_aLabels[i].m_nWidth = 0;
        m_aLabels[i].m_nLeft = 0;
        m_aLabels[i].m_nTop = 0;
    }
    m_bControlsMade = FALSE;
}

// ---- configuration ----------------------------------------------------------------------

BOOL AF_CConditionActionDlg::SetTitle(UINT stringId) {
    // Loaded into a local first, so an id without a string leaves the earlier title in place.
    CString text;
    if (!text.LoadString(stringId)) return FALSE;
    m_strTitle = text;
    return TRUE;
}

BOOL AF_CConditionActionDlg::SetButtonStringIDs(const CUIntArray& stringIds) {
    m_astrCaptions.RemoveAll();
    // The array has its full size before loading starts. If the second of three ids fails, the
    // first caption is set, the other two are empty, and three buttons would still be laid out.
    m_astrCaptions.SetSize(stringIds.GetSize());
    for (INT_PTR i = 0; i < stringIds.GetSize(); ++i) {
        if (!m_astrCaptions[i].LoadString(stringIds[i])) return FALSE;
    }
    return TRUE;
}

BOOL AF_CConditionActionDlg::SetButtonStringIDs(UINT first, ...) {
    va_list args;
    va_start(args, first);
    CUIntArray ids;
    ZeroEndedList(ids, first, args);
    va_end(args);
    return SetButtonStringIDs(ids);
}

// Ids pair with captions by index. Every button is set back to enabled here, so EnableButton has
// to be called after this, not before.
void AF_CConditionActionDlg::SetButtonCmdIDs(const CUIntArray& commandIds) {
    m_anCommandIds.Copy(commandIds);
    m_anButtonEnabled.RemoveAll();
    for (INT_PTR i = 0; i < commandIds.GetSize(); ++i) m_anButtonEnabled.Add(1);
}

void AF_CConditionActionDlg::SetButtonCmdIDs(UINT first, ...) {
    va_list args;
    va_start(args, first);
    CUIntArray ids;
    ZeroEndedList(ids, first, args);
    va_end(args);
    SetButtonCmdIDs(ids);
}

// Before the controls exist the setting is stored for CreateButtonWindows to apply; an unknown id
// is ignored.
void AF_CConditionActionDlg::EnableButton(UINT commandId, BOOL enable) {
    if (!m_bControlsMade) {
        int index = FindButton(commandId);
        if (index != -1 && index < m_anButtonEnabled.GetSize()) m_anButtonEnabled[index] = enable ? 1 : 0;
        return;
    }
    // The live change is not written back to m_anButtonEnabled, so the next showing starts from
    // the stored setting again.
    if (HWND button = ::GetDlgItem(m_hWnd, static_cast<int>(commandId))) ::EnableWindow(button, enable);
}

// The first id becomes the group label and the rest its items; a further call appends another
// group. An empty list throws, since it has no group label. When a string fails to load, the
// labels added before it stay.
BOOL AF_CConditionActionDlg::AddGroupLabelAndItemLabels(const CUIntArray& stringIds) {
    if (stringIds.GetSize() == 0) AfxThrowInvalidArgException();
    for (INT_PTR i = 0; i < stringIds.GetSize(); ++i) {
        CStaticTextItem label;
        if (!label.m_strText.LoadString(stringIds[i])) return FALSE;
        label.m_bGroupLabel = i == 0;
        m_aLabels.Add(label);
    }
    return TRUE;
}

BOOL AF_CConditionActionDlg::AddGroupLabelAndItemLabels(UINT first, ...) {
    va_list args;
    va_start(args, first);
    CUIntArray ids;
    ZeroEndedList(ids, first, args);
    va_end(args);
    return AddGroupLabelAndItemLabels(ids);
}

// Values belong to item labels by order of adding, with group labels skipped: the second value
// stands beside the second item label. More values than item labels make CreateItemValueControls
// throw.
void AF_CConditionActionDlg::AddGroupItemValue(LPCWSTR text, bool keepLeft) {
    CTruncStaticTextItem value;
    value.m_strText = text;
    value.m_bKeepLeft = keepLeft;
    m_aValues.Add(value);
}

// Appends to the warnings already there; on a failed load those added before it stay.
BOOL AF_CConditionActionDlg::AddWarnings(const CUIntArray& stringIds) {
    for (INT_PTR i = 0; i < stringIds.GetSize(); ++i) {
        CWarningItem warning;
        if (!warning.m_strText.LoadString(stringIds[i])) return FALSE;
        m_aWarnings.Add(warning);
    }
    return TRUE;
}

BOOL AF_CConditionActionDlg::AddWarnings(UINT first, ...) {
    va_list args;
    va_start(args, first);
    CUIntArray ids;
    ZeroEndedList(ids, first, args);
    va_end(args);
    return AddWarnings(ids);
}

// The list ends at a null pointer, which has to be passed as a pointer because va_arg reads one.
// Nothing is loaded here, so the result is TRUE in every case.
BOOL AF_CConditionActionDlg::AddWarnings(LPCWSTR first, ...) {
    va_list args;
    va_start(args, first);
    for (LPCWSTR text = first; text != nullptr; text = va_arg(args, LPCWSTR)) {
        CWarningItem warning;
        warning.m_strText = text;
        m_aWarnings.Add(warning);
    }
    va_end(args);
    return TRUE;
}

BOOL AF_CConditionActionDlg::AddWarning(UINT stringId, bool hasCheckbox, UINT checkboxId, bool checked) {
    CWarningItem warning;
    if (!warning.m_strText.LoadString(stringId)) return FALSE;
    // An id outside the range would make a box whose clicks never reach OnCheckboxClicked, and
    // m_bChecked would no longer follow it. Nothing has been added yet when this fails.
    if (hasCheckbox && (checkboxId < c_nFirstCheckboxId || checkboxId > c_nLastCheckboxId)) return FALSE;
    warning.m_bHasCheckbox = hasCheckbox;
    warning.m_nCheckboxId = checkboxId;
    warning.m_bChecked = checked;
    warning.m_bEnabled = true;
    m_aWarnings.Add(warning);
    return TRUE;
}

void AF_CConditionActionDlg::EnableCheckbox(UINT checkboxId, BOOL enable) {
    if (!m_bControlsMade) {
        int index = FindCheckbox(checkboxId);
        if (index != -1) m_aWarnings[index].m_bEnabled = enable != FALSE;
        return;
    }
    // As with buttons, a change to the live box is not stored in the warning.
    if (HWND box = ::GetDlgItem(m_hWnd, static_cast<int>(checkboxId))) ::EnableWindow(box, enable);
}

// Reads the stored flag, not the window, so the answer is still there after DoModal has returned
// and the box is gone. OnCheckboxClicked keeps the flag current; an unknown id counts as
// unchecked.
bool AF_CConditionActionDlg::IsWarningCheckboxChecked(UINT checkboxId) const {
    int index = FindCheckbox(checkboxId);
    return index != -1 && m_aWarnings[index].m_bChecked;
}

INT_PTR AF_CConditionActionDlg::DoModal() {
    // The safe owner may be a temporary object: it is the parent for this run only.
    CWnd* given = m_pParentWnd;
    if (!given) m_pParentWnd = CWnd::GetSafeOwner();
    INT_PTR result = CDialog::DoModal();
    m_pParentWnd = given;
    // The controls went with the window; until the next run the settings are stored again.
    m_bControlsMade = FALSE;
    return result;
}

void AF_CConditionActionDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    // CDialog::OnInitDialog triggers this exchange, so the two controls can be used only once that
    // call has returned.
    DDX_Control(pDX, IDC_CONDITION_TEXT, m_ctrlCondition);
    DDX_Control(pDX, IDC_CONDITION_LABEL, m_ctrlConditionLabel);
}

// ---- measuring ---------------------------------------------------------------------------

HFONT AF_CConditionActionDlg::DialogFont() const {
    // Used both for measuring and for the controls made at run time, so a measured width matches
    // the text as drawn.
    return reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0));
}

// Converted to client coordinates, which MoveWindow and Create expect for child windows.
CRect AF_CConditionActionDlg::ControlRect(const CWnd& control) const {
    CRect r;
    control.GetWindowRect(&r);
    ScreenToClient(&r);
    return r;
}

CSize AF_CConditionActionDlg::GetActualDialogBaseUnits() const {
    // Four by eight dialog units are exactly one base unit, so the mapped corner is the base unit
    // in pixels, for instance 7 by 15.
    RECT r{0, 0, 4, 8};
    MapDialogRect(&r);
    return CSize(r.right, r.bottom);
}

// Needs the dialog's window and has to run before the other measuring steps. Multiplying before
// dividing keeps precision: with a base height of 15, 14 units give 14 * 15 / 8 = 26, while 15 / 8
// taken first would give 14.
void AF_CConditionActionDlg::CalcConstants() {
    const CSize base = GetActualDialogBaseUnits();
    m_nMinButtonWidth = c_nButtonWidthDu * base.cx / 4;
    m_nButtonHeight = c_nButtonHeightDu * base.cy / 8;
    m_nGap = c_nGapDu * base.cx / 4;
    m_nSideMargin = c_nSideMarginDu * base.cx / 4;
    m_nBottomMargin = c_nBottomMarginDu * base.cy / 8;
    m_nLineHeight = c_nLineHeightDu * base.cy / 8;
    m_nRowGap = c_nRowGapDu * base.cy / 8;
}

namespace {

int TextWidth(HDC dc, const CString& text) {
    SIZE extent{0, 0};
    ::GetTextExtentPoint32W(dc, text, text.GetLength(), &extent);
    return extent.cx;
}

}  // namespace

// All buttons share one width: the widest caption plus 16 pixels, but at least the minimum. With a
// minimum of 75, captions of 40 and 90 give 106 for both.
void AF_CConditionActionDlg::CalcButtonWidths() {
    qv::WindowDC dc(m_hWnd);
    qv::SelectedObject font(dc.Get(), DialogFont());
    int widest = m_nMinButtonWidth;
    for (INT_PTR i = 0; i < m_astrCaptions.GetSize(); ++i)
        widest = std::max(widest, TextWidth(dc.Get(), m_astrCaptions[i]) + 16);
    m_anButtonWidths.RemoveAll();
    for (INT_PTR i = 0; i < m_astrCaptions.GetSize(); ++i) m_anButtonWidths.Add(static_cast<UINT>(widest));
}

int AF_CConditionActionDlg::CalcMinClientWidthForButtons() const {
    int width = 0;
    for (INT_PTR i = 0; i < m_anButtonWidths.GetSize(); ++i) width += static_cast<int>(m_anButtonWidths[i]);
    const INT_PTR count = m_anButtonWidths.GetSize();
    // Three buttons of 80 with a gap of 6 and a margin of 10 need 240 + 12 + 20 = 272. The test on
    // count keeps an empty row from counting minus one gap.
    return width + static_cast<int>(count > 0 ? count - 1 : 0) * m_nGap + 2 * m_nSideMargin;
}

// The frame is added on both sides because OnInitDialog compares this with the whole window's
// width, not the client area's.
int AF_CConditionActionDlg::CalcMinDlgWidthForButtons() const {
    return CalcMinClientWidthForButtons() + 2 * ::GetSystemMetrics(SM_CXDLGFRAME);
}

// The first loop finds the widest group label, the second gives that width to the other group
// labels: 30 and 50 both become 50.
void AF_CConditionActionDlg::CalcGroupLabelWidths() {
    qv::WindowDC dc(m_hWnd);
    qv::SelectedObject font(dc.Get(), DialogFont());
    int widest = 0;
    for (INT_PTR i = 0; i < m_aLabels.GetSize(); ++i)
        if (m_aLabels[i].m_bGroupLabel) widest = std::max(widest, TextWidth(dc.Get(), m_aLabels[i].m_strText));
    for (INT_PTR i = 0; i < m_aLabels.GetSize(); ++i)
        if (m_aLabels[i].m_bGroupLabel) m_aLabels[i].m_nWidth = widest;
}

// Item labels are measured apart from group labels, as the two stand in separate columns.
void AF_CConditionActionDlg::CalcItemLabelWidths() {
    qv::WindowDC dc(m_hWnd);
    qv::SelectedObject font(dc.Get(), DialogFont());
    int widest = 0;
    for (INT_PTR i = 0; i < m_aLabels.GetSize(); ++i)
        if (!m_aLabels[i].m_bGroupLabel) widest = std::max(widest, TextWidth(dc.Get(), m_aLabels[i].m_strText));
    for (INT_PTR i = 0; i < m_aLabels.GetSize(); ++i)
        if (!m_aLabels[i].m_bGroupLabel) m_aLabels[i].m_nWidth = widest;
}

// Must follow any move of the condition's label, whose left edge the group labels take over.
void AF_CConditionActionDlg::SetGroupLabelsLeftPos() {
    const int left = ControlRect(m_ctrlConditionLabel).left;
    for (INT_PTR i = 0; i < m_aLabels.GetSize(); ++i)
        if (m_aLabels[i].m_bGroupLabel) m_aLabels[i].m_nLeft = left;
}

// Must follow the change of the condition's left edge in OnInitDialog; otherwise the items would
// line up with its old place.
void AF_CConditionActionDlg::SetItemLabelsLeftPos() {
    const int left = ControlRect(m_ctrlCondition).left;
    for (INT_PTR i = 0; i < m_aLabels.GetSize(); ++i)
        if (!m_aLabels[i].m_bGroupLabel) m_aLabels[i].m_nLeft = left;
}

// Starts three row gaps under the condition, which therefore needs its final height first.
// LabelRowTops gets one flag for each label and is read back by the same index.
void AF_CConditionActionDlg::CalcLabelTopPositions() {
    std::vector<bool> groups;
    for (INT_PTR i = 0; i < m_aLabels.GetSize(); ++i) groups.push_back(m_aLabels[i].m_bGroupLabel);
    const int firstTop = ControlRect(m_ctrlCondition).bottom + 3 * m_nRowGap;
    std::vector<int> tops = qv::dialogs::LabelRowTops(firstTop, m_nLineHeight, m_nRowGap, groups);
    for (INT_PTR i = 0; i < m_aLabels.GetSize(); ++i) m_aLabels[i].m_nTop = tops[static_cast<std::size_t>(i)];
}

// Expects a rectangle exactly one line high and multiplies that height by the estimated number of
// lines: 13 high with three lines becomes 39. A second call on the same rectangle would multiply
// again.
void AF_CConditionActionDlg::CalcTextControlDy(CRect& rect, const CString& text, bool checkBox) {
    qv::WindowDC dc(m_hWnd);
    qv::SelectedObject font(dc.Get(), DialogFont());
    std::vector<int> widths;
    for (const CString& word : qv::dialogs::SplitWords(text)) widths.push_back(TextWidth(dc.Get(), word));
    const int lines = qv::dialogs::EstimateLineCount(widths, TextWidth(dc.Get(), CString(u" ")), rect.Width(),
                                                     checkBox ? kCheckboxTextStart : 0);
    rect.bottom = rect.top + lines * rect.Height();
}

// Reports how much larger the control must become, never a negative amount, so a short text does
// not shrink it. A client area 200 wide with a text of 260, below the limit, gives a grow.cx of
// 60.
void AF_CConditionActionDlg::CalcTextControlDxDy(CWnd* control, const CString& text, CSize& grow) {
    CWnd* main = AfxGetMainWnd();
    const int maxWidth = qv::dialogs::MaxTextWidth(qv::dialogs::WorkAreaNearWindow(AfxGetSafeHwnd(main)));

    CRect client;
    control->GetClientRect(&client);
    CRect measured = client;
    {
        qv::WindowDC dc(m_hWnd);
        qv::SelectedObject font(dc.Get(), DialogFont());
        ::DrawTextW(dc.Get(), text, text.GetLength(), &measured, DT_CALCRECT | DT_NOPREFIX);
        if (measured.right > maxWidth) {
            // Set before the second measurement, because DrawText breaks lines at the width it is
            // given.
            measured.right = maxWidth;
            ::DrawTextW(dc.Get(), text, text.GetLength(), &measured, DT_CALCRECT | DT_NOPREFIX | DT_WORDBREAK);
        }
    }
    grow.cx = std::max<LONG>(0, measured.right - client.right);
    grow.cy = std::max<LONG>(0, measured.bottom - client.bottom);
}

// ---- layout --------------------------------------------------------------------------------

void AF_CConditionActionDlg::CalcWarningPositions() {
    if (m_aWarnings.GetSize() == 0) return;
    const CRect a = ControlRect(m_ctrlConditionLabel);
    const CRect b = ControlRect(m_ctrlCondition);
    const int cxIcon = ::GetSystemMetrics(SM_CXICON), cyIcon = ::GetSystemMetrics(SM_CYICON);
    const int cxSmall = ::GetSystemMetrics(SM_CXSMICON), cySmall = ::GetSystemMetrics(SM_CYSMICON);

    int y = b.top;
    if (m_aLabels.GetSize() > 0) {
        y = m_aLabels[m_aLabels.GetSize() - 1].m_nTop + 2 * m_nLineHeight;
    } else if (m_ctrlCondition.IsWindowVisible()) {
        y = b.bottom + 2 * m_nLineHeight;
    }
    // Rectangles are stored in pairs, the icon of warning i at 2 * i and its text at 2 * i + 1;
    // CreateWarningControls depends on that order.
    m_aWarningRects.Add(CRect(a.left, y, a.left + cxIcon, y + cyIcon));

    // The first warning's text is centred on the large icon.
    CRect text(b.left, y + cyIcon / 2, b.right, y + cyIcon / 2 + m_nLineHeight);
    CalcTextControlDy(text, m_aWarnings[0].m_strText, false);
    const int h = text.Height();
    // With y at 100, a 32 pixel icon and two lines of 13, h is 26 and the text runs from 103 to
    // 129, round the icon's middle at 116.
    text.top = y + cyIcon / 2 - h / 2;
    text.bottom = text.top + h;
    m_aWarningRects.Add(text);

    int previousBottom = text.bottom;
    for (INT_PTR i = 1; i < m_aWarnings.GetSize(); ++i) {
        const int top = previousBottom + m_nLineHeight;
        m_aWarningRects.Add(CRect(b.left, top, b.left + cxSmall, top + cySmall));
        // The text begins two gaps right of the small icon and keeps the condition's right edge,
        // so it has less width to wrap in.
        CRect line(b.left + cxSmall + 2 * m_nGap, top, b.right, top + m_nLineHeight);
        CalcTextControlDy(line, m_aWarnings[i].m_strText, m_aWarnings[i].m_bHasCheckbox);
        // Added after the line count has been multiplied in: two lines of 13 give 26 + 4 = 30.
        // Added earlier, it would count once per line.
        if (m_aWarnings[i].m_bHasCheckbox) line.bottom += kCheckboxExtraHeight;
        m_aWarningRects.Add(line);
        previousBottom = line.bottom;
    }
}

void AF_CConditionActionDlg::CalcPromptPosition() {
    if (m_strPrompt.IsEmpty()) return;
    const CRect b = ControlRect(m_ctrlCondition);
    int y = b.top;
    if (m_aWarningRects.GetSize() > 0) {
        // The last rectangle is the text of the last warning, since each pair ends with the text.
        y = m_aWarningRects[m_aWarningRects.GetSize() - 1].bottom + 2 * m_nLineHeight;
    } else if (m_aLabels.GetSize() > 0) {
        y = m_aLabels[m_aLabels.GetSize() - 1].m_nTop + 2 * m_nLineHeight;
    } else if (m_ctrlCondition.IsWindowVisible()) {
        y = b.bottom + 2 * m_nLineHeight;
    }
    // One line high at first, as CalcTextControlDy requires.
    m_rcPrompt = CRect(b.left, y, b.right, y + m_nLineHeight);
    CalcTextControlDy(m_rcPrompt, m_strPrompt, false);
}

int AF_CConditionActionDlg::GetMinDialogHeight() const {
    const CRect b = ControlRect(m_ctrlCondition);
    int contentBottom = b.bottom;
    if (!m_strPrompt.IsEmpty()) {
        contentBottom = m_rcPrompt.bottom;
    } else if (m_aWarningRects.GetSize() > 0) {
        contentBottom = m_aWarningRects[m_aWarningRects.GetSize() - 1].bottom;
    } else if (m_aLabels.GetSize() > 0) {
        contentBottom = m_aLabels[m_aLabels.GetSize() - 1].m_nTop;
    }
    // The four button heights make room for the row that CreateButtonWindows sets at the bottom,
    // and the caption turns the sum into a window height. Content of 60, buttons of 23 and a
    // caption of 22 give 60 + 92 + 22 = 174.
    return contentBottom - b.top + 4 * m_nButtonHeight + ::GetSystemMetrics(SM_CYCAPTION);
}

// ---- controls ------------------------------------------------------------------------------

void AF_CConditionActionDlg::CreateButtonWindows() {
    if (m_astrCaptions.GetSize() == 0) return;
    m_pButtons = new CButton[static_cast<std::size_t>(m_astrCaptions.GetSize())];
    CRect client;
    GetClientRect(&client);
    // Measured up from the client area's bottom, so the window must already have its final size.
    const int bottom = client.bottom - m_nBottomMargin;
    const int top = bottom - m_nButtonHeight;
    // Centres the row. In a client width of 400 with a minimum of 272 and a margin of 10, the
    // first button starts at 64 + 10 = 74, and 74 is left free at the right as well.
    int left = (client.Width() - CalcMinClientWidthForButtons()) / 2 + m_nSideMargin;
    HFONT font = DialogFont();
    for (INT_PTR i = 0; i < m_astrCaptions.GetSize(); ++i) {
        const int right = left + static_cast<int>(m_anButtonWidths[i]);
        // A caption without a command id throws here; the buttons made so far stay.
        const UINT id = m_anCommandIds[i];
        CButton& button = m_pButtons[i];
        if (!button.Create(m_astrCaptions[i], WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                           CRect(left, top, right, bottom), this, id))
            break;
        ++m_nButtonsMade;
        button.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        // Applies what EnableButton stored before the dialog was shown.
        if (i < m_anButtonEnabled.GetSize() && m_anButtonEnabled[i] == 0) button.EnableWindow(FALSE);
        left = right + m_nGap;
    }
}

void AF_CConditionActionDlg::CreateGroupLabelsAndItemLabels() {
    const INT_PTR count = m_aLabels.GetSize();
    m_pLabelControls = new CStatic[static_cast<std::size_t>(count)];
    HFONT font = DialogFont();
    for (INT_PTR i = 0; i < count; ++i) {
        const CStaticTextItem& label = m_aLabels[i];
        CRect r(label.m_nLeft, label.m_nTop, label.m_nLeft + label.m_nWidth, label.m_nTop + m_nLineHeight);
        // A failed creation ends the loop; the labels made so far stay and FreeLayout frees the
        // whole array.
        if (!m_pLabelControls[i].Create(label.m_strText, WS_CHILD | WS_VISIBLE, r, this, kRunTimeControlId)) break;
        m_pLabelControls[i].SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
}

// Values form one column, a gap right of the furthest label edge: labels ending at 70 and 130 with
// a gap of 6 put it at 136. itemLabels translates a value's index into a label's: for group, item,
// item, group, item it holds 1, 2, 4, so the third value takes the top of label 4.
void AF_CConditionActionDlg::CreateItemValueControls() {
    std::vector<INT_PTR> itemLabels;
    int left = 0;
    for (INT_PTR i = 0; i < m_aLabels.GetSize(); ++i) {
        if (!m_aLabels[i].m_bGroupLabel) itemLabels.push_back(i);
        left = std::max(left, m_aLabels[i].m_nLeft + m_aLabels[i].m_nWidth);
    }
    left += m_nGap;
    const int right = ControlRect(m_ctrlCondition).right;

    const INT_PTR count = m_aValues.GetSize();
    m_pValueControls = new AF_CTruncStaticCtrl[static_cast<std::size_t>(count)];
    HFONT font = DialogFont();
    for (INT_PTR i = 0; i < count; ++i) {
        // A value without an item label to stand beside; the values made so far stay.
        if (static_cast<std::size_t>(i) >= itemLabels.size()) AfxThrowInvalidArgException();
        const int top = m_aLabels[itemLabels[static_cast<std::size_t>(i)]].m_nTop;
        AF_CTruncStaticCtrl& value = m_pValueControls[i];
        if (!value.Create(u"", WS_CHILD | WS_VISIBLE, CRect(left, top, right, top + m_nLineHeight), this,
                          kRunTimeControlId))
            break;
        value.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        value.Initialize(m_aValues[i].m_bKeepLeft);
        value.SetWindowTextW(m_aValues[i].m_strText);
    }
}

HICON AF_CConditionActionDlg::LoadLargeExclamationIcon() const { return ::LoadIconW(nullptr, IDI_EXCLAMATION); }

void AF_CConditionActionDlg::CreateWarningControls() {
    // The code below reads two rectangles for each warning, so CalcWarningPositions must have run;
    // with fewer, nothing is made.
    if (m_aWarnings.GetSize() == 0 || m_aWarningRects.GetSize() < 2 * m_aWarnings.GetSize()) return;
    HFONT font = DialogFont();
    auto addIcon = [&](const CRect& r, HICON icon) {
        auto* picture = new CStatic;
        // Handed to the array before Create is tried, so FreeLayout deletes the object even if no
        // window came of it.
        m_aWarningControls.Add(picture);
        if (picture->Create(u"", WS_CHILD | WS_VISIBLE | SS_ICON, r, this, kRunTimeControlId)) picture->SetIcon(icon);
    };
    auto addText = [&](const CRect& r, const CString& text) {
        auto* label = new CStatic;
        m_aWarningControls.Add(label);
        if (!label->Create(text, WS_CHILD | WS_VISIBLE, r, this, kRunTimeControlId)) return false;
        label->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        return true;
    };

    // The first warning gets the large icon and plain text; check boxes are made in the loop,
    // which starts at the second.
    addIcon(m_aWarningRects[0], LoadLargeExclamationIcon());
    if (!addText(m_aWarningRects[1], m_aWarnings[0].m_strText)) return;

    for (INT_PTR i = 1; i < m_aWarnings.GetSize(); ++i) {
        const CWarningItem& warning = m_aWarnings[i];
        // Loaded once, when a second warning exists, and then shared by the later pictures.
        if (!m_hSmallWarningIcon) m_hSmallWarningIcon = QvLoadSmallIcon(IDI_WARNING_SMALL);
        addIcon(m_aWarningRects[2 * i], m_hSmallWarningIcon);
        const CRect& r = m_aWarningRects[2 * i + 1];
        if (!warning.m_bHasCheckbox) {
            if (!addText(r, warning.m_strText)) return;
            continue;
        }
        auto* box = new CButton;
        m_aWarningControls.Add(box);
        // The box carries the warning's own id, which is how OnCheckboxClicked and EnableCheckbox
        // find it.
        if (!box->Create(warning.m_strText,
                         WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX | BS_TOP | BS_MULTILINE, r, this,
                         warning.m_nCheckboxId))
            return;
        box->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        // Shows the stored state, which includes what the user clicked in an earlier showing.
        box->SetCheck(warning.m_bChecked ? BST_CHECKED : BST_UNCHECKED);
        if (!warning.m_bEnabled) box->EnableWindow(FALSE);
    }
}

// Uses the rectangle from CalcPromptPosition, which skips an empty prompt by the same test.
void AF_CConditionActionDlg::CreatePromptControl() {
    if (m_strPrompt.IsEmpty()) return;
    delete m_pPromptControl;
    m_pPromptControl = new CStatic;
    if (m_pPromptControl->Create(m_strPrompt, WS_CHILD | WS_VISIBLE, m_rcPrompt, this, kRunTimeControlId))
        m_pPromptControl->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(DialogFont()), FALSE);
}

// If two buttons share an id, the first one is found.
int AF_CConditionActionDlg::FindButton(UINT commandId) const {
    for (INT_PTR i = 0; i < m_anCommandIds.GetSize(); ++i)
        if (m_anCommandIds[i] == commandId) return static_cast<int>(i);
    return -1;
}

int AF_CConditionActionDlg::FindCheckbox(UINT checkboxId) const {
    for (INT_PTR i = 0; i < m_aWarnings.GetSize(); ++i)
        if (m_aWarnings[i].m_nCheckboxId == checkboxId) return static_cast<int>(i);
    return -1;
}

// The title bar's close button follows the state of SC_CLOSE, so it is disabled together with the
// menu entry.
void AF_CConditionActionDlg::UpdateCloseCommand() {
    ::EnableMenuItem(::GetSystemMenu(m_hWnd, FALSE), SC_CLOSE,
                     MF_BYCOMMAND | (CancelAllowed() ? MF_ENABLED : MF_DISABLED));
}

// ---- running -------------------------------------------------------------------------------

BOOL AF_CConditionActionDlg::OnInitDialog() {
    // Each showing lays out and makes its controls afresh.
    FreeLayout();
    if (!CDialog::OnInitDialog()) return FALSE;
    SetWindowText(m_strTitle);
    CString conditionLabel;
    conditionLabel.LoadString(IDS_CONDITION_LABEL);
    m_ctrlConditionLabel.SetWindowText(conditionLabel);

    // The constants come first because CalcButtonWidths takes its minimum from them.
    CalcConstants();
    CalcButtonWidths();
    CalcGroupLabelWidths();
    CalcItemLabelWidths();

    if (!m_strCondition.IsEmpty()) {
        m_ctrlCondition.SetWindowText(m_strCondition);
    } else {
        // Hidden controls keep their rectangles, which still serve as the left and right edges for
        // labels, warnings and prompt.
        m_ctrlCondition.ShowWindow(SW_HIDE);
        m_ctrlConditionLabel.ShowWindow(SW_HIDE);
    }

    // "Condition:" gets the room its text needs; the condition gives it up at its left.
    CSize grow;
    CalcTextControlDxDy(&m_ctrlConditionLabel, conditionLabel, grow);
    if (grow.cx > 0 || grow.cy > 0) {
        CRect a = ControlRect(m_ctrlConditionLabel);
        a.right += grow.cx;
        m_ctrlConditionLabel.MoveWindow(&a);
        CRect b = ControlRect(m_ctrlCondition);
        // Moved by the same amount as the label's right edge, so the space between the two stays
        // the same while the condition's right edge stands still.
        b.left += grow.cx;
        m_ctrlCondition.MoveWindow(&b);
    }
    SetGroupLabelsLeftPos();

    CSize growCondition;
    // Measured after the left edge has moved: a condition 200 wide that gave up 12 now has 188,
    // and a text of 240 then asks for 52 more.
    CalcTextControlDxDy(&m_ctrlCondition, m_strCondition, growCondition);
    if (growCondition.cx > 0 || growCondition.cy > 0) {
        CRect b = ControlRect(m_ctrlCondition);
        b.right += growCondition.cx;
        b.bottom += growCondition.cy;
        m_ctrlCondition.MoveWindow(&b);
    }
    SetItemLabelsLeftPos();
    CalcLabelTopPositions();
    CalcWarningPositions();
    CalcPromptPosition();

    CRect window;
    GetWindowRect(&window);
    CWnd* parent = (GetStyle() & WS_CHILD) ? GetParent() : nullptr;
    // MoveWindow takes parent coordinates for a child window, while GetWindowRect gave screen
    // coordinates.
    if (parent) parent->ScreenToClient(&window);
    // The window widens by as much as the condition did, which keeps the margin at its right.
    window.right += growCondition.cx;
    const int minWidth = CalcMinDlgWidthForButtons();
    if (window.Width() < minWidth) window.right = window.left + minWidth;
    window.bottom = window.top + GetMinDialogHeight();
    // Has to come before CreateButtonWindows, which places the row from the client area's size.
    MoveWindow(&window);
    CenterWindow();

    // Decided before anything below can throw (a caption without a command id, a value
    // without an item label, no button at all): whatever was made, the dialog can be closed
    // exactly when the rule says, and always when no button exists.
    m_bCancelAllowed = ButtonPresent(IDCANCEL) || (ButtonPresent(IDOK) && m_anCommandIds.GetSize() == 1);
    UINT defaultId = 0;
    try {
        CreateButtonWindows();
        if (m_aLabels.GetSize() > 0) CreateGroupLabelsAndItemLabels();
        if (m_aValues.GetSize() > 0) CreateItemValueControls();
        CreateWarningControls();
        CreatePromptControl();
        // Without a chosen default the first command id is taken; with no ids at all the access
        // throws into the handler below.
        defaultId = m_nDefaultButton != 0 ? m_nDefaultButton : m_anCommandIds[0];
    } catch (CException*) {
        // The close command has to match the rule on this path too. m_bControlsMade stays FALSE,
        // and what was made is kept until FreeLayout.
        UpdateCloseCommand();
        throw;
    }
    UpdateCloseCommand();

    HWND defaultButton = ::GetDlgItem(m_hWnd, static_cast<int>(defaultId));
    if (defaultButton) {
        SendMessage(DM_SETDEFID, defaultId);
        // The focus too: activation would otherwise give it to the first button, whose
        // default look and Enter would then win over the default button's.
        ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(defaultButton), TRUE);
    }
    // Set last, so until the controls are complete the enabling methods still change the stored
    // settings.
    m_bControlsMade = TRUE;
    // FALSE tells the dialog manager that the focus is already set; TRUE lets it choose the first
    // control.
    return defaultButton ? FALSE : TRUE;
}

void AF_CConditionActionDlg::OnButtonPressed(UINT id) {
    // Escape and the close box also arrive as IDCANCEL, so the rule is checked here and not just
    // in the system menu.
    if (id == IDCANCEL && !CancelAllowed()) return;
    if (!m_pfnButtonPressed) {
        if (id == IDHELP) {
            OnHelp();
            return;
        }
        EndDialog(static_cast<int>(id));
        return;
    }
    // For help, a true answer means the callback has dealt with it and the dialog stays open; for
    // another button it means the dialog may close with that id as DoModal's result.
    const BOOL answer = m_pfnButtonPressed(id, m_pButtonContext);
    if (id == IDHELP) {
        if (!answer) OnHelp();
        return;
    }
    if (answer) EndDialog(static_cast<int>(id));
}

void AF_CConditionActionDlg::OnCheckboxClicked(UINT id) {
    const int index = FindCheckbox(id);
    if (index == -1) return;
    // The box has already switched itself when the click arrives. Its state is stored before the
    // callback runs, so IsWarningCheckboxChecked gives the new state there.
    m_aWarnings[index].m_bChecked = ::SendDlgItemMessageW(m_hWnd, static_cast<int>(id), BM_GETCHECK, 0, 0) != 0;
    if (m_pfnCheckboxClicked) m_pfnCheckboxClicked(id, m_pCheckboxContext);
}

void AF_CConditionActionDlg::OnHelp() {
    if (CWinApp* app = AfxGetApp()) app->WinHelp(GetHelpId(), HELP_CONTEXT);
}

// F1 takes the same path as the help button: the callback is asked first, then OnHelp runs. TRUE
// comes back in each case, even with F1 help switched off, so the request counts as handled and
// goes no further.
LRESULT AF_CConditionActionDlg::OnCommandHelp(WPARAM, LPARAM) {
    if (!m_bF1Help) return TRUE;
    if (m_pfnButtonPressed && m_pfnButtonPressed(IDHELP, m_pButtonContext)) return TRUE;
    OnHelp();
    return TRUE;
}
