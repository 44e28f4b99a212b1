// Input: a sequence of operations, each an opcode byte followed by its texts; a text is a
// length byte and that many units (a byte below 0x80, otherwise that byte and the next as a
// little-endian unit). The operations are called in an order a careful caller would use
// (attributes only into an open start tag, CDATA after closing it); the texts are arbitrary.
// Whatever the texts, every operation is refused or the output stays well-formed, checked by
// the small reader below.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "foundation/xml_writer.h"
#include "unit_reader.h"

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

// Checks a fragment: balanced tags, quoted attribute values without "<" or a stray "&", unique
// attribute names, comments without "--" and closed, CDATA sections closed, text without "<",
// a stray "&" or "]]>".
class WellFormed {
public:
    explicit WellFormed(const AF_GString& text) : m_t(text) {}

    void Run() {
        while (m_at < m_t.size()) {
            if (m_t[m_at] != '<') {
                Text();
            } else if (StartsWith(u"<!--")) {
                Comment();
            } else if (StartsWith(u"<![CDATA[")) {
                CData();
            } else if (StartsWith(u"</")) {
                EndTag();
            } else {
                StartTag();
            }
        }
        Check(m_open.empty());
    }

private:
    bool StartsWith(const char16_t* s) const {
        size_t i = m_at;
        for (; *s != 0; ++s, ++i) {
            if (i >= m_t.size() || m_t[i] != static_cast<Unit>(*s)) return false;
        }
        return true;
    }
    size_t Find(const char16_t* s) const {
        AF_GString needle(reinterpret_cast<const Unit*>(s));
        return m_t.find(needle, m_at);
    }
    static bool NameStart(Unit u) {
        return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_' || u == ':';
    }
    static bool NameUnit(Unit u) { return NameStart(u) || (u >= '0' && u <= '9') || u == '.' || u == '-'; }

    AF_GString Name() {
        Check(m_at < m_t.size() && NameStart(m_t[m_at]));
        const size_t from = m_at;
        while (m_at < m_t.size() && NameUnit(m_t[m_at])) ++m_at;
        return m_t.substr(from, m_at - from);
    }
    void Entity() {
        ++m_at;  // "&"
        static const char16_t* const names[] = {u"amp;", u"lt;", u"gt;", u"quot;", u"apos;"};
        for (const char16_t* n : names) {
            if (StartsWith(n)) {
                m_at += std::char_traits<char16_t>::length(n);
                return;
            }
        }
        Check(false);
    }
    void Text() {
        while (m_at < m_t.size() && m_t[m_at] != '<') {
            Check(!StartsWith(u"]]>"));
            if (m_t[m_at] == '&') {
                Entity();
            } else {
                ++m_at;
            }
        }
    }
    void Comment() {
        m_at += 4;
        const size_t end = Find(u"-->");
        Check(end != AF_GString::npos);
        for (; m_at < end; ++m_at) Check(!StartsWith(u"--"));
        m_at = end + 3;
    }
    void CData() {
        m_at += 9;
        const size_t end = Find(u"]]>");
        Check(end != AF_GString::npos);
        m_at = end + 3;
    }
    void EndTag() {
        m_at += 2;
        const AF_GString name = Name();
        Check(!m_open.empty() && m_open.back() == name);
        m_open.pop_back();
        Check(m_at < m_t.size() && m_t[m_at] == '>');
        ++m_at;
    }
    void StartTag() {
        ++m_at;
        m_open.push_back(Name());
        std::set<AF_GString> names;
        for (;;) {
            Check(m_at < m_t.size());
            const Unit u = m_t[m_at];
            if (u == '>') break;
            Check(u == ' ' || u == '\n');
            while (m_at < m_t.size() && (m_t[m_at] == ' ' || m_t[m_at] == '\n')) ++m_at;
            Check(m_at < m_t.size());
            if (m_t[m_at] == '>') break;
            Check(names.insert(Name()).second);
            Check(StartsWith(u"=\""));
            m_at += 2;
            while (m_at < m_t.size() && m_t[m_at] != '"') {
                Check(m_t[m_at] != '<');
                if (m_t[m_at] == '&') {
                    Entity();
                } else {
                    ++m_at;
                }
            }
            Check(m_at < m_t.size());
            ++m_at;  // closing quote
        }
        ++m_at;  // ">"
    }

    const AF_GString& m_t;
    size_t m_at = 0;
    std::vector<AF_GString> m_open;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Reader in(data, size);
    QV_CXmlWriter w;
    bool startTagOpen = false;
    int ops = 0;
    while (!in.AtEnd() && ops++ < 256) {
        switch (in.Byte() % 7) {
            case 0:
                if (w.WriteStartElement(in.Text())) startTagOpen = true;
                break;
            case 1: {
                AF_GString name = in.Text();
                AF_GString value = in.Text();
                if (startTagOpen) w.WriteAttributeString(&name, &value);
                break;
            }
            case 2:
                w.WriteElementString(in.Text());
                startTagOpen = false;
                break;
            case 3:
                if (w.WriteComment(in.Text())) startTagOpen = false;
                break;
            case 4:
                w.CloseOpenedElement();
                startTagOpen = false;
                w.WriteCData(in.Text());
                break;
            case 5:
                w.WriteEndElement();
                startTagOpen = false;
                break;
            default: {
                const uint8_t kind = in.Byte();
                const long n = static_cast<long>(static_cast<int8_t>(in.Byte())) * 1000003L;
                if (kind % 3 == 0) w.WriteElementValue(n);
                if (kind % 3 == 1) w.WriteElementValue(static_cast<unsigned long>(n));
                if (kind % 3 == 2) w.WriteElementValue((kind & 4) != 0);
                startTagOpen = false;
                break;
            }
        }
    }
    w.Close();
    WellFormed(w.ToString()).Run();
    return 0;
}
