#include "foundation/xml_writer.h"

#include <algorithm>
#include <string>

namespace {

using Unit = unsigned short;

AF_GString Text(const char16_t* text) {
    return AF_GString(reinterpret_cast<const Unit*>(text));
}

bool IsLetterOrNameStart(Unit u) {
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_' || u == ':';
}

bool IsNameUnit(Unit u) {
    return IsLetterOrNameStart(u) || (u >= '0' && u <= '9') || u == '.' || u == '-';
}

// The reference for a unit the text cannot hold as it is, or null. "&", '"' and "'" always;
// "<" and ">" in element content; tab and line feed in attribute values, where a reader would
// turn them into blanks; carriage return in both, where a reader would turn it into a line feed.
const char16_t* ReferenceFor(Unit u, bool content, std::size_t& length) {
    switch (u) {
    case '&': length = 5; return u"&amp;";
    case '"': length = 6; return u"&quot;";
    case '\'': length = 6; return u"&apos;";
    case '<': length = 4; return content ? u"&lt;" : nullptr;
    case '>': length = 4; return content ? u"&gt;" : nullptr;
    case '\t': length = 4; return content ? nullptr : u"&#9;";
    case '\n': length = 5; return content ? nullptr : u"&#10;";
    case '\r': length = 5; return u"&#13;";
    default: return nullptr;
    }
}

constexpr unsigned long long Bit(unsigned u) { return 1ull << u; }
constexpr unsigned long long kContentSpecial = Bit('&') | Bit('"') | Bit('\'') | Bit('<') | Bit('>') | Bit('\r');
constexpr unsigned long long kAttributeSpecial = Bit('&') | Bit('"') | Bit('\'') | Bit('\t') | Bit('\n') | Bit('\r');

void Put(AF_GString& out, const Unit* units, std::size_t count) { out.append(units, count); }
void Put(qv::detail::UnitBuffer& out, const Unit* units, std::size_t count) { out.Append(units, count); }

// Appends the text with its special characters as references, in one pass that copies the
// runs between them whole.
template <class Out>
void AppendEscaped(Out& out, const AF_GString& text, bool content) {
    const unsigned long long special = content ? kContentSpecial : kAttributeSpecial;
    const Unit* data = text.data();
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Unit u = data[i];
        // One test for the common case: every special character is below 64.
        if (u >= 64 || ((special >> u) & 1) == 0) continue;
        std::size_t length = 0;
        const char16_t* reference = ReferenceFor(u, content, length);
        Put(out, data + run, i - run);
        Put(out, reinterpret_cast<const Unit*>(reference), length);
        run = i + 1;
    }
    Put(out, data + run, text.size() - run);
}

// TRUE when every character is one an XML 1.0 document can hold, even as a reference: no
// control character other than tab, line feed and carriage return, no U+FFFE or U+FFFF and
// no surrogate without its partner.
bool HoldsOnlyXmlCharacters(const AF_GString& text) {
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Unit u = text[i];
        if (u >= 0x20 && u < 0xD800) continue;
        if (u < 0x20) {
            if (u != '\t' && u != '\n' && u != '\r') return false;
        } else if (u < 0xDC00) {
            if (i + 1 >= n || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return false;
            ++i;
        } else if (u < 0xE000 || u == 0xFFFE || u == 0xFFFF) {
            return false;
        }
    }
    return true;
}

// An attribute value may not hold "<" at all: it is refused, not escaped.
bool HoldsNoLessThan(const AF_GString& value) {
    return value.find(static_cast<Unit>('<')) == AF_GString::npos;
}

bool IsValidName(const AF_GString& name) {
    if (name.empty() || !IsLetterOrNameStart(name[0])) return false;
    for (std::size_t i = 1; i < name.size(); ++i) {
        if (!IsNameUnit(name[i])) return false;
    }
    return true;
}

// Replaces every occurrence of `from` by `to`; the inserted text is not scanned again.
void ReplaceAll(AF_GString& text, const AF_GString& from, const AF_GString& to) {
    for (std::size_t at = text.find(from); at != AF_GString::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// Appends the decimal digits of the magnitude, most significant first.
void AppendDecimal(qv::detail::UnitBuffer& out, unsigned long long value) {
    Unit digits[24];
    int n = 24;
    do {
        digits[--n] = static_cast<Unit>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    out.Append(digits + n, static_cast<std::size_t>(24 - n));
}

void Append(qv::detail::UnitBuffer& out, const AF_GString& text) { out.Append(text.data(), text.size()); }

}  // namespace

const int QV_CXmlWriter::cMAX_ATTRIBUTES_PER_LINE = 4;

bool QV_CXmlWriter::WriteXMLDeclaration() {
    Append(u"<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>");
    return true;
}

bool QV_CXmlWriter::WriteStartElement(AF_GString name) {
    if (!IsValidName(name)) return false;
    CloseOpenedElement();
    Append(u"<");
    ::Append(m_text, name);
    m_openNames += name;
    m_openNameEnds.push_back(m_openNames.size());
    m_startTagOpen = true;
    return true;
}

bool QV_CXmlWriter::WriteAttributeString(AF_GString* name, AF_GString* value) {
    if (name == nullptr || value == nullptr || name->empty() || value->empty()) return false;
    if (!IsValidName(*name) || !HoldsNoLessThan(*value)) return false;
    if (!HoldsOnlyXmlCharacters(*value)) return false;
    for (const auto& [at, length] : m_attributeNames)
        if (length == name->size() && std::equal(name->begin(), name->end(), m_text.data() + at)) return false;

    // "<" is refused above; the other characters that could end the value or start an entity
    // are escaped.
    Append(u" ");
    m_attributeNames.emplace_back(m_text.size(), name->size());
    ::Append(m_text, *name);
    Append(u"=\"");
    AppendEscaped(m_text, *value, false);
    Append(u"\"");
    ++m_attributeCount;
    if (m_attributeCount <= cMAX_ATTRIBUTES_PER_LINE) Append(u"\n");
    return true;
}

bool QV_CXmlWriter::CloseOpenedElement() {
    if (m_startTagOpen) Append(u">");
    m_attributeCount = 0;
    m_startTagOpen = false;
    m_attributeNames.clear();
    return true;
}

bool QV_CXmlWriter::WriteElementValue(bool value) {
    CloseOpenedElement();
    if (value) Append(u"true");
    else Append(u"false");
    return true;
}

bool QV_CXmlWriter::WriteElementValue(unsigned long value) {
    CloseOpenedElement();
    AppendDecimal(m_text, value);
    return true;
}

bool QV_CXmlWriter::WriteElementValue(long value) {
    CloseOpenedElement();
    // The magnitude through unsigned arithmetic, so the most negative value has one too.
    const unsigned long long magnitude =
        value < 0 ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    if (value < 0) Append(u"-");
    AppendDecimal(m_text, magnitude);
    return true;
}

bool QV_CXmlWriter::WriteElementValue(const WCHAR* text) {
    CloseOpenedElement();
    if (text != nullptr) Append(text, std::char_traits<char16_t>::length(text));
    return true;
}

bool QV_CXmlWriter::WriteElementString(AF_GString text) {
    if (!HoldsOnlyXmlCharacters(text)) return false;
    CloseOpenedElement();
    AppendEscaped(m_text, text, true);
    return true;
}

bool QV_CXmlWriter::WriteEndElement() {
    CloseOpenedElement();
    if (m_openNameEnds.empty()) return false;
    m_openNameEnds.pop_back();
    const std::size_t start = m_openNameEnds.empty() ? 0 : m_openNameEnds.back();
    Append(u"</");
    m_text.Append(m_openNames.data() + start, m_openNames.size() - start);
    Append(u">");
    m_openNames.resize(start);
    return true;
}

bool QV_CXmlWriter::WriteComment(AF_GString text) {
    if (text.find(Text(u"--")) != AF_GString::npos || !HoldsOnlyXmlCharacters(text)) return false;
    CloseOpenedElement();
    Append(u"<!-- ");
    ::Append(m_text, text);
    Append(u" -->");
    return true;
}

bool QV_CXmlWriter::WriteCData(AF_GString text) {
    if (!HoldsOnlyXmlCharacters(text)) return false;
    // "]]" ends one section and ">" opens the next, so the reader joins them to the original.
    ReplaceAll(text, Text(u"]]>"), Text(u"]]]]><![CDATA[>"));
    // A carriage return goes between two sections as a reference; inside one a reader would
    // turn it into a line feed.
    ReplaceAll(text, Text(u"\r"), Text(u"]]>&#13;<![CDATA["));
    Append(u"<![CDATA[");
    ::Append(m_text, text);
    Append(u"]]>");
    return true;
}

bool QV_CXmlWriter::WriteRaw(AF_GString text) {
    ::Append(m_text, text);
    return true;
}

bool QV_CXmlWriter::Close() {
    CloseOpenedElement();
    m_attributeCount = 0;
    while (WriteEndElement()) {
    }
    return true;
}

AF_GString QV_CXmlWriter::ToString() {
    return AF_GString(AF_GStringBase(m_text.data(), m_text.size()));
}

AF_GString QV_CXmlWriter::ToStringFormatted() {
    AF_GString out(AF_GStringBase(m_text.data(), m_text.size()));
    ReplaceAll(out, Text(u">"), Text(u">\n"));
    return out;
}

AF_GString QV_CXmlWriter::TranslateEntities(AF_GString* text) {
    if (text == nullptr) return AF_GString();
    AF_GString escaped;
    AppendEscaped(escaped, *text, true);
    *text = escaped;
    return escaped;
}

bool QV_CXmlWriter::ValidateName(AF_GString name) {
    return IsValidName(name);
}

bool QV_CXmlWriter::ValidateAttributeString(AF_GString value) {
    return HoldsNoLessThan(value);
}
