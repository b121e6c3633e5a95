// The XML reader: what it keeps of a well-formed text, and the faults it refuses, including those
// the underlying parser would let through (markup it skips, a NUL byte, nesting that would
// overflow its recursion).
#include <gtest/gtest.h>

#include <string>

#include "engine/util/XmlDocument.h"

TEST(XmlDocumentTest, ReadsElementsTextAndPaths) {
    XmlDocument doc;
    ASSERT_TRUE(
        doc.Parse("\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<text>\r\n <other><VANTOR/></other>\r\n"
                  " <VANTOR><A>one\r\ntwo\rthree</A><B>&lt;&amp;&#x263A;</B><C><![CDATA[<raw>]]></C>"
                  "<D><!-- note -->after</D><E/></VANTOR></text>"))
        << doc.GetError();
    EXPECT_EQ(XmlDocument::Name(doc.GetDocumentElement()), "text");
    // The first match in document order, past an element of the first name that lacks the rest.
    const XmlNode* table = doc.FindPath("text/VANTOR");
    ASSERT_TRUE(table);
    ASSERT_TRUE(table->first_node());
    EXPECT_EQ(XmlDocument::Name(table->first_node()), "A");
    EXPECT_EQ(XmlDocument::ChildValue(XmlDocument::FindChildElement(table, "A")), "one\ntwo\nthree");
    EXPECT_EQ(XmlDocument::ChildValue(XmlDocument::FindChildElement(table, "B")), "<&\xE2\x98\xBA");
    EXPECT_EQ(XmlDocument::ChildValue(XmlDocument::FindChildElement(table, "C")), "<raw>");
    EXPECT_EQ(XmlDocument::ChildValue(XmlDocument::FindChildElement(table, "D")), "after");
    EXPECT_EQ(XmlDocument::ChildValue(XmlDocument::FindChildElement(table, "E")), "");
    EXPECT_EQ(XmlDocument::FindChildElement(table, "F"), nullptr);
    EXPECT_EQ(doc.FindPath("text/VANTOR/A/B"), nullptr);

    // Comments are nodes only when asked for.
    ASSERT_TRUE(doc.Parse("<a><!-- c --><?pi x?><b/></a>", true));
    const XmlNode* first = doc.GetDocumentElement()->first_node();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->type(), rapidxml::node_comment);
    EXPECT_EQ(first->next_sibling()->type(), rapidxml::node_pi);
    ASSERT_TRUE(doc.Parse("<a><!-- c --><?pi x?><b/></a>"));
    EXPECT_TRUE(XmlDocument::IsElement(doc.GetDocumentElement()->first_node()));
}

TEST(XmlDocumentTest, RefusesDamagedTextsNamingTheFaultAndItsLine) {
    struct Case {
        std::string text;
        std::string error;
        int line;
    };
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += "<a>";
    const Case cases[] = {
        {"", "no document element", 1},
        {"<!-- only a comment -->", "no document element", 1},
        {"<a>\n<b>\n</a>", "invalid closing tag name", 3},
        {"<a>\n<b>", "unexpected end of data", 2},
        {"<a>\n<!x>\n</a>", "\"<!\" opens no comment, CDATA section or DOCTYPE", 2},
        {"<a><? x?></a>", "a processing instruction without a proper target name", 1},
        {std::string("<a>x\0y</a>", 10), "a NUL byte in the text", 1},
        {"<a/>\ntrailing", "expected <", 2},
        {deep, "elements nested deeper than 256 levels", 1},
    };
    for (const Case& c : cases) {
        XmlDocument doc;
        EXPECT_FALSE(doc.Parse(c.text, true)) << c.error;
        EXPECT_EQ(doc.GetError(), c.error);
        EXPECT_EQ(doc.GetErrorLine(), c.line) << c.error;
        EXPECT_EQ(doc.GetDocumentElement(), nullptr) << c.error;
    }
    // Nesting up to the bound is fine, self-closed elements and attributes adding no level.
    std::string nested;
    for (int i = 0; i < XmlDocument::kMaxDepth; ++i) nested += "<a q='>/>' r=\"<a>\"><b/>";
    for (int i = 0; i < XmlDocument::kMaxDepth; ++i) nested += "</a>";
    XmlDocument doc;
    EXPECT_TRUE(doc.Parse(nested)) << doc.GetError();
}
