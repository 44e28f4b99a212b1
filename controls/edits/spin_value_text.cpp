/*
 * Reads numbers out of the field's text, trims the text of floating-point values and adds steps
 * without overflow. The two readers scan from the left and stop at the first character that does
 * not fit, so trailing text is ignored and there is no error result. The functions share no state,
 * and the two trimming functions change the string they are given.
 */
#include "controls/edits/spin_value_text.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

bool IsBlank(WCHAR c) { return c == u' ' || (c >= 0x09 && c <= 0x0D); }
bool IsDigit(WCHAR c) { return c >= u'0' && c <= u'9'; }
bool HasExponent(const CString& text) { return text.Find(u'e') >= 0 || text.Find(u'E') >= 0; }

}  // namespace

// Gathers all digits into one mantissa and moves the point through scale. For "-1.25e2" the
// mantissa is 125 and scale goes from -2 to 0, giving -125.
double QvSpinTextToDouble(const CString& text) {
    const int n = text.GetLength();
    int i = 0;
    while (i < n && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    double mantissa = 0;
    int scale = 0;  // decimal exponent of the digits kept
    int digits = 0;
    for (; i < n && IsDigit(text[i]); ++i, ++digits) {
        // Beyond 1e300 further integer digits only raise scale, which keeps the mantissa finite.
        if (mantissa < 1e300)
            mantissa = mantissa * 10 + (text[i] - u'0');
        else
            ++scale;
    }
    if (i < n && text[i] == u'.') {
        for (++i; i < n && IsDigit(text[i]); ++i, ++digits) {
            if (mantissa < 1e300) {
                mantissa = mantissa * 10 + (text[i] - u'0');
                --scale;
            }
        }
    }
    if (digits == 0) return 0.0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        int j = i + 1;
        bool expNegative = false;
        if (j < n && (text[j] == u'+' || text[j] == u'-')) expNegative = text[j++] == u'-';
        // An "e" without digits after it is ignored, so "5e" reads as 5.
        if (j < n && IsDigit(text[j])) {
            int exponent = 0;
            for (; j < n && IsDigit(text[j]); ++j)
                if (exponent < 100000) exponent = exponent * 10 + (text[j] - u'0');
            scale += expNegative ? -exponent : exponent;
        }
    }
    double value = mantissa * std::pow(10.0, static_cast<double>(scale));
    if (std::isinf(value)) value = std::numeric_limits<double>::max();
    // A zero mantissa times an infinite power is not a number: "0e999" ends here and gives 0.
    if (std::isnan(value)) value = 0.0;
    return negative ? -value : value;
}

int QvSpinTextToInt(const CString& text) {
    const int n = text.GetLength();
    int i = 0;
    while (i < n && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    std::int64_t v = 0;
    for (; i < n && IsDigit(text[i]); ++i) {
        v = v * 10 + (text[i] - u'0');
        // Holding v at 2^31 stops overflow on long digit runs, yet leaves room for -2147483648,
        // whose magnitude is one above the largest int.
        if (v > (std::int64_t{1} << 31)) v = std::int64_t{1} << 31;
    }
    if (negative) v = -v;
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

void QvRemoveTrailingZeros(CString& text) {
    if (HasExponent(text) || text.GetLength() < 2) return;
    // Only a fraction's zeros go, and one stays after the point.
    if (text.Find(u'.') < 0) return;
    int end = text.GetLength();
    while (end > 1 && text[end - 1] == u'0' && text[end - 2] != u'.') --end;
    text = text.Left(end);
}

void QvRemoveExcessDecimals(CString& text, int precision) {
    if (HasExponent(text)) return;
    int point = text.Find(u'.');
    if (point < 0 || precision < 0) return;
    // Digits are cut, not rounded: "1.299" with precision 2 becomes "1.29".
    if (text.GetLength() - point - 1 > precision) text = text.Left(point + 1 + precision);
}

int QvSaturatingAdd(int value, int step) {
    std::int64_t sum = static_cast<std::int64_t>(value) + step;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}
