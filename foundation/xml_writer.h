// An XML text built in memory one piece at a time. Names are checked, element strings and
// attribute values are escaped, start tags are closed lazily and end tags take their name from
// the stack of open elements. The text is UTF-16 and is returned whole.
#pragma once

#include <set>
#include <utility>
#include <vector>

#include "foundation/gstring.h"
#include "foundation/unit_buffer.h"
#include "win32/base_types.h"

class QV_CXmlWriter {
public:
    // Attributes of one start tag that are each followed by a line feed.
    static const int cMAX_ATTRIBUTES_PER_LINE;

    QV_CXmlWriter() = default;
    QV_CXmlWriter(const QV_CXmlWriter&) = default;
    QV_CXmlWriter& operator=(const QV_CXmlWriter&) = default;
    virtual ~QV_CXmlWriter() = default;

    // Closes an open start tag and every open element.
    virtual bool Close();
    virtual AF_GString ToString();
    // FALSE for an empty or invalid name.
    virtual bool WriteStartElement(AF_GString name);
    virtual bool WriteElementValue(bool value);
    virtual bool WriteElementValue(unsigned long value);
    virtual bool WriteElementValue(long value);
    // The caller's raw channel: the text is written as it is, not escaped. Null writes nothing.
    virtual bool WriteElementValue(const WCHAR* text);
    // The text escaped, a carriage return as a reference. FALSE (nothing written) when the text
    // holds a character no XML document can: a control character other than tab, line feed and
    // carriage return, U+FFFE, U+FFFF or a surrogate without its partner. The same holds for
    // attribute values, comments and CDATA.
    virtual bool WriteElementString(AF_GString text);
    // FALSE when no element is open.
    virtual bool WriteEndElement();
    // FALSE for a null, empty or invalid name, a null or empty value, a value containing "<" or
    // a name already written into this start tag. "&", '"', "'", tab, line feed and carriage
    // return of the value are written as references, so a reader gives the value back.
    // Writes at the current position: the caller makes sure a start tag is open.
    virtual bool WriteAttributeString(AF_GString* name, AF_GString* value);
    // Written at the current position, without closing an open start tag. Every "]]>" of the
    // text is split across two adjacent sections so the text cannot end the section early, and a
    // carriage return stands between two sections as a reference.
    virtual bool WriteCData(AF_GString text);
    // Written unchanged at the current position, without closing an open start tag.
    virtual bool WriteRaw(AF_GString text);
    // Closes an open start tag; FALSE (nothing written) when the text contains "--", which
    // would end or break the comment.
    virtual bool WriteComment(AF_GString text);

    bool WriteXMLDeclaration();
    bool CloseOpenedElement();
    // The text with a line feed after every ">".
    AF_GString ToStringFormatted();

protected:
    // Escapes the five XML special characters (and a carriage return) in place; answers a copy.
    // Null answers empty.
    AF_GString TranslateEntities(AF_GString* text);
    bool ValidateName(AF_GString name);
    // TRUE when the value contains no "<".
    bool ValidateAttributeString(AF_GString value);

private:
    template <std::size_t N>
    void Append(const char16_t (&literal)[N]) {
        Append(literal, N - 1);
    }
    void Append(const char16_t* text, std::size_t length) {
        m_text.Append(reinterpret_cast<const unsigned short*>(text), length);
    }

    int m_attributeCount = 0;
    bool m_startTagOpen = false;
    qv::detail::UnitBuffer m_text;
    // The names of the open elements end to end, and where each ends: one buffer, so opening
    // and closing elements allocates nothing once it has grown.
    AF_GString m_openNames;
    std::vector<std::size_t> m_openNameEnds;
    // Where the names of the open start tag's attributes stand in the text (a few at most).
    std::vector<std::pair<std::size_t, std::size_t>> m_attributeNames;
};
