#include "win32/wide_ctype.h"

#include <unicode/uchar.h>

namespace crt {
namespace {

enum Class : unsigned { kAlpha = 1, kDigit = 2, kSpace = 4, kPunct = 8, kCntrl = 16, kBlank = 32 };

// Latin-1 keeps the runtime's own table: C1 controls are controls, the no-break space is a
// blank, the remaining signs are punctuation and the letters (with the ordinal indicators
// and the micro sign) are letters.
unsigned Latin1Class(UINT ch) {
    if (ch < 0x20 || (ch >= 0x7F && ch < 0xA0)) {
        return kCntrl | ((ch >= 0x09 && ch <= 0x0D) ? kSpace : 0u);
    }
    if (ch == 0x20 || ch == 0xA0) return kSpace | kBlank;
    if (ch >= u'0' && ch <= u'9') return kDigit;
    if ((ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z')) return kAlpha;
    if (ch == 0xAA || ch == 0xB5 || ch == 0xBA) return kAlpha;
    if (ch >= 0xC0 && ch != 0xD7 && ch != 0xF7) return kAlpha;
    return kPunct;
}

unsigned UnicodeClass(UINT ch) {
    auto c = static_cast<UChar32>(ch);
    switch (u_charType(c)) {
    case U_UPPERCASE_LETTER:
    case U_LOWERCASE_LETTER:
    case U_TITLECASE_LETTER:
    case U_MODIFIER_LETTER:
    case U_OTHER_LETTER:
        return kAlpha;
    case U_DECIMAL_DIGIT_NUMBER:
        return kDigit;
    case U_SPACE_SEPARATOR:
        return kSpace | kBlank;
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
        return kSpace;
    case U_CONTROL_CHAR:
        return kCntrl;
    case U_UNASSIGNED:
    case U_SURROGATE:
    case U_PRIVATE_USE_CHAR:
    case U_FORMAT_CHAR:
        return 0;
    default:  // marks, other numbers, punctuation and symbols
        return kPunct;
    }
}

unsigned ClassOf(UINT ch) {
    if (ch > 0xFFFF) return 0;
    return ch < 0x100 ? Latin1Class(ch) : UnicodeClass(ch);
}

}  // namespace

bool iswalpha(UINT ch) { return (ClassOf(ch) & kAlpha) != 0; }
bool iswdigit(UINT ch) { return (ClassOf(ch) & kDigit) != 0; }
bool iswalnum(UINT ch) { return (ClassOf(ch) & (kAlpha | kDigit)) != 0; }
bool iswspace(UINT ch) { return (ClassOf(ch) & kSpace) != 0; }
bool iswpunct(UINT ch) { return (ClassOf(ch) & kPunct) != 0; }
bool iswcntrl(UINT ch) { return (ClassOf(ch) & kCntrl) != 0; }
bool iswprint(UINT ch) { return (ClassOf(ch) & (kAlpha | kDigit | kPunct | kBlank)) != 0; }

bool iswxdigit(UINT ch) {
    auto in = [ch](UINT lo, UINT hi) { return ch >= lo && ch <= hi; };
    return in(u'0', u'9') || in(u'A', u'F') || in(u'a', u'f') || in(0xFF10, 0xFF19) || in(0xFF21, 0xFF26) ||
           in(0xFF41, 0xFF46);
}

}  // namespace crt
