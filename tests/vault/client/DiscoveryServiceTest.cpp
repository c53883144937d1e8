/*
 * Checks the discovery client from end to end and its data classes on their own. The fixture runs
 * a SOAP server on the loopback: a test stores reply content under an operation's wire name, calls
 * the client, and looks at the objects returned or the request recorded. The later tests need no
 * fixture; they build objects directly or read them from XML, and pin down what cloning copies,
 * what it shares, and whether a second read replaces or appends. Several of these rules differ
 * from class to class, so they can't be carried over from one to another.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/diagnostics/Logger.h"
#include "tests/vault/client/FakeVault.h"
#include "tests/webservices/GoldenFile.h"
#include "vault/client/DiscoveryService.h"

namespace quenor::vault::discovery {
namespace {

using quenor::vault::test::Envelope;
using quenor::vault::test::MessageOf;

// Serves both as the SOAPAction prefix and as the namespace of the replies. The closing slash
// matters: what follows it is taken as the operation's name.
constexpr const char* kServices = "http://services.quenor.com/";

// A discovery service on the loopback server answering every operation with the reply element's
// content set for it; an operation without one gets a SOAP fault.
class DiscoveryServerTest : public ::testing::Test {
 protected:
  DiscoveryServerTest() {
    server.On("/discovery", [this](const httplib::Request& request, httplib::Response& response) {
      std::string operation = request.get_header_value("SOAPAction");
      operation.erase(0, std::string(kServices).size());
      const auto found = replies.find(operation);
      if (found == replies.end()) {
        response.status = 500;
        response.set_content(Envelope("<soap:Fault><faultcode>soap:Server</faultcode>"
                                      "<faultstring>No such service</faultstring></soap:Fault>"),
                             "text/xml");
        return;
      }
      response.set_content(Envelope("<" + operation + "Response xmlns=\"" + kServices + "\">" + found->second + "</" +
                                    operation + "Response>"),
                           "text/xml");
    });
    client.URL = server.Url("/discovery");
  }

  // Needs at least one request to have been made, since back() of an empty list is undefined.
  ws::test::RecordedRequest LastRequest() const { return server.Requests().back(); }

  std::map<std::string, std::string> replies;
  // After what its handlers read: it stops, and waits for them, before that is gone.
  ws::test::LoopbackServer server;
  TServiceDiscoverySoapIntf client;
};

// Each operation's request as the service expects it, written out by hand in the golden files.
TEST_F(DiscoveryServerTest, RequestsAreTheServicesOperations) {
  struct Case {
    std::string wireName;
    std::function<void(TServiceDiscoverySoapIntf&)> call;
  };
  // The wire name can differ from the method's: GetVCSRepositories is sent as GetSVNRepositories.
  // Replies and golden files go by the wire name, so a new case needs a file of that name.
  const std::vector<Case> cases{
      {"GetServicesEndPoints", [](auto& c) { c.GetServicesEndPoints(""); }},
      {"GetSVNRepositories", [](auto& c) { c.GetVCSRepositories(); }},
      {"GetSupportedFeatures", [](auto& c) { c.GetSupportedFeatures(); }},
      {"Login",
       [](auto& c) { c.Login("ann", "pw-1", true, TLoginOptions::KillExistingSession, "Quenor Studio"); }},
      {"GetZQJVersionInformation", [](auto& c) { c.GetZQJVersionInformation(); }},
      {"GenerateServiceUrl", [](auto& c) { c.GenerateServiceUrl("SID-7", "SEARCHBASE", "OBJ-3", false, 600); }},
  };
  for (const auto& item : cases) {
    SCOPED_TRACE(item.wireName);
    // An entry with empty content is enough to avoid the fault. The client then gets a response
    // element with no result in it and has to cope with that.
    replies[item.wireName] = "";
    item.call(client);
    const auto request = LastRequest();
    EXPECT_EQ(request.Header("SOAPAction"), kServices + item.wireName);
    ws::test::ExpectGoldenFile(request.Body, std::string(QUENOR_VAULT_DATA) + "/discovery/" + item.wireName + ".xml");
  }
}

TEST_F(DiscoveryServerTest, LoginReplyFillsTheUserAndItsLists) {
  replies["Login"] =
      "<LoginResult>"
      "<Endpoints><EndPointInfo><ServiceKind>VAULT</ServiceKind><ServiceUrl>http://vault</ServiceUrl></EndPointInfo>"
      "<EndPointInfo><ServiceKind>SEARCHBASE</ServiceKind><ServiceUrl>http://search</ServiceUrl></EndPointInfo>"
      "</Endpoints>"
      "<UserInfo><SessionId>SID-9</SessionId><UserId>U-1</UserId><Domain>quenor</Domain><AccountId>ACC-7</AccountId>"
      "<UserName>ann</UserName><FullName>Ann Lee</FullName><AuthType>2</AuthType>"
      "<Parameters><UserParameter><Name>Region</Name><Value>EU</Value></UserParameter></Parameters>"
      "<Features><string>Search</string><string>Releases</string></Features>"
      "<Groups><string>Administrators</string></Groups></UserInfo>"
      "<Configurations><Configuration><Guid>CFG-1</Guid><Hrid>Default</Hrid><Description>Main</Description>"
      "</Configuration></Configurations>"
      "</LoginResult>";
  const auto result = client.Login("ann", "pw", false, TLoginOptions::None, "Quenor Studio");
  ASSERT_TRUE(result);
  ASSERT_EQ(result->GetEndpoints()->Count(), 2);
  EXPECT_EQ(result->GetEndpoints()->Get(1)->GetServiceUrl(), "http://search");
  const auto user = result->GetUserInfo();
  EXPECT_EQ(user->GetSessionId(), "SID-9");
  EXPECT_EQ(user->GetAccountId(), "ACC-7");
  EXPECT_EQ(user->GetFullName(), "Ann Lee");
  EXPECT_EQ(user->GetEmail(), "");  // not in the reply
  EXPECT_EQ(user->GetAuthType(), 2);
  ASSERT_EQ(user->GetParameters()->Count(), 1);
  EXPECT_EQ(user->GetParameters()->Get(0)->GetValue(), "EU");
  // Features are compared without regard to case but as whole names: "releases" finds "Releases",
  // while "Release" doesn't.
  EXPECT_TRUE(user->HasFeature("releases"));
  EXPECT_FALSE(user->HasFeature("Release"));
  EXPECT_EQ(user->GetGroups()->Get(0), "Administrators");
  ASSERT_EQ(result->GetConfigurations()->Count(), 1);
  EXPECT_EQ(result->GetConfigurations()->Get(0)->GetHrid(), "Default");
}

TEST_F(DiscoveryServerTest, RepositoriesVersionsFeaturesAndServiceUrl) {
  replies["GetSVNRepositories"] = "<GetSVNRepositoriesResult />";
  // An empty result element gives an empty list, not a null one.
  EXPECT_EQ(client.GetVCSRepositories()->Count(), 0);

  replies["GetSVNRepositories"] =
      "<GetSVNRepositoriesResult><RepositoryInfo><Name>Designs</Name><Url>svn://host/designs</Url>"
      "<GUID>R-1</GUID><Type>rtExternal</Type></RepositoryInfo><RepositoryInfo><Name>Parts</Name>"
      "</RepositoryInfo></GetSVNRepositoriesResult>";
  const auto repositories = client.GetVCSRepositories();
  ASSERT_EQ(repositories->Count(), 2);
  EXPECT_EQ(repositories->Get(0)->GetPath(), "svn://host/designs");
  EXPECT_EQ(repositories->Get(0)->GetRepositoryType(), TRepositoryType::rtExternal);
  // The reply says nothing about the provider, so this is the default. The second repository shows
  // the other defaults: an empty path and the internal type.
  EXPECT_EQ(repositories->Get(0)->GetProviderType(), TProviderType::ptSVN);
  EXPECT_EQ(repositories->Get(1)->GetPath(), "");
  EXPECT_EQ(repositories->Get(1)->GetRepositoryType(), TRepositoryType::rtInternal);
  // This list answers an index out of range with null, on either side, whereas the list of end
  // points raises an exception.
  EXPECT_FALSE(repositories->Get(2));
  EXPECT_FALSE(repositories->Get(-1));

  replies["GetZQJVersionInformation"] =
      "<GetZQJVersionInformationResult><Products><Product><Name>Vault</Name><Version>3.1</Version>"
      "<GUID>P-1</GUID></Product></Products><Platform><Version>9.0</Version><Valid>true</Valid>"
      "<ErrorDetails>ignored</ErrorDetails><Services><Service><Name>Search</Name><APIVersion>2.0</APIVersion>"
      "<Legacy>true</Legacy></Service></Services></Platform></GetZQJVersionInformationResult>";
  const auto version = client.GetZQJVersionInformation();
  ASSERT_EQ(version->GetProducts()->Count(), 1);
  EXPECT_EQ(version->GetProducts()->Get(0)->GetGUID(), "P-1");
  const auto platform = version->GetPlatform();
  EXPECT_TRUE(platform->GetValid());
  // The reply does carry ErrorDetails, but the client doesn't take it over. In the same way, the
  // service's APIVersion below must not turn up as its Version.
  EXPECT_EQ(platform->GetErrorDetails(), "");
  ASSERT_EQ(platform->GetServices()->Count(), 1);
  EXPECT_TRUE(platform->GetServices()->Get(0)->GetLegacy());
  EXPECT_EQ(platform->GetServices()->Get(0)->GetVersion(), "");

  replies["GetSupportedFeatures"] =
      "<GetSupportedFeaturesResult><string>Search</string><string>Tags</string></GetSupportedFeaturesResult>";
  EXPECT_EQ(client.GetSupportedFeatures().Strings, (std::vector<std::string>{"Search", "Tags"}));

  replies["GenerateServiceUrl"] = "<GenerateServiceUrlResult>http://search/obj?t=1</GenerateServiceUrlResult>";
  EXPECT_EQ(client.GenerateServiceUrl("SID", "SEARCHBASE", "OBJ", true, 60), "http://search/obj?t=1");
}

TEST_F(DiscoveryServerTest, AFaultRaisesItsMessage) {
  rt::ComPtr<IVersionInfo> version;
  EXPECT_NE(MessageOf([&] { version = client.GetZQJVersionInformation(); }).find("No such service"), std::string::npos);
  // The exception leaves the call before the assignment, so the pointer stays null. No reply is
  // stored for any operation here, so Login meets the same fault.
  EXPECT_FALSE(version);
  EXPECT_FALSE(MessageOf([&] { client.Login("ann", "pw", true, TLoginOptions::None, ""); }).empty());
}

TEST_F(DiscoveryServerTest, AnUnknownRepositoryTypeIsLoggedWithItsClass) {
  std::vector<std::string> logged;
  // The callback writes to a local by reference, so it has to be removed before the test returns.
  // That is done right after the call and ahead of the assertions, because a failing ASSERT would
  // leave the function early.
  rt::SetLogCallback([&](std::string_view line) { logged.emplace_back(line); });
  replies["GetSVNRepositories"] =
      "<GetSVNRepositoriesResult><RepositoryInfo><Type>rtMirror</Type></RepositoryInfo></GetSVNRepositoriesResult>";
  const auto repositories = client.GetVCSRepositories();
  rt::SetLogCallback(nullptr);
  // An unknown type doesn't fail the read: the value stays at its default, and the log line names
  // the field, its class and the text that wasn't understood.
  EXPECT_EQ(repositories->Get(0)->GetRepositoryType(), TRepositoryType::rtInternal);
  ASSERT_FALSE(logged.empty());
  EXPECT_NE(logged.back().find("\"Type\" of TVCSRepositoryInfo"), std::string::npos) << logged.back();
  EXPECT_NE(logged.back().find("\"rtMirror\""), std::string::npos) << logged.back();
}

TEST(DiscoveryServiceTest, TheLastSearchEndPointWins) {
  ws::test::LoopbackServer server;
  server.On("/discovery", [](const httplib::Request&, httplib::Response& response) {
    response.set_content(
        Envelope("<GetServicesEndPointsResponse><GetServicesEndPointsResult>"
                 "<EndPointInfo><ServiceKind>SEARCHBASE</ServiceKind>"
                 "<ServiceUrl>http://one/?cls=soap</ServiceUrl></EndPointInfo>"
                 "<EndPointInfo><ServiceKind>VAULT</ServiceKind><ServiceUrl>http://vault</ServiceUrl></EndPointInfo>"
                 "<EndPointInfo><ServiceKind>searchbase</ServiceKind>"
                 "<ServiceUrl>http://two/search?CLS=SOAP</ServiceUrl></EndPointInfo>"
                 "</GetServicesEndPointsResult></GetServicesEndPointsResponse>"),
        "text/xml");
  });
  std::string url, error;
  ASSERT_TRUE(DiscoverSearchServiceURL(server.Url("/discovery"), url, error)) << error;
  EXPECT_EQ(url, "http://two/search");

  // Nothing answers at this URL. The failure must come back as false with an error text, not as an
  // exception.
  EXPECT_FALSE(DiscoverSearchServiceURL(ws::test::LoopbackServer::RefusingUrl("/discovery"), url, error));
  EXPECT_FALSE(error.empty());
}

TEST(DiscoveryServiceTest, EndPointsCloneAndIndexChecks) {
  auto list = rt::CreateInterfaced<TArrayOfEndPointInfo>();
  auto endPoint = rt::CreateInterfaced<TEndPointInfo>();
  EXPECT_EQ(endPoint->GetServiceKind(), "");
  endPoint->SetServiceKind("SEARCHBASE");
  list->Add(endPoint);
  auto copy = list->Clone().Cast<IArrayOfEndPointInfo>();
  ASSERT_EQ(copy->Count(), 1);
  // Compares identity, not content: the clone holds an end point of its own with the same values,
  // so changing one list's items leaves the other's alone.
  EXPECT_NE(copy->Get(0), rt::ComPtr<IEndPointInfo>(endPoint));
  EXPECT_EQ(copy->Get(0)->GetServiceKind(), "SEARCHBASE");
  EXPECT_THROW(copy->Get(1), rt::Exception);
  EXPECT_EQ(copy->GetClassName(), "TArrayOfEndPointInfo");
}

// Reads Xml (the element's children) into Object.
void ReadInto(ws::TSerializable& Object, const std::string& Xml) {
  // Wraps the children in a root element so that they parse as one document. Object is read into
  // as it stands, without being emptied first, which is what lets a second read show whether a
  // class replaces or appends.
  ws::TXMLElement element;
  element.SetValue("<r>" + Xml + "</r>");
  Object.DeSerialize(element);
}

TEST(DiscoveryServiceTest, ParameterListsReplaceOtherListsAppend) {
  auto parameters = rt::CreateInterfaced<TUserParameterList>();
  ReadInto(*parameters, "<UserParameter><Name>a</Name></UserParameter>");
  ReadInto(*parameters, "<UserParameter><Name>b</Name></UserParameter>");
  // The second read has thrown out "a". The configurations below keep both items after the same
  // two steps.
  ASSERT_EQ(parameters->Count(), 1);
  EXPECT_EQ(parameters->Get(0)->GetName(), "b");

  auto configurations = rt::CreateInterfaced<TConfigurations>();
  ReadInto(*configurations, "<Configuration><Guid>1</Guid></Configuration>");
  ReadInto(*configurations, "<Configuration><Guid>2</Guid></Configuration>");
  EXPECT_EQ(configurations->Count(), 2);
}

TEST(DiscoveryServiceTest, UserInfoAssignCopiesAllButGroupsAndSharesParameters) {
  auto user = rt::CreateInterfaced<TUserInfo>();
  user->SetUserName("ann");
  user->SetAuthType(3);
  user->GetParameters()->Add(rt::CreateInterfaced<TUserParameter>("Region", "EU"));
  user->GetFeatures()->Add("Search");
  user->GetGroups()->Add("Administrators");
  auto copy = user->Clone().Cast<IUserInfo>();
  EXPECT_EQ(copy->GetUserName(), "ann");
  EXPECT_EQ(copy->GetAuthType(), 3);
  // The copy has the very same parameter object, unlike cloned end points, so a change made to it
  // through one user shows in the other.
  EXPECT_EQ(copy->GetParameters()->Get(0), user->GetParameters()->Get(0));
  EXPECT_TRUE(copy->HasFeature("SEARCH"));
  // Groups are left out of the copy, so a cloned user must not be asked about group membership.
  EXPECT_EQ(copy->GetGroups()->Count(), 0);
  EXPECT_FALSE(rt::CreateInterfaced<TUserInfo>()->HasFeature(""));

  const auto features = user->GetFeatures()->Clone().Cast<IVQZ_StringList>();
  // A cloned string list carries a name of its own, with "Clone " in front. The cast is to a
  // reference, so a wrong class would throw here instead of giving null.
  EXPECT_EQ(dynamic_cast<TVQZStringList&>(*features->GetObject()).Name(), "Clone FFeatures");
  EXPECT_EQ(features->Get(0), "Search");
}

// A clone of a repository isn't a full copy: the GUID comes back empty and the external type falls
// back to internal. Code that needs either has to set it again on the clone.
TEST(DiscoveryServiceTest, RepositoryAssignCopiesNameAndPathOnly) {
  auto repository = rt::CreateInterfaced<TVCSRepositoryInfo>();
  repository->SetName("Designs");
  repository->SetPath("svn://designs");
  repository->SetGUID("R-1");
  repository->SetRepositoryType(TRepositoryType::rtExternal);
  auto copy = repository->Clone().Cast<IVCSRepositoryInfo>();
  EXPECT_EQ(copy->GetName(), "Designs");
  EXPECT_EQ(copy->GetPath(), "svn://designs");
  EXPECT_EQ(copy->GetGUID(), "");
  EXPECT_EQ(copy->GetRepositoryType(), TRepositoryType::rtInternal);
}

}  // namespace
}  // namespace quenor::vault::discovery
