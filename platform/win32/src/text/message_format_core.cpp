// The message formatter: inserts, escapes, line breaks and wrapping.
#include "win32/detail/message_format_core.h"

#include <algorithm>
#include <array>
#include <vector>

#include "win32/detail/printf_format.h"

namespace win32::detail {
namespace {

constexpr int kMaxInsert = 99;

struct Piece {
    enum class Type { Text, SourceBreak, HardBreak, Insert };
    Type type;
    std::u16string_view text;  // Text
    int index = 0;             // Insert: the number of the value (after any star arguments)
    ConversionSpec conversion;       // Insert; stars refer to the numbers before index
};

bool IsDigit(WCHAR c) { return c >= u'0' && c <= u'9'; }

bool IsFloat(WCHAR t) { return std::u16string_view(u"eEfFgGaA").find(t) != std::u16string_view::npos; }

// Parses "%n" or "%n!conversion!" after the '%'; pos is on the first digit.
bool ParseInsert(std::u16string_view text, std::size_t& pos, Piece& piece) {
    int number = text[pos++] - u'0';
    if (pos < text.size() && IsDigit(text[pos])) number = number * 10 + (text[pos++] - u'0');
    piece.type = Piece::Type::Insert;
    piece.conversion = ConversionSpec{};
    piece.conversion.type = u's';
    if (pos < text.size() && text[pos] == u'!') {
        std::size_t close = text.find(u'!', pos + 1);
        if (close == std::u16string_view::npos) return false;
        std::u16string_view body = text.substr(pos + 1, close - pos - 1);
        std::size_t at = 0;
        if (!ParseConversion(body, at, piece.conversion) || at != body.size()) return false;
        WCHAR t = piece.conversion.type;
        if (IsFloat(t) || t == u'n' || t == u'%') return false;
        pos = close + 1;
    }
    number += (piece.conversion.widthFromArgument ? 1 : 0) + (piece.conversion.precisionFromArgument ? 1 : 0);
    piece.index = number;
    return number <= kMaxInsert;
}

enum class ScanResult { Ok, Invalid };

ScanResult Scan(std::u16string_view text, bool ignoreInserts, std::vector<Piece>& pieces) {
    std::size_t pos = 0;
    auto addText = [&](std::size_t from, std::size_t to) {
        if (to > from) pieces.push_back({Piece::Type::Text, text.substr(from, to - from)});
    };
    std::size_t runStart = 0;
    while (pos < text.size()) {
        WCHAR c = text[pos];
        if (c == u'\r' || c == u'\n') {
            addText(runStart, pos);
            pos += (c == u'\r' && pos + 1 < text.size() && text[pos + 1] == u'\n') ? 2 : 1;
            pieces.push_back({Piece::Type::SourceBreak, {}});
            runStart = pos;
            continue;
        }
        if (c != u'%') {
            ++pos;
            continue;
        }
        addText(runStart, pos);
        std::size_t start = pos++;
        if (pos >= text.size()) {
            runStart = pos;  // a lone '%' at the end gives nothing
            break;
        }
        WCHAR e = text[pos];
        if (e == u'0') return ScanResult::Ok;  // the message ends here, without a line break
        if (IsDigit(e) && ignoreInserts) {
            // Passed through as written; a following !conversion! is plain text.
            while (pos < text.size() && pos - start <= 2 && IsDigit(text[pos])) ++pos;
            pieces.push_back({Piece::Type::Text, text.substr(start, pos - start)});
        } else if (IsDigit(e)) {
            Piece piece{Piece::Type::Insert, {}};
            if (!ParseInsert(text, pos, piece)) return ScanResult::Invalid;
            pieces.push_back(piece);
        } else if (e == u'n') {
            pieces.push_back({Piece::Type::HardBreak, {}});
            ++pos;
        } else if (e == u'r') {
            pieces.push_back({Piece::Type::Text, u"\r"});
            ++pos;
        } else if (e == u't') {
            pieces.push_back({Piece::Type::Text, u"\t"});
            ++pos;
        } else {
            // %% %. %! %space and any other character stand for themselves.
            pieces.push_back({Piece::Type::Text, text.substr(pos, 1)});
            ++pos;
        }
        runStart = pos;
    }
    addText(runStart, pos);
    return ScanResult::Ok;
}

bool NarrowString(const ConversionSpec& conversion) {
    using Size = ConversionSpec::Size;
    if (conversion.size == Size::Short || conversion.size == Size::Char) return true;
    if (conversion.size == Size::Long || conversion.size == Size::Wide) return false;
    return conversion.type == u'S';
}

InsertKind KindOf(const ConversionSpec& conversion) {
    switch (conversion.type) {
        case u's': case u'S': return NarrowString(conversion) ? InsertKind::NarrowString : InsertKind::WideString;
        case u'p': return InsertKind::Pointer;
        default: return conversion.size == ConversionSpec::Size::Int64 ? InsertKind::Int64 : InsertKind::Int32;
    }
}

bool IsString(InsertKind k) { return k == InsertKind::WideString || k == InsertKind::NarrowString; }

using Kinds = std::array<InsertKind, kMaxInsert + 1>;

// A value may be read as a number in one place and as a string in another only if it was
// fetched as that string: a number is never followed as a pointer.
bool Assign(Kinds& kinds, int index, InsertKind kind) {
    InsertKind& slot = kinds[static_cast<std::size_t>(index)];
    if (slot == InsertKind::Unused) {
        slot = kind;
        return true;
    }
    return !IsString(kind) || slot == kind;
}

bool CollectKinds(const std::vector<Piece>& pieces, Kinds& kinds, int& highest) {
    kinds.fill(InsertKind::Unused);
    highest = 0;
    for (const Piece& p : pieces) {
        if (p.type != Piece::Type::Insert) continue;
        int star = p.index - (p.conversion.widthFromArgument ? 1 : 0) - (p.conversion.precisionFromArgument ? 1 : 0);
        for (int i = star; i < p.index; ++i)
            if (!Assign(kinds, i, InsertKind::Int32)) return false;
        if (!Assign(kinds, p.index, KindOf(p.conversion))) return false;
        highest = std::max(highest, p.index);
    }
    return true;
}

// Serves one fetched value to the printf core.
class SingleValue final : public PrintfArguments {
public:
    explicit SingleValue(ULONG_PTR v) : m_value(v) {}
    int NextInt() override { return static_cast<int>(static_cast<UINT>(m_value)); }
    INT64 NextInt64() override { return static_cast<INT64>(m_value); }
    double NextDouble() override { return 0.0; }
    ULONG_PTR NextPointer() override { return m_value; }
    LPCWSTR NextWideString() override { return reinterpret_cast<LPCWSTR>(m_value); }
    LPCSTR NextNarrowString() override { return reinterpret_cast<LPCSTR>(m_value); }

private:
    ULONG_PTR m_value;
};

MessageStatus ToMessage(FormatStatus s) {
    return s == FormatStatus::Ok ? MessageStatus::Ok
         : s == FormatStatus::TooLong ? MessageStatus::TooLong : MessageStatus::InvalidParameter;
}

MessageStatus RenderInsert(const Piece& p, const std::array<ULONG_PTR, kMaxInsert + 1>& values, std::u16string& out,
                           std::size_t maxLength) {
    ConversionSpec conversion = p.conversion;
    int at = p.index - (conversion.widthFromArgument ? 1 : 0) - (conversion.precisionFromArgument ? 1 : 0);
    if (conversion.widthFromArgument) {
        long long w = static_cast<LONG>(values[static_cast<std::size_t>(at++)]);
        if (w < 0) {
            conversion.left = true;
            w = -w;
        }
        conversion.width = static_cast<int>(std::min<long long>(w, 0x7FFFFFFF));
        conversion.widthFromArgument = false;
    }
    if (conversion.precisionFromArgument) {
        LONG prec = static_cast<LONG>(values[static_cast<std::size_t>(at)]);
        conversion.precision = prec < 0 ? -1 : prec;
        conversion.precisionFromArgument = false;
    }
    SingleValue value(values[static_cast<std::size_t>(p.index)]);
    return ToMessage(FormatConversion(conversion, value, out, maxLength));
}

// Greedy wrapping at spaces; a word longer than the width keeps a line of its own.
std::u16string WrapLine(std::u16string_view line, std::size_t width) {
    std::u16string out;
    std::size_t column = 0, i = 0;
    while (i < line.size()) {
        std::size_t s = i;
        while (i < line.size() && line[i] == u' ') ++i;
        std::u16string_view spaces = line.substr(s, i - s);
        std::size_t w = i;
        while (i < line.size() && line[i] != u' ') ++i;
        std::u16string_view word = line.substr(w, i - w);
        if (!word.empty() && column > 0 && column + spaces.size() + word.size() > width) {
            out.append(u"\r\n").append(word);
            column = word.size();
        } else {
            out.append(spaces).append(word);
            column += spaces.size() + word.size();
        }
    }
    return out;
}

std::u16string Wrap(std::u16string_view text, std::size_t width) {
    std::u16string out;
    std::size_t pos = 0;
    for (;;) {
        std::size_t end = text.find(u"\r\n", pos);
        out += WrapLine(text.substr(pos, (end == std::u16string_view::npos ? text.size() : end) - pos), width);
        if (end == std::u16string_view::npos) break;
        out.append(u"\r\n");
        pos = end + 2;
    }
    return out;
}

}  // namespace

MessageStatus FormatMessageText(std::u16string_view text, const MessageOptions& options, InsertArguments* args,
                                std::u16string& out, std::size_t maxLength) {
    std::vector<Piece> pieces;
    if (Scan(text, options.ignoreInserts, pieces) != ScanResult::Ok) return MessageStatus::InvalidParameter;
    Kinds kinds;
    int highest = 0;
    if (!CollectKinds(pieces, kinds, highest)) return MessageStatus::InvalidParameter;
    std::array<ULONG_PTR, kMaxInsert + 1> values{};
    if (highest > 0) {
        if (!args) return MessageStatus::InvalidParameter;
        for (int i = 1; i <= highest; ++i) values[static_cast<std::size_t>(i)] = args->Next(kinds[static_cast<std::size_t>(i)]);
    }

    bool keepBreaks = options.maxWidth == 0;
    std::u16string body;
    for (const Piece& p : pieces) {
        switch (p.type) {
            case Piece::Type::Text:
                body.append(p.text);
                break;
            case Piece::Type::SourceBreak:
                body.append(keepBreaks ? u"\r\n" : u" ");
                break;
            case Piece::Type::HardBreak:
                body.append(u"\r\n");
                break;
            case Piece::Type::Insert: {
                MessageStatus s = RenderInsert(p, values, body, maxLength);
                if (s != MessageStatus::Ok) return s;
                break;
            }
        }
        if (body.size() > maxLength) return MessageStatus::TooLong;
    }
    if (options.maxWidth > 0 && options.maxWidth < 0xFF) body = Wrap(body, options.maxWidth);
    if (body.size() > maxLength || out.size() > maxLength - body.size()) return MessageStatus::TooLong;
    out.append(body);
    return MessageStatus::Ok;
}

}  // namespace win32::detail
