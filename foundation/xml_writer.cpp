#include "foundation/xml_writer.h"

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

// Appends the text with the XML special characters as entities, in one pass: "&", '"' and "'"
// always, "<" and ">" as well for element content.
void AppendEscaped(AF_GString& out, const AF_GString& text, bool content) {
    out.reserve(out.size() + text.size());
    for (Unit u : text) {
        switch (u) {
        case '&': out.append(reinterpret_cast<const Unit*>(u"&amp;"), 5); break;
        case '"': out.append(reinterpret_cast<const Unit*>(u"&quot;"), 6); break;
        case '\'': out.append(reinterpret_cast<const Unit*>(u"&apos;"), 6); break;
        case '<':
            if (content) out.append(reinterpret_cast<const Unit*>(u"&lt;"), 4);
            else out.push_back(u);
            break;
        case '>':
            if (content) out.append(reinterpret_cast<const Unit*>(u"&gt;"), 4);
            else out.push_back(u);
            break;
        default: out.push_back(u);
        }
    }
}

// Replaces every occurrence of `from` by `to`; the inserted text is not scanned again.
void ReplaceAll(AF_GString& text, const AF_GString& from, const AF_GString& to) {
    for (std::size_t at = text.find(from); at != AF_GString::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// Decimal digits of the magnitude, most significant first.
AF_GString Decimal(unsigned long long value) {
    Unit digits[24];
    int n = 0;
    do {
        digits[n++] = static_cast<Unit>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    AF_GString out;
    while (n > 0) out.push_back(digits[--n]);
    return out;
}

}  // namespace

const int QV_CXmlWriter::cMAX_ATTRIBUTES_PER_LINE = 4;

void QV_CXmlWriter::Append(const char16_t* text) {
    m_text.append(reinterpret_cast<const Unit*>(text), std::char_traits<char16_t>::length(text));
}

bool QV_CXmlWriter::WriteXMLDeclaration() {
    Append(u"<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>");
    return true;
}

bool QV_CXmlWriter::WriteStartElement(AF_GString name) {
    if (name.empty() || !ValidateName(name)) return false;
    CloseOpenedElement();
    Append(u"<");
    m_text += name;
    m_elements.push_back(std::move(name));
    m_startTagOpen = true;
    return true;
}

bool QV_CXmlWriter::WriteAttributeString(AF_GString* name, AF_GString* value) {
    if (name == nullptr || value == nullptr || name->empty() || value->empty()) return false;
    if (!ValidateName(*name) || !ValidateAttributeString(*value)) return false;
    for (const auto& [at, length] : m_attributeNames)
        if (length == name->size() && m_text.compare(at, length, *name) == 0) return false;

    // "<" is refused above; the other characters that could end the value or start an entity
    // are escaped.
    Append(u" ");
    m_attributeNames.emplace_back(m_text.size(), name->size());
    m_text += *name;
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
    Append(value ? u"true" : u"false");
    return true;
}

bool QV_CXmlWriter::WriteElementValue(unsigned long value) {
    CloseOpenedElement();
    m_text += Decimal(value);
    return true;
}

bool QV_CXmlWriter::WriteElementValue(long value) {
    CloseOpenedElement();
    // The magnitude through unsigned arithmetic, so the most negative value has one too.
    const unsigned long long magnitude =
        value < 0 ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    if (value < 0) Append(u"-");
    m_text += Decimal(magnitude);
    return true;
}

bool QV_CXmlWriter::WriteElementValue(const WCHAR* text) {
    CloseOpenedElement();
    if (text != nullptr) Append(text);
    return true;
}

bool QV_CXmlWriter::WriteElementString(AF_GString text) {
    CloseOpenedElement();
    AppendEscaped(m_text, text, true);
    return true;
}

bool QV_CXmlWriter::WriteEndElement() {
    CloseOpenedElement();
    if (m_elements.empty()) return false;
    Append(u"</");
    m_text += m_elements.back();
    Append(u">");
    m_elements.pop_back();
    return true;
}

bool QV_CXmlWriter::WriteComment(AF_GString text) {
    if (text.find(Text(u"--")) != AF_GString::npos) return false;
    CloseOpenedElement();
    Append(u"<!-- ");
    m_text += text;
    Append(u" -->");
    return true;
}

bool QV_CXmlWriter::WriteCData(AF_GString text) {
    // "]]" ends one section and ">" opens the next, so the reader joins them to the original.
    ReplaceAll(text, Text(u"]]>"), Text(u"]]]]><![CDATA[>"));
    Append(u"<![CDATA[");
    m_text += text;
    Append(u"]]>");
    return true;
}

bool QV_CXmlWriter::WriteRaw(AF_GString text) {
    m_text += text;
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
    return m_text;
}

AF_GString QV_CXmlWriter::ToStringFormatted() {
    AF_GString out = m_text;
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
    if (name.empty() || !IsLetterOrNameStart(name[0])) return false;
    for (std::size_t i = 1; i < name.size(); ++i) {
        if (!IsNameUnit(name[i])) return false;
    }
    return true;
}

bool QV_CXmlWriter::ValidateAttributeString(AF_GString value) {
    return value.find(static_cast<Unit>('<')) == AF_GString::npos;
}
