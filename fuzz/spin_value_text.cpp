// The spin field's text-to-value conversions and float clean-up over arbitrary typed text:
// no overflow or out-of-range result, and the clean-up only ever shortens a text from its
// end, never below one unit, and leaves exponential texts alone.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "controls/edits/spin_value_text.h"
#include "foundation/operand_text.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    static const char16_t kAlphabet[] = u"0123456789.eE+- x,#\t";
    CString text;
    for (std::size_t i = 1; i < size && i < 200; ++i) text.AppendChar(kAlphabet[data[i] % (sizeof(kAlphabet) / 2 - 1)]);
    double d = QvSpinTextToDouble(text);
    Check(!std::isnan(d) && !std::isinf(d));
    (void)QvSpinTextToInt(text);
    CString cleaned = text;
    QvMakeFloatIfNeeded(cleaned);
    const CString made = cleaned;
    QvRemoveTrailingZeros(cleaned);
    QvRemoveExcessDecimals(cleaned, data[0] % 8);
    const bool exponent = made.Find(u'e') >= 0 || made.Find(u'E') >= 0;
    if (exponent) Check(cleaned == made);
    Check(cleaned.GetLength() <= made.GetLength());
    Check(made.Left(cleaned.GetLength()) == cleaned);
    if (made.GetLength() > 0) Check(cleaned.GetLength() > 0);
    (void)QvSaturatingAdd(QvSpinTextToInt(text), QvSpinTextToInt(cleaned));
    return 0;
}
