// Sizing by the user: the edges WM_SIZING names. A press where WM_NCHITTEST answers a sizing
// code (HTLEFT to HTBOTTOMRIGHT, or HTSIZE) starts the move-size loop through
// WM_SYSCOMMAND with SC_SIZE plus the edge; the loop sends WM_ENTERSIZEMOVE, WM_GETMINMAXINFO,
// WM_SIZING for each pointer move (the window then takes the rectangle), and WM_EXITSIZEMOVE
// when the button is released. Escape puts the window back where it was.
#pragma once

#include "win32/base_types.h"

inline constexpr WPARAM WMSZ_LEFT = 1;
inline constexpr WPARAM WMSZ_RIGHT = 2;
inline constexpr WPARAM WMSZ_TOP = 3;
inline constexpr WPARAM WMSZ_TOPLEFT = 4;
inline constexpr WPARAM WMSZ_TOPRIGHT = 5;
inline constexpr WPARAM WMSZ_BOTTOM = 6;
inline constexpr WPARAM WMSZ_BOTTOMLEFT = 7;
inline constexpr WPARAM WMSZ_BOTTOMRIGHT = 8;
