/*
 * Pins down, character for character, the XML that the trees and their writer produce for a host.
 * The writer's fragments are tested first on their own, then whole trees are built and their text
 * is compared with fragments put together by hand. Ids come from a running number kept between
 * calls, so the order of calls matters in the last test.
 */
#include <gtest/gtest.h>

#include <string>

#include "controls/trees/trk_writer.h"
#include "controls/trees/tree_list_box.h"
#include "mfc/afxwin.h"
#include "tree_fixture.h"
#include "win32/listbox.h"

namespace {

std::u16string Text(const AF_GString& s) { return std::u16string(s.begin(), s.end()); }

// One node fragment written out by hand, so the expected texts read as the host sees them.
std::u16string Node(int id, bool expanded, bool selected, const std::u16string& text, const std::u16string& parent) {
    auto b = [](bool v) { return std::u16string(v ? u"true" : u"false"); };
    // Digits and a minus sign are plain ASCII, so they can be widened one by one. Text and parent
    // go in as given: callers must pass them already escaped.
    const std::string number = std::to_string(id);
    return u"<TrkListNode><id>" + std::u16string(number.begin(), number.end()) +
           u"</id><expanded>" + b(expanded) + u"</expanded><selected>" + b(selected) + u"</selected><text>" + text +
           u"</text><parent>" + parent + u"</parent></TrkListNode>";
}

class ControlStateXmlTest : public tree_test::OwnedTreeTest<CWnd, QV_CTreeListBox> {
protected:
    // The expand argument opens the parent, not the new node. Adding Main<1> with true makes
    // Programs expanded, while Sub, itself added with true, stays collapsed and hides its child.
    int Add(const char16_t* text, int parent = -1, bool expand = false) {
        int handle = -1;
        tree.AddItem(CString(text), 0, 1, 0, parent, &handle, expand);
        return handle;
    }
};

}  // namespace

TEST(TrkWriterTest, FragmentsAreCompactAndEscaped) {
    QV_CTrkWriter writer;
    EXPECT_EQ(Text(writer.GetEditXml(AF_GString(CString(u"a<b & 'c'")), true)),
              u"<TrkEdit><text>a&lt;b &amp; &apos;c&apos;</text><readonly>true</readonly></TrkEdit>");
    // Empty text still gives an opening and a closing tag, never a missing or self-closed element.
    EXPECT_EQ(Text(writer.GetEditXml(AF_GString(), false)),
              u"<TrkEdit><text></text><readonly>false</readonly></TrkEdit>");
    EXPECT_EQ(Text(writer.GetListNodeXml(-3, true, false, AF_GString(CString(u"\"q\">")), AF_GString())),
              u"<TrkListNode><id>-3</id><expanded>true</expanded><selected>false</selected>"
              u"<text>&quot;q&quot;&gt;</text><parent></parent></TrkListNode>");
}

TEST_F(ControlStateXmlTest, EmptyTreeIsAnEmptyTreeList) {
    EXPECT_EQ(Text(tree.XmlGetString()), u"<TrkTreeList></TrkTreeList>");
}

TEST_F(ControlStateXmlTest, SmallTreeInRowOrder) {
    int programs = Add(u"Programs & Tasks");
    Add(u"Main<1>", programs, true);
    int sub = Add(u"Sub", programs, true);
    Add(u"Hidden", sub);  // under a collapsed node: no row, not written
    Add(u"Tags\tDINT");
    tree.AddSeparator();
    // Rows are Programs 0, Main 1 and Sub 2, so Sub is the one written as selected.
    tree.SetCurSel(2);

    // Ids count the written rows: Hidden takes no number, so Tags follows Sub as 3, and the
    // separator gets 4 with empty text. The parent's text is escaped like the node's own, and a
    // tab passes unchanged.
    const std::u16string expected = u"<TrkTreeList>" + Node(0, true, false, u"Programs &amp; Tasks", u"") +
                                    Node(1, false, false, u"Main&lt;1&gt;", u"Programs &amp; Tasks") +
                                    Node(2, false, true, u"Sub", u"Programs &amp; Tasks") +
                                    Node(3, false, false, u"Tags\tDINT", u"") + Node(4, false, false, u"", u"") +
                                    u"</TrkTreeList>";
    EXPECT_EQ(Text(tree.XmlGetString()), expected);
    // The running number starts from 0 every time.
    EXPECT_EQ(Text(tree.XmlGetString()), expected);
}

TEST_F(ControlStateXmlTest, CollapsedRootShowsItsChildrenOnlyOnceExpanded) {
    int root = Add(u"Root");
    Add(u"Leaf", root);
    EXPECT_EQ(Text(tree.XmlGetString()), u"<TrkTreeList>" + Node(0, false, false, u"Root", u"") + u"</TrkTreeList>");
    tree.Expand(0);
    EXPECT_EQ(Text(tree.XmlGetString()), u"<TrkTreeList>" + Node(0, true, false, u"Root", u"") +
                                             Node(1, false, false, u"Leaf", u"Root") + u"</TrkTreeList>");
}

TEST_F(ControlStateXmlTest, NodeFragmentsNumberFromTheRunningCount) {
    int root = Add(u"R");
    Add(u"a", root, true);
    Add(u"b", root, true);
    tree.SetCurSel(0);
    tree.XmlGetString();  // leaves the count at 3, the selected row at 0
    CTreeNode* node = tree.FindNode(root);
    // Asking a node or the root list directly does not restart the number: b takes 3, then R, a
    // and b take 4 to 6. The selected flag goes by that number too, so R, although it is the
    // selected row 0, is written as not selected under id 4.
    EXPECT_EQ(Text(node->GetAt(1)->XmlGetString()), Node(3, false, false, u"b", u"R"));
    EXPECT_EQ(Text(tree.GetRoots().XmlGetString()),
              Node(4, true, false, u"R", u"") + Node(5, false, false, u"a", u"R") + Node(6, false, false, u"b", u"R"));
}
