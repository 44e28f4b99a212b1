// The table of locale identifiers and culture names.
#include "win32/detail/locale_ids.h"

#include <array>

namespace win32::detail {
namespace {

constexpr LocaleId kLocales[] = {
    {0x0001, u"ar"},    {0x0401, u"ar-SA"}, {0x0405, u"cs-CZ"}, {0x0406, u"da-DK"},  {0x0007, u"de"},
    {0x0C07, u"de-AT"}, {0x0807, u"de-CH"}, {0x0407, u"de-DE"}, {0x0408, u"el-GR"},  {0x0009, u"en"},
    {0x0C09, u"en-AU"}, {0x1009, u"en-CA"}, {0x0809, u"en-GB"}, {0x0409, u"en-US"},  {0x000A, u"es"},
    {0x0C0A, u"es-ES"}, {0x080A, u"es-MX"}, {0x040B, u"fi-FI"}, {0x000C, u"fr"},     {0x080C, u"fr-BE"},
    {0x0C0C, u"fr-CA"}, {0x040C, u"fr-FR"}, {0x040D, u"he-IL"}, {0x0439, u"hi-IN"},  {0x040E, u"hu-HU"},
    {0x0010, u"it"},    {0x0410, u"it-IT"}, {0x0011, u"ja"},    {0x0411, u"ja-JP"},  {0x0412, u"ko-KR"},
    {0x0414, u"nb-NO"}, {0x0013, u"nl"},    {0x0813, u"nl-BE"}, {0x0413, u"nl-NL"},  {0x0015, u"pl"},
    {0x0415, u"pl-PL"}, {0x0016, u"pt"},    {0x0416, u"pt-BR"}, {0x0816, u"pt-PT"},  {0x0418, u"ro-RO"},
    {0x0019, u"ru"},    {0x0419, u"ru-RU"}, {0x041B, u"sk-SK"}, {0x0424, u"sl-SI"},  {0x041D, u"sv-SE"},
    {0x041E, u"th-TH"}, {0x041F, u"tr-TR"}, {0x0422, u"uk-UA"}, {0x0004, u"zh-CHS"}, {0x7C04, u"zh-CHT"},
    {0x0804, u"zh-CN"}, {0x0404, u"zh-TW"},
};

char16_t Fold(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c; }

bool SameName(const char16_t* a, const char16_t* b) {
    for (; *a && *b; ++a, ++b)
        if (Fold(*a) != Fold(*b)) return false;
    return *a == *b;
}

}  // namespace

std::span<const LocaleId> KnownLocales() { return kLocales; }

const LocaleId* FindLocaleId(LCID lcid) {
    for (const LocaleId& l : kLocales)
        if (l.lcid == lcid) return &l;
    return nullptr;
}

const LocaleId* FindLocaleId(const char16_t* name) {
    if (!name) return nullptr;
    for (const LocaleId& l : kLocales)
        if (SameName(l.name, name)) return &l;
    return nullptr;
}

}  // namespace win32::detail
