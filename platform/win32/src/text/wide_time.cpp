// wcsftime over 16-bit text. Each conversion is written into a small piece first, and the
// piece is appended only when it fits, so the output never passes maxSize.
#include "win32/wide_time.h"

#include <cstdio>
#include <string>

namespace {

constexpr const char* kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

std::string Name(const char* const* table, int count, int index, bool abbreviated) {
    if (index < 0 || index >= count) return "?";
    std::string name = table[index];
    return abbreviated ? name.substr(0, 3) : name;
}

// A number with at least `width` digits; '#' drops the leading zeros.
std::string Number(long long value, int width, bool noPad) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%0*lld", noPad ? 1 : width, value);
    return buffer;
}

int Hour12(const std::tm& t) {
    const int h = t.tm_hour % 12;
    return h == 0 ? 12 : (h < 0 ? h + 12 : h);
}

// The week of the year with weeks starting on `firstDay` (0 Sunday, 1 Monday).
int WeekOfYear(const std::tm& t, int firstDay) {
    const int wday = ((t.tm_wday - firstDay) % 7 + 7) % 7;
    return (t.tm_yday + 7 - wday) / 7;
}

// One conversion; false for an unknown one.
bool Convert(char16_t spec, bool alt, const std::tm& t, std::u16string& out);

void Append(std::u16string& out, const std::string& ascii) {
    for (char c : ascii) out += static_cast<char16_t>(static_cast<unsigned char>(c));
}

bool Convert(char16_t spec, bool alt, const std::tm& t, std::u16string& out) {
    switch (spec) {
    case u'a': Append(out, Name(kDays, 7, t.tm_wday, true)); return true;
    case u'A': Append(out, Name(kDays, 7, t.tm_wday, false)); return true;
    case u'b': Append(out, Name(kMonths, 12, t.tm_mon, true)); return true;
    case u'B': Append(out, Name(kMonths, 12, t.tm_mon, false)); return true;
    case u'c':
        if (alt) {
            Convert(u'A', false, t, out);
            Append(out, ", ");
            Convert(u'B', false, t, out);
            Append(out, " " + Number(t.tm_mday, 2, true) + ", " + Number(t.tm_year + 1900LL, 4, true) + " ");
            return Convert(u'X', false, t, out);
        }
        Convert(u'x', false, t, out);
        Append(out, " ");
        return Convert(u'X', false, t, out);
    case u'd': Append(out, Number(t.tm_mday, 2, alt)); return true;
    case u'H': Append(out, Number(t.tm_hour, 2, alt)); return true;
    case u'I': Append(out, Number(Hour12(t), 2, alt)); return true;
    case u'j': Append(out, Number(t.tm_yday + 1LL, 3, alt)); return true;
    case u'm': Append(out, Number(t.tm_mon + 1LL, 2, alt)); return true;
    case u'M': Append(out, Number(t.tm_min, 2, alt)); return true;
    case u'p': Append(out, t.tm_hour >= 12 ? "PM" : "AM"); return true;
    case u'S': Append(out, Number(t.tm_sec, 2, alt)); return true;
    case u'U': Append(out, Number(WeekOfYear(t, 0), 2, alt)); return true;
    case u'w': Append(out, Number(t.tm_wday, 1, alt)); return true;
    case u'W': Append(out, Number(WeekOfYear(t, 1), 2, alt)); return true;
    case u'x':
        Append(out, Number(t.tm_mon + 1LL, 2, false) + "/" + Number(t.tm_mday, 2, false) + "/" +
                        Number(((t.tm_year + 1900LL) % 100 + 100) % 100, 2, false));
        return true;
    case u'X':
        Append(out, Number(t.tm_hour, 2, false) + ":" + Number(t.tm_min, 2, false) + ":" + Number(t.tm_sec, 2, false));
        return true;
    case u'y': Append(out, Number(((t.tm_year + 1900LL) % 100 + 100) % 100, 2, alt)); return true;
    case u'Y': Append(out, Number(t.tm_year + 1900LL, 4, alt)); return true;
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
    out.copy(strDest, out.size());
    strDest[out.size()] = u'\0';
    return out.size();
}
