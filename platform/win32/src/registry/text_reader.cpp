// Reads the registry's text form into fresh roots. Every malformed line fails the whole
// text, so a partly read file never reaches the registry.
#include <cstring>
#include <optional>

#include "text_form.h"
#include "win32/detail/utf8.h"

namespace win32::detail::registry {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    LONG Run(Roots& out) {
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
        if (Line() != kTextHeader) return ERROR_NOT_REGISTRY_FILE;
        NextLine();
        roots_ = EmptyRoots();
        while (!AtEnd()) {
            if (!ReadLine()) return ERROR_REGISTRY_CORRUPT;
        }
        out = std::move(roots_);
        return ERROR_SUCCESS;
    }

private:
    bool AtEnd() const { return pos_ >= text_.size(); }
    char Peek() const { return AtEnd() ? '\n' : text_[pos_]; }
    bool Take(char c) {
        if (Peek() != c || AtEnd()) return false;
        ++pos_;
        return true;
    }
    bool TakeWord(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }

    // The rest of the current line, without its line break.
    std::string_view Line() const {
        std::size_t end = text_.find('\n', pos_);
        std::string_view line = text_.substr(pos_, end == std::string_view::npos ? std::string_view::npos : end - pos_);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        return line;
    }
    void NextLine() {
        std::size_t end = text_.find('\n', pos_);
        pos_ = end == std::string_view::npos ? text_.size() : end + 1;
    }
    void SkipBlanks() {
        while (!AtEnd() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    }
    // Only blanks may follow the last item of a line.
    bool EndOfLine() {
        SkipBlanks();
        if (AtEnd()) return true;
        if (Take('\r') && AtEnd()) return true;
        return Take('\n');
    }

    bool ReadLine() {
        std::string_view line = Line();
        std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == ';') {
            NextLine();
            return true;
        }
        if (line[first] == '[') return ReadKeyLine(line.substr(first));
        pos_ += first;
        return ReadValueLine();
    }

    bool ReadKeyLine(std::string_view line) {
        std::size_t close = line.find_last_of(']');
        if (close == std::string_view::npos || line.find_first_not_of(" \t", close + 1) != std::string_view::npos)
            return false;
        std::string_view path = line.substr(1, close - 1);
        std::size_t cut = path.find('\\');
        std::string_view rootName = path.substr(0, cut);
        std::shared_ptr<Key> key;
        if (rootName == "HKEY_CLASSES_ROOT") {
            key = Ensure(Ensure(roots_.localMachine, u"SOFTWARE"), u"Classes");
        } else {
            for (const RootEntry& e : RootEntries())
                if (rootName == e.name) key = roots_.*e.member;
        }
        if (!key) return false;
        std::size_t depth = Depth(*key);
        while (cut != std::string_view::npos) {
            path.remove_prefix(cut + 1);
            cut = path.find('\\');
            std::u16string name;
            if (!DecodeKeyName(path.substr(0, cut), name) || ++depth > kMaxDepth) return false;
            key = Ensure(key, name);
        }
        current_ = std::move(key);
        NextLine();
        return true;
    }

    static std::shared_ptr<Key> Ensure(const std::shared_ptr<Key>& parent, const std::u16string& name) {
        if (auto existing = parent->FindSubkey(name)) return existing;
        return AddSubkey(parent, name);
    }

    static bool DecodeKeyName(std::string_view part, std::u16string& name) {
        for (std::size_t i = 0; i < part.size();) {
            if (part[i] == '%') {
                if (part.size() - i < 5) return false;
                unsigned unit = 0;
                for (std::size_t k = 1; k <= 4; ++k) {
                    int d = HexDigit(part[i + k]);
                    if (d < 0) return false;
                    unit = unit * 16 + static_cast<unsigned>(d);
                }
                // A key name never holds a backslash: it would read back as two keys.
                if (unit == u'\\') return false;
                name += static_cast<char16_t>(unit);
                i += 5;
            } else if (static_cast<unsigned char>(part[i]) < 0x20 || !DecodeUtf8(part, i, name)) {
                return false;
            }
        }
        return !name.empty() && name.size() <= kMaxKeyNameLength;
    }

    bool ReadValueLine() {
        if (!current_) return false;
        std::u16string name;
        if (!Take('@') && !ReadQuoted(name)) return false;
        if (name.size() > kMaxValueNameLength) return false;
        SkipBlanks();
        if (!Take('=')) return false;
        SkipBlanks();
        DWORD type = 0;
        std::vector<BYTE> data;
        if (!ReadData(type, data) || !EndOfLine()) return false;
        current_->SetValue(name, type, std::move(data));
        return true;
    }

    bool ReadQuoted(std::u16string& out) {
        if (!Take('"')) return false;
        while (true) {
            if (AtEnd()) return false;
            char c = text_[pos_];
            if (c == '"') {
                ++pos_;
                return true;
            }
            if (static_cast<unsigned char>(c) < 0x20) return false;  // line breaks are written escaped
            if (c != '\\') {
                if (!DecodeUtf8(text_, pos_, out)) return false;
                continue;
            }
            ++pos_;
            if (AtEnd()) return false;
            char e = text_[pos_++];
            switch (e) {
                case '\\': out += u'\\'; break;
                case '"': out += u'"'; break;
                case 'n': out += u'\n'; break;
                case 'r': out += u'\r'; break;
                case 't': out += u'\t'; break;
                case 'u': {
                    std::optional<unsigned long long> unit = ReadHexNumber(4);
                    if (!unit) return false;
                    out += static_cast<char16_t>(*unit);
                    break;
                }
                default: return false;
            }
        }
    }

    // Exactly `digits` hex digits.
    std::optional<unsigned long long> ReadHexNumber(std::size_t digits) {
        if (text_.size() - pos_ < digits) return std::nullopt;
        unsigned long long number = 0;
        for (std::size_t k = 0; k < digits; ++k) {
            int d = HexDigit(text_[pos_ + k]);
            if (d < 0) return std::nullopt;
            number = number * 16 + static_cast<unsigned>(d);
        }
        pos_ += digits;
        return number;
    }

    static void AppendUnits(std::vector<BYTE>& data, std::u16string_view units) {
        std::size_t at = data.size();
        data.resize(at + units.size() * 2);
        if (!units.empty()) std::memcpy(data.data() + at, units.data(), units.size() * 2);
    }

    bool ReadData(DWORD& type, std::vector<BYTE>& data) {
        if (Peek() == '"') {
            type = REG_SZ;
            return ReadString(data);
        }
        if (TakeWord("expand:")) {
            type = REG_EXPAND_SZ;
            return ReadString(data);
        }
        if (TakeWord("multi:")) {
            type = REG_MULTI_SZ;
            return ReadMulti(data);
        }
        if (TakeWord("dword:")) {
            type = REG_DWORD;
            return ReadNumber(data, 4);
        }
        if (TakeWord("qword:")) {
            type = REG_QWORD;
            return ReadNumber(data, 8);
        }
        if (TakeWord("hex:")) {
            type = REG_BINARY;
            return ReadHexBytes(data);
        }
        if (TakeWord("hex(")) {
            std::size_t digits = 0;
            while (pos_ + digits < text_.size() && HexDigit(text_[pos_ + digits]) >= 0) ++digits;
            if (digits == 0 || digits > 8) return false;
            type = static_cast<DWORD>(*ReadHexNumber(digits));
            return TakeWord("):") && ReadHexBytes(data);
        }
        return false;
    }

    // A string and the terminator it implies.
    bool ReadString(std::vector<BYTE>& data) {
        std::u16string text;
        if (!ReadQuoted(text)) return false;
        text += u'\0';
        AppendUnits(data, text);
        return true;
    }

    // Strings, each with its terminator, then the list's terminator. The strings cannot
    // hold a NUL: it would split them.
    bool ReadMulti(std::vector<BYTE>& data) {
        SkipBlanks();
        if (Peek() == '"') {
            do {
                SkipBlanks();
                std::u16string text;
                if (!ReadQuoted(text) || text.find(u'\0') != std::u16string::npos) return false;
                text += u'\0';
                AppendUnits(data, text);
                SkipBlanks();
            } while (Take(','));
        }
        AppendUnits(data, std::u16string(1, u'\0'));
        return true;
    }

    // A little-endian number written as exactly twice as many hex digits as it has bytes.
    bool ReadNumber(std::vector<BYTE>& data, std::size_t bytes) {
        std::optional<unsigned long long> number = ReadHexNumber(bytes * 2);
        if (!number) return false;
        for (std::size_t i = 0; i < bytes; ++i) data.push_back(static_cast<BYTE>(*number >> (8 * i)));
        return true;
    }

    // Comma-separated bytes; after a comma the list may continue on the next line
    // behind a backslash.
    bool ReadHexBytes(std::vector<BYTE>& data) {
        SkipBlanks();
        if (HexDigit(Peek()) < 0 || AtEnd()) return true;  // an empty list
        while (true) {
            std::optional<unsigned long long> byte = ReadHexNumber(2);
            if (!byte) return false;
            data.push_back(static_cast<BYTE>(*byte));
            SkipBlanks();
            if (!Take(',')) return true;
            SkipBlanks();
            if (Take('\\')) {
                Take('\r');
                if (!Take('\n')) return false;
                SkipBlanks();
            }
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    Roots roots_;
    std::shared_ptr<Key> current_;
};

}  // namespace

LONG ParseRoots(std::string_view text, Roots& out) { return Reader(text).Run(out); }

}  // namespace win32::detail::registry
