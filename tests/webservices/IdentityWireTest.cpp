/*
 * Checks how the identity data objects write and read XML, copy themselves and guard their record
 * indexes. The objects are held in rt::ComPtr and reached through interfaces, so XmlOf first asks
 * for the object behind the interface. FullUser, with its lists made by Group, is the shared
 * sample: it feeds the golden file, the renaming of Assets to Groups, the copies and the paging
 * test.
 */
#include <gtest/gtest.h>

#include "platform/core/text/DateTime.h"
#include "tests/webservices/GoldenFile.h"
#include "webservices/proxies/IdentityManagerService.h"
#include "webservices/xml/XMLElement.h"

namespace ws::identity {
namespace {

std::string XmlOf(IVQZ_AbstractObject& object, std::string_view element) {
  TXMLElement root(element);
  object.GetObject()->Serialize(root);
  return root.Value();
}

rt::ComPtr<IIDS_Parameters> Group(const std::string& name) {
  auto group = rt::CreateInterfaced<TIDS_Parameters>();
  auto parameter = rt::CreateInterfaced<TIDS_Parameter>();
  parameter->SetName("Name");
  parameter->SetValue(name);
  group->AddRecord(parameter);
  return group;
}

rt::ComPtr<TIDS_User> FullUser() {
  auto user = rt::CreateInterfaced<TIDS_User>();
  user->SetUserId("U-1");
  user->SetUserName("ann");
  user->SetFullName("Ann <Admin>");
  user->SetEmail("ann@example.com");
  user->SetLastLoginDate(win::EncodeDateTime(2024, 3, 5, 14, 7, 9, 120));
  // GetAssets returns the user's own list, not a copy, so the added record becomes part of the
  // user.
  user->GetAssets()->AddRecord(Group("Designers"));
  user->GetSpaces()->AddRecord(Group("Space 1"));
  return user;
}

TEST(IdentityWireTest, UserMatchesGoldenDefaultAndFull) {
  test::ExpectGolden(XmlOf(*rt::CreateInterfaced<TIDS_User>(), "IDS_User"), "IDS_User.default.xml");
  test::ExpectGolden(XmlOf(*FullUser(), "IDS_User"), "IDS_User.full.xml");
}

TEST(IdentityWireTest, GroupsAreReadFromGroupsAndWrittenAsAssets) {
  const std::string sent = XmlOf(*FullUser(), "IDS_User");
  std::string received = sent;
  // 8 and 9 are the lengths of the two tags. Both searches must hit, since replace throws for
  // npos, so the sample user has to write an Assets element.
  received.replace(received.find("<Assets>"), 8, "<Groups>");
  received.replace(received.find("</Assets>"), 9, "</Groups>");
  TXMLElement parsed;
  parsed.SetValue(received);
  auto user = rt::CreateInterfaced<TIDS_User>();
  user->DeSerialize(parsed);
  ASSERT_EQ(user->GetAssets()->GetRecordCount(), 1);
  // The first index picks the group, the second its Name parameter.
  EXPECT_EQ(user->GetAssets()->GetRecord(0)->GetRecord(0)->GetValue(), "Designers");
  EXPECT_EQ(XmlOf(*user, "IDS_User"), sent);
}

TEST(IdentityWireTest, CloneOfAPageCopiesEveryRecord) {
  auto page = rt::CreateInterfaced<TIDS_QueryUsers>();
  page->SetDone(true);
  page->SetRecordLocator("next");
  page->AddRecord(FullUser());
  page->AddRecord(rt::CreateInterfaced<TIDS_User>());
  auto clone = page->Clone().As<IIDS_QueryUsers>();
  ASSERT_TRUE(clone);
  EXPECT_EQ(clone->GetClassName(), "TIDS_QueryUsers");
  EXPECT_TRUE(clone->GetDone());
  EXPECT_EQ(clone->GetRecordLocator(), "next");
  ASSERT_EQ(clone->GetRecordCount(), 2);
  // Equal text alone would not tell a copy from a shared record, so the addresses are compared
  // too.
  EXPECT_NE(clone->GetRecord(0).get(), page->GetRecord(0).get());
  EXPECT_EQ(XmlOf(*clone, "P"), XmlOf(*page, "P"));
  // The member records are copies too.
  page->GetRecord(0)->GetAssets()->ClearRecords();
  EXPECT_EQ(clone->GetRecord(0)->GetAssets()->GetRecordCount(), 1);
}

TEST(IdentityWireTest, AssignToAnotherClassCopiesNothing) {
  auto user = FullUser();
  auto account = rt::CreateInterfaced<TIDS_Account>();
  user->Assign(account.get());
  EXPECT_EQ(account->GetAccountId(), "");
  auto copy = rt::CreateInterfaced<TIDS_User>();
  user->Assign(copy.get());
  EXPECT_EQ(copy->GetFullName(), "Ann <Admin>");
  // The lists are copied as well, not shared between the two users.
  EXPECT_NE(copy->GetSpaces().get(), user->GetSpaces().get());
}

TEST(IdentityWireTest, ReadingAPageAppendsAndIndexesAreChecked) {
  auto page = rt::CreateInterfaced<TIDS_QueryUsers>();
  // An empty page has no valid index, 0 included.
  EXPECT_THROW(page->GetRecord(0), rt::Exception);
  page->AddRecord(FullUser());
  TXMLElement parsed;
  parsed.SetValue(
      "<QueryResult><Done>true</Done><Records><item><UserName>bob</UserName></item>"
      "<item><UserName>eve</UserName></item></Records></QueryResult>");
  page->DeSerialize(parsed);
  // Reading adds to the page: ann was there, bob and eve follow, which makes three. The EULA list
  // of the application registry replaces its items instead.
  ASSERT_EQ(page->GetRecordCount(), 3);
  EXPECT_EQ(page->GetRecord(0)->GetUserName(), "ann");
  EXPECT_EQ(page->GetRecord(2)->GetUserName(), "eve");
  EXPECT_TRUE(page->GetDone());
  page->DeleteRecord(0);
  EXPECT_EQ(page->GetRecord(0)->GetUserName(), "bob");
  // Two records are left, bob and eve, so the valid indexes are 0 and 1.
  EXPECT_THROW(page->DeleteRecord(2), rt::Exception);
}

TEST(IdentityWireTest, UserFilterWritesItsIdentifiersAsAnEncodedList) {
  auto filter = rt::CreateInterfaced<TIDS_UserFilter>();
  filter->SetExact(true);
  filter->AddUserId("U-1");
  filter->AddUserId("U-2");
  test::ExpectGolden(XmlOf(*filter, "Filter"), "IDS_UserFilter.xml");
  auto copy = filter->Clone().As<IIDS_UserFilter>();
  ASSERT_EQ(copy->GetUserIdCount(), 2);
  // The copy holds U-1 and U-2 at indexes 0 and 1; index 2 is one past the end and throws.
  EXPECT_EQ(copy->GetUserId(1), "U-2");
  EXPECT_THROW(copy->GetUserId(2), rt::Exception);
}

}  // namespace
}  // namespace ws::identity
