// The spin field's text arithmetic, free of windows: the runtime's text-to-number rules the
// field reads its text by, the clean-up of floating-point texts, and 32-bit steps that
// saturate instead of overflowing.
#pragma once

#include "mfc/cstring.h"

// As wcstod: leading blanks, a sign, digits with an optional point and exponent; 0 when no
// number starts the text. Never beyond the double range (an overlong exponent saturates).
double QvSpinTextToDouble(const CString& text);
// As _wtoi: leading blanks, a sign and digits; saturates at the 32-bit limits.
int QvSpinTextToInt(const CString& text);
// The float clean-up, both skipped for a text holding "e" or "E": trailing zeros removed,
// one kept after the point; then at most precision decimals.
void QvRemoveTrailingZeros(CString& text);
void QvRemoveExcessDecimals(CString& text, int precision);
// value + step, held at INT_MIN / INT_MAX.
int QvSaturatingAdd(int value, int step);
