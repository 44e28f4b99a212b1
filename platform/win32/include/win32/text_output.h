// Fonts in device contexts and the text functions: measuring, TextOut, ExtTextOut,
// DrawText and TabbedTextOut.
#pragma once

#include "win32/base_types.h"
#include "win32/fonts.h"

HFONT CreateFontIndirectW(const LOGFONTW* logFont);
HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, LPCWSTR faceName);
inline HFONT CreateFontIndirect(const LOGFONTW* logFont) { return CreateFontIndirectW(logFont); }

BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW* metrics);
BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int length, SIZE* size);
BOOL GetTextExtentExPointW(HDC hdc, LPCWSTR text, int length, int maxExtent, LPINT fit, LPINT dx, SIZE* size);
BOOL GetCharWidth32W(HDC hdc, UINT first, UINT last, LPINT widths);
BOOL GetCharABCWidthsW(HDC hdc, UINT first, UINT last, ABC* widths);
int GetTextFaceW(HDC hdc, int count, LPWSTR faceName);

BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR text, int length);
BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT length, const INT* dx);
// DT_MODIFYSTRING writes into the text, as the original does.
int DrawTextW(HDC hdc, LPCWSTR text, int length, LPRECT rect, UINT format);
int DrawTextExW(HDC hdc, LPWSTR text, int length, LPRECT rect, UINT format, DRAWTEXTPARAMS* params);
LONG TabbedTextOutW(HDC hdc, int x, int y, LPCWSTR text, int length, int tabCount, const INT* tabStops, int tabOrigin);
DWORD GetTabbedTextExtentW(HDC hdc, LPCWSTR text, int length, int tabCount, const INT* tabStops);

inline BOOL GetTextMetrics(HDC hdc, TEXTMETRICW* metrics) { return GetTextMetricsW(hdc, metrics); }
inline BOOL GetTextExtentPoint32(HDC hdc, LPCWSTR text, int length, SIZE* size) {
    return GetTextExtentPoint32W(hdc, text, length, size);
}
inline BOOL TextOut(HDC hdc, int x, int y, LPCWSTR text, int length) { return TextOutW(hdc, x, y, text, length); }
inline BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT length,
                       const INT* dx) {
    return ExtTextOutW(hdc, x, y, options, rect, text, length, dx);
}
inline int DrawText(HDC hdc, LPCWSTR text, int length, LPRECT rect, UINT format) {
    return DrawTextW(hdc, text, length, rect, format);
}
