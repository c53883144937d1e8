/*
 * Checks the XML form of the application-registry data objects without a server. Objects are
 * filled in code, written through XmlOf and compared with golden files or literal text; the
 * opposite direction parses text into a TXMLElement and lets an object read itself from it. The
 * product built by FillProduct serves both the round trip and the cloning test, so a change to it
 * changes the full golden text as well.
 */
#include <gtest/gtest.h>

#include "platform/core/text/DateTime.h"
#include "tests/webservices/GoldenFile.h"
#include "webservices/proxies/ExtensionManagerService.h"
#include "webservices/xml/XMLElement.h"

namespace ws {
namespace {

std::string XmlOf(const TSerializable& object, std::string_view element) {
  TXMLElement root(element);
  object.Serialize(root);
  return root.Value();
}

// Every kind of field filled, with two versions and a list of each kind.
void FillProduct(TASR_Product& product) {
  product.Guid = "4C1B6A3E-0001";
  product.HRID = "Quenor.Extension.Router";
  product.CategoryGuid = "CAT-7";
  // Markup characters, so the round trip has to escape and restore them.
  product.PublisherName = "Quenor & Partners <Labs>";
  product.OwnProduct = 1;
  product.Promotion = 3;
  product.ProductLines.string_1 = {"PCB", "FPGA"};
  for (const char* build : {"1.2.3.9", "1.2.3.10"}) {
    auto& version = product.Versions.Add();
    version.Guid = std::string("VER-") + build;
    version.Version = build;
    version.Title = "Router";
    version.ReleaseDate = win::EncodeDateTime(2024, 3, 5, 14, 7, 9, 120);
    version.ProductGuid = product.Guid;
    version.IsBreak = 1;
    version.Platform = TASR_TargetPlatform::p64bit;
    version.IsDev = 0;
    version.PlatformVersion.Add("Quenor Studio", "21.3");
    auto& icon = version.Resources.Add();
    icon.Description = "SmallIcon";
    icon.URL = "http://files.example/small.png";
    icon.DisplayOrder = 2;
  }
}

TEST(AppRegistryWireTest, DefaultObjectWritesOnlyItsNonNilFields) {
  test::ExpectGolden(XmlOf(TASR_Product(), "ASR_Product"), "ASR_Product.default.xml");
  test::ExpectGolden(XmlOf(TASR_ProductVersion(), "ASR_ProductVersion"), "ASR_ProductVersion.default.xml");
}

TEST(AppRegistryWireTest, FullProductMatchesGoldenAndReadsBack) {
  TASR_Product product;
  FillProduct(product);
  const std::string xml = XmlOf(product, "ASR_Product");
  test::ExpectGolden(xml, "ASR_Product.full.xml");

  TXMLElement parsed;
  parsed.SetValue(xml);
  TASR_Product read;
  read.DeSerialize(parsed);
  ASSERT_EQ(read.Versions.Count(), 2);
  EXPECT_EQ(read.Versions.Items(1).Version, "1.2.3.10");
  EXPECT_EQ(read.Versions.Items(1).Platform, TASR_TargetPlatform::p64bit);
  EXPECT_EQ(read.Versions.Items(0).PlatformVersion.records.Items(0).Value, "21.3");
  EXPECT_EQ(read.PublisherName, "Quenor & Partners <Labs>");
  // A missing element reads as empty text for strings and leaves the other types as they were.
  EXPECT_EQ(read.ItemGuid, "");
  EXPECT_EQ(read.Versions.Items(0).Branch, "");
  EXPECT_EQ(read.Versions.Items(0).QuenorUpdate, 0);
  EXPECT_EQ(TASR_Product().Promotion, NilInteger);
}

TEST(AppRegistryWireTest, CloneCopiesMembersAndListItemsDeeply) {
  TASR_Product product;
  FillProduct(product);
  auto copy = product.Clone();
  // The cast to a reference throws std::bad_cast if the clone is of another class, which fails the
  // test.
  auto& clone = dynamic_cast<TASR_Product&>(*copy);
  EXPECT_EQ(XmlOf(clone, "P"), XmlOf(product, "P"));
  EXPECT_NE(&clone.Versions.Items(0), &product.Versions.Items(0));
  // Changed only after the texts were compared; a shared item would carry the new title into the
  // clone.
  product.Versions.Items(0).Title = "changed";
  EXPECT_EQ(clone.Versions.Items(0).Title, "Router");

  // Assigning to an object of another class copies nothing.
  TASR_Category other;
  product.AssignTo(other);
  EXPECT_EQ(other.Guid, NilString);
}

TEST(AppRegistryWireTest, EnumerationsAndNilValuesOnTheWire) {
  TASR_ACLEntry entry;
  entry.UserScopeMode = TASR_ACLUserScopeMode::aclGroup;
  // Zero is a value and is written, whereas the unset ObjectID leaves no element.
  EXPECT_EQ(XmlOf(entry, "E"),
            "<E>\r\n"
            "    <UserScopeMode>aclGroup</UserScopeMode>\r\n"
            "    <AllowPermissions>0</AllowPermissions>\r\n"
            "</E>\r\n");
  TXMLElement parsed;
  parsed.SetValue("<E><UserScopeMode>unknown</UserScopeMode><ObjectID>o</ObjectID></E>");
  entry.DeSerialize(parsed);
  // The entry held aclGroup before, so aclUser comes from the reading: an unknown name resets the
  // field and does not keep the old value.
  EXPECT_EQ(entry.UserScopeMode, TASR_ACLUserScopeMode::aclUser);
  EXPECT_EQ(entry.ObjectID, "o");
}

TEST(AppRegistryWireTest, ReadingAListReplacesItsItems) {
  TArrayOfASR_EULA links;
  links.Add().Name = "old";
  TXMLElement parsed;
  parsed.SetValue("<L><ASR_EULA><Name>eula.zip</Name></ASR_EULA><ASR_EULA><Url>u</Url></ASR_EULA></L>");
  links.DeSerialize(parsed);
  // One old item and two read ones give two, not three, so the old item is gone.
  ASSERT_EQ(links.Count(), 2);
  EXPECT_EQ(links.Items(0).Name, "eula.zip");
  EXPECT_EQ(links.Items(1).Url, "u");
}

}  // namespace
}  // namespace ws
