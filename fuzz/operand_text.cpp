// Input: [position, 2 bytes little-endian, signed][token option][flags][text bytes...]
// Each text byte is one UTF-16 unit; bytes from 0xF0 up become units above 255 so the
// classification helpers see non-ASCII text. The text goes through every operand and
// number function; results must stay inside the text.
#include <cstdint>
#include <cstdlib>

#include "foundation/operand_text.h"

namespace {

CString TextFrom(const std::uint8_t* data, std::size_t size) {
    CString text;
    for (std::size_t i = 0; i < size; ++i) {
        const unsigned b = data[i];
        text.AppendChar(static_cast<WCHAR>(b >= 0xF0 ? 0x0600 + b : b));
    }
    return text;
}

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4 || size > 4096) return 0;
    const int pos = static_cast<std::int16_t>(data[0] | (data[1] << 8));
    const auto option = static_cast<eTokenOptions>(data[2] % 6);
    const BOOL flag = (data[3] & 1) ? TRUE : FALSE;
    const CString text = TextFrom(data + 4, size - 4);
    const int length = text.GetLength();
    const CString delimiters = QvGetTokenDelimiters(option);

    for (BOOL forward : {FALSE, TRUE}) {
        const int e = QvFindOneOf(pos, text, forward, delimiters);
        if (pos >= 0 && pos < length) Check(e >= -1 && e <= length);
    }
    int start = -7, end = -7;
    const CString token = QvGetToken(pos, text, delimiters, start, end);
    Check(token.GetLength() <= length);
    if (start != -7) Check(start >= -1 && start <= length && end >= -1 && end <= length);

    CString operand;
    QvGetOneTagOperandFromText(text, pos, operand, option);
    Check(operand.GetLength() <= length + 1);

    CString copy = text;
    const int tagEnd = QvFindTagTokenWithinOperand(copy);
    Check(tagEnd >= -1 && tagEnd < (length > 0 ? length : 1));

    CString tag, elements;
    QvSeperateElementsFromTag(text, flag, tag, elements);
    Check(tag.GetLength() <= length && elements.GetLength() <= length);
    QvDoesArrayPossiblyContainEmbeddedTags(text);

    // The text's first line names the parameter, the rest is the instruction.
    const int newline = text.Find(u'\n');
    CString name = newline >= 0 ? text.Left(newline) : CString(u"A");
    CString instruction = newline >= 0 ? text.Mid(newline + 1) : text;
    CString value;
    QvGetInstructionOperand(instruction, name, value);
    Check(value.GetLength() <= instruction.GetLength());

    QvIsPossibleExpression(text);
    QvIsNumeric(text, flag);
    QvGetDecimalValueFromString(text);
    CString number = text;
    QvMakeFloatIfNeeded(number);
    Check(number.GetLength() <= length + 3);
    copy = text;
    ConvertOctStringToDec(copy);

    WCHAR buffer[15];
    QvToStrWithCommas(static_cast<int>(static_cast<std::uint32_t>(pos) << 16 | data[2] << 8 | data[3]), buffer);
    ConvertDWORDToBytes(static_cast<DWORD>(static_cast<std::uint32_t>(pos) << 16 | data[2] << 8 | data[3]), copy);

    // To the older notation and back gives the text with its braces read as parentheses.
    CString older = text;
    Check(QvConvertNeutralTextStringToDunmoreString(older) == length);
    QvConvertNeutralTextStringFromDunmoreString(older);
    CString expected = text;
    QvReplaceChar(u'{', u'(', expected);
    QvReplaceChar(u'}', u')', expected);
    Check(older == expected);
    return 0;
}
