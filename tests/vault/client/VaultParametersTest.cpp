/*
 * Covers how a vault reads its settings from a text of Name=value parts joined by bars, and how it
 * writes them back. Most tests create a vault from such a text and look at one getter or at the
 * text it returns. The last part is about threads instead: a vault with a blocking catalog request
 * shows that callers arriving during a request share its answer. There the two promises fix the
 * order of events, and the test thread must release the request before it joins the others.
 */
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "engine/InstallationTypes.h"
#include "vault/client/QuenorVault.h"

namespace quenor::vault {
namespace {

rt::ComPtr<TQuenorVault> Vault(std::string_view text) {
  return rt::CreateInterfaced<TQuenorVault>("QuenorVault", text);
}

// A setting without a value is written as a single blank after its equals sign, and the identity
// settings come first in a fixed order.
TEST(VaultParametersTest, IdentityTextOfAFreshVault) {
  auto vault = Vault("");
  EXPECT_TRUE(vault->GetParametersText().starts_with(
      "VaultHRID= |VaultGUID= |VaultDescription= |VaultEventChannel= |QuenorVault_ServiceURL= |"));
  EXPECT_EQ(vault->GetVaultMode(), TEDMS_VaultMode::eVaultMode_Enterprise);
  EXPECT_TRUE(vault->GetCanUpdate());
  EXPECT_FALSE(vault->IsConnectionValid());
}

// Each row creates a vault from its text and calls one getter through a member pointer. The first
// three rows show that VaultHRID wins over VaultName wherever it stands in the text, and that
// VaultName counts only when it is alone.
TEST(VaultParametersTest, CreationTextTable) {
  struct Case {
    const char* text;
    std::string (TQuenorVault::*getter)();
    std::string expected;
  };
  // Scrambled from a different password than the plain one beside it below, so the result tells
  // which of the two settings was used.
  const std::string scrambled = engine::ScramblePassword("from scramble");
  const Case cases[] = {
      {"VaultName=old|VaultHRID=new", &TQuenorVault::GetVaultHRID, "new"},
      {"VaultHRID=new|VaultName=old", &TQuenorVault::GetVaultHRID, "new"},
      {"VaultName=old", &TQuenorVault::GetVaultHRID, "old"},
      {"QuenorVault_ServiceURL=http://h/vault|QuenorVault_SessionID=S", &TQuenorVault::GetServiceURL, "http://h/vault"},
      {"QuenorVault_SessionID=S", &TQuenorVault::GetSessionHandle, "S"},
      {"QuenorVault_Password=plain", &TQuenorVault::GetPassword, "plain"},
  };
  // The vault made for a row lives until the end of the full expression, and the getter returns
  // its string by value, so nothing outlives its owner.
  for (const auto& [text, getter, expected] : cases) EXPECT_EQ((*Vault(text).get().*getter)(), expected) << text;
  EXPECT_EQ(Vault("QuenorVault_Password=plain|QuenorVault_PasswordEncrypted=" + scrambled)->GetPassword(),
            "from scramble");
}

// The same portal flag is ignored with mode 0 and with no mode given, but kept with mode 2, which
// the vault reports as Satellite.
TEST(VaultParametersTest, PortalLoginNeedsACloudDefaultOutsideSatelliteAndWeb) {
  EXPECT_FALSE(Vault("QuenorVault_Mode=0|QuenorVault_UsePortalLogin=True")->GetUsePortalLogin());
  EXPECT_FALSE(Vault("QuenorVault_UsePortalLogin=True")->GetUsePortalLogin());
  auto satellite = Vault("QuenorVault_Mode=2|QuenorVault_UsePortalLogin=True");
  EXPECT_TRUE(satellite->GetUsePortalLogin());
  EXPECT_EQ(satellite->GetVaultMode(), TEDMS_VaultMode::eVaultMode_Satellite);
}

TEST(VaultParametersTest, SavedTextNeverHoldsThePasswordAndLoadsBack) {
  auto vault = Vault("QuenorVault_Password=s3cret|QuenorVault_DiscoveryServiceURL=http://d|QuenorVault_Username=ann");
  const std::string text = vault->GetParametersText();
  EXPECT_EQ(text.find("s3cret"), std::string::npos);
  // The plain setting stays in the text with a blank value and the scrambled one follows it, which
  // is how the password survives the trip into the second vault.
  EXPECT_NE(text.find("QuenorVault_Password= |QuenorVault_PasswordEncrypted=" + engine::ScramblePassword("s3cret")),
            std::string::npos);
  auto back = Vault(text);
  EXPECT_EQ(back->GetPassword(), "s3cret");
  EXPECT_EQ(back->GetUsername(), "ann");

  // A text without the discovery address keeps the one known.
  vault->SetParametersText("QuenorVault_ServiceURL=http://other");
  // The two settings differ when a new text leaves them out: the discovery address stays, while
  // the password is emptied.
  EXPECT_NE(vault->GetParametersText().find("QuenorVault_DiscoveryServiceURL=http://d"), std::string::npos);
  EXPECT_EQ(vault->GetPassword(), "");
}

TEST(VaultParametersTest, FactoriesGiveEmptyObjects) {
  auto vault = Vault("");
  auto folder = vault->CreateFolder();
  // A new folder is not quite empty: it starts with one parameter, the one for the naming scheme.
  ASSERT_EQ(folder->GetParameterCount(), 1);
  EXPECT_EQ(folder->GetParameter(0)->GetHRID(), "$$!NAMING_SCHEME!$$");
  EXPECT_EQ(vault->CreateItemRevision()->GetDataSize(), 0);
  EXPECT_TRUE(vault->CreateOperation());
}

// A phrase counts anywhere in the message and in any case, with "session ID" written as one word
// or two; an empty message is no session error.
TEST(VaultParametersTest, SessionErrorPhrasesInAnyCase) {
  EXPECT_TRUE(TQuenorVault::IsSessionError("Error: Bad Session ID given"));
  EXPECT_TRUE(TQuenorVault::IsSessionError("WRONG SESSIONID"));
  EXPECT_FALSE(TQuenorVault::IsSessionError(""));
  EXPECT_FALSE(TQuenorVault::IsSessionError("Access denied"));
}

}  // namespace
}  // namespace quenor::vault

namespace quenor::vault {
namespace {

// A vault whose catalog request waits until the test lets it answer.
class SlowCatalogVault : public TQuenorVault {
 public:
  // A promise can be fulfilled once and hand out its future once, so a second request on this
  // object would throw instead of passing unnoticed.
  SlowCatalogVault() : TQuenorVault("QuenorVault", "") {}
  std::string RequestCatalogServiceURL() override {
    ++requests;
    // Tells the test that the request is in flight, then blocks the asking thread until release is
    // fulfilled.
    entered.set_value();
    release.get_future().wait();
    return "http://catalog";
  }
  std::atomic<int> requests{0};
  std::promise<void> entered;
  std::promise<void> release;
};

TEST(CatalogRequestTest, OneRequestInFlightAndTheOthersTakeItsAnswer) {
  auto vault = rt::CreateInterfaced<SlowCatalogVault>();
  std::string first;
  std::thread asking([&] { first = vault->GetCatalogURL(); });
  // Without this wait the call below could become the first request itself and block on a release
  // that comes only later in this thread.
  vault->entered.get_future().wait();
  // A caller that may not wait gives up at once.
  vault->CatalogWait = std::chrono::milliseconds(0);
  // With a wait of 0 ms and a request already in flight, the call throws instead of starting a
  // second request.
  EXPECT_THROW(vault->GetCatalogURL(), ERequestError);
  vault->CatalogWait = std::chrono::milliseconds(36000);
  std::string second;
  // This thread may call before or after the release. Either way it must get the same address,
  // from the pending request or from the answer already kept.
  std::thread waiting([&] { second = vault->GetCatalogURL(); });
  vault->release.set_value();
  asking.join();
  waiting.join();
  EXPECT_EQ(first, "http://catalog");
  EXPECT_EQ(second, "http://catalog");
  EXPECT_EQ(vault->GetCatalogURL(), "http://catalog");
  // Four calls were made: one asked the server, one gave up and two took the first one's answer.
  EXPECT_EQ(vault->requests, 1);
}

}  // namespace
}  // namespace quenor::vault
