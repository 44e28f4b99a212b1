// The dialog-item helpers: controls by identifier, their texts, numbers and check states.
#include <string>

#include "dialog_state.h"
#include "win32/dialogs.h"
#include "win32/error_codes.h"
#include "win32/user.h"
#include "win32/windows_core.h"

// A null lpString clears the control's text. A missing control gives FALSE.
BOOL SetDlgItemTextW(HWND hDlg, int nIDDlgItem, LPCWSTR lpString) {
    HWND item = GetDlgItem(hDlg, nIDDlgItem);
    return item ? SetWindowTextW(item, lpString ? lpString : u"") : FALSE;
}

UINT GetDlgItemTextW(HWND hDlg, int nIDDlgItem, LPWSTR lpString, int cchMax) {
    // Terminated before the lookup, so a missing control leaves an empty string and not the
    // buffer's old contents.
    if (lpString && cchMax > 0) lpString[0] = 0;
    HWND item = GetDlgItem(hDlg, nIDDlgItem);
    if (!item || !lpString || cchMax <= 0) return 0;
    return static_cast<UINT>(
        SendMessageW(item, WM_GETTEXT, static_cast<WPARAM>(cchMax), reinterpret_cast<LPARAM>(lpString)));
}

BOOL SetDlgItemInt(HWND hDlg, int nIDDlgItem, UINT uValue, BOOL bSigned) {
    std::u16string text;
    bool negative = bSigned && static_cast<int>(uValue) < 0;
    // Widened to 64 bits before negating, because the magnitude of the lowest int does not fit an
    // int: 0x80000000 signed is -2147483648 and gives v = 2147483648.
    unsigned long long v = negative ? 0ull - static_cast<long long>(static_cast<int>(uValue)) : uValue;
    // The digits come out last first, so each goes to the front. The test at the end lets zero
    // still produce "0".
    do {
        text.insert(text.begin(), static_cast<char16_t>(u'0' + v % 10));
        v /= 10;
    } while (v);
    if (negative) text.insert(text.begin(), u'-');
    return SetDlgItemTextW(hDlg, nIDDlgItem, text.c_str());
}

UINT GetDlgItemInt(HWND hDlg, int nIDDlgItem, BOOL* lpTranslated, BOOL bSigned) {
    // FALSE until the whole text has parsed, so the early returns need not set it. Without
    // lpTranslated a caller cannot tell a failure from the number 0.
    if (lpTranslated) *lpTranslated = FALSE;
    HWND item = GetDlgItem(hDlg, nIDDlgItem);
    if (!item) return 0;
    int length = static_cast<int>(SendMessageW(item, WM_GETTEXTLENGTH, 0, 0));
    std::u16string text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, u'\0');
    SendMessageW(item, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    // The buffer was sized from the reported length plus a terminator; cutting at the first null
    // keeps padding from counting as trailing characters.
    text.resize(std::char_traits<char16_t>::length(text.c_str()));
    // Leading and trailing blanks are allowed, a sign only when signed; anything else fails,
    // as does a value out of range.
    std::size_t i = 0;
    while (i < text.size() && text[i] == u' ') ++i;
    bool negative = false;
    // When unsigned, a sign is left in place, so "-5" finds no digit and fails below.
    if (bSigned && i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    std::size_t digitsStart = i;
    unsigned long long v = 0;
    // The negative range reaches one further: signed "-2147483648" passes, signed "2147483648"
    // does not. Testing after each digit also keeps v far below the 64-bit limit, however long the
    // text is.
    const unsigned long long limit = bSigned ? (negative ? 0x80000000ull : 0x7FFFFFFFull) : 0xFFFFFFFFull;
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
        v = v * 10 + static_cast<unsigned>(text[i] - u'0');
        if (v > limit) return 0;
        ++i;
    }
    if (i == digitsStart) return 0;
    while (i < text.size() && text[i] == u' ') ++i;
    if (i != text.size()) return 0;
    if (lpTranslated) *lpTranslated = TRUE;
    // Negation in unsigned arithmetic: "-5" returns 0xFFFFFFFB, which the caller casts back to
    // int. It also holds for 0x80000000, which has no positive int.
    return negative ? static_cast<UINT>(0u - static_cast<UINT>(v)) : static_cast<UINT>(v);
}

LRESULT SendDlgItemMessageW(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam) {
    HWND item = GetDlgItem(hDlg, nIDDlgItem);
    return item ? SendMessageW(item, Msg, wParam, lParam) : 0;
}

BOOL CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck) {
    HWND item = GetDlgItem(hDlg, nIDButton);
    if (!item) return FALSE;
    SendMessageW(item, BM_SETCHECK, uCheck, 0);
    // TRUE means only that the control exists; its answer to BM_SETCHECK is not looked at.
    return TRUE;
}

UINT IsDlgButtonChecked(HWND hDlg, int nIDButton) {
    HWND item = GetDlgItem(hDlg, nIDButton);
    return item ? static_cast<UINT>(SendMessageW(item, BM_GETCHECK, 0, 0)) : 0;
}
