/*
 * Checks the text form of elements: what Value writes, what SetValue accepts, and how the two
 * agree on escaping, white space, comments and CDATA. Expected output is spelled out in full, so
 * CR LF line ends and four-space indents are part of what is fixed here.
 */
#include <gtest/gtest.h>

#include "webservices/soap/PortalServiceError.h"
#include "webservices/xml/XMLDocument.h"
#include "webservices/xml/XMLEscape.h"
#include "webservices/xml/XMLElement.h"

namespace ws {
namespace {

// Gives the parser's message, or "no error" when the text parses, so that a text wrongly accepted
// fails the comparison. Other exception types pass through and fail the test.
std::string ParseErrorOf(std::string_view text) {
  TXMLElement element;
  try {
    element.SetValue(text);
  } catch (const EPortalServiceError& error) {
    return error.what();
  }
  return "no error";
}

TEST(XMLTextTest, LongAttributeListsBreakIntoIndentedLines) {
  TXMLDocument document("SOAP-ENV:Envelope");
  document.AddAttribute("xmlns:SOAP-ENV", "http://schemas.xmlsoap.org/soap/envelope/");
  document.Charset = "utf-8";
  document.AddChild("SOAP-ENV:Body").AddChild("Op xmlns=\"urn:x\"").AddChild("p", "v");
  // The xsd and xsi declarations are not added by the test and come before the one that is.
  // Further attributes of the root go on lines of their own, while the single one of Op stays
  // beside its name.
  EXPECT_EQ(document.Value(),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
            "<SOAP-ENV:Envelope xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"\r\n"
            "    xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\r\n"
            "    xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">\r\n"
            "    <SOAP-ENV:Body>\r\n"
            "        <Op xmlns=\"urn:x\">\r\n"
            "            <p>v</p>\r\n"
            "        </Op>\r\n"
            "    </SOAP-ENV:Body>\r\n"
            "</SOAP-ENV:Envelope>\r\n");
}

TEST(XMLTextTest, EmptyElementsAndEmptyChildLists) {
  TXMLElement element("list");
  element.AddChild("gone");
  element.RemoveChild("gone");
  element.AddAttribute("xsi:type", "hidden");
  // Removing the last child leaves an empty list, which still writes separate start and end tags;
  // only Clear brings back the short form. The xsi:type attribute is left out while IsPolymorphic
  // is not set.
  EXPECT_EQ(element.Value(), "<list>\r\n</list>\r\n");
  element.IsPolymorphic = true;
  EXPECT_EQ(TXMLElement("p").Value(), "<p />\r\n");
  element.Clear();
  EXPECT_EQ(element.Value(), "<list />\r\n");
}

TEST(XMLTextTest, TextAndAttributeEscaping) {
  struct Case {
    const char* raw;
    const char* escaped;
  };
  const Case cases[] = {{"a<b & c>", "a&lt;b &amp; c&gt;"}, {"\"q\" 'a'", "\"q\" 'a'"}};
  for (const auto& c : cases) EXPECT_EQ(EscapeXMLText(c.raw), c.escaped);
  EXPECT_EQ(EscapeXMLAttribute("a\"b&"), "a&quot;b&amp;");

  struct Unescape {
    const char* text;
    const char* plain;
  };
  // Text is unescaped once only: "&amp;lt;" becomes "&lt;" and not "<". Unknown entities,
  // character zero and a bare ampersand stay as they are.
  const Unescape reads[] = {{"&amp;lt;", "&lt;"},      {"&nbsp;", "&nbsp;"},        {"&#65;&#x42;", "AB"},
                            {"&#x20AC;", "\xE2\x82\xAC"}, {"&#0;", "&#0;"},          {"a & b", "a & b"},
                            {"&quot;&apos;", "\"'"}};
  for (const auto& c : reads) EXPECT_EQ(UnescapeXML(c.text), c.plain) << c.text;

  TXMLElement element("e");
  element.AddAttribute("title", "say \"hi\" & <go>");
  TXMLElement parsed;
  parsed.SetValue(element.Value());
  EXPECT_EQ(parsed.Attribute("title"), "say \"hi\" & <go>");
}

TEST(XMLTextTest, WhiteSpaceBetweenTagsIsDroppedTextKeepsIts) {
  TXMLElement element;
  element.SetValue("<a>\r\n  <b>  x\r\n  y </b>\r\n  <c/>\r\n  <d />\r\n</a>");
  EXPECT_EQ(element.ElementData(), "");
  // The tree holds line breaks as a single LF; ReadString below turns them back into CR LF.
  EXPECT_EQ(element.ChildData("b"), "  x\n  y ");
  std::string text;
  element.ReadString("b", text);
  EXPECT_EQ(text, "  x\r\n  y ");
  ASSERT_EQ(element.ChildCount(), 3);
  EXPECT_EQ(element.ChildrenByIndex(1).ChildCount(), 0);
  EXPECT_EQ(element.ChildrenByIndex(2).ElementName, "d");
}

TEST(XMLTextTest, SyntaxErrorsNameWhatWasExpected) {
  // Lines count from 0 here, and the source is quoted between "<<" and ">>", which run into the
  // tags' own brackets.
  EXPECT_EQ(ParseErrorOf("<a></b>"), "XML Parse error ( expecting \"a\" but found \"b\" ) in line : 0:\r\n<<<a></b>>>");
  EXPECT_NE(ParseErrorOf("<1a/>").find("Identifier expected."), std::string::npos);
  EXPECT_NE(ParseErrorOf("<a b/>").find("expected \"=\""), std::string::npos);
  EXPECT_NE(ParseErrorOf("<a><b>").find("expecting \"</\""), std::string::npos);
}

TEST(XMLTextTest, DeclarationCommentsAndCData) {
  TXMLDocument document;
  document.SetValue(
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- leading -->\n"
      "<r a=\"1\"><x><![CDATA[a<b & c]]></x><!--\n    note\n    --><?pi skipped?><y>&#x41;</y></r>");
  EXPECT_EQ(document.Charset, "utf-8");
  ASSERT_EQ(document.FComments.size(), 1u);
  // A comment before the root is kept by the document, not as a child. Its leading space is
  // dropped, its trailing one stays, and the line gets a CR LF.
  EXPECT_EQ(document.FComments[0]->ElementData(), "leading \r\n");
  EXPECT_EQ(document.ElementName, "r");
  EXPECT_EQ(document.Attribute("a"), "1");
  EXPECT_EQ(document.ChildData("x"), "a<b & c");
  // Inside the root a comment is a child in its place, here between x and y.
  EXPECT_EQ(document.ChildrenByIndex(1).ElementData(), "note\r\n");
  EXPECT_EQ(document.ChildData("y"), "A");
}

TEST(XMLTextTest, CommentsAndCDataSectionsWriteIndentedLines) {
  TXMLElement element("e");
  element.AddCommentSection("one\r\ntwo");
  element.AddCDataSection("raw <text>");
  EXPECT_EQ(element.Value(),
            "<e>\r\n    <!--\r\n    one\r\n    two\r\n    -->\r\n"
            "    <![CDATA[\r\n    raw <text>\r\n    ]]>\r\n</e>\r\n");
}

}  // namespace
}  // namespace ws
