/*
 * Builds and runs a modal box that fits its text. Callers set the captions, command ids, prompt
 * and title before DoModal; captions and ids pair up by index. OnInitDialog then measures with the
 * dialog's font, enlarges the text control and the window, centres the result and only then
 * creates the buttons, since their row is placed from the final client size. Presses, Esc and the
 * close box arrive in OnButtonPressed, where an optional callback decides whether the box closes.
 */
#include "frames/dialogs/message_box.h"

#include <algorithm>
#include <cstdarg>

#include "resources/resource.h"
#include "win32/dialogs.h"
#include "win32/icons.h"
#include "win32/menus.h"
#include "win32/message_format.h"
#include "win32/monitors.h"
#include "win32/static_control.h"
#include "win32/system_metrics.h"

namespace {

// A button's command id has to lie between 1 and 30, because only this range is routed to
// OnButtonPressed.
constexpr UINT kFirstButtonId = 1;
constexpr UINT kLastButtonId = 30;

RECT WorkAreaNear(HWND window) {
    RECT work{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    if (HMONITOR monitor = ::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)) {
        MONITORINFO info{};
        info.cbSize = sizeof(info);
        if (::GetMonitorInfoW(monitor, &info)) work = info.rcWork;
    }
    return work;
}

}  // namespace

BEGIN_MESSAGE_MAP(AF_CMessageBox, CDialog)
    ON_COMMAND_RANGE(kFirstButtonId, kLastButtonId, &AF_CMessageBox::OnButtonPressed)
    ON_MESSAGE(WM_COMMANDHELP, &AF_CMessageBox::OnCommandHelp)
END_MESSAGE_MAP()

AF_CMessageBox::AF_CMessageBox(CWnd* parent) : CDialog(IDD_MESSAGE_BOX, parent) {}

AF_CMessageBox::~AF_CMessageBox() { DeleteButtons(); }

void AF_CMessageBox::DeleteButtons() {
    delete[] m_buttons;
    m_buttons = nullptr;
    m_buttonsMade = 0;
}

void AF_CMessageBox::SetTitle(LPCWSTR title) { m_title = title; }

BOOL AF_CMessageBox::SetTitle(UINT stringId) {
    CString text;
    if (!text.LoadString(stringId)) return FALSE;
    m_title = text;
    return TRUE;
}

BOOL AF_CMessageBox::SetPromptText(UINT stringId, ...) {
    // The id is kept even when loading fails, because GetHelpId derives the help topic from it.
    m_promptId = stringId;
    m_prompt.Empty();
    CString format;
    if (!format.LoadString(stringId)) return FALSE;
    WCHAR buffer[1024] = {};
    va_list args;
    va_start(args, stringId);
    // Inserts are numbered: the string "Delete %1?" with L"a.txt" gives "Delete a.txt?". A text
    // that does not fit the 1024 characters, NUL included, makes the call return 0, and the prompt
    // stays empty.
    DWORD length = ::FormatMessageW(FORMAT_MESSAGE_FROM_STRING, static_cast<LPCWSTR>(format), 0, 0, buffer, 1024,
                                    &args);
    va_end(args);
    if (length == 0) return FALSE;
    m_prompt = buffer;
    return TRUE;
}

BOOL AF_CMessageBox::SetButtonStringIDs(const CUIntArray& stringIds) {
    m_captions.SetSize(stringIds.GetSize());
    for (INT_PTR i = 0; i < stringIds.GetSize(); ++i) {
        if (!m_captions[i].LoadString(stringIds[i])) return FALSE;
    }
    return TRUE;
}

// The argument list has to end with 0: 501, 502, 0 loads two captions, while a missing 0 would let
// va_arg read past the arguments.
BOOL AF_CMessageBox::SetButtonStringIDs(UINT first, ...) {
    CUIntArray ids;
    va_list args;
    va_start(args, first);
    for (UINT id = first; id != 0; id = va_arg(args, UINT)) ids.Add(id);
    va_end(args);
    return SetButtonStringIDs(ids);
}

void AF_CMessageBox::SetButtonCmdIDs(const CUIntArray& commandIds) { m_commandIds.Copy(commandIds); }

void AF_CMessageBox::SetButtonCmdIDs(UINT first, ...) {
    m_commandIds.RemoveAll();
    va_list args;
    va_start(args, first);
    for (UINT id = first; id != 0; id = va_arg(args, UINT)) m_commandIds.Add(id);
    va_end(args);
}

INT_PTR AF_CMessageBox::DoModal() {
    // Without a parent the box is owned by the application's main window (CDialog's owner).
    DeleteButtons();
    return CDialog::DoModal();
}

CSize AF_CMessageBox::GetActualDialogBaseUnits() const {
    RECT r{0, 0, 4, 8};
    MapDialogRect(&r);
    return CSize(r.right, r.bottom);
}

// Converts dialog units with base units that hold the pixels of 4 by 8 units. With a base of 8 by
// 16 the minimum button is 29 * 8 / 4 = 58 wide and 14 * 16 / 8 = 28 high, the gap 10 and both
// margins 14.
void AF_CMessageBox::CalcConstants() {
    CSize base = GetActualDialogBaseUnits();
    m_minButtonWidth = kButtonWidthDu * base.cx / 4;
    m_buttonHeight = kButtonHeightDu * base.cy / 8;
    m_gap = kGapDu * base.cx / 4;
    m_sideMargin = kSideMarginDu * base.cx / 4;
    m_bottomMargin = kBottomMarginDu * base.cy / 8;
}

// Measures in the dialog's font, as a fresh DC has another one selected. With a minimum of 58, a
// caption of 30 pixels gives 46 and is raised to 58, and one of 60 gives 76.
void AF_CMessageBox::CalcButtonWidths() {
    m_buttonWidths.RemoveAll();
    HDC dc = ::GetDC(m_hWnd);
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT));
    HGDIOBJ old = font ? ::SelectObject(dc, font) : nullptr;
    for (INT_PTR i = 0; i < m_captions.GetSize(); ++i) {
        const CString& caption = m_captions[i];
        SIZE extent{0, 0};
        ::GetTextExtentPoint32W(dc, caption, caption.GetLength(), &extent);
        m_buttonWidths.Add(static_cast<UINT>(std::max<LONG>(extent.cx + 16, m_minButtonWidth)));
    }
    if (old) ::SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
}

// Buttons of 58 and 76 with a gap of 10 and side margins of 14 need 58 + 76 + 10 + 28 = 172.
int AF_CMessageBox::CalcMinClientWidthForButtons() const {
    int width = 0;
    for (INT_PTR i = 0; i < m_buttonWidths.GetSize(); ++i) width += static_cast<int>(m_buttonWidths[i]);
    INT_PTR count = m_buttonWidths.GetSize();
    return width + static_cast<int>(count > 0 ? count - 1 : 0) * m_gap + 2 * m_sideMargin;
}

int AF_CMessageBox::CalcMinDlgWidthForButtons() const {
    return CalcMinClientWidthForButtons() + 2 * ::GetSystemMetrics(SM_CXDLGFRAME);
}

// Works out how much the text control has to grow, at least 0. The first measurement breaks lines
// only where the prompt does; if that exceeds 55 percent of the work area, 1056 of 1920 pixels for
// example, a second one wraps words at that width to get the height.
void AF_CMessageBox::CalcTextControlDxDy(CSize& grow) {
    CWnd* main = AfxGetMainWnd();
    RECT work = WorkAreaNear(main ? main->m_hWnd : nullptr);
    int maxWidth = static_cast<int>((work.right - work.left) * 0.55);

    RECT control{};
    m_text.GetClientRect(&control);
    RECT measured = control;
    HDC dc = ::GetDC(m_text.m_hWnd);
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(m_text.SendMessage(WM_GETFONT));
    HGDIOBJ old = font ? ::SelectObject(dc, font) : nullptr;
    ::DrawTextW(dc, m_prompt, m_prompt.GetLength(), &measured, DT_CALCRECT | DT_NOPREFIX);
    if (measured.right > maxWidth) {
        measured.right = maxWidth;
        ::DrawTextW(dc, m_prompt, m_prompt.GetLength(), &measured,
                    DT_CALCRECT | DT_NOPREFIX | DT_WORDBREAK | DT_EXPANDTABS | DT_NOCLIP);
    }
    if (old) ::SelectObject(dc, old);
    ::ReleaseDC(m_text.m_hWnd, dc);
    grow.cx = std::max<LONG>(0, measured.right - control.right);
    grow.cy = std::max<LONG>(0, measured.bottom - control.bottom);
}

HICON AF_CMessageBox::LoadStandardMessageIcon() const {
    switch (m_icon) {
        case MB_ICONHAND: return ::LoadIconW(nullptr, IDI_HAND);
        case MB_ICONQUESTION: return ::LoadIconW(nullptr, IDI_QUESTION);
        case MB_ICONEXCLAMATION: return ::LoadIconW(nullptr, IDI_EXCLAMATION);
        case MB_ICONASTERISK: return ::LoadIconW(nullptr, IDI_ASTERISK);
        default: return nullptr;
    }
}

void AF_CMessageBox::CreateButtonWindows() {
    DeleteButtons();
    if (m_captions.GetSize() == 0) return;
    m_buttons = new CButton[static_cast<size_t>(m_captions.GetSize())];
    RECT client{};
    GetClientRect(&client);
    int bottom = client.bottom - m_bottomMargin;
    int top = bottom - m_buttonHeight;
    // Centres the row: in a client width of 300 a row of 172 starts at 64, so the first button is
    // at 64 + 14 = 78.
    int left = (client.right - CalcMinClientWidthForButtons()) / 2 + m_sideMargin;
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT));
    for (INT_PTR i = 0; i < m_captions.GetSize(); ++i) {
        int right = left + static_cast<int>(m_buttonWidths[i]);
        // A caption without a command id throws here; the buttons made so far stay.
        UINT id = m_commandIds[i];
        if (!m_buttons[i].Create(m_captions[i], WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                                 CRect(left, top, right, bottom), this, id))
            break;
        ++m_buttonsMade;
        // A new control starts with the system font, while the widths were measured in the
        // dialog's.
        m_buttons[i].SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        left = right + m_gap;
    }
}

// Looks at the ids and not at the windows, so OnInitDialog can ask before any button exists.
int AF_CMessageBox::FindButton(UINT commandId) const {
    for (INT_PTR i = 0; i < m_commandIds.GetSize(); ++i) {
        if (m_commandIds[i] == commandId) return static_cast<int>(i);
    }
    return -1;
}

BOOL AF_CMessageBox::CancelAllowed() const {
    // A box without any button could never be closed otherwise.
    return m_cancelAllowed || m_buttonsMade == 0;
}

void AF_CMessageBox::CenterInWorkArea() {
    RECT window{};
    GetWindowRect(&window);
    int width = window.right - window.left;
    int height = window.bottom - window.top;
    RECT work = WorkAreaNear(m_hWnd);
    RECT around = work;
    HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    if (owner && ::IsWindowVisible(owner)) ::GetWindowRect(owner, &around);
    // The box is centred on a visible owner and then pushed into the work area: with an owner from
    // 1700 to 1900, a width of 400 and a work area up to 1920, x is 1600 and becomes 1520. For a
    // box larger than the work area the outer max wins and keeps the top left corner in view.
    int x = around.left + ((around.right - around.left) - width) / 2;
    int y = around.top + ((around.bottom - around.top) - height) / 2;
    x = std::max<int>(work.left, std::min<int>(x, work.right - width));
    y = std::max<int>(work.top, std::min<int>(y, work.bottom - height));
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL AF_CMessageBox::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(m_title);
    m_text.SubclassDlgItem(IDC_MESSAGE_BOX_TEXT, this);

    ::SendDlgItemMessageW(m_hWnd, IDC_MESSAGE_BOX_ICON, STM_SETICON,
                          reinterpret_cast<WPARAM>(LoadStandardMessageIcon()), 0);

    CalcConstants();
    CalcButtonWidths();
    m_text.SetWindowText(m_prompt);

    CSize grow;
    CalcTextControlDxDy(grow);
    if (grow.cx > 0 || grow.cy > 0) {
        RECT r{};
        m_text.GetWindowRect(&r);
        POINT topLeft{r.left, r.top};
        ::ScreenToClient(m_hWnd, &topLeft);
        ::MoveWindow(m_text.m_hWnd, topLeft.x, topLeft.y, r.right - r.left + grow.cx, r.bottom - r.top + grow.cy, TRUE);
    }

    RECT window{};
    GetWindowRect(&window);
    window.right += grow.cx;
    window.bottom += grow.cy;
    int minWidth = CalcMinDlgWidthForButtons();
    if (window.right - window.left < minWidth) window.right = window.left + minWidth;
    ::MoveWindow(m_hWnd, window.left, window.top, window.right - window.left, window.bottom - window.top, TRUE);
    CenterInWorkArea();

    // Decided before the buttons are made, since making them may throw.
    m_cancelAllowed = ButtonPresent(IDCANCEL) || (ButtonPresent(IDOK) && m_commandIds.GetSize() == 1);
    CreateButtonWindows();

    UINT focusId = m_defaultButton != 0 ? m_defaultButton : m_commandIds[0];
    ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(::GetDlgItem(m_hWnd, static_cast<int>(focusId))),
                   TRUE);

    if (!CancelAllowed()) {
        ::EnableMenuItem(::GetSystemMenu(m_hWnd, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_DISABLED);
    }
    // FALSE tells the dialog manager that the focus has been set here already.
    return FALSE;
}

// Without a callback a permitted id other than IDHELP closes the box and becomes DoModal's result.
// With one, TRUE means close, but for IDHELP it means that help was given and OnHelp is not
// needed. Esc in a box with a lone OK button arrives as IDCANCEL and is passed on as such.
void AF_CMessageBox::OnButtonPressed(UINT id) {
    if (id == IDCANCEL && !CancelAllowed()) return;
    if (!m_callback) {
        if (id == IDHELP) {
            OnHelp();
            return;
        }
        EndDialog(static_cast<int>(id));
        return;
    }
    BOOL answer = m_callback(id, m_callbackContext);
    if (id == IDHELP) {
        if (!answer) OnHelp();
        return;
    }
    if (answer) EndDialog(static_cast<int>(id));
}

void AF_CMessageBox::OnHelp() {
    if (CWinApp* app = AfxGetApp()) app->WinHelp(GetHelpId(), HELP_CONTEXT);
}

// F1 asks the callback first, like a press of Help, but works without a Help button. TRUE is
// answered in each case, so the request counts as handled here.
LRESULT AF_CMessageBox::OnCommandHelp(WPARAM, LPARAM) {
    if (!m_f1Help) return TRUE;
    if (m_callback && m_callback(IDHELP, m_callbackContext)) return TRUE;
    OnHelp();
    return TRUE;
}
