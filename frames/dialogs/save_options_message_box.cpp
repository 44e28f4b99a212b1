/*
 * Shows a save question with an icon and records the chosen answer in two forms. Each button
 * handler sets m_returnCode before it ends the dialog, so the dialog result and GetAFReturnCode
 * agree once the dialog has closed. OnInitDialog fills in the text and icon and then calls
 * AdjustDialog, which enlarges the box when the question does not fit its control.
 */
#include "frames/dialogs/save_options_message_box.h"

#include "resources/resource.h"
#include "win32/dialogs.h"
#include "win32/icons.h"
#include "win32/static_control.h"

BEGIN_MESSAGE_MAP(Qv_CSaveOptionsMessageBox, CDialog)
    ON_COMMAND(IDNO, &Qv_CSaveOptionsMessageBox::OnNo)
    ON_COMMAND(IDYES, &Qv_CSaveOptionsMessageBox::OnYes)
    ON_COMMAND(IDC_SAVE_YES_TO_ALL, &Qv_CSaveOptionsMessageBox::OnYestoall)
END_MESSAGE_MAP()

Qv_CSaveOptionsMessageBox::Qv_CSaveOptionsMessageBox(UINT promptId, UINT type, CWnd* parent)
    : CDialog(IDD_SAVE_OPTIONS_BOX, parent), m_type(type) {
    // A string that cannot be loaded leaves an empty question; the dialog still opens.
    if (!m_question.LoadString(promptId)) m_question.Empty();
}

Qv_CSaveOptionsMessageBox::Qv_CSaveOptionsMessageBox(LPCWSTR prompt, UINT type, CWnd* parent)
    : CDialog(IDD_SAVE_OPTIONS_BOX, parent), m_question(prompt ? prompt : u""), m_type(type) {}

void Qv_CSaveOptionsMessageBox::OnYes() {
    m_returnCode = AF_S_SAVE_YES;
    EndDialog(IDYES);
}

void Qv_CSaveOptionsMessageBox::OnNo() {
    m_returnCode = AF_S_SAVE_NO;
    EndDialog(IDNO);
}

void Qv_CSaveOptionsMessageBox::OnYestoall() {
    m_returnCode = AF_S_SAVE_YESTOALL;
    // Yes To All has no standard dialog result, so it ends with its own value, apart from IDYES.
    EndDialog(AF_IDYESTOALL);
}

void Qv_CSaveOptionsMessageBox::OnCancel() {
    m_returnCode = AF_S_SAVE_CANCEL;
    EndDialog(IDCANCEL);
}

BOOL Qv_CSaveOptionsMessageBox::OnInitDialog() {
    CDialog::OnInitDialog();
    ::SetDlgItemTextW(m_hWnd, IDC_SAVE_QUESTION, m_question);
    LPCWSTR icon = IDI_APPLICATION;
    // Just the icon bits of the type count here; button bits in it change nothing. Without any
    // icon bits the application icon stays.
    switch (m_type & MB_ICONMASK) {
        case MB_ICONHAND: icon = IDI_HAND; break;
        case MB_ICONQUESTION: icon = IDI_QUESTION; break;
        case MB_ICONEXCLAMATION: icon = IDI_EXCLAMATION; break;
        case MB_ICONASTERISK: icon = IDI_ASTERISK; break;
        default: break;
    }
    ::SendDlgItemMessageW(m_hWnd, IDC_SAVE_ICON, STM_SETICON, reinterpret_cast<WPARAM>(::LoadIconW(nullptr, icon)),
                          0);
    AdjustDialog();
    return TRUE;
}

// Measures the question, widens and heightens the window by what is lacking, then moves the
// children to match and centres the result. The order matters: the children's client coordinates
// are taken after the window has moved.
void Qv_CSaveOptionsMessageBox::AdjustDialog() {
    HWND question = ::GetDlgItem(m_hWnd, IDC_SAVE_QUESTION);
    if (!question) return;
    RECT control{};
    ::GetClientRect(question, &control);
    RECT measured = control;
    HDC dc = ::GetDC(question);
    // Measured in the font the control draws with, not the context's default.
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(::SendMessageW(question, WM_GETFONT, 0, 0));
    HGDIOBJ old = font ? ::SelectObject(dc, font) : nullptr;
    // With DT_CALCRECT nothing is drawn. Word wrapping keeps the given width and lengthens the
    // rectangle, so the measured width exceeds the control's when a single word is too wide for a
    // line.
    int h = ::DrawTextW(dc, m_question, m_question.GetLength(), &measured, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    TEXTMETRICW tm{};
    ::GetTextMetricsW(dc, &tm);
    // The control's font must leave the context before the context is released.
    if (old) ::SelectObject(dc, old);
    ::ReleaseDC(question, dc);

    int width = control.right - control.left;
    int height = control.bottom - control.top;
    int needed = measured.right - measured.left;
    int growW = 0, growH = 0;
    RECT window{};
    GetWindowRect(&window);
    if (needed > width) {
        // One average character is added as slack: a control 200 wide, a need of 260 and an
        // average of 6 give 66, which is 33 on each side.
        growW = needed - width + tm.tmAveCharWidth;
        window.left -= growW / 2;
        window.right += growW / 2;
    }
    if (h > height) {
        growH = h - height;
        window.top -= growH / 2;
        window.bottom += growH / 2;
    }
    // MoveWindow expects parent client coordinates for a child window, whereas GetWindowRect gave
    // screen ones.
    if (GetStyle() & WS_CHILD) {
        POINT tl{window.left, window.top}, br{window.right, window.bottom};
        ::ScreenToClient(::GetParent(m_hWnd), &tl);
        ::ScreenToClient(::GetParent(m_hWnd), &br);
        window = {tl.x, tl.y, br.x, br.y};
    }
    ::MoveWindow(m_hWnd, window.left, window.top, window.right - window.left, window.bottom - window.top, FALSE);

    RECT q{};
    ::GetWindowRect(question, &q);
    // The top left corner stays at its client position and the control takes the whole growth to
    // the right and downwards.
    POINT qtl{q.left, q.top};
    ::ScreenToClient(m_hWnd, &qtl);
    ::MoveWindow(question, qtl.x, qtl.y, q.right - q.left + growW, q.bottom - q.top + growH, TRUE);

    // When the text already fits, the dialog keeps the position it was given and is not centred
    // again.
    if (growW == 0 && growH == 0) return;
    // The whole button row, Help included, stays under the question.
    for (int id : {IDYES, IDC_SAVE_YES_TO_ALL, IDNO, IDCANCEL, IDC_SAVE_HELP}) {
        HWND button = ::GetDlgItem(m_hWnd, id);
        if (!button) continue;
        RECT r{};
        ::GetWindowRect(button, &r);
        // Half the added width keeps the row centred and the full added height keeps it clear of
        // the taller question. Buttons the template lacks are skipped.
        POINT tl{r.left, r.top};
        ::ScreenToClient(m_hWnd, &tl);
        ::SetWindowPos(button, nullptr, tl.x + growW / 2, tl.y + growH, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Centred over the owner, within the work area.
    RECT now{};
    GetWindowRect(&now);
    RECT around{};
    HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    // A missing or hidden owner gives no useful centre, so the work area takes its place.
    if (!(owner && ::IsWindowVisible(owner) && ::GetWindowRect(owner, &around))) {
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &around, 0);
    }
    // For an owner from 100 to 900 and a box 300 wide, the left edge becomes 100 + (800 - 300) / 2
    // = 350.
    int w = now.right - now.left, hgt = now.bottom - now.top;
    ::SetWindowPos(m_hWnd, nullptr, around.left + (around.right - around.left - w) / 2,
                   around.top + (around.bottom - around.top - hgt) / 2, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
