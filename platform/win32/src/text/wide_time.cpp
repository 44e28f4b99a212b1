// wcsftime over 16-bit text. Each conversion is written into a small piece first, and the
// piece is appended only when it fits, so the output never passes maxSize.
#include "win32/wide_time.h"

#include <cstdio>
#include <string>

namespace {

constexpr const char* kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

// Text is appended unit by unit: GCC 12 at -O3 sees false overlaps in short string copies.
void AppendAscii(std::u16string& out, const char* text, std::size_t limit = static_cast<std::size_t>(-1)) {
    for (std::size_t i = 0; text[i] && i < limit; ++i) out.push_back(static_cast<char16_t>(static_cast<unsigned char>(text[i])));
}

void Name(std::u16string& out, const char* const* table, int count, int index, bool abbreviated) {
    if (index < 0 || index >= count) return AppendAscii(out, "?");
    AppendAscii(out, table[index], abbreviated ? 3 : static_cast<std::size_t>(-1));
}

// A number with at least `width` digits; '#' drops the leading zeros.
void Number(std::u16string& out, long long value, int width, bool noPad) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%0*lld", noPad ? 1 : width, value);
    AppendAscii(out, buffer);
}

int Hour12(const std::tm& t) {
    const int h = t.tm_hour % 12;
    return h == 0 ? 12 : (h < 0 ? h + 12 : h);
}

// The week of the year with weeks starting on `firstDay` (0 Sunday, 1 Monday).
// Wide arithmetic: the fields may hold anything.
long long WeekOfYear(const std::tm& t, int firstDay) {
    const long long wday = ((static_cast<long long>(t.tm_wday) - firstDay) % 7 + 7) % 7;
    return (static_cast<long long>(t.tm_yday) + 7 - wday) / 7;
}

// One conversion; false for an unknown one.
bool Convert(char16_t conversion, bool alt, const std::tm& t, std::u16string& out) {
    const long long year = t.tm_year + 1900LL;
    const long long year2 = (year % 100 + 100) % 100;
    switch (conversion) {
    case u'a': Name(out, kDays, 7, t.tm_wday, true); return true;
    case u'A': Name(out, kDays, 7, t.tm_wday, false); return true;
    case u'b': Name(out, kMonths, 12, t.tm_mon, true); return true;
    case u'B': Name(out, kMonths, 12, t.tm_mon, false); return true;
    case u'c':
        if (alt) {
            Convert(u'A', false, t, out);
            AppendAscii(out, ", ");
            Convert(u'B', false, t, out);
            AppendAscii(out, " ");
            Number(out, t.tm_mday, 2, true);
            AppendAscii(out, ", ");
            Number(out, year, 4, true);
            AppendAscii(out, " ");
            return Convert(u'X', false, t, out);
        }
        Convert(u'x', false, t, out);
        AppendAscii(out, " ");
        return Convert(u'X', false, t, out);
    case u'd': Number(out, t.tm_mday, 2, alt); return true;
    case u'H': Number(out, t.tm_hour, 2, alt); return true;
    case u'I': Number(out, Hour12(t), 2, alt); return true;
    case u'j': Number(out, t.tm_yday + 1LL, 3, alt); return true;
    case u'm': Number(out, t.tm_mon + 1LL, 2, alt); return true;
    case u'M': Number(out, t.tm_min, 2, alt); return true;
    case u'p': AppendAscii(out, t.tm_hour >= 12 ? "PM" : "AM"); return true;
    case u'S': Number(out, t.tm_sec, 2, alt); return true;
    case u'U': Number(out, WeekOfYear(t, 0), 2, alt); return true;
    case u'w': Number(out, t.tm_wday, 1, alt); return true;
    case u'W': Number(out, WeekOfYear(t, 1), 2, alt); return true;
    case u'x':
        Number(out, t.tm_mon + 1LL, 2, false);
        AppendAscii(out, "/");
        Number(out, t.tm_mday, 2, false);
        AppendAscii(out, "/");
        Number(out, year2, 2, false);
        return true;
    case u'X':
        Number(out, t.tm_hour, 2, false);
        AppendAscii(out, ":");
        Number(out, t.tm_min, 2, false);
        AppendAscii(out, ":");
        Number(out, t.tm_sec, 2, false);
        return true;
    case u'y': Number(out, year2, 2, alt); return true;
    case u'Y': Number(out, year, 4, alt); return true;
    case u'z':
    case u'Z': return true;  // no zone name is known
    case u'%': out += u'%'; return true;
    default: return false;
    }
}

}  // namespace

std::size_t wcsftime(WCHAR* strDest, std::size_t maxSize, const WCHAR* format, const std::tm* timeptr) {
    if (!strDest || maxSize == 0) return 0;
    strDest[0] = u'\0';
    if (!format || !timeptr) return 0;
    std::u16string out;
    for (const WCHAR* f = format; *f; ++f) {
        if (*f != u'%') {
            out += *f;
        } else {
            ++f;
            bool alt = false;
            if (*f == u'#') {
                alt = true;
                ++f;
            }
            if (!*f || !Convert(*f, alt, *timeptr, out)) return 0;
        }
        if (out.size() >= maxSize) return 0;
    }
    for (std::size_t i = 0; i < out.size(); ++i) strDest[i] = out[i];
    strDest[out.size()] = u'\0';
    return out.size();
}
