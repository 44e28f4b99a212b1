/*
 * Shortens paths to a control's width by keeping the root and as many trailing folders as fit,
 * with "..." between them, and supplies the tooltip helpers that show the full path. The combo box
 * holds the shortened rows in its list and the full paths in m_FullPaths, where the same index
 * must mean the same row. Adding, inserting and deleting therefore change both, and lookups read
 * the full paths. A resize rebuilds the rows from the full paths once Initialize has made the
 * tooltip.
 */
#include "controls/combos/truncating_path_combo_box.h"

#include "mfc/dc.h"
#include "mfc/exceptions.h"
#include "win32/combobox.h"
#include "win32/text_output.h"
#include "win32/tooltips.h"

namespace {

const CString kEllipsis(u"...");

// The drawn width; a negative answer from a measure counts as nothing.
int WidthOf(const QvTextWidthMeasure& width, const CString& text) {
    const int w = width(text);
    return w < 0 ? 0 : w;
}

// How many units at the end of text fit in room. Widths grow with the tail, so the longest
// fitting tail is found by halving.
int TailCountForWidth(const CString& text, int room, const QvTextWidthMeasure& width) {
    if (room < 0) return 0;
    int lo = 0;  // fits
    int hi = text.GetLength();
    // Settles the case where everything fits, so the loop starts with hi known not to fit.
    if (WidthOf(width, text) <= room) return hi;
    // text.Right(hi) does not fit.
    while (hi - lo > 1) {
        // The loop keeps lo fitting and hi not fitting until they are neighbours. For 19 units of
        // which 9 fit, lo and hi go 0/19, 9/19, 9/14, 9/11, 9/10, and 9 is returned.
        const int mid = lo + (hi - lo) / 2;
        if (WidthOf(width, text.Right(mid)) <= room)
            lo = mid;
        else
            hi = mid;
    }
    return lo;
}

}  // namespace

// Gives "C:\..." for "C:\work\a.txt" and "\\server\..." for "\\server\share\a.txt". A UNC path
// without a backslash after the server name gets just "...". Other paths return FALSE with an
// empty prefix.
BOOL QvPathTruncationPrefix(const CString& path, CString& prefix) {
    prefix.Empty();
    const int length = path.GetLength();
    if (length == 0) return FALSE;
    if (length >= 2 && path.GetAt(1) == u':') {
        prefix = path.Left(3) + kEllipsis;
        return TRUE;
    }
    if (length >= 2 && path.GetAt(0) == u'\\' && path.GetAt(1) == u'\\') {
        const int slash = path.Find(u'\\', 2);
        prefix = slash < 0 ? kEllipsis : path.Left(slash + 1) + kEllipsis;
        return TRUE;
    }
    return FALSE;
}

BOOL QvTruncatePathToWidth(CString& path, const CString& prefix, int room, const QvTextWidthMeasure& width) {
    if (WidthOf(width, path) <= room) return FALSE;
    // If the prefix alone is wider than the room, the remainder is negative, no tail is kept, and
    // the result is the prefix even though it does not fit.
    const int n = TailCountForWidth(path, room - WidthOf(width, prefix), width);
    CString tail = path.Right(n);
    const int slash = tail.Find(u'\\');
    // The tail is cut forward to its first backslash so that no partial folder name is shown. At
    // 10 pixels a character and a room of 150, "C:\Users\Docs\a.txt" leaves 90 beside "C:\...", so
    // the tail "ocs\a.txt" becomes "\a.txt" and the path "C:\...\a.txt". A tail without a
    // backslash is dropped altogether.
    tail = slash < 0 ? CString() : tail.Mid(slash);
    path = prefix + tail;
    return TRUE;
}

BOOL QvTruncatePathToFitWindow(CWnd* window, CString& path, const CString& prefix) {
    if (!window || !window->m_hWnd) return FALSE;
    CClientDC dc(window);
    const HGDIOBJ font = reinterpret_cast<HGDIOBJ>(window->SendMessage(WM_GETFONT));
    // The text must be measured in the control's own font; if it reports none, the device
    // context's default font is used.
    const HGDIOBJ oldFont = font ? dc.SelectObject(font) : nullptr;
    CRect client;
    window->GetClientRect(&client);
    // Leaves out a scroll bar's width and 3 pixels more: a client width of 200 with a 17-pixel
    // scroll bar gives 180. Statics calling this function lose the same amount.
    const int room = client.Width() - (::GetSystemMetrics(SM_CXVSCROLL) + 3);
    const BOOL shortened = QvTruncatePathToWidth(path, prefix, room, [&dc](const CString& text) {
        SIZE size{};
        ::GetTextExtentPoint32W(dc.m_hDC, text.GetString(), text.GetLength(), &size);
        return static_cast<int>(size.cx);
    });
    // The control's font must not stay selected when the device context is released.
    if (oldFont) dc.SelectObject(oldFont);
    return shortened;
}

BOOL QvTruncatePathForWindow(CWnd* window, CString& path) {
    CString prefix;
    if (!QvPathTruncationPrefix(path, prefix)) return FALSE;
    return QvTruncatePathToFitWindow(window, path, prefix);
}

// The caller owns the returned object and must destroy its window and delete it.
CToolTipCtrl* QvCreateControlToolTip(CWnd* control) {
    auto* tip = new CToolTipCtrl;
    tip->Create(control, TTS_ALWAYSTIP);
    tip->AddTool(control, LPSTR_TEXTCALLBACKW, nullptr, 0);
    // TTDT_AUTOMATIC sets the autopop time along with the other delays, so the longer autopop time
    // has to be sent after it.
    tip->SendMessage(TTM_SETDELAYTIME, TTDT_AUTOMATIC, 100);
    tip->SendMessage(TTM_SETDELAYTIME, TTDT_AUTOPOP, 32767);
    // A maximum width makes the tip break its text at line feeds.
    tip->SetMaxTipWidth(32767);
    return tip;
}

void QvRelayControlToolTip(CToolTipCtrl* tip, MSG* msg) {
    if (!tip || !msg || msg->message < WM_MOUSEMOVE || msg->message > 0x20D) return;
    tip->Activate(TRUE);
    tip->RelayEvent(msg);
    // A visible tip is raised above other windows without moving, resizing or activating it, so
    // the focus stays where it is.
    if (tip->m_hWnd && tip->IsWindowVisible())
        ::SetWindowPos(tip->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
}

// ---- the combo box ----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(AF_CTruncatingPathComboBox, CComboBox)
    ON_WM_SIZE()
END_MESSAGE_MAP()

AF_CTruncatingPathComboBox::AF_CTruncatingPathComboBox() : m_pToolTip(nullptr) {}

AF_CTruncatingPathComboBox::~AF_CTruncatingPathComboBox() {
    if (m_pToolTip) {
        if (m_pToolTip->m_hWnd) m_pToolTip->DestroyWindow();
        delete m_pToolTip;
    }
}

void AF_CTruncatingPathComboBox::Initialize() {
    if (m_pToolTip) return;
    m_pToolTip = QvCreateControlToolTip(this);
}

int AF_CTruncatingPathComboBox::AddString(LPCWSTR path) {
    const CString full(path);
    CString shown = full;
    TruncatePath(shown);
    const int row = CComboBox::AddString(shown);
    // The row comes from the list because a sorted combo box may place the string anywhere. Error
    // results are negative and leave m_FullPaths unchanged.
    if (row >= 0 && row <= m_FullPaths.GetSize()) m_FullPaths.InsertAt(row, full);
    return row;
}

// An index of -1 appends; the path is stored at the row the list returns, not at the index passed
// in.
int AF_CTruncatingPathComboBox::InsertString(int index, LPCWSTR path) {
    const CString full(path);
    CString shown = full;
    TruncatePath(shown);
    const int row = CComboBox::InsertString(index, shown);
    if (row >= 0 && row <= m_FullPaths.GetSize()) m_FullPaths.InsertAt(row, full);
    return row;
}

int AF_CTruncatingPathComboBox::DeleteString(UINT index) {
    const int result = CComboBox::DeleteString(index);
    if (result != CB_ERR && index < static_cast<UINT>(m_FullPaths.GetSize())) m_FullPaths.RemoveAt(index);
    return result;
}

// Compares full paths without regard to case. Unlike CB_FINDSTRINGEXACT, the search includes the
// start row itself and does not wrap round to the beginning.
int AF_CTruncatingPathComboBox::FindStringExact(int start, LPCWSTR text) const {
    const int count = GetCount();
    // Ensures that each row the loop visits has a stored path.
    if (count > m_FullPaths.GetSize()) AfxThrowInvalidArgException();
    if (start < 0) start = 0;
    for (int row = start; row < count; ++row)
        if (m_FullPaths.GetAt(row).CompareNoCase(text) == 0) return row;
    return -1;
}

CString AF_CTruncatingPathComboBox::GetFullPath(int index) const {
    if (index < 0 || index >= m_FullPaths.GetSize()) AfxThrowInvalidArgException();
    return m_FullPaths.GetAt(index);
}

int AF_CTruncatingPathComboBox::SetCurSel(int index) {
    // Checked first so that a list out of step with the paths is left as it was.
    if (GetCount() > m_FullPaths.GetSize()) AfxThrowInvalidArgException();
    const int result = CComboBox::SetCurSel(index);
    if (result == CB_ERR) return CB_ERR;
    // Reached only after a successful selection, so clearing it with -1 leaves the tip's text as
    // it was.
    if (m_pToolTip) m_pToolTip->UpdateTipText(GetFullPath(GetCurSel()), this, 0);
    return result;
}

BOOL AF_CTruncatingPathComboBox::PreTranslateMessage(MSG* pMsg) {
    if (m_pToolTip) QvRelayControlToolTip(m_pToolTip, pMsg);
    return CComboBox::PreTranslateMessage(pMsg);
}

void AF_CTruncatingPathComboBox::OnSize(UINT nType, int cx, int cy) {
    CComboBox::OnSize(nType, cx, cy);
    // Read before ResetContent, which clears the selection.
    const int selection = GetCurSel();
    if (m_pToolTip) {
        // Every row is cut again from its full path for the new width.
        CComboBox::ResetContent();
        // InsertString fills m_FullPaths again, so the paths are moved aside and the array emptied
        // first. Inserting by index also keeps the row order in a sorted combo box, which
        // AddString might change.
        CStringArray paths;
        paths.Copy(m_FullPaths);
        m_FullPaths.RemoveAll();
        for (INT_PTR i = 0; i < paths.GetSize(); ++i) InsertString(static_cast<int>(i), paths.GetAt(i));
    }
    SetCurSel(selection);
}

// A path with neither a drive letter nor a leading double backslash stays whole, so its row shows
// the same text as its full path.
BOOL AF_CTruncatingPathComboBox::TruncatePath(CString& path) {
    if (path.IsEmpty()) return FALSE;
    if (path.GetLength() >= 2 && path.GetAt(1) == u':') return TruncateDriveLetterPath(path);
    if (path.GetLength() >= 2 && path.GetAt(0) == u'\\' && path.GetAt(1) == u'\\') return TruncateUNCPath(path);
    return FALSE;
}

BOOL AF_CTruncatingPathComboBox::TruncateDriveLetterPath(CString& path) {
    CString prefix;
    QvPathTruncationPrefix(path, prefix);
    return TruncateToFitWindow(this, path, prefix);
}

BOOL AF_CTruncatingPathComboBox::TruncateUNCPath(CString& path) {
    CString prefix;
    QvPathTruncationPrefix(path, prefix);
    return TruncateToFitWindow(this, path, prefix);
}

BOOL AF_CTruncatingPathComboBox::TruncateToFitWindow(CWnd* window, CString& path, const CString& prefix) {
    return QvTruncatePathToFitWindow(window, path, prefix);
}
