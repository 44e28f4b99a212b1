// Input: [limit][name units...]: a unit is one byte below 0x80, otherwise that byte and the
// next. GetLocale must answer a locale for any name (the invariant one when it matches none,
// with false), and the tip text must keep to its limit, start with the name, and never end in
// the first half of a surrogate pair it cut.
#include <cstdint>
#include <cstdlib>

#include "foundation/gstring.h"
#include "frames/translation/doc_lang_list_loader.h"
#include "frames/translation/language_tooltip_support.h"
#include "unit_reader.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

bool High(WCHAR c) { return c >= 0xD800 && c <= 0xDBFF; }
bool Low(WCHAR c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzUnitReader in(data, size);
    const int limit = in.Byte() * 3;
    AF_GString units = in.Units(4000);
    const CString name(reinterpret_cast<const WCHAR*>(units.c_str()), static_cast<int>(units.size()));

    JmLocale locale(u"de-DE");
    const bool found = QV_CDocLangListLoader::GetLocale(locale, name);
    if (!found) Check(locale.IsInvariant());
    if (found && !locale.IsInvariant()) Check(locale.LocalizedName().CompareNoCase(name) == 0);

    const CString full = QvLanguageTipText(name, 1 << 20);
    Check(full.GetLength() >= name.GetLength());
    Check(full.Left(name.GetLength()) == name);
    const CString tip = QvLanguageTipText(name, limit);
    Check(tip.GetLength() <= limit);
    Check(full.Left(tip.GetLength()) == tip);
    if (tip.GetLength() < full.GetLength() && tip.GetLength() > 0)
        Check(!(High(tip[tip.GetLength() - 1]) && Low(full[tip.GetLength()])));
    return 0;
}
