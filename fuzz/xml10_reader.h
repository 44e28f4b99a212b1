// A strict reader of the XML 1.0 that the writer produces: elements, attributes, character
// data, character and predefined entity references, CDATA sections and comments. It checks the
// well-formedness rules of XML 1.0 (fifth edition) without namespaces, so it also judges names
// such as "a:b:c" that a namespace-aware reader refuses, and hands what a reader sees to a sink:
// Open(name), Attribute(name, value), Text(text), Comment(text), Close(). Processing
// instructions, document type declarations and other entities are never written, so they are
// refused here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace xml10 {

inline bool IsChar(std::uint32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

inline bool IsSpace(std::uint32_t c) { return c == 0x20 || c == 0x9 || c == 0xD || c == 0xA; }

inline bool IsNameStart(std::uint32_t c) {
    return c == ':' || (c >= 'A' && c <= 'Z') || c == '_' || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0xD6) ||
           (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D) ||
           (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
           (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) ||
           (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

inline bool IsNameChar(std::uint32_t c) {
    return IsNameStart(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 ||
           (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

inline void AppendUtf8(std::string& out, std::uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes strict UTF-8 into code points; false for a malformed or overlong sequence, a surrogate
// or a value above U+10FFFF.
inline bool DecodeUtf8(const std::string& in, std::vector<std::uint32_t>& out) {
    const auto* s = reinterpret_cast<const unsigned char*>(in.data());
    const std::size_t n = in.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char b = s[i];
        std::uint32_t c;
        std::size_t extra;
        std::uint32_t least;
        if (b < 0x80) {
            c = b, extra = 0, least = 0;
        } else if ((b & 0xE0) == 0xC0) {
            c = b & 0x1F, extra = 1, least = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            c = b & 0x0F, extra = 2, least = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            c = b & 0x07, extra = 3, least = 0x10000;
        } else {
            return false;
        }
        if (i + extra >= n && extra > 0) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) return false;
            c = (c << 6) | (s[i + k] & 0x3F);
        }
        if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        out.push_back(c);
        i += extra + 1;
    }
    return true;
}

template <class Sink>
class Reader {
public:
    explicit Reader(Sink& sink) : m_sink(sink) {}

    // True when the text is one well-formed document; the sink has then seen all of it.
    bool Read(const std::string& utf8) {
        std::vector<std::uint32_t> raw;
        if (!DecodeUtf8(utf8, raw)) return false;
        // Line ends reach the application normalised: CR LF and a lone CR become LF.
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (!IsChar(raw[i])) return false;
            if (raw[i] == 0xD) {
                m_text.push_back(0xA);
                if (i + 1 < raw.size() && raw[i + 1] == 0xA) ++i;
            } else {
                m_text.push_back(raw[i]);
            }
        }
        SkipMisc();
        if (!Element()) return false;
        SkipMisc();
        return m_at == m_text.size() && m_ok;
    }

private:
    bool AtEnd() const { return m_at >= m_text.size(); }
    std::uint32_t Peek(std::size_t ahead = 0) const {
        return m_at + ahead < m_text.size() ? m_text[m_at + ahead] : 0;
    }
    bool LooksAt(const char* literal) const {
        for (std::size_t k = 0; literal[k] != 0; ++k) {
            if (Peek(k) != static_cast<unsigned char>(literal[k])) return false;
        }
        return true;
    }
    bool Take(const char* literal) {
        if (!LooksAt(literal)) return false;
        while (*literal++ != 0) ++m_at;
        return true;
    }
    bool SkipSpace() {
        const std::size_t from = m_at;
        while (!AtEnd() && IsSpace(Peek())) ++m_at;
        return m_at > from;
    }
    // Misc around the root: white space and comments (the writer makes no processing
    // instructions).
    void SkipMisc() {
        for (;;) {
            SkipSpace();
            if (!LooksAt("<!--")) return;
            std::string text;
            if (!CommentBody(text)) {
                m_ok = false;
                return;
            }
            m_sink.Comment(text);
        }
    }

    bool Name(std::string& out) {
        if (AtEnd() || !IsNameStart(Peek())) return false;
        out.clear();
        while (!AtEnd() && IsNameChar(Peek())) AppendUtf8(out, m_text[m_at++]);
        return true;
    }

    // After "&": a character reference or one of the five predefined entities.
    bool Reference(std::string& out) {
        if (Take("#x")) {
            std::uint32_t c = 0;
            std::size_t digits = 0;
            for (; !AtEnd() && Peek() != ';'; ++m_at, ++digits) {
                const std::uint32_t d = Peek();
                int v;
                if (d >= '0' && d <= '9') v = static_cast<int>(d - '0');
                else if (d >= 'a' && d <= 'f') v = static_cast<int>(d - 'a' + 10);
                else if (d >= 'A' && d <= 'F') v = static_cast<int>(d - 'A' + 10);
                else return false;
                if (c > 0x10FFFF) return false;
                c = c * 16 + static_cast<std::uint32_t>(v);
            }
            if (digits == 0 || !Take(";") || !IsChar(c)) return false;
            AppendUtf8(out, c);
            return true;
        }
        if (Take("#")) {
            std::uint32_t c = 0;
            std::size_t digits = 0;
            for (; !AtEnd() && Peek() != ';'; ++m_at, ++digits) {
                const std::uint32_t d = Peek();
                if (d < '0' || d > '9' || c > 0x10FFFF) return false;
                c = c * 10 + (d - '0');
            }
            if (digits == 0 || !Take(";") || !IsChar(c)) return false;
            AppendUtf8(out, c);
            return true;
        }
        static const struct {
            const char* name;
            char value;
        } kPredefined[] = {{"lt;", '<'}, {"gt;", '>'}, {"amp;", '&'}, {"apos;", '\''}, {"quot;", '"'}};
        for (const auto& p : kPredefined) {
            if (Take(p.name)) {
                out += p.value;
                return true;
            }
        }
        return false;  // no other entity is declared
    }

    // Attribute values are normalised: each literal white-space character becomes a blank;
    // references give their character as it is.
    bool AttributeValue(std::string& out) {
        const std::uint32_t quote = Peek();
        if (quote != '"' && quote != '\'') return false;
        ++m_at;
        for (;;) {
            if (AtEnd()) return false;
            const std::uint32_t c = m_text[m_at++];
            if (c == quote) return true;
            if (c == '<') return false;
            if (c == '&') {
                if (!Reference(out)) return false;
            } else {
                AppendUtf8(out, IsSpace(c) ? 0x20 : c);
            }
        }
    }

    bool CommentBody(std::string& out) {
        if (!Take("<!--")) return false;
        for (;;) {
            if (AtEnd()) return false;
            if (LooksAt("--")) return Take("-->");  // "--" may only end the comment
            AppendUtf8(out, m_text[m_at++]);
        }
    }

    bool CData(std::string& out) {
        if (!Take("<![CDATA[")) return false;
        for (;;) {
            if (AtEnd()) return false;
            if (Take("]]>")) return true;
            AppendUtf8(out, m_text[m_at++]);
        }
    }

    bool StartTag(std::string& name, bool& empty) {
        if (!Take("<") || !Name(name)) return false;
        m_sink.Open(name);
        std::set<std::string> seen;
        for (;;) {
            const bool space = SkipSpace();
            if (Take("/>")) {
                empty = true;
                return true;
            }
            if (Take(">")) {
                empty = false;
                return true;
            }
            std::string attribute, value;
            if (!space || !Name(attribute)) return false;
            SkipSpace();
            if (!Take("=")) return false;
            SkipSpace();
            if (!AttributeValue(value)) return false;
            if (!seen.insert(attribute).second) return false;  // unique attribute names
            m_sink.Attribute(attribute, value);
        }
    }

    bool Element() {
        std::vector<std::string> open;
        std::string name;
        bool empty = false;
        if (!StartTag(name, empty)) return false;
        if (empty) {
            m_sink.Close();
            return true;
        }
        open.push_back(name);
        std::string text;
        auto flush = [&] {
            if (!text.empty()) m_sink.Text(text);
            text.clear();
        };
        while (!open.empty()) {
            if (AtEnd()) return false;
            if (LooksAt("</")) {
                flush();
                m_at += 2;
                if (!Name(name) || name != open.back()) return false;
                SkipSpace();
                if (!Take(">")) return false;
                open.pop_back();
                m_sink.Close();
            } else if (LooksAt("<!--")) {
                flush();
                std::string comment;
                if (!CommentBody(comment)) return false;
                m_sink.Comment(comment);
            } else if (LooksAt("<![CDATA[")) {
                if (!CData(text)) return false;
            } else if (LooksAt("<")) {
                flush();
                if (!StartTag(name, empty)) return false;
                if (empty) m_sink.Close();
                else open.push_back(name);
            } else if (Take("&")) {
                if (!Reference(text)) return false;
            } else {
                if (LooksAt("]]>")) return false;  // not allowed in character data
                AppendUtf8(text, m_text[m_at++]);
            }
        }
        return true;
    }

    Sink& m_sink;
    std::vector<std::uint32_t> m_text;
    std::size_t m_at = 0;
    bool m_ok = true;
};

// True when a namespace-aware reader sees the name as it was written: it holds no colon (every
// prefix the writer could make is undeclared) and, for an attribute, is no namespace
// declaration.
inline bool IsNamespacePlain(const std::string& name, bool attribute) {
    return name.find(':') == std::string::npos && !(attribute && name == "xmlns");
}

}  // namespace xml10
