/*
 * Checks what the XML reader makes of a well-formed document and which documents it refuses. Parse
 * throws an XmlError naming the source and the fault, while TryParse answers with an empty result,
 * so each refused text is put through both.
 */
#include "host/io/XmlDocument.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Host::Xml::XmlDocument;
using Host::Xml::XmlError;

TEST(XmlDocumentTest, ReadsElementNamesAndInnerTextsInDocumentOrder) {
    const auto doc = XmlDocument::Parse(
        "<?xml version=\"1.0\"?><History><battle><idBattle> 7</idBattle><note>a &amp; b</note></battle>"
        "<other/><battle><time><![CDATA[2026-01-02]]></time>x</battle></History>",
        "reply");
    const auto& root = doc.DocumentElement;
    EXPECT_EQ(root.Name, "History");
    ASSERT_EQ(root.Children.size(), 3u);
    EXPECT_EQ(root.Children[0].Children[0].Name, "idBattle");
    // The leading space survives: the reader does not trim text.
    EXPECT_EQ(root.Children[0].Children[0].InnerText, " 7");
    EXPECT_EQ(root.Children[0].Children[1].InnerText, "a & b");
    // An element's text joins that of its children in order with nothing between: " 7" and "a & b"
    // give " 7a & b".
    EXPECT_EQ(root.Children[0].InnerText, " 7a & b");
    EXPECT_EQ(root.Children[1].Name, "other");
    EXPECT_EQ(root.Children[2].InnerText, "2026-01-02x");
}

// What a hostile reply could use to cost far more than its size, or to reach files, is refused
// before anything is expanded; broken text is refused with the source's name and never its text.
TEST(XmlDocumentTest, RefusesDoctypesEntitiesHugeOrDeepDocumentsAndBrokenText) {
    std::string deep;
    // 65 levels are one too many; the 64 built next must still be read, which pins the limit from
    // both sides.
    for (int i = 0; i < 65; ++i) deep += "<a>";
    for (int i = 0; i < 65; ++i) deep += "</a>";
    std::string deepEnough;
    for (int i = 0; i < 64; ++i) deepEnough += "<a>";
    for (int i = 0; i < 64; ++i) deepEnough += "</a>";
    EXPECT_TRUE(XmlDocument::TryParse(deepEnough, "reply"));

    struct Case {
        std::string text;
        const char* fault;
    };
    // The oversized text exceeds the limit by just the seven characters of its tags.
    const Case cases[] = {
        {"<!DOCTYPE History><History/>", "declares a document type"},
        {"<!DOCTYPE r [<!ENTITY e \"x\">]><r>&e;</r>", "declares a document type"},
        {"<!DOCTYPE r SYSTEM \"file:///etc/passwd\"><r/>", "declares a document type"},
        {"<r>" + std::string(Host::Xml::kMaxBytes, 'x') + "</r>", "larger than 1 MiB"},
        {deep, "nested deeper than 64"},
        {"<r>&undefined;</r>", "not well-formed"},
        {"not xml", "not well-formed"},
        {"", "not well-formed"},
        {"<r><secret-token></r>", "not well-formed"},
    };
    for (const auto& c : cases) {
        try {
            XmlDocument::Parse(c.text, "battle history");
            ADD_FAILURE() << c.fault << " was read";
        } catch (const XmlError& e) {
            const std::string what = e.what();
            // Searching backwards from position 0 can match only at the start, so this is a test
            // for the prefix.
            EXPECT_EQ(what.rfind("battle history ", 0), 0u) << what;
            EXPECT_NE(what.find(c.fault), std::string::npos) << what;
            EXPECT_EQ(what.find("secret-token"), std::string::npos) << what;
        }
        EXPECT_FALSE(XmlDocument::TryParse(c.text, "reply"));
    }
}

}  // namespace
