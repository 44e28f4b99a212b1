// CWinThread and CWinApp: the framework's threads and the application object with its profile.
#pragma once

#include "mfc/cmd_target.h"
#include "mfc/cstring.h"
#include "win32/help.h"
#include "win32/threads.h"
#include "win32/user_types.h"

class CException;
class CWnd;
struct CRuntimeClass;

// A worker thread's function: its result is the thread's exit code.
using AFX_THREADPROC = UINT (*)(LPVOID pParam);

class CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread();
    ~CWinThread() override;

    // A worker thread that runs pfnThreadProc(pParam).
    CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam);

    virtual CWnd* GetMainWnd();
    virtual BOOL InitInstance();
    virtual int ExitInstance();

    // ---- the thread ----
    // Starts the thread (suspended with CREATE_SUSPENDED). It runs InitInstance, then Run, or
    // ExitInstance when InitInstance fails, and deletes its object at the end when
    // m_bAutoDelete is set: m_hThread is then closed, so a creator that waits for the thread
    // duplicates the handle before the thread runs.
    BOOL CreateThread(DWORD dwCreateFlags = 0, UINT nStackSize = 0, LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);
    DWORD ResumeThread() { return ::ResumeThread(m_hThread); }
    BOOL SetThreadPriority(int nPriority) { return ::SetThreadPriority(m_hThread, nPriority); }
    operator HANDLE() const { return m_hThread; }
    // Deletes the object when it deletes itself (m_bAutoDelete).
    virtual void Delete();

    // ---- the message loop ----
    // Pumps messages until WM_QUIT, calling OnIdle while the queue is empty; returns
    // ExitInstance's result.
    virtual int Run();
    // Retrieves and dispatches one message; FALSE on WM_QUIT.
    virtual BOOL PumpMessage();
    // Offers a retrieved message to the target window and its parents up to the main
    // window, then to the main window; TRUE when one of them consumed it.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Idle processing; lCount counts the calls since the last message. TRUE asks for more.
    virtual BOOL OnIdle(LONG lCount);
    // FALSE for the messages that must not restart idle processing (WM_PAINT, the system
    // timer, a mouse move that did not move).
    virtual BOOL IsIdleMessage(MSG* pMsg);
    // Called by the framework's message filter with the input a dialog or message box is about
    // to handle (code MSGF_DIALOGBOX or MSGF_MESSAGEBOX); TRUE keeps the message from it. The
    // default takes F1 as the application's help request (CWinApp::OnHelp).
    virtual BOOL ProcessMessageFilter(int code, LPMSG lpMsg);

    // ---- exceptions ----
    // Called with a framework exception that left a handler of one of the thread's windows;
    // the result is the message's. The default reports the error as debugger output, fails
    // WM_CREATE (-1), validates the window for WM_PAINT (no endless repaint) and answers 0
    // otherwise. The window procedure deletes the exception afterwards: overrides must not.
    virtual LRESULT ProcessWndProcException(CException* e, const MSG* pMsg);
    // The default's result for a message, without the report (also used with no thread object).
    static LRESULT DefaultWndProcExceptionResult(const MSG* pMsg);

    CWnd* m_pMainWnd;
    CWnd* m_pActiveWnd;
    MSG m_msgCur;
    BOOL m_bAutoDelete;
    HANDLE m_hThread;
    DWORD m_nThreadID;
    AFX_THREADPROC m_pfnThreadProc = nullptr;
    LPVOID m_pThreadParams = nullptr;
};

// A user-interface thread of the runtime class (a CWinThread made with CreateObject), or a
// worker thread of the function; null when the object or the thread cannot be made.
CWinThread* AfxBeginThread(CRuntimeClass* pThreadClass, int nPriority = THREAD_PRIORITY_NORMAL, UINT nStackSize = 0,
                           DWORD dwCreateFlags = 0, LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);
CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority = THREAD_PRIORITY_NORMAL,
                           UINT nStackSize = 0, DWORD dwCreateFlags = 0, LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);

// The framework's request for context help (F1), sent to the active window and then to its
// parents until one answers TRUE: lParam is the help context found so far (0 for none).
inline constexpr UINT WM_COMMANDHELP = 0x0365;
// Help contexts: a window or dialog's is its resource id plus this; a prompt's, its string id
// plus HID_BASE_PROMPT.
inline constexpr DWORD HID_BASE_RESOURCE = 0x00020000;
inline constexpr DWORD HID_BASE_PROMPT = 0x00030000;

class CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCWSTR appName = nullptr);
    ~CWinApp() override;

    // Updates the command user interface at lCount 0, deletes temporary objects at 1.
    BOOL OnIdle(LONG lCount) override;

    // Opens the application's help (m_pszHelpFilePath) for the main window.
    virtual void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT);
    // F1: offers WM_COMMANDHELP to the active window and its parents (a dialog adds its
    // template's context on the way); when none answers, WinHelp with the context found, or
    // the help's contents without one.
    void OnHelp();

    // ---- profile ----
    // Keeps the profile in the registry under HKEY_CURRENT_USER\Software\<key>\<application name>.
    void SetRegistryKey(LPCWSTR registryKey);
    void SetRegistryKey(UINT registryKeyId);
    // The application's key, created when missing; the caller closes it. Null without a registry key.
    HKEY GetAppRegistryKey();
    // A section's key below the application's key, created when missing; the caller closes it.
    HKEY GetSectionKey(LPCWSTR section);

    UINT GetProfileInt(LPCWSTR section, LPCWSTR entry, int defaultValue);
    BOOL WriteProfileInt(LPCWSTR section, LPCWSTR entry, int value);
    CString GetProfileString(LPCWSTR section, LPCWSTR entry, LPCWSTR defaultValue = nullptr);
    BOOL WriteProfileString(LPCWSTR section, LPCWSTR entry, LPCWSTR value);
    // The data is allocated with new[]; the caller deletes it.
    BOOL GetProfileBinary(LPCWSTR section, LPCWSTR entry, LPBYTE* data, UINT* bytes);
    BOOL WriteProfileBinary(LPCWSTR section, LPCWSTR entry, LPBYTE data, UINT bytes);

    LPCWSTR m_pszAppName;
    LPCWSTR m_pszRegistryKey;
    LPCWSTR m_pszProfileName;
    LPCWSTR m_pszExeName;
    LPCWSTR m_pszHelpFilePath;
    HINSTANCE m_hInstance;

private:
    CString m_appName;
    CString m_registryKey;
    CString m_profileName;
};

// The application object (null before one is constructed or after it is destroyed).
CWinApp* AfxGetApp();
// The calling thread's framework thread: the application for the thread that made it.
CWinThread* AfxGetThread();
// The calling thread's main window (its framework thread's GetMainWnd), or null.
CWnd* AfxGetMainWnd();
// Offers a retrieved message to the calling thread's framework thread (its
// PreTranslateMessage), or without one to the target window and its parents; TRUE when the
// message was consumed and must not be dispatched.
BOOL AfxPreTranslateMessage(MSG* pMsg);
// Makes a framework thread object the calling thread's own (used by thread start-up code).
void AfxSetThread(CWinThread* thread);

namespace mfc::detail {
// Ends the calling thread's message loop (WM_QUIT) once the window manager has queues.
void PostQuitToLoop(int exitCode);
// Sends the message to every descendant of parent that has a permanent framework object.
void SendToPermanentDescendants(HWND parent, UINT message, WPARAM wParam, LPARAM lParam);
// Sets the framework's message filter for the calling thread unless it is set already.
void InstallMessageFilter();
// F1 without Shift or Ctrl, as a key-down message.
bool IsHelpKey(const MSG* msg);
}  // namespace mfc::detail
