#include "foundation/xml_writer.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

AF_GString G(const char16_t* text) {
    return AF_GString(reinterpret_cast<const unsigned short*>(text));
}

std::u16string U(const AF_GString& s) {
    return std::u16string(s.begin(), s.end());
}

// Exposes the protected helpers.
class Writer : public QV_CXmlWriter {
public:
    using QV_CXmlWriter::TranslateEntities;
    using QV_CXmlWriter::ValidateAttributeString;
    using QV_CXmlWriter::ValidateName;
};

TEST(XmlWriter, NestedElementsCloseInOrderWithEscapedString) {
    QV_CXmlWriter w;
    EXPECT_TRUE(w.WriteStartElement(G(u"a")));
    EXPECT_TRUE(w.WriteStartElement(G(u"b")));
    EXPECT_TRUE(w.WriteElementString(G(u"x<y")));
    EXPECT_TRUE(w.Close());
    EXPECT_EQ(U(w.ToString()), u"<a><b>x&lt;y</b></a>");
}

TEST(XmlWriter, EmptyElementIsNeverSelfClosing) {
    QV_CXmlWriter w;
    w.WriteStartElement(G(u"e"));
    w.WriteEndElement();
    w.WriteStartElement(G(u"f"));
    w.Close();
    EXPECT_EQ(U(w.ToString()), u"<e></e><f></f>");
}

TEST(XmlWriter, DeclarationIsWrittenAtCurrentPositionWithoutLineBreak) {
    QV_CXmlWriter w;
    w.WriteRaw(G(u"x"));
    EXPECT_TRUE(w.WriteXMLDeclaration());
    w.WriteStartElement(G(u"r"));
    w.Close();
    EXPECT_EQ(U(w.ToString()), u"x<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?><r></r>");
}

TEST(XmlWriter, NameRule) {
    struct Case {
        const char16_t* name;
        bool ok;
    };
    const Case cases[] = {
        {u"a", true},     {u"a1.b-c", true}, {u"_x", true},  {u"ns:tag", true}, {u":", true},
        {u"Z9", true},    {u"1a", false},    {u".a", false}, {u"-a", false},    {u"a b", false},
        {u"a\u00e9", false}, {u"a>", false}, {u"a/", false}, {u"a=", false},
    };
    for (const Case& c : cases) {
        Writer w;
        EXPECT_EQ(w.ValidateName(G(c.name)), c.ok) << std::string(c.name, c.name + 1);
        EXPECT_EQ(w.WriteStartElement(G(c.name)), c.ok);
        if (!c.ok) {
            EXPECT_TRUE(w.ToString().empty());
        }
    }
    QV_CXmlWriter w;
    EXPECT_FALSE(w.WriteStartElement(AF_GString()));
    EXPECT_TRUE(w.ToString().empty());
}

TEST(XmlWriter, AttributesFirstFourEndWithLineFeed) {
    QV_CXmlWriter w;
    w.WriteStartElement(G(u"e"));
    const char16_t* names[] = {u"a", u"b", u"c", u"d", u"f", u"g"};
    for (const char16_t* n : names) {
        AF_GString name = G(n), value = G(u"1");
        EXPECT_TRUE(w.WriteAttributeString(&name, &value));
    }
    w.Close();
    EXPECT_EQ(U(w.ToString()), u"<e a=\"1\"\n b=\"1\"\n c=\"1\"\n d=\"1\"\n f=\"1\" g=\"1\"></e>");
}

TEST(XmlWriter, AttributeLineCountRestartsWithEachStartTag) {
    QV_CXmlWriter w;
    AF_GString name = G(u"a"), value = G(u"v");
    w.WriteStartElement(G(u"p"));
    for (const char16_t* n : {u"a", u"b", u"c", u"d", u"e"}) {
        AF_GString nm = G(n);
        w.WriteAttributeString(&nm, &value);
    }
    w.WriteStartElement(G(u"q"));
    EXPECT_TRUE(w.WriteAttributeString(&name, &value));
    w.Close();
    EXPECT_EQ(U(w.ToString()), u"<p a=\"v\"\n b=\"v\"\n c=\"v\"\n d=\"v\"\n e=\"v\"><q a=\"v\"\n></q></p>");
}

TEST(XmlWriter, AttributeRefusalsWriteNothing) {
    struct Case {
        const char16_t* name;
        const char16_t* value;
    };
    const Case cases[] = {
        {u"", u"v"}, {u"n", u""}, {u"1n", u"v"}, {u"n m", u"v"}, {u"n", u"a<b"}, {u"n", u"<"},
    };
    for (const Case& c : cases) {
        QV_CXmlWriter w;
        w.WriteStartElement(G(u"e"));
        const AF_GString before = w.ToString();
        AF_GString name = G(c.name), value = G(c.value);
        EXPECT_FALSE(w.WriteAttributeString(&name, &value));
        EXPECT_EQ(U(w.ToString()), U(before));
    }
    QV_CXmlWriter w;
    AF_GString name = G(u"n"), value = G(u"v");
    EXPECT_FALSE(w.WriteAttributeString(nullptr, &value));
    EXPECT_FALSE(w.WriteAttributeString(&name, nullptr));
    EXPECT_TRUE(w.ToString().empty());
}

TEST(XmlWriter, RepeatedAttributeRefusedWithinStartTagOnly) {
    QV_CXmlWriter w;
    AF_GString name = G(u"id"), one = G(u"1"), two = G(u"2");
    w.WriteStartElement(G(u"a"));
    EXPECT_TRUE(w.WriteAttributeString(&name, &one));
    EXPECT_FALSE(w.WriteAttributeString(&name, &two));
    w.WriteStartElement(G(u"b"));
    EXPECT_TRUE(w.WriteAttributeString(&name, &two));
    w.Close();
    EXPECT_EQ(U(w.ToString()), u"<a id=\"1\"\n><b id=\"2\"\n></b></a>");
}

// Values could otherwise end the quoted value early or start a stray entity.
TEST(XmlWriter, AttributeValueQuotesAndAmpersandsAreEscaped) {
    struct Case {
        const char16_t* value;
        const char16_t* written;
    };
    const Case cases[] = {
        {u"a\"b", u"a&quot;b"},
        {u"it's", u"it&apos;s"},
        {u"x&y", u"x&amp;y"},
        {u"&amp;", u"&amp;amp;"},
        {u"\" x=\"y", u"&quot; x=&quot;y"},
        {u"a>b", u"a>b"},
        // A reader turns these into blanks or line feeds unless they are references.
        {u"a\tb\nc\rd", u"a&#9;b&#10;c&#13;d"},
    };
    for (const Case& c : cases) {
        QV_CXmlWriter w;
        w.WriteStartElement(G(u"e"));
        AF_GString name = G(u"v"), value = G(c.value);
        EXPECT_TRUE(w.WriteAttributeString(&name, &value));
        EXPECT_EQ(U(w.ToString()), u"<e v=\"" + std::u16string(c.written) + u"\"\n");
    }
}

TEST(XmlWriter, TranslateEntitiesEscapesAllFiveOnce) {
    Writer w;
    AF_GString text = G(u"<a href='x'>&amp;\"</a>");
    const AF_GString copy = w.TranslateEntities(&text);
    const std::u16string expected = u"&lt;a href=&apos;x&apos;&gt;&amp;amp;&quot;&lt;/a&gt;";
    EXPECT_EQ(U(text), expected);
    EXPECT_EQ(U(copy), expected);
    EXPECT_TRUE(w.TranslateEntities(nullptr).empty());
    EXPECT_TRUE(w.ValidateAttributeString(G(u"a>b&c")));
    EXPECT_FALSE(w.ValidateAttributeString(G(u"a<b")));
}

TEST(XmlWriter, ElementValues) {
    QV_CXmlWriter w;
    w.WriteStartElement(G(u"v"));
    EXPECT_TRUE(w.WriteElementValue(-5L));
    w.WriteElementValue(u" ");
    w.WriteElementValue(false);
    w.WriteElementValue(u" ");
    w.WriteElementValue(true);
    w.WriteElementValue(u" ");
    w.WriteElementValue(0L);
    w.WriteElementValue(u" ");
    w.WriteElementValue(0UL);
    w.WriteElementValue(u" ");
    w.WriteElementValue(1234567890UL);
    w.WriteElementValue(u" ");
    w.WriteElementValue(static_cast<const WCHAR*>(nullptr));
    w.Close();
    EXPECT_EQ(U(w.ToString()), u"<v>-5 false true 0 0 1234567890 </v>");
}

TEST(XmlWriter, NumberLimits) {
    QV_CXmlWriter w;
    w.WriteElementValue(LONG_MIN);
    w.WriteElementValue(u"|");
    w.WriteElementValue(LONG_MAX);
    w.WriteElementValue(u"|");
    w.WriteElementValue(ULONG_MAX);
    const std::string n = std::to_string(LONG_MIN) + "|" + std::to_string(LONG_MAX) + "|" + std::to_string(ULONG_MAX);
    EXPECT_EQ(U(w.ToString()), std::u16string(n.begin(), n.end()));
}

TEST(XmlWriter, RawChannelsAreNotEscaped) {
    QV_CXmlWriter w;
    w.WriteStartElement(G(u"r"));
    w.WriteElementValue(u"<b>&x;</b>");
    w.WriteRaw(G(u"<i/>"));
    w.Close();
    EXPECT_EQ(U(w.ToString()), u"<r><b>&x;</b><i/></r>");
}

TEST(XmlWriter, CDataAndRawLandInsideUnclosedStartTag) {
    QV_CXmlWriter w;
    w.WriteStartElement(G(u"a"));
    w.WriteCData(G(u"c"));
    w.WriteStartElement(G(u"b"));
    w.WriteRaw(G(u" x=\"1\""));
    w.CloseOpenedElement();
    w.WriteCData(G(u"d"));
    w.Close();
    EXPECT_EQ(U(w.ToString()), u"<a<![CDATA[c]]>><b x=\"1\"><![CDATA[d]]></b></a>");
}

TEST(XmlWriter, CDataTerminatorIsSplitAcrossSections) {
    struct Case {
        const char16_t* text;
        const char16_t* written;
    };
    const Case cases[] = {
        {u"plain <&>", u"<![CDATA[plain <&>]]>"},
        {u"a]]>b", u"<![CDATA[a]]]]><![CDATA[>b]]>"},
        {u"]]>]]>", u"<![CDATA[]]]]><![CDATA[>]]]]><![CDATA[>]]>"},
        {u"]]]>", u"<![CDATA[]]]]]><![CDATA[>]]>"},
        {u"]]", u"<![CDATA[]]]]>"},
        {u"", u"<![CDATA[]]>"},
    };
    for (const Case& c : cases) {
        QV_CXmlWriter w;
        EXPECT_TRUE(w.WriteCData(G(c.text)));
        EXPECT_EQ(U(w.ToString()), std::u16string(c.written));
    }
}

// Texts no XML document can hold are refused by every escaping channel; a carriage return is kept
// as a reference (or between CDATA sections) so a reader does not turn it into a line feed.
TEST(XmlWriter, CharactersOutsideXmlAreRefused) {
    struct Case {
        std::u16string text;
        bool ok;
        const char16_t* content;  // as WriteElementString writes it
    };
    const Case cases[] = {
        {u"tab\tlf\n", true, u"tab\tlf\n"},
        {u"cr\r", true, u"cr&#13;"},
        {std::u16string(u"nul\0", 4), false, nullptr},
        {u"bell\x07", false, nullptr},
        {u"\xFFFE", false, nullptr},
        {u"\xFFFF", false, nullptr},
        {u"\xFFFD\xE000\xD7FF", true, u"\xFFFD\xE000\xD7FF"},
        {u"pair\xD83D\xDE00", true, u"pair\xD83D\xDE00"},
        {u"lone\xD83D", false, nullptr},
        {u"\xDE00trail", false, nullptr},
        {u"\xD83D\xD83D\xDE00", false, nullptr},
    };
    for (const Case& c : cases) {
        const AF_GString text(AF_GStringBase(reinterpret_cast<const unsigned short*>(c.text.data()), c.text.size()));
        QV_CXmlWriter content;
        content.WriteStartElement(G(u"e"));
        EXPECT_EQ(content.WriteElementString(text), c.ok);
        EXPECT_EQ(U(content.ToString()), c.ok ? u"<e>" + std::u16string(c.content) : u"<e");

        QV_CXmlWriter attribute;
        attribute.WriteStartElement(G(u"e"));
        AF_GString name = G(u"v"), value = text;
        EXPECT_EQ(attribute.WriteAttributeString(&name, &value), c.ok);

        QV_CXmlWriter comment, cdata;
        EXPECT_EQ(comment.WriteComment(text), c.ok);
        EXPECT_EQ(cdata.WriteCData(text), c.ok);
        if (!c.ok) {
            EXPECT_TRUE(comment.ToString().empty() && cdata.ToString().empty());
        }
    }
    QV_CXmlWriter cdata;
    EXPECT_TRUE(cdata.WriteCData(G(u"a\rb")));
    EXPECT_EQ(U(cdata.ToString()), u"<![CDATA[a]]>&#13;<![CDATA[b]]>");
}

TEST(XmlWriter, CommentWithDoubleHyphenIsRefused) {
    struct Case {
        const char16_t* text;
        bool ok;
    };
    const Case cases[] = {
        {u"note", true}, {u"a-b", true}, {u"-", true}, {u"x-", true},
        {u"--", false},  {u"a--b", false}, {u"-->", false}, {u"x -- y", false},
    };
    for (const Case& c : cases) {
        QV_CXmlWriter w;
        w.WriteStartElement(G(u"e"));
        EXPECT_EQ(w.WriteComment(G(c.text)), c.ok);
        if (c.ok) {
            EXPECT_EQ(U(w.ToString()), u"<e><!-- " + std::u16string(c.text) + u" -->");
        } else {
            EXPECT_EQ(U(w.ToString()), u"<e");  // refused: the start tag stays open too
        }
    }
}

TEST(XmlWriter, EndElementWithNothingOpen) {
    QV_CXmlWriter w;
    EXPECT_FALSE(w.WriteEndElement());
    EXPECT_TRUE(w.ToString().empty());
    w.WriteStartElement(G(u"a"));
    EXPECT_TRUE(w.WriteEndElement());
    EXPECT_FALSE(w.WriteEndElement());
    EXPECT_TRUE(w.Close());
    EXPECT_EQ(U(w.ToString()), u"<a></a>");
}

TEST(XmlWriter, WritingContinuesAfterToString) {
    QV_CXmlWriter w;
    w.WriteStartElement(G(u"a"));
    EXPECT_EQ(U(w.ToString()), u"<a");
    w.WriteElementString(G(u"t"));
    w.Close();
    EXPECT_EQ(U(w.ToString()), u"<a>t</a>");
}

TEST(XmlWriter, FormattedBreaksAfterEveryGreaterThan) {
    QV_CXmlWriter w;
    w.WriteStartElement(G(u"a"));
    AF_GString name = G(u"v"), value = G(u"x>y");
    w.WriteAttributeString(&name, &value);
    w.CloseOpenedElement();
    w.WriteRaw(G(u"<br>"));
    w.Close();
    EXPECT_EQ(U(w.ToStringFormatted()), u"<a v=\"x>\ny\"\n>\n<br>\n</a>\n");
    EXPECT_EQ(U(w.ToString()), u"<a v=\"x>y\"\n><br></a>");
}

}  // namespace
