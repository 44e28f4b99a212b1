#include "foundation/xml_writer.h"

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

bool Contains(const AF_GString& text, const char16_t* what) {
    return text.find(Text(what)) != AF_GString::npos;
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
    m_text += Text(text);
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
    if (m_attributeNames.count(*name) != 0) return false;

    // "<" is refused above; the other characters that could end the value or start an entity
    // are escaped, "&" first so the inserted entities are not escaped again.
    AF_GString escaped = *value;
    ReplaceAll(escaped, Text(u"&"), Text(u"&amp;"));
    ReplaceAll(escaped, Text(u"\""), Text(u"&quot;"));
    ReplaceAll(escaped, Text(u"'"), Text(u"&apos;"));

    Append(u" ");
    m_text += *name;
    Append(u"=\"");
    m_text += escaped;
    Append(u"\"");
    m_attributeNames.insert(*name);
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
    m_text += TranslateEntities(&text);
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
    if (Contains(text, u"--")) return false;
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
    ReplaceAll(*text, Text(u"&"), Text(u"&amp;"));
    ReplaceAll(*text, Text(u"<"), Text(u"&lt;"));
    ReplaceAll(*text, Text(u">"), Text(u"&gt;"));
    ReplaceAll(*text, Text(u"'"), Text(u"&apos;"));
    ReplaceAll(*text, Text(u"\""), Text(u"&quot;"));
    return *text;
}

bool QV_CXmlWriter::ValidateName(AF_GString name) {
    if (name.empty() || !IsLetterOrNameStart(name[0])) return false;
    for (std::size_t i = 1; i < name.size(); ++i) {
        if (!IsNameUnit(name[i])) return false;
    }
    return true;
}

bool QV_CXmlWriter::ValidateAttributeString(AF_GString value) {
    return !Contains(value, u"<");
}
