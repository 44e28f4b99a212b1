/*
 * Composes the tip for a language name and sends wide and narrow tooltip requests alike to the
 * mixin's GetToolTipText, which calls that composing function for the selected row.
 */
#include "frames/translation/doc_lang_selector.h"

namespace {

bool IsHighSurrogate(WCHAR c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(WCHAR c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

// If GetLocale leaves the locale without a localized name, the tip is the display text alone. With
// limit 3, "ab" plus a surrogate pair has its cut moved from 3 to 2, giving "ab".
CString QvLanguageTipText(const CString& displayText, int limit) {
    CString tip = displayText;
    JmLocale locale;
    QV_CDocLangListLoader::GetLocale(locale, displayText);
    if (!locale.LocalizedName().IsEmpty()) {
        tip += u"\n";
        tip += locale.Name();
        if (locale.NativeName() != locale.LocalizedName()) {
            tip += u"  [";
            tip += locale.NativeName();
            tip += u"]";
        }
    }
    if (limit < 0) limit = 0;
    if (tip.GetLength() > limit) {
        int n = limit;
        // A pair cut in two would leave a lone high surrogate at the end.
        if (n > 0 && IsHighSurrogate(tip[n - 1]) && IsLowSurrogate(tip[n])) --n;
        tip = tip.Left(n);
    }
    return tip;
}

BEGIN_MESSAGE_MAP(QV_CDocLangSelector, AF_CTreeComboBoxEx)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &QV_CDocLangSelector::OnToolTipText)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, &QV_CDocLangSelector::OnToolTipText)
END_MESSAGE_MAP()

QV_CDocLangSelector::QV_CDocLangSelector() = default;
QV_CDocLangSelector::~QV_CDocLangSelector() = default;

BOOL QV_CDocLangSelector::OnToolTipText(UINT, NMHDR* header, LRESULT* result) { return GetToolTipText(header, result); }
