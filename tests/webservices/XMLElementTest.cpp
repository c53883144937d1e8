/*
 * Builds and parses element trees in memory and checks how children are found, how objects and
 * lists become children and come back, and how namespaces resolve. The round-trip tests write an
 * object into an element and then read a fresh object from that same element, so both directions
 * have to agree on names and on how unset values are treated. The polymorphic test registers its
 * classes before anything else, since the type names it expects come from that registration. The
 * last test feeds the parser nesting at its limit and far beyond it.
 */
#include <gtest/gtest.h>

#include "webservices/serialization/SerializableRegistry.h"
#include "webservices/xml/XMLDocument.h"
#include "webservices/xml/XMLElement.h"
#include "webservices/xml/XmlNesting.h"
#include "tests/webservices/TestWireClasses.h"

namespace ws {
namespace {

TEST(XMLElementTest, LookupsByLocalNameAnyCaseOrExactCase) {
  TXMLElement envelope("SOAP-ENV:Envelope");
  envelope.AddChild("SOAP-ENV:Body");
  EXPECT_NE(envelope.Children("body"), nullptr);
  // What follows the first space of a name is attribute text and takes no part in the lookup, so
  // the string used to create a child also finds it.
  EXPECT_NE(envelope.Children("Body xmlns=\"urn:x\""), nullptr);
  // ChildIndexed compares case where Children does not: "body" misses the child that "Body" finds
  // on the next line.
  EXPECT_EQ(envelope.ChildIndexed("body", 0), nullptr);
  EXPECT_NE(envelope.ChildIndexed("Body", 0), nullptr);
  EXPECT_NE(envelope.Children("SOAP-ENV:Body"), nullptr);
  // A prefix may be left out of the asked name, but one that is given has to match: soap: does not
  // stand for SOAP-ENV: though the local names agree.
  EXPECT_EQ(envelope.Children("soap:Body"), nullptr);
  EXPECT_EQ(envelope.Children(""), nullptr);
}

TEST(XMLElementTest, ChildDataWithAttributesAppendsOnceThenChangesText) {
  TXMLElement element("e");
  element.SetChildData("APIVersion xmlns=\"urn:service\"", "1.0");
  // The second call finds the child by its bare name, APIVersion, and replaces the text. Were the
  // attributes part of the comparison, there would be two children.
  element.SetChildData("APIVersion xmlns=\"urn:service\"", "2.0");
  ASSERT_EQ(element.ChildCount(), 1);
  EXPECT_EQ(element.ChildrenByIndex(0).ElementData(), "2.0");
  EXPECT_EQ(element.ChildrenByIndex(0).Attribute("xmlns"), "urn:service");
  // An index past the end throws, whereas the lookups by name give null.
  EXPECT_THROW(element.ChildrenByIndex(1), std::exception);
}

TEST(XMLElementTest, ObjectsAndListsRoundTripThroughChildren) {
  test::TTestRecord record;
  record.Title = "title";
  record.Enabled = 1;
  record.Ratio = 0.25;
  record.Kind = test::TTestKind::tkThird;
  record.Main->Name = "main";
  for (int i = 0; i < 3; ++i) {
    auto item = std::make_unique<test::TTestItem>();
    item->Count = i;
    record.Items.Add(std::move(item));
  }
  TXMLElement element("Record");
  record.Serialize(element);
  EXPECT_EQ(element.ChildCountByName("Item"), 3);
  EXPECT_EQ(element.Children("Created"), nullptr);  // a zero date is nil

  test::TTestRecord copy;
  copy.Items.AddNewItem();  // read lists start empty
  copy.DeSerialize(element);
  EXPECT_EQ(copy.Title, "title");
  EXPECT_EQ(copy.Enabled, 1);
  EXPECT_EQ(copy.Ratio, 0.25);
  EXPECT_EQ(copy.Kind, test::TTestKind::tkThird);
  EXPECT_EQ(copy.Main->Name, "main");
  // Count was never set on the record's Main, so it must come back as NilInteger and not as 0.
  EXPECT_EQ(copy.Main->Count, NilInteger);
  // Three and not four: the item added to the copy beforehand is dropped by the read.
  ASSERT_EQ(copy.Items.Count(), 3);
  EXPECT_EQ(static_cast<test::TTestItem&>(copy.Items.Items(2)).Count, 2);
}

TEST(XMLElementTest, PolymorphicObjectsCarryTheirRegisteredType) {
  test::RegisterTestClasses();
  TXMLElement element("e");
  test::TTestItem plain;
  element.WritePolyObject("Plain", &plain);
  test::TTestSpecialItem special;
  special.Extra = "x";
  element.WritePolyObject("Value", &special);
  EXPECT_EQ(element.Children("Plain")->Attribute("xsi:type"), "");
  EXPECT_EQ(element.Children("Value")->Attribute("xsi:type"), "ns1:TestSpecial");

  auto read = element.ReadPolyObject("Value", ClassOf<test::TTestItem>());
  ASSERT_NE(read, nullptr);
  // The base asked for is TTestItem, but the type written in the element picks the descendant,
  // which is why Extra survives the trip.
  EXPECT_EQ(read->ClassType(), ClassOf<test::TTestSpecialItem>());
  EXPECT_EQ(static_cast<test::TTestSpecialItem&>(*read).Extra, "x");
  // The registered type does not descend from the asked base: the base is made.
  auto other = element.ReadPolyObject("Value", ClassOf<test::TTestRecord>());
  EXPECT_EQ(other->ClassType(), ClassOf<test::TTestRecord>());
  // A missing child still gives an object with its defaults.
  auto missing = element.ReadPolyObject("Missing", ClassOf<test::TTestItem>());
  EXPECT_EQ(static_cast<test::TTestItem&>(*missing).Count, NilInteger);
}

TEST(XMLElementTest, EncodedArraysAndStrings) {
  TXMLDocument document("root");
  TSerializableList empty(ClassOf<test::TTestItem>());
  document.WriteEncodedArray("Empty", empty);
  // An empty list still writes its element, so it stays distinct from a list that was never
  // written.
  ASSERT_NE(document.Children("Empty"), nullptr);
  EXPECT_EQ(document.Children("Empty")->ChildCount(), 0);

  document.WriteEncodedStrings("Names", {"a", "b"});
  document.WriteEncodedStrings("Names", {"c"});
  std::vector<std::string> names;
  document.ReadEncodedStrings("Names", names);
  // Writing under a name already used replaces the earlier strings; appending would give a, b and
  // c.
  EXPECT_EQ(names, std::vector<std::string>{"c"});
  EXPECT_EQ(document.Children("Names")->ChildrenByIndex(0).ElementName, "item");

  document.WriteStrings("Tag", {"x", "y"});
  // The vector still holds "c" from the read above, so the exact match below also shows that
  // reading clears it first.
  document.ReadStrings("Tag", names);
  EXPECT_EQ(names, (std::vector<std::string>{"x", "y"}));
}

// Lists are the children of one name wherever they stand among others; writing reuses those children in order.
TEST(XMLElementTest, ListsTakeTheirItemsFromAmongOtherChildren) {
  TXMLElement element("e");
  element.SetValue("<e><Item><Name>a</Name></Item><Other/><Item><Name>b</Name></Item><Item><Name>c</Name></Item></e>");
  TSerializableList items(ClassOf<test::TTestItem>());
  element.ReadList("Item", items);
  ASSERT_EQ(items.Count(), 3);
  EXPECT_EQ(static_cast<test::TTestItem&>(items.Items(2)).Name, "c");

  static_cast<test::TTestItem&>(items.Items(0)).Name = "z";
  // There are now four items for three existing Item children: the first three are written over in
  // place and a fourth child is added.
  items.Add(std::make_unique<test::TTestItem>());
  element.WriteList("Item", items);
  EXPECT_EQ(element.ChildCountByName("Item"), 4);
  EXPECT_EQ(element.ChildIndexed("Item", 0)->ChildData("Name"), "z");
  // Other still stands between the first two items, which it would not if the old children were
  // removed and appended anew.
  EXPECT_EQ(element.ChildrenByIndex(1).ElementName, "Other");

  // TakeAll hands ownership of the items to the caller and leaves the list empty.
  std::vector<std::unique_ptr<TSerializable>> taken = items.TakeAll();
  EXPECT_EQ(taken.size(), 4u);
  EXPECT_EQ(items.Count(), 0);
}

TEST(XMLElementTest, MoveChildIgnoresEqualOrOutOfRangeIndexes) {
  TXMLElement element("e");
  element.AddChild("a");
  element.AddChild("b");
  element.MoveChild(0, 0);
  element.MoveChild(0, 5);
  element.MoveChild(-1, 1);
  EXPECT_EQ(element.ChildrenByIndex(0).ElementName, "a");
  element.MoveChild(0, 1);
  EXPECT_EQ(element.ChildrenByIndex(0).ElementName, "b");
}

TEST(XMLElementTest, PathsAndNamespaces) {
  TXMLDocument document("root");
  TXMLElement& leaf = document.Element("a/b/c");
  // Element makes the missing steps of a path the first time and finds them the second time, so
  // both calls give the same object.
  EXPECT_EQ(&document.Element("a/b/c"), &leaf);
  EXPECT_EQ(leaf.XMLDocument(), &document);
  EXPECT_EQ(leaf.Ancestor("a"), document.Children("a"));
  // The test declares no namespace itself; the alias is found from a leaf three levels below the
  // document.
  EXPECT_EQ(leaf.GetNamespaceAlias(XMLSchemaInstanceNamespace), "xsi");
  EXPECT_EQ(leaf.QualifyName(XMLSchemaInstanceNamespace, "type", true), "xsi:type");
  EXPECT_EQ(leaf.QualifyName("urn:unknown", "type", true), "");
}

TEST(XMLElementTest, TheOwnParserRefusesDeepNestingWithoutRecursingIntoIt) {
  auto nested = [](int depth, bool closed) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<a>";
    if (closed)
      for (int i = 0; i < depth; ++i) text += "</a>";
    return text;
  };
  // The unclosed text must give the nesting error too, so depth has to be checked while opening
  // tags are read, before the missing end tags are noticed.
  for (const bool closed : {true, false}) {
    TXMLElement element;
    try {
      element.SetValue(nested(100000, closed));
      ADD_FAILURE() << "no error";
    } catch (const EXmlNestingError& error) {
      EXPECT_STREQ(error.what(), "XML elements nested deeper than 1000 levels");
    }
  }
  TXMLElement element;
  // The limit itself is still allowed; only deeper text is refused.
  element.SetValue(nested(MaxXMLNesting, true));
  EXPECT_EQ(element.ChildCount(), 1);
}

}  // namespace
}  // namespace ws
