// The kernel's small string functions and MulDiv.
#pragma once

#include "win32/base_types.h"

// Null strings count as empty; null buffers make the copying functions return NULL.
int lstrlenW(LPCWSTR string);
LPWSTR lstrcpyW(LPWSTR destination, LPCWSTR source);
// Copies at most maxLength - 1 units and always terminates when maxLength > 0.
LPWSTR lstrcpynW(LPWSTR destination, LPCWSTR source, int maxLength);
LPWSTR lstrcatW(LPWSTR destination, LPCWSTR source);
// Linguistic comparison; the result's sign orders the strings.
int lstrcmpW(LPCWSTR first, LPCWSTR second);
// Comparison of the case-folded strings.
int lstrcmpiW(LPCWSTR first, LPCWSTR second);

inline int lstrlen(LPCWSTR string) { return lstrlenW(string); }
inline LPWSTR lstrcpy(LPWSTR destination, LPCWSTR source) { return lstrcpyW(destination, source); }
inline LPWSTR lstrcpyn(LPWSTR destination, LPCWSTR source, int maxLength) {
    return lstrcpynW(destination, source, maxLength);
}
inline LPWSTR lstrcat(LPWSTR destination, LPCWSTR source) { return lstrcatW(destination, source); }
inline int lstrcmp(LPCWSTR first, LPCWSTR second) { return lstrcmpW(first, second); }
inline int lstrcmpi(LPCWSTR first, LPCWSTR second) { return lstrcmpiW(first, second); }

// number * numerator / denominator with a 64-bit intermediate, rounded to the nearest
// integer (halves away from zero); -1 on overflow or a zero denominator.
int MulDiv(int number, int numerator, int denominator);
