// The cultures the host knows. Display names are in English, the host's language; native
// names in the language itself. Neutral cultures (a language without a region) are not
// specific cultures.
#include <array>

#include "locale_records.h"

namespace host::detail {
namespace {

// Rows run in name order, neutral cultures ahead of their regions, not in LCID order: de-AT
// (0x0C07) precedes de-CH (0x0807) and de-DE (0x0407). The low ten bits of an LCID hold the
// language and the bits above them the region, so 0x0407 is language 7, region 1. The flag cannot
// be worked out from that: zh-CHT is 0x7C04, upper bits 31, and yet neutral. Some languages have
// only regional rows, such as cs-CZ. Change the size of 52 with the rows: one row too few leaves a
// zeroed entry with null names, one too many does not compile.
constexpr std::array<BuiltinLocaleEntry, 52> kBuiltinLocales{{
    {0x0001, u"ar", u"Arabic", u"\u0627\u0644\u0639\u0631\u0628\u064A\u0629", false},
    {0x0401, u"ar-SA", u"Arabic (Saudi Arabia)",
     u"\u0627\u0644\u0639\u0631\u0628\u064A\u0629 (\u0627\u0644\u0645\u0645\u0644\u0643\u0629 "
     u"\u0627\u0644\u0639\u0631\u0628\u064A\u0629 \u0627\u0644\u0633\u0639\u0648\u062F\u064A\u0629)",
     true},
    {0x0405, u"cs-CZ", u"Czech (Czech Republic)", u"\u010De\u0161tina (\u010Cesk\u00E1 republika)", true},
    {0x0406, u"da-DK", u"Danish (Denmark)", u"dansk (Danmark)", true},
    {0x0007, u"de", u"German", u"Deutsch", false},
    {0x0C07, u"de-AT", u"German (Austria)", u"Deutsch (\u00D6sterreich)", true},
    {0x0807, u"de-CH", u"German (Switzerland)", u"Deutsch (Schweiz)", true},
    {0x0407, u"de-DE", u"German (Germany)", u"Deutsch (Deutschland)", true},
    {0x0408, u"el-GR", u"Greek (Greece)", u"\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC (\u0395\u03BB\u03BB\u03AC\u03B4\u03B1)", true},
    {0x0009, u"en", u"English", u"English", false},
    {0x0C09, u"en-AU", u"English (Australia)", u"English (Australia)", true},
    {0x1009, u"en-CA", u"English (Canada)", u"English (Canada)", true},
    {0x0809, u"en-GB", u"English (United Kingdom)", u"English (United Kingdom)", true},
    {0x0409, u"en-US", u"English (United States)", u"English (United States)", true},
    {0x000A, u"es", u"Spanish", u"espa\u00F1ol", false},
    {0x0C0A, u"es-ES", u"Spanish (Spain)", u"espa\u00F1ol (Espa\u00F1a)", true},
    {0x080A, u"es-MX", u"Spanish (Mexico)", u"espa\u00F1ol (M\u00E9xico)", true},
    {0x040B, u"fi-FI", u"Finnish (Finland)", u"suomi (Suomi)", true},
    {0x000C, u"fr", u"French", u"fran\u00E7ais", false},
    {0x080C, u"fr-BE", u"French (Belgium)", u"fran\u00E7ais (Belgique)", true},
    {0x0C0C, u"fr-CA", u"French (Canada)", u"fran\u00E7ais (Canada)", true},
    {0x040C, u"fr-FR", u"French (France)", u"fran\u00E7ais (France)", true},
    {0x040D, u"he-IL", u"Hebrew (Israel)", u"\u05E2\u05D1\u05E8\u05D9\u05EA (\u05D9\u05E9\u05E8\u05D0\u05DC)", true},
    {0x0439, u"hi-IN", u"Hindi (India)", u"\u0939\u093F\u0902\u0926\u0940 (\u092D\u093E\u0930\u0924)", true},
    {0x040E, u"hu-HU", u"Hungarian (Hungary)", u"magyar (Magyarorsz\u00E1g)", true},
    {0x0010, u"it", u"Italian", u"italiano", false},
    {0x0410, u"it-IT", u"Italian (Italy)", u"italiano (Italia)", true},
    {0x0011, u"ja", u"Japanese", u"\u65E5\u672C\u8A9E", false},
    {0x0411, u"ja-JP", u"Japanese (Japan)", u"\u65E5\u672C\u8A9E (\u65E5\u672C)", true},
    {0x0412, u"ko-KR", u"Korean (Korea)", u"\uD55C\uAD6D\uC5B4 (\uB300\uD55C\uBBFC\uAD6D)", true},
    {0x0414, u"nb-NO", u"Norwegian, Bokm\u00E5l (Norway)", u"norsk, bokm\u00E5l (Norge)", true},
    {0x0013, u"nl", u"Dutch", u"Nederlands", false},
    {0x0813, u"nl-BE", u"Dutch (Belgium)", u"Nederlands (Belgi\u00EB)", true},
    {0x0413, u"nl-NL", u"Dutch (Netherlands)", u"Nederlands (Nederland)", true},
    {0x0015, u"pl", u"Polish", u"polski", false},
    {0x0415, u"pl-PL", u"Polish (Poland)", u"polski (Polska)", true},
    {0x0016, u"pt", u"Portuguese", u"portugu\u00EAs", false},
    {0x0416, u"pt-BR", u"Portuguese (Brazil)", u"portugu\u00EAs (Brasil)", true},
    {0x0816, u"pt-PT", u"Portuguese (Portugal)", u"portugu\u00EAs (Portugal)", true},
    {0x0418, u"ro-RO", u"Romanian (Romania)", u"rom\u00E2n\u0103 (Rom\u00E2nia)", true},
    {0x0019, u"ru", u"Russian", u"\u0440\u0443\u0441\u0441\u043A\u0438\u0439", false},
    {0x0419, u"ru-RU", u"Russian (Russia)", u"\u0440\u0443\u0441\u0441\u043A\u0438\u0439 (\u0420\u043E\u0441\u0441\u0438\u044F)", true},
    {0x041B, u"sk-SK", u"Slovak (Slovakia)", u"sloven\u010Dina (Slovensk\u00E1 republika)", true},
    {0x0424, u"sl-SI", u"Slovenian (Slovenia)", u"slovenski (Slovenija)", true},
    {0x041D, u"sv-SE", u"Swedish (Sweden)", u"svenska (Sverige)", true},
    {0x041E, u"th-TH", u"Thai (Thailand)", u"\u0E44\u0E17\u0E22 (\u0E44\u0E17\u0E22)", true},
    {0x041F, u"tr-TR", u"Turkish (Turkey)", u"T\u00FCrk\u00E7e (T\u00FCrkiye)", true},
    {0x0422, u"uk-UA", u"Ukrainian (Ukraine)", u"\u0443\u043A\u0440\u0430\u0457\u043D\u0441\u044C\u043A\u0430 (\u0423\u043A\u0440\u0430\u0457\u043D\u0430)", true},
    {0x0004, u"zh-CHS", u"Chinese (Simplified)", u"\u4E2D\u6587(\u7B80\u4F53)", false},
    {0x7C04, u"zh-CHT", u"Chinese (Traditional)", u"\u4E2D\u6587(\u7E41\u9AD4)", false},
    {0x0804, u"zh-CN", u"Chinese (People's Republic of China)", u"\u4E2D\u6587(\u4E2D\u534E\u4EBA\u6C11\u5171\u548C\u56FD)", true},
    {0x0404, u"zh-TW", u"Chinese (Taiwan)", u"\u4E2D\u6587(\u53F0\u7063)", true},
}};

}  // namespace

// The span takes its length, 52, from the array and points straight at it, so nothing is copied
// and the caller owns nothing. The array is a constant with static storage: the span and the name
// pointers in its rows stay valid for the whole run, and code that runs during static
// initialization can already read them. The names are zero-terminated literals, so a
// u16string_view built from one measures it by scanning. Row order is part of the result, so sort
// a copy if another order is needed.
std::span<const BuiltinLocaleEntry> BuiltinLocaleTable() { return kBuiltinLocales; }

}  // namespace host::detail
