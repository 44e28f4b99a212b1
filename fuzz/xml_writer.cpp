// Input: a sequence of operations, each an opcode byte followed by its texts; a text is a
// length byte and that many units (a byte below 0x80, otherwise that byte and the next as a
// little-endian unit). The operations are called in an order a careful caller would use
// (attributes only into an open start tag, CDATA after closing it); the texts are arbitrary.
// Whatever the texts, every operation is refused or the output is well-formed XML 1.0 that gives
// back exactly the elements, attributes, texts and comments written. Our own XML 1.0 reader checks
// every document; libxml2 checks those it can read as the writer wrote them: libxml2 reads names
// as namespace-qualified, so a name with a colon (its prefix never declared) or an attribute
// "xmlns" is refused or read otherwise, though XML 1.0 allows it and the writer accepts it.
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/xml_writer.h"
#include "unit_reader.h"
#include "xml10_reader.h"
#include "win32/detail/utf8.h"

namespace {

using Unit = unsigned short;

// A text is a length byte (below 24) and that many units.
class Reader : public FuzzUnitReader {
public:
    using FuzzUnitReader::FuzzUnitReader;
    AF_GString Text() { return Units(Byte() % 24); }
};

void Check(bool ok) {
    if (!ok) std::abort();
}

// The writer refuses unpaired surrogates, so whatever it accepted converts exactly.
std::string Utf8(const AF_GString& text) {
    std::string out;
    Check(win32::detail::ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size()), out));
    return out;
}

// A reader sees the line ends of a comment normalised: it can hold no references.
std::string NormalisedLineEnds(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            out += text[i];
        } else {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        }
    }
    return out;
}

// The document in a canonical text: each piece tagged and length-prefixed, adjacent texts and
// CDATA sections joined, as a reader of the document sees them.
class Canonical {
public:
    void Open(const std::string& name) {
        m_namespacePlain = m_namespacePlain && xml10::IsNamespacePlain(name, false);
        Piece('<', name);
    }
    void Attribute(const std::string& name, const std::string& value) {
        m_namespacePlain = m_namespacePlain && xml10::IsNamespacePlain(name, true);
        Piece('@', name);
        Piece('=', value);
    }
    void Text(const std::string& text) { m_text += text; }
    void Comment(const std::string& text) { Piece('!', text); }
    void Close() { Piece('>', ""); }
    // Also for the expected document: whether libxml2 reads its names as written.
    bool NamespacePlain() const { return m_namespacePlain; }
    std::string Result() {
        Flush();
        return m_out;
    }

private:
    void Flush() {
        if (m_text.empty()) return;
        std::string text;
        text.swap(m_text);
        Add('T', text);
    }
    void Piece(char tag, const std::string& text) {
        Flush();
        Add(tag, text);
    }
    void Add(char tag, const std::string& text) {
        m_out += tag;
        m_out += std::to_string(text.size());
        m_out += ':';
        m_out += text;
    }
    std::string m_out, m_text;
    bool m_namespacePlain = true;
};

void Walk(xmlNodePtr node, Canonical& out) {
    for (; node != nullptr; node = node->next) {
        switch (node->type) {
        case XML_ELEMENT_NODE: {
            out.Open(reinterpret_cast<const char*>(node->name));
            for (xmlAttrPtr a = node->properties; a != nullptr; a = a->next) {
                xmlChar* value = xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(a));
                out.Attribute(reinterpret_cast<const char*>(a->name), value ? reinterpret_cast<const char*>(value) : "");
                xmlFree(value);
            }
            Walk(node->children, out);
            out.Close();
            break;
        }
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE:
            out.Text(node->content ? reinterpret_cast<const char*>(node->content) : "");
            break;
        case XML_COMMENT_NODE:
            out.Comment(node->content ? reinterpret_cast<const char*>(node->content) : "");
            break;
        default:
            Check(false);  // nothing else is ever written
        }
    }
}

void Quiet(void*, const char*, ...) {}

// The reader must refuse what XML 1.0 refuses, or its verdict on the colon names is worth nothing.
void CheckOwnReader() {
    struct Case {
        const char* document;
        bool wellFormed;
    };
    static const Case kCases[] = {
        {"<a:b:c x:y:z='1'>t</a:b:c>", true},
        {"<a><![CDATA[<&]]>&#x41;&#66;&lt;<!-- c --></a>", true},
        {"<a></b>", false},
        {"<a x='1' x='2'/>", false},
        {"<a x='<'/>", false},
        {"<a>&foo;</a>", false},
        {"<a>&#0;</a>", false},
        {"<a>]]></a>", false},
        {"<a><!-- x -- y --></a>", false},
        {"<a>", false},
        {"<a/><b/>", false},
        {"<1a/>", false},
        {"<a\x01/>", false},
    };
    for (const Case& c : kCases) {
        Canonical sink;
        Check(xml10::Reader<Canonical>(sink).Read(c.document) == c.wellFormed);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    CheckOwnReader();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    xmlSetGenericErrorFunc(nullptr, Quiet);
    Reader in(data, size);
    QV_CXmlWriter w;
    Canonical expected;
    expected.Open("fuzz");
    int depth = 0;
    bool startTagOpen = false;
    int ops = 0;
    while (!in.AtEnd() && ops++ < 256) {
        switch (in.Byte() % 7) {
        case 0: {
            const AF_GString name = in.Text();
            if (w.WriteStartElement(name)) {
                startTagOpen = true;
                ++depth;
                expected.Open(Utf8(name));
            }
            break;
        }
        case 1: {
            AF_GString name = in.Text();
            AF_GString value = in.Text();
            if (startTagOpen && w.WriteAttributeString(&name, &value)) expected.Attribute(Utf8(name), Utf8(value));
            break;
        }
        case 2: {
            const AF_GString text = in.Text();
            if (w.WriteElementString(text)) {
                startTagOpen = false;
                expected.Text(Utf8(text));
            }
            break;
        }
        case 3: {
            const AF_GString text = in.Text();
            if (w.WriteComment(text)) {
                startTagOpen = false;
                expected.Comment(NormalisedLineEnds(" " + Utf8(text) + " "));
            }
            break;
        }
        case 4: {
            w.CloseOpenedElement();
            startTagOpen = false;
            const AF_GString text = in.Text();
            if (w.WriteCData(text)) expected.Text(Utf8(text));
            break;
        }
        case 5:
            startTagOpen = false;
            Check(w.WriteEndElement() == (depth > 0));
            if (depth > 0) {
                --depth;
                expected.Close();
            }
            break;
        default: {
            const uint8_t kind = in.Byte();
            const long n = static_cast<long>(static_cast<int8_t>(in.Byte())) * 1000003L;
            if (kind % 3 == 0) w.WriteElementValue(n);
            if (kind % 3 == 1) w.WriteElementValue(static_cast<unsigned long>(n));
            if (kind % 3 == 2) w.WriteElementValue((kind & 4) != 0);
            if (kind % 3 == 0) expected.Text(std::to_string(n));
            if (kind % 3 == 1) expected.Text(std::to_string(static_cast<unsigned long>(n)));
            if (kind % 3 == 2) expected.Text((kind & 4) != 0 ? "true" : "false");
            startTagOpen = false;
            break;
        }
        }
    }
    w.Close();
    for (; depth > 0; --depth) expected.Close();
    expected.Close();

    // The writer may leave texts at the top level; the parser reads them inside one root.
    const std::string document = "<fuzz>" + Utf8(w.ToString()) + "</fuzz>";
    const std::string wanted = expected.Result();
    Canonical own;
    Check(xml10::Reader<Canonical>(own).Read(document));
    Check(own.Result() == wanted);
    if (!expected.NamespacePlain()) return 0;

    std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> doc(
        xmlReadMemory(document.data(), static_cast<int>(document.size()), nullptr, "UTF-8",
                      XML_PARSE_NONET | XML_PARSE_HUGE | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
        xmlFreeDoc);
    Check(doc != nullptr);
    Canonical parsed;
    Walk(xmlDocGetRootElement(doc.get()), parsed);
    Check(parsed.Result() == wanted);
    return 0;
}
