// Path-name functions: full path names, the current directory and temporary names.
#include <algorithm>
#include <atomic>

#include "win32/detail/path_mapping.h"
#include "win32/detail/short_names.h"
#include "win32/files.h"

using namespace win32::detail;

namespace {

// Copies a text with its terminator when it fits; otherwise returns the size it needs,
// terminator included, as these functions do.
DWORD CopyOut(const std::u16string& text, DWORD nBufferLength, LPWSTR lpBuffer) {
    if (!lpBuffer || nBufferLength <= text.size()) return static_cast<DWORD>(text.size() + 1);
    std::copy(text.begin(), text.end(), lpBuffer);
    lpBuffer[text.size()] = 0;
    return static_cast<DWORD>(text.size());
}

std::u16string HexUpper(UINT value) {
    std::u16string digits;
    do {
        digits.insert(digits.begin(), u"0123456789ABCDEF"[value & 0xF]);
        value >>= 4;
    } while (value);
    return digits;
}

std::atomic<UINT> g_nextTempNumber{1};

}  // namespace

DWORD GetFullPathNameW(LPCWSTR lpFileName, DWORD nBufferLength, LPWSTR lpBuffer, LPWSTR* lpFilePart) {
    if (lpFilePart) *lpFilePart = nullptr;
    if (!lpFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    FullPath full;
    if (DWORD err = MakeFullPath(lpFileName, full)) {
        SetLastError(err);
        return 0;
    }
    std::u16string text = full.Text();
    if (full.trailingSeparator) text += u"\\";
    DWORD result = CopyOut(text, nBufferLength, lpBuffer);
    if (result == text.size() && lpFilePart && !full.components.empty() && !full.trailingSeparator)
        *lpFilePart = lpBuffer + (text.size() - full.components.back().size());
    return result;
}

DWORD GetTempPathW(DWORD nBufferLength, LPWSTR lpBuffer) {
    // The directory is there on a real system; make it so here.
    CreateDirectoryW(u"C:\\Temp", nullptr);
    return CopyOut(u"C:\\Temp\\", nBufferLength, lpBuffer);
}

UINT GetTempFileNameW(LPCWSTR lpPathName, LPCWSTR lpPrefixString, UINT uUnique, LPWSTR lpTempFileName) {
    if (!lpPathName || !lpTempFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::u16string base = lpPathName;
    if (!base.empty() && base.back() != u'\\' && base.back() != u'/') base += u'\\';
    for (int i = 0; lpPrefixString && i < 3 && lpPrefixString[i]; ++i) base += lpPrefixString[i];

    auto compose = [&](UINT number) { return base + HexUpper(number) + u".TMP"; };
    auto store = [&](const std::u16string& name) {
        if (name.size() >= static_cast<std::size_t>(MAX_PATH)) return false;
        std::copy(name.begin(), name.end(), lpTempFileName);
        lpTempFileName[name.size()] = 0;
        return true;
    };
    uUnique &= 0xFFFF;
    if (uUnique != 0) {
        // A given number only forms the name; nothing is created.
        if (!store(compose(uUnique))) {
            SetLastError(ERROR_BUFFER_OVERFLOW);
            return 0;
        }
        return uUnique;
    }
    RealPath dir;
    if (MapPath(lpPathName, dir) != NO_ERROR || !dir.exists || !dir.isDirectory) {
        SetLastError(ERROR_DIRECTORY);
        return 0;
    }
    for (UINT attempt = 0; attempt < 0xFFFF; ++attempt) {
        UINT number = (g_nextTempNumber.fetch_add(1) - 1) % 0xFFFF + 1;
        std::u16string name = compose(number);
        if (name.size() >= static_cast<std::size_t>(MAX_PATH)) {
            SetLastError(ERROR_BUFFER_OVERFLOW);
            return 0;
        }
        HANDLE h = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            CloseHandle(h);
            store(name);
            return number;
        }
        if (GetLastError() != static_cast<DWORD>(ERROR_FILE_EXISTS)) return 0;
    }
    SetLastError(ERROR_FILE_EXISTS);
    return 0;
}

DWORD GetCurrentDirectoryW(DWORD nBufferLength, LPWSTR lpBuffer) {
    return CopyOut(CurrentDirectory().Text(), nBufferLength, lpBuffer);
}

BOOL SetCurrentDirectoryW(LPCWSTR lpPathName) {
    auto fail = [](DWORD error) {
        SetLastError(error);
        return FALSE;
    };
    if (!lpPathName) return fail(ERROR_INVALID_PARAMETER);
    FullPath full;
    if (DWORD err = MakeFullPath(lpPathName, full)) return fail(err);
    if (!full.IsUnc() && DriveDirectory(full.Drive()).empty()) return fail(ERROR_INVALID_DRIVE);
    RealPath real;
    if (DWORD err = MapFullPath(full, real)) return fail(err);
    if (!real.parentExists) return fail(ERROR_PATH_NOT_FOUND);
    if (!real.exists) return fail(ERROR_FILE_NOT_FOUND);
    if (!real.isDirectory) return fail(ERROR_DIRECTORY);
    SetCurrentDirectoryPath(full);
    return TRUE;
}

namespace {

bool IsPathSeparator(WCHAR c) { return c == u'\\' || c == u'/'; }

// Rewrites each component of a path that exists to its short or long name, keeping the
// root and separators the caller wrote.
DWORD ConvertPathNames(LPCWSTR path, LPWSTR buffer, DWORD length, bool toShort) {
    if (!path) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::u16string text = path;
    if (text.empty()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // The root stays as written: "C:\", "C:", "\", or "\\server\share\".
    std::size_t i = 0;
    if (text.size() >= 2 && IsPathSeparator(text[0]) && IsPathSeparator(text[1])) {
        SetLastError(ERROR_PATH_NOT_FOUND);  // network paths reach nothing here
        return 0;
    }
    if (text.size() >= 2 && text[1] == u':') i = 2;
    while (i < text.size() && IsPathSeparator(text[i])) ++i;
    std::u16string out = text.substr(0, i);
    while (i < text.size()) {
        std::size_t end = i;
        while (end < text.size() && !IsPathSeparator(text[end])) ++end;
        std::u16string name = text.substr(i, end - i);
        std::u16string upTo = text.substr(0, end);
        FullPath full;
        RealPath real;
        if (DWORD err = MakeFullPath(upTo, full, true)) {
            SetLastError(err);
            return 0;
        }
        if (DWORD err = MapFullPath(full, real)) {
            SetLastError(err);
            return 0;
        }
        if (!real.exists) {
            SetLastError(real.parentExists ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND);
            return 0;
        }
        if (name != u"." && name != u"..") {
            std::size_t slash = real.path.rfind('/');
            std::string dir = real.path.substr(0, slash);
            std::string entry = real.path.substr(slash + 1);
            std::u16string longName;
            FromUtf8(entry, longName);
            std::u16string alias = toShort ? ShortNameOf(dir, entry) : std::u16string();
            name = alias.empty() ? longName : alias;
        }
        out += name;
        i = end;
        while (i < text.size() && IsPathSeparator(text[i])) out += text[i++];
    }
    if (!buffer || length <= out.size()) return static_cast<DWORD>(out.size() + 1);
    std::copy(out.begin(), out.end(), buffer);
    buffer[out.size()] = 0;
    SetLastError(NO_ERROR);
    return static_cast<DWORD>(out.size());
}

}  // namespace

DWORD GetShortPathNameW(LPCWSTR lpszLongPath, LPWSTR lpszShortPath, DWORD cchBuffer) {
    return ConvertPathNames(lpszLongPath, lpszShortPath, cchBuffer, true);
}

DWORD GetLongPathNameW(LPCWSTR lpszShortPath, LPWSTR lpszLongPath, DWORD cchBuffer) {
    return ConvertPathNames(lpszShortPath, lpszLongPath, cchBuffer, false);
}
