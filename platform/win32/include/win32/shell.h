// The shell's ShellExecuteW, in a safe form: it never starts a program and never turns text
// into a command line. "open" of a document or an address goes to the open handler the host
// installs (win32/detail/shell_open.h); without one the request is refused with SE_ERR_NOASSOC.
#pragma once

#include "win32/base_types.h"
#include "win32/shell_icons.h"  // ExtractIconW

// Results at or below 32 are errors.
inline constexpr int SE_ERR_FNF = 2;
inline constexpr int SE_ERR_PNF = 3;
inline constexpr int SE_ERR_ACCESSDENIED = 5;
inline constexpr int SE_ERR_OOM = 8;
inline constexpr int SE_ERR_SHARE = 26;
inline constexpr int SE_ERR_ASSOCINCOMPLETE = 27;
inline constexpr int SE_ERR_DDETIMEOUT = 28;
inline constexpr int SE_ERR_DDEFAIL = 29;
inline constexpr int SE_ERR_DDEBUSY = 30;
inline constexpr int SE_ERR_NOASSOC = 31;
inline constexpr int SE_ERR_DLLNOTFOUND = 32;

// verb: null or "open" opens; "edit", "print", "explore", "find", "properties" and "runas"
// have no association here. file: a document path or an address ("https://..."). A program
// (.exe, .com, .bat, .cmd, .pif, .scr, .lnk) or any parameters are refused with
// SE_ERR_ACCESSDENIED; a document path that does not exist gives ERROR_FILE_NOT_FOUND (or
// ERROR_PATH_NOT_FOUND for a missing folder); a null or empty file gives ERROR_FILE_NOT_FOUND.
// Otherwise the handler gets the target and the show command, and its answer is returned.
HINSTANCE ShellExecuteW(HWND hwnd, LPCWSTR lpOperation, LPCWSTR lpFile, LPCWSTR lpParameters, LPCWSTR lpDirectory,
                        INT nShowCmd);

inline HINSTANCE ShellExecute(HWND hwnd, LPCWSTR operation, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory,
                              INT show) {
    return ShellExecuteW(hwnd, operation, file, parameters, directory, show);
}
