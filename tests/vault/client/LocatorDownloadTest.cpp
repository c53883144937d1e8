/*
 * Follows one package from its item name to a file on disk. The registry names the vault, the
 * vault turns the name into a revision and the revision into addresses, and the bytes come from
 * the first of these. The servers belong to the fixture and run on the loopback, so the whole path
 * is covered by a single test.
 */
#include <gtest/gtest.h>

#include "engine/locators/AppRegistryFileLocator.h"
#include "engine/archives/MD5.h"
#include "tests/support/MachineRootTest.h"
#include "tests/vault/client/FakeVault.h"
#include "tests/webservices/FakeAppRegistry.h"
#include "vault/client/ReleaseClient.h"

namespace quenor::vault {
namespace {

// The engine's application-registry locator, its registry naming the fake vault, downloading a
// package through the real vault client.
class LocatorDownloadTest : public quenor::test::MachineRootTest {
 protected:
  void SetUp() override {
    MachineRootTest::SetUp();
    StartVaultClient();
    test::AnswerTheRoad(vault);
    // The vault's port is known only at run time, so the registry's answer is set here, before a
    // test opens its session.
    registry.AnswerText("GetVaultServiceUrl", vault.VaultUrl());
    platforms.Add(std::make_unique<engine::TInstallationPlatform>("Quenor Studio", "21.3"));
  }
  void TearDown() override {
    engine::SetReleaserVaultConnector(nullptr);
    MachineRootTest::TearDown();
  }

  test::FakeVault vault;
  ws::test::FakeAppRegistry registry;
  engine::TInstallationPlatforms platforms;
};

TEST_F(LocatorDownloadTest, APackageArrivesWholeFromTheVaultsAddress) {
  const std::string package = "PACKAGE";
  // Only the first address gets a handler; the mirror address in the same reply has none.
  vault.ServeFile("/files/pkg.zip", package);
  auto session = engine::OpenAppRegistrySessionById("AppRegistryUrl=" + registry.Url(), "SID-1", platforms, "", false,
                                                    {}, "", "", ws::TASR_TargetPlatform::p32bit);
  auto locator = rt::CreateInterfaced<engine::TAppRegistryLocator>(session, "C:\\Cache");
  const auto revision = locator->GetReleasedFileId("Pkg'1");
  // The vault offers REV-1 and, on a second page, REV-2; the first one is expected.
  EXPECT_EQ(revision, "REV-1");
  auto file = locator->GetReleasedFile(revision);
  ASSERT_TRUE(file);
  EXPECT_EQ(ReadFile(file->GetFileName()).size(), package.size());
  EXPECT_EQ(engine::FileMD5Hex(file->GetFileName()), "E83AF69D4844921D55507863E9099EB2");
  EXPECT_NE(vault.Requests("ISVaultLogin")[0].Body.find(">SID-1</SessionID>"), std::string::npos);
  // The apostrophe in Pkg'1 is doubled inside the quoted filter value; left single, it would end
  // the value early.
  EXPECT_NE(vault.Requests("GetVQZ_ItemRevisions")[0].Body.find("<Filter>HRID = 'Pkg''1-1'</Filter>"),
            std::string::npos);
}

}  // namespace
}  // namespace quenor::vault
