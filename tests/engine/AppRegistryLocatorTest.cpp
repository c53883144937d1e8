/*
 * Drives sign-in, sessions, the locator and the licence download against a fake registry that
 * records requests and a fake vault held in memory, so that the tests check both what comes back
 * and what was sent. SetUp loads the replies a normal sign-in needs, and a test then overrides
 * single replies to reach one outcome. The vault fake is handed out through a connector hook,
 * which also notes the parameters and session it was given. Files go through the machine root of
 * the base fixture, where a Windows path stands for a file on the host.
 */
#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/locators/AppRegistryFileLocator.h"
#include "runtime/text/StringMD5Hex.h"
#include "tests/engine/FormatTestSupport.h"
#include "tests/support/MachineRootTest.h"
#include "tests/webservices/FakeAppRegistry.h"
#include "tests/webservices/GoldenFile.h"

namespace quenor::engine {
namespace {

class FakeResult : public rt::TInterfacedObject<IEDM_Result> {
 public:
  FakeResult(bool success, std::string message) : success_(success), message_(std::move(message)) {}
  bool GetSuccess() override { return success_; }
  std::string GetMessage() override { return message_; }

 private:
  bool success_;
  std::string message_;
};

// The vault as the locator sees it: revisions by filter and download addresses by revision.
class FakeVault : public rt::TInterfacedObject<IEDMS_VaultInstance> {
 public:
  // Reads the flag at the time of the call, so a test can take the vault down after SetUp has
  // already handed it out.
  rt::ComPtr<IEDM_Result> CheckConnection() override {
    return connected ? rt::CreateInterfaced<FakeResult>(true, "") : rt::CreateInterfaced<FakeResult>(false, "Vault down");
  }
  std::string GetUserOrganizationGUID() override { return "ORG"; }
  // An unknown filter still counts as success and leaves Guids as it was, so "nothing found"
  // reaches the locator as an empty list and not as an error.
  rt::ComPtr<IEDM_Result> GetItemRevisionGUIDs(std::string_view Filter, std::vector<std::string>& Guids) override {
    std::lock_guard guard(lock);
    // Noted before the lookup, so a filter that matches nothing can be inspected as well.
    filters.emplace_back(Filter);
    // The whole filter text is the key, so a test has to build it with VaultHridFilter to get a
    // match.
    if (auto found = revisions.find(std::string(Filter)); found != revisions.end()) Guids = found->second;
    return rt::CreateInterfaced<FakeResult>(true, "");
  }
  rt::ComPtr<IEDM_Result> GetItemRevisionDownloadURLs(std::string_view RevisionGuid,
                                                      std::vector<std::string>& URLs) override {
    std::lock_guard guard(lock);
    if (auto found = urls.find(std::string(RevisionGuid)); found != urls.end()) URLs = found->second;
    return rt::CreateInterfaced<FakeResult>(true, "");
  }
  bool IsThreadSafe() override { return false; }

  bool connected = true;
  std::map<std::string, std::vector<std::string>> revisions;
  std::map<std::string, std::vector<std::string>> urls;
  std::vector<std::string> filters;
  std::mutex lock;
};

class AppRegistryLocatorTest : public quenor::test::MachineRootTest {
 protected:
  void SetUp() override {
    MachineRootTest::SetUp();
    vault = rt::CreateInterfaced<FakeVault>();
    // The hook returns the one shared vault, so changes a test makes through the fixture's pointer
    // are seen by the session too. It captures the fixture, which is why TearDown has to unset it.
    SetReleaserVaultConnector([this](std::string_view params, std::string_view session) {
      vaultParams = params;
      vaultSession = session;
      return rt::ComPtr<IEDMS_VaultInstance>(vault);
    });
    platforms.Add(std::make_unique<TInstallationPlatform>("Quenor Studio", "21.3"));
    registry.AnswerText("Login", "S-1");
    registry.AnswerText("GetVaultServiceUrl", "http://127.0.0.1:1/vault/VaultService.asmx");
    // SignIn asks for "Router", "router" and "Gone", and this reply offers just the first, so the
    // available extensions shrink to "Router".
    ws::TArrayOfASR_Product offered;
    offered.Add().HRID = "Router";
    registry.Answer("GetProductsByHrids", offered);
    ws::TASR_Product studio;
    studio.Guid = "P-STUDIO";
    studio.HRID = "Quenor Studio";
    registry.Answer("GetProductByHRID", studio);
    ws::TASR_ProductVersion version;
    version.Guid = "V-STUDIO";
    registry.Answer("GetProductVersionByVersion", version);
  }
  // The hook goes first, because it points into this fixture and would dangle once the fixture is
  // destroyed.
  void TearDown() override {
    SetReleaserVaultConnector(nullptr);
    MachineRootTest::TearDown();
  }
  // Parameters are joined by "|", so extra has to begin with one, as in
  // "|SecureLogin=True|Timeout=600".
  std::string Params(const std::string& extra = {}) const { return "AppRegistryUrl=" + registry.Url() + extra; }
  // The extension list holds two names that differ only in case and one the registry does not
  // offer, and the password holds a quote, so one call covers merging, filtering and text
  // encoding.
  rt::ComPtr<IAppRegistrySession> SignIn(const std::string& params) {
    return OpenAppRegistrySession(params, "ann", "pa'ss", "main;beta", true, {"Router", "router", "Gone"}, "21.3.42",
                                  "Quenor Studio", ws::TASR_TargetPlatform::p64bit, platforms);
  }
  // Gives the latest request for the operation. With no request it gives an empty string, so a
  // search in it fails the expectation instead of calling back() on an empty list.
  std::string RequestOf(const std::string& operation) const {
    const auto requests = registry.Requests(operation);
    return requests.empty() ? std::string() : requests.back();
  }

  ws::test::FakeAppRegistry registry;
  rt::ComPtr<FakeVault> vault;
  std::string vaultParams;
  std::string vaultSession;
  TInstallationPlatforms platforms;
};

TEST_F(AppRegistryLocatorTest, SignInWithDefaultsAndThePlainPassword) {
  auto session = SignIn(Params());
  EXPECT_EQ(session->GetSessionId(), "S-1");
  // Compares the full sequence, so an additional, missing or reordered call fails. The product's
  // GUID has to be known before its version is asked for, and the vault's address comes last.
  EXPECT_EQ(registry.Operations(), (std::vector<std::string>{"Login", "GetProductsByHrids", "GetProductByHRID",
                                                             "GetProductVersionByVersion", "GetVaultServiceUrl"}));
  EXPECT_NE(RequestOf("Login").find("<Password>pa'ss</Password>"), std::string::npos);
  EXPECT_NE(RequestOf("Login").find("<SecureLogin>false</SecureLogin>"), std::string::npos);
  ws::test::ExpectGoldenFile(RequestOf("GetProductsByHrids"), test::DataFile("GetProductsByHridsRequest.xml"));
  ws::test::ExpectGoldenFile(RequestOf("GetProductVersionByVersion"),
                             test::DataFile("GetProductVersionByVersionRequest.xml"));
  // Params() names neither setting, so this also fixes the defaults: no secure login and a timeout
  // of 120.
  EXPECT_EQ(vaultParams, "VaultUrl=http://127.0.0.1:1/vault/VaultService.asmx|SecureLogin=False|Timeout=120");
  EXPECT_EQ(vaultSession, "S-1");
  EXPECT_EQ(session->GetAvailableExtensions(), std::vector<std::string>{"Router"});
  EXPECT_EQ(session->GetProductVersionGUID(), "V-STUDIO");
}

// The registry is reached over http, so the https address it returns for the vault is expected to
// come out as http. The password travels as its MD5 hex digest instead of plain text.
TEST_F(AppRegistryLocatorTest, SecureLoginSendsTheDigestAndTheVaultTakesTheRegistrysScheme) {
  registry.AnswerText("GetVaultServiceUrl", "https://127.0.0.1:1/vault");
  auto session = SignIn(Params("|SecureLogin=True|Timeout=600"));
  EXPECT_NE(RequestOf("Login").find("<Password>" + rt::StringMD5Hex("pa'ss") + "</Password>"), std::string::npos);
  EXPECT_NE(RequestOf("Login").find("<SecureLogin>true</SecureLogin>"), std::string::npos);
  EXPECT_EQ(vaultParams, "VaultUrl=http://127.0.0.1:1/vault|SecureLogin=True|Timeout=600");
  // Called directly, with no registry involved, the scheme stays https and the port is written out
  // as 443.
  EXPECT_EQ(VaultParameters("https://vault.example/v", false, 120),
            "VaultUrl=https://vault.example:443/v|SecureLogin=False|Timeout=120");
}

TEST_F(AppRegistryLocatorTest, SessionByIdSkipsLogin) {
  // With an empty extension list and no product name or version there is nothing to filter or look
  // up, which leaves the vault's address as the single request.
  auto session = OpenAppRegistrySessionById(Params(), "GIVEN", platforms, "", false, {}, "", "",
                                            ws::TASR_TargetPlatform::p32bit);
  EXPECT_EQ(session->GetSessionId(), "GIVEN");
  EXPECT_EQ(registry.Operations(), std::vector<std::string>{"GetVaultServiceUrl"});
  EXPECT_EQ(vaultSession, "GIVEN");
}

// The vault stays down for the last case, yet the login message is the one expected: login is
// checked before the vault is contacted. The first case fails before a registry address is even
// known.
TEST_F(AppRegistryLocatorTest, SignInFailures) {
  auto failure = [&](const std::string& params) { return test::MessageOf([&] { SignIn(params); }); };
  EXPECT_EQ(failure("Timeout=5"), "AppRegistry service url not defined");
  registry.AnswerText("GetVaultServiceUrl", "");
  EXPECT_EQ(failure(Params()), "Cannot get Vault service url from AppRegistry");
  registry.AnswerText("GetVaultServiceUrl", "http://127.0.0.1:1/vault");
  vault->connected = false;
  EXPECT_EQ(failure(Params()), "Vault down");
  registry.AnswerText("Login", "");
  EXPECT_EQ(failure(Params()), "Cannot connect to AppRegistry");
}

TEST_F(AppRegistryLocatorTest, RefusedFilterKeepsTheListAndUnknownVersionSendsNoTracking) {
  registry.Fail("GetProductsByHrids", "no filter today");
  registry.Fail("GetProductVersionByVersion", "unknown version");
  auto session = SignIn(Params());
  // The three requested names come back as two, in sorted order: "router" is merged into "Router",
  // and "Gone" stays because the refused filter removed nothing.
  EXPECT_EQ(session->GetAvailableExtensions(), (std::vector<std::string>{"Gone", "Router"}));
  EXPECT_EQ(session->GetProductVersionGUID(), "");
  auto locator = rt::CreateInterfaced<TAppRegistryLocator>(session, "C:\\Cache");
  // Without a product version GUID there is nothing to report, so the call returns without sending
  // a request.
  locator->TrackInstallation();
  EXPECT_TRUE(registry.Requests("InstallationStatus").empty());
  // Availability ignores case: "gone" matches the listed "Gone".
  EXPECT_TRUE(locator->IsExtensionAvailable("gone"));
  EXPECT_FALSE(locator->IsExtensionAvailable("Other"));
}

TEST_F(AppRegistryLocatorTest, TrackingReportsTheInstalledVersionAndSwallowsFailures) {
  auto locator = rt::CreateInterfaced<TAppRegistryLocator>(SignIn(Params()), "C:\\Cache");
  // Set after the sign-in. The fake still records the request it refuses, so the test can tell a
  // swallowed failure from a report that was not sent.
  registry.Fail("InstallationStatus", "down");
  locator->TrackInstallation();
  ASSERT_EQ(registry.Requests("InstallationStatus").size(), 1u);
  EXPECT_NE(RequestOf("InstallationStatus").find("<ProductVersionGUID>V-STUDIO</ProductVersionGUID>"),
            std::string::npos);
}

TEST_F(AppRegistryLocatorTest, RevisionsFallThroughEmptyAndFailingAddresses) {
  registry.ServeFile("/files/pkg.zip", "PACKAGE");
  // Three steps in one list: the blank address is passed over, the missing file fails, and the
  // last one works once its leading space is trimmed.
  vault->urls["REV-1"] = {"  ", registry.Server.Url("/files/missing.zip"), " " + registry.Server.Url("/files/pkg.zip")};
  vault->urls["REV-2"] = {registry.Server.Url("/files/missing.zip")};
  // The locator appends "-1" to the identifier, so a search for "Patch-A" uses the filter for
  // "Patch-A-1". Of the two revisions found, the first one is expected.
  vault->revisions[VaultHridFilter("Patch-A-1")] = {"REV-1", "REV-X"};
  auto locator = rt::CreateInterfaced<TAppRegistryLocator>(SignIn(Params()), "C:\\Cache");

  auto file = locator->GetReleasedFile("REV-1");
  ASSERT_TRUE(file);
  // The name is built from the revision GUID and the extension of the address that worked.
  EXPECT_EQ(file->GetFileName(), "C:\\Cache\\REV-1.zip");
  EXPECT_EQ(ReadFile("C:\\Cache\\REV-1.zip"), "PACKAGE");

  // The last failure is the one reported, and a failed download leaves no file.
  EXPECT_NE(test::MessageOf([&] { locator->GetReleasedFile("REV-2"); }).find("404"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(Host("C:\\Cache\\REV-2.zip")));

  EXPECT_EQ(locator->GetReleasedFileId("Patch-A"), "REV-1");
  // No revision matches, which gives null here instead of an exception.
  EXPECT_EQ(locator->FindReleasedFile("Patch-B"), nullptr);
  // A file found by its identifier is stored under that identifier, without the extension from the
  // address.
  EXPECT_EQ(locator->FindReleasedFile("Patch-A")->GetFileName(), "C:\\Cache\\Patch-A");
  // The identifier becomes part of a path in the cache, so one that holds a separator is refused
  // with this message.
  EXPECT_EQ(test::MessageOf([&] { locator->GetReleasedFile("..\\evil"); }), "Invalid file identifier \"..\\evil\"");
  EXPECT_EQ(test::MessageOf([&] { locator->GetPreferences(""); }), "PreferencesId is empty");
}

TEST_F(AppRegistryLocatorTest, TheHridStaysInsideTheVaultFilter) {
  // Quotes inside the identifier are doubled, so the text stays one literal and cannot add a
  // condition of its own.
  EXPECT_EQ(VaultHridFilter("a' OR HRID <> 'b"), "HRID = 'a'' OR HRID <> ''b'");
  auto locator = rt::CreateInterfaced<TAppRegistryLocator>(SignIn(Params()), "C:\\Cache");
  locator->GetReleasedFileId("x'y");
  EXPECT_EQ(vault->filters.back(), "HRID = 'x''y-1'");
}

TEST_F(AppRegistryLocatorTest, ExtensionsFromTheRegistryWithIcons) {
  ws::TASR_Product router;
  router.Guid = "P-R";
  router.HRID = "Router";
  ws::TASR_ProductVersion last;
  last.Guid = "V-R";
  last.ProductGuid = "P-R";
  last.Version = "2.0.0.5";
  last.URL = registry.Server.Url("/files/router.zip");
  auto& icon = last.Resources.Add();
  icon.Description = "smallicon";
  icon.URL = registry.Server.Url("/files/small.png");
  registry.ServeFile("/files/small.png", "PNG");
  registry.ServeFile("/files/router.zip", "ZIP");
  // An empty cache path makes the locator create a folder of its own. Signing in comes before the
  // replies below, because it uses GetProductByHRID for the studio product.
  auto locator = rt::CreateInterfaced<TAppRegistryLocator>(SignIn(Params()), "");
  // Copied while the locator lives, since the path is needed after its release.
  const std::string cache = locator->CachePath();

  registry.Answer("GetProductByHRID", router);
  registry.Answer("GetProductLastVersion", last);
  auto extension = locator->GetLastExtension("Router");
  EXPECT_EQ(extension->VersionGuid, "V-R");
  EXPECT_EQ(extension->Version, "2.0.0.5");
  EXPECT_EQ(extension->ReadMe, "");
  // The resource is described as "smallicon" while the locator's message says "SmallIcon", so the
  // match ignores case.
  EXPECT_EQ(std::string(extension->SmallImageBinary.begin(), extension->SmallImageBinary.end()), "PNG");
  EXPECT_EQ(locator->GetReleasedExtension(*extension)->GetFileName(), cache + "\\P-R.zip");

  // Unlike IsExtensionAvailable, this lookup is exact: the registry answers with "Router", which
  // does not equal "router".
  EXPECT_EQ(test::MessageOf([&] { locator->GetLastExtension("router"); }),
            "Product \"router\" not found in AppRegistry.");
  // The reply now belongs to another product than P-R, so it is treated as if there were no
  // version.
  last.ProductGuid = "P-OTHER";
  registry.Answer("GetProductLastVersion", last);
  EXPECT_EQ(test::MessageOf([&] { locator->GetLastExtension("Router"); }),
            "No versions found for product \"Router\" in AppRegistry.");
  registry.Answer("GetProductVersionByGUID", last);
  // The registry answers with V-R although V-OTHER was asked for, so the mismatch counts as not
  // found. The next call asks for V-R and gets past this check, then fails because P-OTHER is not
  // the product returned.
  EXPECT_EQ(test::MessageOf([&] { locator->GetExtensionByVersionGuid("V-OTHER"); }),
            "Product version id V-OTHER not found in AppRegistry.");
  registry.Answer("GetProduct", router);
  EXPECT_EQ(test::MessageOf([&] { locator->GetExtensionByVersionGuid("V-R"); }),
            "Product id P-OTHER not found in AppRegistry.");
  EXPECT_THROW(locator->GetExtensionByVersionGuid("V-R"), EProductExtensionNotFound);

  // icon refers to the entry inside last, so this changes last itself, which is then given to the
  // registry again.
  icon.URL = registry.Server.Url("/files/none.png");
  last.ProductGuid = "P-R";
  registry.Answer("GetProductLastVersion", last);
  // Compares the start of the message, as rfind from position 0 can match only there; the text in
  // the brackets depends on the download error.
  EXPECT_EQ(test::MessageOf([&] { locator->GetLastExtension("Router"); }).rfind("Cannot download \"SmallIcon\" resource (", 0),
            0u);

  // The folder the locator made goes with it.
  locator = nullptr;
  EXPECT_FALSE(std::filesystem::exists(Host(cache)));
}

TEST_F(AppRegistryLocatorTest, LicenceAgreementDownload) {
  ws::TArrayOfASR_EULA links;
  // A link with another name is not taken for the agreement, so a list that holds just this one
  // fails.
  links.Add().Name = "readme.txt";
  registry.Answer("GetEulaLinks", links);
  EXPECT_EQ(test::MessageOf([&] { DownloadEULA(Params(), "Quenor Studio", "21.3.42", "C:\\eula.zip"); }),
            "Server doesn't return installer EULA");
  auto& eula = links.Add();
  eula.Name = "EULA.zip";
  eula.Url = registry.Server.Url("/files/eula.zip");
  registry.Answer("GetEulaLinks", links);
  registry.ServeFile("/files/eula.zip", "EULA");
  DownloadEULA(Params(), "Quenor Studio", "21.3.42", "C:\\eula.zip");
  EXPECT_EQ(ReadFile("C:\\eula.zip"), "EULA");
  registry.Answer("GetEulaLinks", ws::TArrayOfASR_EULA());
  EXPECT_EQ(test::MessageOf([&] { DownloadEULA(Params(), "Quenor Studio", "21.3.42", "C:\\eula.zip"); }),
            "Empty collection of EULA links has returned from server");
  // The earlier call had written this file, so a failed download also clears what was at the
  // target before.
  EXPECT_FALSE(std::filesystem::exists(Host("C:\\eula.zip")));
}

}  // namespace
}  // namespace quenor::engine
