// The runtime library's classification of wide characters, over UTF-16 units, as it stands
// in the "C" locale: Latin-1 by its fixed table, every other unit by its Unicode category.
// A unit of a surrogate pair and a value above 0xFFFF belong to no class.
//
// They live in namespace crt because the C library of this system has functions of the same
// names that take wint_t and classify by the process locale; QvLib never calls those.
#pragma once

#include "win32/base_types.h"

namespace crt {

bool iswalpha(UINT ch);   // letters
bool iswdigit(UINT ch);   // decimal digits
bool iswalnum(UINT ch);   // letters and decimal digits
bool iswspace(UINT ch);   // tab, line feed, vertical tab, form feed, carriage return, blanks, separators
bool iswpunct(UINT ch);   // printable, not a letter, digit or blank
bool iswcntrl(UINT ch);   // control characters
bool iswprint(UINT ch);   // letters, digits, punctuation and symbols, marks, blanks (not tab)
bool iswxdigit(UINT ch);  // 0-9, A-F, a-f and their full-width forms

}  // namespace crt
