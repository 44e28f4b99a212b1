/*
 * Shows the licence document, an application icon and a question naming the application, once the
 * base class has set the dialog up. The document comes from the library's resources, so the
 * resource module is switched for the time of loading and the module that was current before it is
 * remembered to find the icon. A failure to get that module's path ends the dialog with 0.
 * Resizing works from the shared layout table returned by GetControlLayoutTable.
 */
#include "software_license_agreement.h"

#include "foundation/library.h"
#include "mfc/afx_message_box.h"
#include "mfc/extension_module.h"
#include "mfc/win_app.h"
#include "resource.h"
#include "win32/message_format.h"
#include "win32/modules.h"
#include "win32/shell_icons.h"

namespace {

// Written into by every instance (the rectangles come from the template, so all write the same).
AF_CSizableDlg::AF_CControlLayout g_layout[] = {
    {IDOK, CRect(), AF_CSizableDlg::MoveX | AF_CSizableDlg::MoveY},
    {IDCANCEL, CRect(), AF_CSizableDlg::MoveX | AF_CSizableDlg::MoveY},
    {IDC_LICENSE_INTRO, CRect(), AF_CSizableDlg::GrowX},
    {IDC_LICENSE_QUESTION, CRect(), AF_CSizableDlg::MoveY | AF_CSizableDlg::GrowX},
    {IDC_LICENSE_DOCUMENT, CRect(), AF_CSizableDlg::GrowX | AF_CSizableDlg::GrowY},
    {0, CRect(), 0},
};

// The resource module is the library's for as long as the object lives.
class LibraryResources {
public:
    // The member initialiser saves the old handle before the body switches, and the destructor
    // puts it back however the scope is left.
    LibraryResources() : m_previous(AfxGetResourceHandle()) { AfxSetResourceHandle(QvGetInstanceHandle()); }
    ~LibraryResources() { AfxSetResourceHandle(m_previous); }
    LibraryResources(const LibraryResources&) = delete;
    LibraryResources& operator=(const LibraryResources&) = delete;
    HINSTANCE Previous() const { return m_previous; }

private:
    HINSTANCE m_previous;
};

}  // namespace

AF_CSoftwareLicenseAgreement::AF_CSoftwareLicenseAgreement(CWnd* pParent)
    : AF_CSizableDlg(IDD_LICENSE_AGREEMENT, pParent, FALSE) {
    EnableStoreRect(FALSE);
}

AF_CSoftwareLicenseAgreement::~AF_CSoftwareLicenseAgreement() {
    // ExtractIconW hands its icon to the caller, so the dialog destroys it; STM_SETICON does not
    // pass ownership to the static.
    if (m_hIcon) ::DestroyIcon(m_hIcon);
}

AF_CSizableDlg::AF_CControlLayout* AF_CSoftwareLicenseAgreement::GetControlLayoutTable() { return g_layout; }

BOOL AF_CSoftwareLicenseAgreement::OnInitDialog() {
    AF_CSizableDlg::OnInitDialog();
    HINSTANCE previous;
    {
        // The inner block bounds the switch: the old resource module is back before anything below
        // runs.
        LibraryResources library;
        previous = library.Previous();
        m_htmlCtrl.CreateFromStatic(IDC_LICENSE_DOCUMENT, this);
        m_htmlCtrl.LoadAndReplaceFromResource(IDR_LICENSE_AGREEMENT);
        m_htmlCtrl.ReplaceTag(true);
    }
    WCHAR module[260] = {};
    if (::GetModuleFileNameW(previous, module, 260) == 0) {
        AfxMessageBox(u"Failed to initialize", MB_OK);
        EndDialog(0);
        // EndDialog only marks the dialog for closing, so the function still has to return here,
        // and DoModal then gives 0.
        return TRUE;
    }
    // The application's second icon; the static shows it and the dialog frees it at the end.
    if (HICON icon = ::ExtractIconW(AfxGetInstanceHandle(), module, 1);
        icon && reinterpret_cast<UINT_PTR>(icon) > 1) {
        // ExtractIconW answers null when there is no such icon and 1 when the file is not an
        // executable, DLL or icon file; neither is a handle to show or destroy.
        if (m_hIcon) ::DestroyIcon(m_hIcon);
        m_hIcon = icon;
        SendDlgItemMessage(IDC_LICENSE_ICON, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
    }
    CString question;
    if (CWnd* text = GetDlgItem(IDC_LICENSE_QUESTION)) text->GetWindowText(question);
    CWinApp* app = AfxGetApp();
    // FORMAT_MESSAGE_ARGUMENT_ARRAY makes FormatMessageW read this array instead of a va_list,
    // hence the cast below. A %1 in the question becomes the application's name, or nothing when
    // it has none.
    const DWORD_PTR args[] = {reinterpret_cast<DWORD_PTR>(app && app->m_pszAppName ? app->m_pszAppName : u"")};
    WCHAR formatted[1024] = {};
    if (::FormatMessageW(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ARGUMENT_ARRAY, static_cast<LPCWSTR>(question), 0,
                         0, formatted, 1024, reinterpret_cast<va_list*>(const_cast<DWORD_PTR*>(args))))
        SetDlgItemText(IDC_LICENSE_QUESTION, formatted);
    return TRUE;
}
