/*
 * Runs the release client against a scripted HTTP vault and checks both the values that come back
 * and the requests that went out. The fixture starts the client and loads a set of working
 * replies; a test then opens a connection through the engine, replaces the reply of one operation
 * where it needs a failure, and reads the recorded request bodies. A sign-in sends the identifier
 * SID-1, while later requests carry the handle S-2, so finding one or the other in a body tells
 * which stage sent it. Scripted replies stay in force until they are replaced, which makes the
 * order of steps inside a test matter.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/locators/VaultInstance.h"
#include "portal/EpmResults.h"
#include "runtime/host/HostBridges.h"
#include "runtime/diagnostics/Logger.h"
#include "runtime/files/ProductFolders.h"
#include "tests/support/MachineRootTest.h"
#include "tests/vault/client/FakeVault.h"
#include "vault/client/OutsideLibraries.h"
#include "vault/client/ReleaseClient.h"
#include "vault/client/UploadDownload.h"
#include "vault/model/EDMResult.h"
#include "vault/proxy/VaultRecords.h"
#include "webservices/serialization/SerializableRegistry.h"

namespace quenor::vault {
namespace {

class ReleaseRoadTest : public quenor::test::MachineRootTest {
 protected:
  void SetUp() override {
    MachineRootTest::SetUp();
    StartVaultClient();
    test::AnswerTheRoad(vault);
  }
  void TearDown() override {
    // The connector is set through a free function and so outlives the fixture; clearing it keeps
    // a later test from connecting through this one's set-up.
    engine::SetReleaserVaultConnector(nullptr);
    MachineRootTest::TearDown();
  }
  // Settings travel as name=value pairs parted by bars, and the session identifier goes beside
  // them as its own argument. The address is put in unescaped, so it must not hold a bar itself.
  rt::ComPtr<engine::IEDMS_VaultInstance> Connect(const std::string& url) {
    return engine::ConnectReleaserVault("VaultUrl=" + url + "|SecureLogin=False|Timeout=30", "SID-1");
  }
  // The message of a connection check that failed.
  std::string ConnectFailure() {
    // A new connection for each call, so that a session left by an earlier check can't hide the
    // failure scripted for this one.
    auto result = Connect(vault.VaultUrl())->CheckConnection();
    EXPECT_FALSE(result->GetSuccess());
    return result->GetMessage();
  }

  test::FakeVault vault;
};

// Follows the whole road once: sign-in, vault record, identity address, revision lookup, download
// addresses. The exact list of operations is compared, so an extra or reordered request fails the
// test even when the values returned are right.
TEST_F(ReleaseRoadTest, TheEnginesRoadSignsInFindsTheRevisionAndItsAddresses) {
  auto connection = Connect(vault.VaultUrl());
  auto checked = connection->CheckConnection();
  ASSERT_TRUE(checked->GetSuccess()) << checked->GetMessage();
  EXPECT_TRUE(connection->IsThreadSafe());
  EXPECT_EQ(connection->GetUserOrganizationGUID(), "ACC-7");
  EXPECT_EQ(engine::GetItemRevisionGUIDByHRID(*connection, "Pkg'1"), "REV-1");
  EXPECT_EQ(engine::GetRevisionDownloadURLs(*connection, "REV-1"),
            (std::vector<std::string>{vault.Server.Url("/files/pkg.zip"), vault.Server.Url("/files/mirror.zip")}));

  // The revision lookup appears twice because its answer comes in two pages; it is one call to
  // GetItemRevisionGUIDByHRID.
  EXPECT_EQ(vault.Operations(), (std::vector<std::string>{"ISVaultLogin", "GetVQZ_VaultRecord", "GetIdentityServiceURL",
                                                          "GetVQZ_ItemRevisions", "GetVQZ_ItemRevisions",
                                                          "GetVQZ_ItemRevisionDownloadURLs"}));
  // The sign-in relies on the session identifier alone: user name and password are sent, but as
  // empty elements.
  const std::string login = vault.Requests("ISVaultLogin")[0].Body;
  EXPECT_NE(login.find("<SessionID xmlns=\"http://vault.services.quenor.com/\">SID-1</SessionID>"), std::string::npos);
  EXPECT_NE(login.find("<Username />"), std::string::npos);
  EXPECT_NE(login.find("<Password />"), std::string::npos);
  EXPECT_NE(vault.Requests("GetVQZ_VaultRecord")[0].Body.find("<SessionHandle>S-2</SessionHandle>"), std::string::npos);
  // The quote in the HRID has to be doubled inside the filter text, so Pkg'1 becomes 'Pkg''1'.
  // Left single, it would end the quoted value after Pkg.
  const auto pages = vault.Requests("GetVQZ_ItemRevisions");
  for (const char* part : {"<Filter>HRID = 'Pkg''1'</Filter>", "<item>IncludeItemRevisionParameters=true</item>",
                           "<item>ExcludeACLEntries=true</item>", "<InputCursor />"})
    EXPECT_NE(pages[0].Body.find(part), std::string::npos) << part;
  // The first page is asked with an empty cursor and the second with C-1, which shows that the
  // cursor is carried forward from one request to the next.
  EXPECT_NE(pages[1].Body.find("<InputCursor>C-1</InputCursor>"), std::string::npos);
  const std::string addresses = vault.Requests("GetVQZ_ItemRevisionDownloadURLs")[0].Body;
  EXPECT_NE(addresses.find("<item>GetDirectLinks=true</item>"), std::string::npos);
  EXPECT_NE(addresses.find("<item>REV-1</item>"), std::string::npos);
}

// The two messages differ by one letter, URL against URLs, and that letter tells the cases apart:
// an empty result list gives the first, while a list whose one address is blank gives the second.
TEST_F(ReleaseRoadTest, NoAddressObjectAndNoAddressLeftAreTwoFailures) {
  auto connection = Connect(vault.VaultUrl());
  vault.Reply("GetVQZ_ItemRevisionDownloadURLs", "<MethodResult><Success>true</Success><Results/></MethodResult>");
  EXPECT_EQ(test::MessageOf([&] { engine::GetRevisionDownloadURLs(*connection, "REV-1"); }),
            "There is no download URL returned from Vault");
  vault.Reply("GetVQZ_ItemRevisionDownloadURLs",
              "<MethodResult><Success>true</Success><Results><item>"
              "<Success>true</Success><URL> </URL></item></Results></MethodResult>");
  EXPECT_EQ(test::MessageOf([&] { engine::GetRevisionDownloadURLs(*connection, "REV-1"); }),
            "There is no download URLs returned from Vault");
  // The outer Success is true here and only the item inside failed, yet the caller must still get
  // the server's own message and not one of the two texts above.
  vault.Reply("GetVQZ_ItemRevisionDownloadURLs",
              "<MethodResult><Success>true</Success><Results><item>"
              "<Success>false</Success></item></Results>"
              "<Message>Not released</Message></MethodResult>");
  EXPECT_EQ(test::MessageOf([&] { engine::GetRevisionDownloadURLs(*connection, "REV-1"); }), "Not released");
}

TEST_F(ReleaseRoadTest, AnHttpsVaultWithAnUntrustedCertificateIsRefused) {
  httplib::SSLServer tls(QUENOR_WEBSERVICES_DATA "/LoopbackTls.cert.pem",
                         QUENOR_WEBSERVICES_DATA "/LoopbackTls.key.pem");
  // A plain int is enough because the server thread is joined before the count is read.
  int requests = 0;
  tls.Post(".*", [&](const httplib::Request&, httplib::Response& response) {
    ++requests;
    response.status = 500;
  });
  // Binding comes before the thread starts, so the port number is known when the address is built.
  const int port = tls.bind_to_any_port("127.0.0.1");
  // listen_after_bind blocks until stop is called, so it needs its own thread. The wait that
  // follows makes sure the server is running before the client connects and before stop is
  // reached.
  std::thread thread([&] { tls.listen_after_bind(); });
  while (!tls.is_running()) std::this_thread::yield();
  auto result = Connect("https://127.0.0.1:" + std::to_string(port) + "/vault")->CheckConnection();
  tls.stop();
  thread.join();
  EXPECT_FALSE(result->GetSuccess());
  // A closed port would fail the check as well; the word in the message proves that the
  // certificate was the cause. The zero count below shows that the client gave up during the
  // handshake, before any POST reached the handler.
  EXPECT_NE(result->GetMessage().find("certificate"), std::string::npos) << result->GetMessage();
  EXPECT_EQ(requests, 0);
}

TEST_F(ReleaseRoadTest, FourThreadsAskAddressesOfOneInstanceAtOnce) {
  auto connection = Connect(vault.VaultUrl());
  // Signing in before the threads start leaves them sharing a session that already exists, so the
  // test is about concurrent address requests and not about concurrent sign-ins.
  ASSERT_TRUE(connection->CheckConnection()->GetSuccess());
  std::vector<std::thread> threads;
  // Four threads may count at the same moment, hence the atomic; it is compared only after all of
  // them are joined.
  std::atomic<int> succeeded{0};
  for (int i = 0; i < 4; ++i)
    threads.emplace_back([&] {
      if (engine::GetRevisionDownloadURLs(*connection, "REV-1").size() == 2) ++succeeded;
    });
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(succeeded, 4);
}

// The failing call is not repeated behind the caller's back: its error comes out, and only the
// next call signs in again. That sign-in must use SID-1, the identifier given at the start, and
// not the handle the server has just rejected.
TEST_F(ReleaseRoadTest, ASessionErrorClearsTheSessionAndTheNextCallSignsInWithTheSameIdentifier) {
  auto connection = Connect(vault.VaultUrl());
  ASSERT_TRUE(connection->CheckConnection()->GetSuccess());
  vault.Reply("GetVQZ_ItemRevisions",
              "<MethodResult><Success>false</Success><Message>Error: Bad session id</Message>"
              "</MethodResult>");
  EXPECT_EQ(test::MessageOf([&] { engine::GetItemRevisionGUIDByHRID(*connection, "Pkg'1"); }), "Error: Bad session id");
  // Puts the working replies back; otherwise the next lookup would meet the same session error.
  test::AnswerTheRoad(vault);
  EXPECT_EQ(engine::GetItemRevisionGUIDByHRID(*connection, "Pkg'1"), "REV-1");
  const auto logins = vault.Requests("ISVaultLogin");
  ASSERT_EQ(logins.size(), 2u);
  EXPECT_NE(logins[1].Body.find(">SID-1</SessionID>"), std::string::npos);
}

TEST_F(ReleaseRoadTest, ConnectionFailures) {
  const std::string product = rt::GetClientProductName();
  // Scripts a vault record with the given version and returns the message of the check that
  // follows. The part before the dash is the server type, the number after it the version.
  const auto withVersion = [&](const std::string& versionId) {
    vault.Reply("GetVQZ_VaultRecord", "<Vault><GUID>V-1</GUID><VersionId>" + versionId +
                                          "</VersionId></Vault><MethodResult><Success>true</Success></MethodResult>");
    return ConnectFailure();
  };
  // Three outcomes of one field: 2.0 is too new and asks for a newer client, 0.9 is too old and
  // asks for a newer server, and a foreign type is refused although its number is 1.0.
  EXPECT_TRUE(withVersion("QuenorVault-2.0").ends_with("Please upgrade " + product + "."));
  EXPECT_EQ(withVersion("QuenorVault-0.9"),
            "The server you are attempting to connect to is a pre-release server. Please install a newer server.");
  EXPECT_EQ(withVersion("OtherVault-1.0"), "Invalid server type: OtherVault-1.0");

  // The reply holds a session and an empty error text, so the flag alone must cause the failure.
  // The vault record still answers OtherVault-1.0 at this point, which shows that the expired
  // password is reported ahead of the version.
  vault.Reply("ISVaultLogin",
              "<UserAccount><SessionID>S-2</SessionID><PasswordExpired>true</PasswordExpired>"
              "</UserAccount><ErrorMsg/>");
  EXPECT_EQ(ConnectFailure(), "Password has expired.");
  vault.Fail("ISVaultLogin", "Vault is sleeping");
  EXPECT_EQ(ConnectFailure(), "Vault is sleeping");

  // Without a VaultUrl the check has to fail locally; the unchanged request count proves that
  // nothing was sent.
  const auto before = vault.Server.Requests().size();
  auto noAddress = engine::ConnectReleaserVault("SecureLogin=False|Timeout=30", "SID-1")->CheckConnection();
  EXPECT_EQ(noAddress->GetMessage(), "Invalid server URL.");
  EXPECT_EQ(vault.Server.Requests().size(), before);
}

TEST_F(ReleaseRoadTest, TheReleaserSessionIsMadeFromSafeParameters) {
  try {
    // Parameters are parted by bars, so a bar in the address could slip in a setting of its own,
    // here ReadOnly=False. The address is refused, and the message repeats it with user name and
    // password masked.
    CreateReleaserVault("http://ann:s3cret@a|QuenorVault_ReadOnly=False", "S");
    ADD_FAILURE();
  } catch (const rt::Exception& error) {
    EXPECT_EQ(std::string(error.what()), "The vault address may not hold \"|\": http://***@a|QuenorVault_ReadOnly=False");
  }
  try {
    // The same rule holds for the session identifier, but its message must not repeat the value at
    // all.
    CreateReleaserVault("http://a", "S|QuenorVault_Username=admin");
    ADD_FAILURE();
  } catch (const rt::Exception& error) {
    EXPECT_EQ(std::string(error.what()).find("admin"), std::string::npos);
  }
  auto releaser = CreateReleaserVault("http://a", "S");
  EXPECT_FALSE(releaser->NeedSecureLogin());
  // The identifier passed in serves as the handle as long as no sign-in has replaced it.
  EXPECT_EQ(releaser->GetSessionHandle(), "S");
}

// Takes two kinds of session through an update, then the writable one through the catalog address
// and the log-out. The read-only session comes first because its proof is an empty request list,
// which the later steps would fill.
TEST_F(ReleaseRoadTest, VaultRecordUpdatesLogOutAndTheCatalog) {
  auto record = ::vault::proxy::New<::vault::proxy::TVQZ_Vault>();
  record->fHRID = "Renamed";
  rt::ComPtr<IEDM_Result> outcome;
  auto readOnly = rt::CreateInterfaced<TQuenorVault>(
      "QuenorVault", "QuenorVault_ServiceURL=" + vault.VaultUrl() + "|QuenorVault_ReadOnly=True");
  readOnly->UpdateVault(*record, outcome);
  EXPECT_FALSE(outcome->GetSuccess());
  EXPECT_EQ(outcome->GetMessage(), "This is a read-only Server.");
  EXPECT_TRUE(vault.Server.Requests().empty());

  auto session = rt::CreateInterfaced<TReleaserVault>(
      "QuenorVault", "QuenorVault_ServiceURL=" + vault.VaultUrl() + "|QuenorVault_SessionID=SID-1", false);
  vault.Reply("UpdateVQZ_VaultRecord", "<MethodResult><Success>true</Success></MethodResult>");
  session->UpdateVault(*record, outcome);
  EXPECT_TRUE(outcome->GetSuccess()) << outcome->GetMessage();
  EXPECT_EQ(session->GetVaultHRID(), "Renamed");

  vault.Reply("GetCatalogServiceURL", "<MethodResult><Success>true</Success>"
                                      "<Catalog2ServiceURL>http://catalog</Catalog2ServiceURL></MethodResult>");
  EXPECT_EQ(session->GetCatalogURL(), "http://catalog");

  vault.Reply("ISVaultLogout", "");
  // Log-out sends the handle S-2 and not the identifier used to sign in. Afterwards the session
  // has an empty handle and no longer counts as connected, even though the scripted reply to the
  // log-out is empty.
  session->CloseVault();
  ASSERT_EQ(vault.Requests("ISVaultLogout").size(), 1u);
  EXPECT_NE(vault.Requests("ISVaultLogout")[0].Body.find(">S-2</SessionID>"), std::string::npos);
  EXPECT_EQ(session->GetSessionHandle(), "");
  EXPECT_FALSE(session->IsConnectionValid());
}

TEST_F(ReleaseRoadTest, AdministratorsAreFoundAmongTheSessionsAssets) {
  auto releaser = CreateReleaserVault(vault.VaultUrl(), "SID-1");
  rt::ComPtr<IEDM_Result> connected;
  releaser->CheckConnection(connected);
  ASSERT_TRUE(connected->GetSuccess());
  // Group membership is nested: each group is an item with its own Records, and the group's name
  // is the Value of the entry whose Name is "Name".
  vault.Reply("GetSessionInfo",
              "<LoginResult><SessionId>S-2</SessionId><User><Groups><Records><item><Records>"
              "<item><Name>Name</Name><Value>administrators</Value></item></Records></item></Records></Groups>"
              "</User></LoginResult>");
  EXPECT_TRUE(releaser->GetIsAdminUser());
  EXPECT_NE(vault.Requests("GetSessionInfo")[0].Body.find(">S-2</SessionID>"), std::string::npos);
  vault.Fail("GetSessionInfo", "down");
  // The answer turns from true to false on the same object, so it is asked for again at each call,
  // and a failed request counts as not being an administrator.
  EXPECT_FALSE(releaser->GetIsAdminUser());
}

// The installer makes the cache once it knows the run may write: a start of the client makes no folder.
TEST_F(ReleaseRoadTest, StartUpMakesNoFolder) {
  // SetUp has already started the client once; removing the folder first ties the check to the
  // start on the next line.
  std::filesystem::remove_all(Host(rt::GetPortalTableCachePath()));
  StartVaultClient();
  EXPECT_FALSE(std::filesystem::exists(Host(rt::GetPortalTableCachePath())));
  // An empty string means that no error occurred; the folder itself is checked right after.
  EXPECT_EQ(CreatePortalTableCache(), "");
  EXPECT_TRUE(std::filesystem::exists(Host(rt::GetPortalTableCachePath())));
}

TEST_F(ReleaseRoadTest, AfterTwoStartUpsPortalRepliesAreReadByTheirTypeNames) {
  // This is the second start after the one in SetUp, so registering the same classes again must
  // leave the lookups working.
  StartVaultClient();
  const auto result = ws::ClassOf<::quenor::portal::TPRT_ResultData>();
  // The lookup takes the type name without the leading T and a base class to fit. When the name
  // gives no fitting class, as with EPM_TestStage below, the base class itself is returned.
  EXPECT_EQ(ws::FindSerializableClass("Result_GetEPM_TestStages", result),
            ws::ClassOf<::quenor::portal::TResult_GetEPM_TestStages>());
  EXPECT_EQ(ws::FindSerializableClass("PortalProfilePicture", ws::ClassOf<::quenor::portal::TPortalSerializable>()),
            ws::ClassOf<::quenor::portal::TPortalProfilePicture>());
  EXPECT_EQ(ws::FindSerializableClass("EPM_TestStage", result), result);
}

TEST_F(ReleaseRoadTest, NoLogLineHoldsTheSessionOrAPassword) {
  rt::StartLogger(Root().string(), "road.log");
  auto connection = Connect(vault.VaultUrl());
  connection->CheckConnection();
  engine::GetRevisionDownloadURLs(*connection, engine::GetItemRevisionGUIDByHRID(*connection, "Pkg'1"));
  // A refused sign-in takes the error path, where a message could easily carry request data into
  // the log.
  vault.Fail("ISVaultLogin", "Bad password");
  Connect(vault.VaultUrl())->CheckConnection();
  // The start-up points the script replies at the log, so the file is known to be written.
  CallScriptReplyHook("<Reply>done</Reply>");
  // The logger is stopped before the file is read, so that what it wrote is complete.
  rt::StopLogger();
  std::stringstream log;
  log << std::ifstream(Root() / "road.log").rdbuf();
  EXPECT_NE(log.str().find("<Reply>done</Reply>"), std::string::npos);
  for (const char* secret : {"SID-1", "S-2", "pw-from-server"}) EXPECT_EQ(log.str().find(secret), std::string::npos);
}

}  // namespace
}  // namespace quenor::vault
