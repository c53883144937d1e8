/*
 * Drives a vault session against a fake vault and checks both directions: what the request body
 * holds, and how the reply becomes objects, messages and files. A test sets a canned reply under
 * the operation's name, makes the call, then looks at the result and often at the recorded
 * request. Images go partly outside the operations: an upload reaches its own HTTP route, and a
 * download first asks an operation for a URL and then fetches from it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/vault/client/FakeVault.h"
#include "vault/client/ReleaseClient.h"
#include "vault/model/EDMRecord.h"
#include "vault/model/EDMUser.h"
#include "vault/model/ULBAccess.h"

namespace quenor::vault {
namespace {

// The field is spelt NAME here while the test reads it as "Name", so the lookup has to succeed
// despite the difference in case.
std::string Group(const std::string& name) {
  return "<item><Records><item><Name>NAME</Name><Value>" + name + "</Value></item></Records></item>";
}

class AccessAndImagesTest : public test::VaultSessionTest {
 protected:
  // Takes the newest request of the operation; back() needs at least one, so call it only after a
  // call that reached the vault.
  std::string LastBody(const std::string& operation) { return vault.Requests(operation).back().Body; }
};

TEST_F(AccessAndImagesTest, SharingIsSentWithTheObjectsTypeText) {
  vault.Reply("ISSetACLEntries", "<UpdateResult><Success>true</Success></UpdateResult>");
  TEDMObjectList entries{rt::ComPtr<IEDM_Object>(rt::CreateInterfaced<TULB_ACLEntry>().get())};
  rt::ComPtr<IEDM_Result> result;
  session->SetACLEntries("F-1", TEDM_ObjectClass::eObjectClass_Folder, true, &entries, result);
  ASSERT_TRUE(result->GetSuccess()) << result->GetMessage();
  std::string body = LastBody("ISSetACLEntries");
  // This call takes no sharing arguments, yet the body must still carry the sharing fields, with
  // false and 0 as their values. The single true among these parts is ApplyToChildren.
  for (const char* part : {"<ObjectType>Folder</ObjectType>", "<SetSharingControl>false</SetSharingControl>",
                           "<SharingControl>0</SharingControl>", "<SetPayloadShared>false</SetPayloadShared>",
                           "<IsPayloadShared>false</IsPayloadShared>", "<ApplyToChildren>true</ApplyToChildren>"})
    EXPECT_NE(body.find(part), std::string::npos) << part << "\n" << body;
  session->SetObjectSharingAndPayload("F-1", TEDM_ObjectClass::eObjectClass_Facet, false, true, true, 3, true,
                                      &entries, result);
  body = LastBody("ISSetACLEntries");
  // A facet has no type text, so the element goes out empty; both spellings of an empty element
  // are accepted.
  EXPECT_TRUE(body.find("<ObjectType />") != std::string::npos || body.find("<ObjectType></ObjectType>") != std::string::npos)
      << body;
  EXPECT_NE(body.find("<SharingControl>3</SharingControl>"), std::string::npos);
}

TEST_F(AccessAndImagesTest, EntriesOfARefusedReadAreKept) {
  // The reply refuses the read and still lists an entry. The client has to report the refusal with
  // its message and fill the list as well, not drop the entries on seeing Success false.
  vault.Reply("ISGetACLEntries", "<QueryResult><Success>false</Success><Message>Partly hidden</Message><ACLEntries>"
                                 "<Entries><item><UserName>ann</UserName><UserScopeMode>aclAll</UserScopeMode></item>"
                                 "</Entries></ACLEntries></QueryResult>");
  TEDMObjectList entries;
  rt::ComPtr<IEDM_Result> result;
  session->GetACLEntries("OBJ-1", &entries, result);
  EXPECT_FALSE(result->GetSuccess());
  EXPECT_EQ(result->GetMessage(), "Partly hidden");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].Cast<IULB_ACLEntry>()->GetUserScopeMode(), TEDM_ACLUserScopeMode::eUserScopeMode_All);
}

TEST_F(AccessAndImagesTest, UsersComeInOneBatchAndGroupsByName) {
  vault.Reply("QueryUsersDetails", "<QueryResult><Records><item><UserId>U-9</UserId><AccountId>ACC-7</AccountId>"
                                   "</item></Records></QueryResult>");
  TEDMObjectList users;
  rt::ComPtr<IEDM_Result> result;
  session->SearchUsers("ann", true, 0, &users, result);
  ASSERT_TRUE(result->GetSuccess()) << result->GetMessage();
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[0].Cast<IEDM_User>()->GetOrganizationGUID(), "ACC-7");
  const std::string query = LastBody("QueryUsersDetails");
  // The request asks for a batch of 500 although the call passes 0 as its number.
  EXPECT_NE(query.find("<BatchSize>500</BatchSize>"), std::string::npos) << query;
  EXPECT_NE(query.find("<AccountId>ACC-7</AccountId>"), std::string::npos);

  vault.Reply("GetAccountInfo", "<AccountDetails><Groups><Records>" + Group("Designers A") + Group("Other") +
                                    Group("designers B") + Group("DESIGNERS C") + Group("Designers D") +
                                    Group("Designers E") + "</Records></Groups></AccountDetails>");
  // The fake vault returns all six groups, so the client does the filtering: "Other" is passed
  // over without counting towards the limit, and case is ignored. With 3 the result is A, B and C
  // in the order of the reply, and D and E are cut off. With 0 the first match still comes back,
  // so 0 means neither "none" nor "no limit".
  for (const auto& [max, expected] : std::vector<std::pair<int, std::vector<std::string>>>{
           {0, {"Designers A"}}, {3, {"Designers A", "designers B", "DESIGNERS C"}}}) {
    TEDMObjectList groups;
    session->SearchGroups("Designers", max, &groups, result);
    ASSERT_TRUE(result->GetSuccess()) << result->GetMessage();
    ASSERT_EQ(groups.size(), expected.size()) << max;
    for (std::size_t i = 0; i < expected.size(); ++i)
      EXPECT_EQ(groups[i].Cast<IEDM_ParameterizedRecord>()->GetParameterValue("Name"), expected[i]);
  }
}

TEST_F(AccessAndImagesTest, ImagesTravelByEscapedKey) {
  std::string uploadedQuery;
  // Reads the key after the server has decoded it, so "a b" arrives whole only if the client
  // escaped the space in the URL. The handler writes to a local by reference, so no upload may
  // reach this route once the test body has ended.
  vault.Server.On("/vault/UploadImage", [&](const httplib::Request& request, httplib::Response& response) {
    uploadedQuery = request.get_param_value("key");
    response.set_content("OK", "text/plain");
  });
  WriteFile("C:\\pics\\logo.png", "png");
  rt::ComPtr<IEDM_Result> result;
  session->UploadImage("a b", "C:\\pics\\logo.png", false, result);
  ASSERT_TRUE(result->GetSuccess()) << result->GetMessage();
  EXPECT_EQ(uploadedQuery, "a b");
  session->UploadImage("a b", "C:\\pics\\missing.png", false, result);
  EXPECT_EQ(result->GetMessage(), "Invalid image file.");

  session->DownloadImage("a b", "", false, result);
  EXPECT_EQ(result->GetMessage(), "Invalid destination path.");

  // The second item succeeds but has no URL. It must still take its place as an empty string, so
  // that the URLs line up with the keys asked for: "none" is the second key and gets "".
  vault.Reply("GetVQZ_ImageDownloadURLs",
              "<MethodResult><Success>true</Success><Results><item><Success>true</Success><URL>" +
                  vault.Server.Url("/files/logo.png") + "</URL></item><item><Success>true</Success></item>"
                  "</Results></MethodResult>");
  vault.ServeFile("/files/logo.png", "picture");
  std::vector<std::string> urls;
  session->GetImageDownloadURLs({"a b", "none"}, urls, result);
  ASSERT_TRUE(result->GetSuccess()) << result->GetMessage();
  EXPECT_EQ(urls, (std::vector<std::string>{vault.Server.Url("/files/logo.png"), ""}));
  EXPECT_NE(LastBody("GetVQZ_ImageDownloadURLs").find("<Options />"), std::string::npos);

  // The reply set above still holds two items; the first one's URL is the one fetched. Nothing in
  // this test creates C:\got\deep, so the download has to make the folders itself.
  session->DownloadImage("a b", "C:\\got\\deep\\logo.png", false, result);
  ASSERT_TRUE(result->GetSuccess()) << result->GetMessage();
  EXPECT_EQ(ReadFile("C:\\got\\deep\\logo.png"), "picture");
}

TEST_F(AccessAndImagesTest, AReadOnlySessionUploadsNothing) {
  WriteFile("C:\\pics\\logo.png", "png");
  // The fixture's session can write, so the test makes its own from a parameter string of
  // name=value pairs parted by "|".
  auto readOnly = rt::CreateInterfaced<TReleaserVault>(
      "QuenorVault", "QuenorVault_ServiceURL=" + vault.VaultUrl() + "|QuenorVault_ReadOnly=True", false);
  rt::ComPtr<IEDM_Result> result;
  readOnly->UploadImage("k", "C:\\pics\\logo.png", false, result);
  EXPECT_EQ(result->GetMessage(), "This is a read-only Server.");
  EXPECT_FALSE(readOnly->IsFeatureSupported("OptimizedSearch"));
  // This counts the requests of the fixture's session too, so neither session may contact the
  // server merely by being created.
  EXPECT_TRUE(vault.Server.Requests().empty());
}

}  // namespace
}  // namespace quenor::vault
