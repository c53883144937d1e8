/*
 * Drives the server connection dialog without a user, by setting its controls and calling its
 * click handlers. The dialog starts from a vault's address and credentials, collects found and
 * recent servers in a list, tests a connection in the background and writes the accepted values
 * back to the vault. A test of a connection needs the event loop to finish, so the cases run that
 * loop until the dialog reports it over. Messages the dialog would show are gathered in a list by
 * the base fixture.
 */
#include "vault/dialogs/Form_XJQVaultConnection.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app/EventLoop.h"
#include "platform/core/settings/TRegistry.h"
#include "platform/vcl/forms/TScreen.h"
#include "runtime/diagnostics/Logger.h"
#include "runtime/text/StringMD5Hex.h"
#include "tests/vault/client/FakeVault.h"
#include "tests/vault/dialogs/VaultDialogTest.h"
#include "vault/client/ReleaseClient.h"

namespace quenor::vault {
namespace {

// Nothing listens on port 1 of the loopback: a sign-in there fails at once.
constexpr const char* kClosedAddress = "127.0.0.1:1";

class ServerConnectionFormTest : public test::VaultDialogTest {
 protected:
  // The base class goes first, then each test gets its own vault with known values, as the dialog
  // both reads from it and writes to it.
  void SetUp() override {
    VaultDialogTest::SetUp();
    vault = rt::CreateInterfaced<TLocalVault>("XJQVault", "");
    vault->SetProperties("http://vault:9780/vault", false, "ann", "pw");
  }

  // Copies the list in the order shown, so comparisons also cover the sorting.
  std::vector<std::string> Servers(TXJQVaultConnectionForm& form) {
    std::vector<std::string> servers;
    for (int i = 0; i < form.Combo_ServiceURL.Items().Count(); ++i) servers.push_back(form.Combo_ServiceURL.Items()[i]);
    return servers;
  }

  rt::ComPtr<TLocalVault> vault;
};

TEST_F(ServerConnectionFormTest, OpensWithTheVaultsAddressAndCredentials) {
  TXJQVaultConnectionForm form(*vault, "Edit Server Connection");
  EXPECT_EQ(form.Caption(), "Edit Server Connection");
  // The height is laid out for 96 pixels per inch and scaled with integer division: at 144 it is
  // 285 * 144 / 96 = 427.
  EXPECT_EQ(form.ClientHeight(), 285 * vcl::Screen().PixelsPerInch() / 96);
  EXPECT_EQ(form.Combo_ServiceURL.Text(), "http://vault:9780/vault");
  EXPECT_EQ(form.Edit_Username.Text(), "ann");
  EXPECT_EQ(form.Edit_Password.Text(), "pw");
  // The vault's own address fills the text field only; it is not an entry of the list.
  EXPECT_TRUE(Servers(form).empty());
}

TEST_F(ServerConnectionFormTest, FoundServersAreListedSortedAndShortNamesGiveWayToFullOnes) {
  TXJQVaultConnectionForm form(*vault, "Edit Server Connection");
  form.Combo_ServiceURL.SetText("");
  form.AddFoundServer({"H", "10.0.0.5", 9780, 0});
  form.AddFoundServer({"build", "10.0.0.6", 8080, 0});
  form.AddFoundServer({"h.corp", "10.0.0.5", 9780, 0});
  form.AddFoundServer({"BUILD", "10.0.0.6", 8080, 0});
  form.AddFoundServer({"", "10.0.0.7", 9780, 0});
  // Port 9780 is left out of an entry, while 8080 is appended. Case matters neither for sorting
  // nor for duplicates, so BUILD adds nothing and H stands between build and h.corp. A server
  // without a name is skipped.
  EXPECT_EQ(Servers(form), (std::vector<std::string>{"build:8080", "H", "h.corp"}));
  form.RemoveDuplicateServers();
  // H goes because h.corp is the longer form of that name, at the same address and port. The build
  // entry has no longer form and stays.
  EXPECT_EQ(Servers(form), (std::vector<std::string>{"build:8080", "h.corp"}));
}

TEST_F(ServerConnectionFormTest, RecentServersRoundTripThroughTheRegistryWithBlanksAndQuotes) {
  {
    TXJQVaultConnectionForm form(*vault, "Edit Server Connection");
    form.AddFoundServer({"my vault", "", 9780, 0});
    form.AddFoundServer({"say\"cheese\"", "", 8080, 0});
    // The address in the text field is saved along with the found servers, which is why the stored
    // list begins with it.
    form.SaveRecentServers();
  }
  win::TRegistry registry(win::KEY_READ);
  ASSERT_TRUE(registry.OpenKeyReadOnly(TXJQVaultConnectionForm::RecentServersKey()));
  // The entries are joined by commas. One with a blank or a quote is put in quotes and its inner
  // quotes are doubled, so that the list can be split again without ambiguity.
  EXPECT_EQ(registry.ReadString("Recent Vault List"),
            "http://vault:9780/vault,\"my vault\",\"say\"\"cheese\"\":8080\"");

  // The new form loads the list by itself and undoes the quoting.
  TXJQVaultConnectionForm again(*vault, "Edit Server Connection");
  EXPECT_EQ(Servers(again), (std::vector<std::string>{"http://vault:9780/vault", "my vault", "say\"cheese\":8080"}));
}

TEST_F(ServerConnectionFormTest, AFailedTestShowsItsErrorAndATestClosedMidwayShowsNothing) {
  for (bool closeMidway : {false, true}) {
    shown.clear();
    {
      TXJQVaultConnectionForm form(*vault, "Edit Server Connection");
      form.Combo_ServiceURL.SetText(kClosedAddress);
      form.Button_TestConnectionClick();
      // The click returns while the test is still running, which gives the second case its chance
      // to close the dialog midway.
      ASSERT_TRUE(form.TestRunning());
      if (closeMidway) {
        // Closing ends the test at once from the dialog's view, without waiting for the event
        // loop.
        form.FormClose();
        EXPECT_FALSE(form.TestRunning());
      } else {
        app::EventLoop::RunUntil([&] { return !form.TestRunning(); });
      }
    }
    // The form is already destroyed here. A result still waiting in the queue would be delivered
    // now, and in the midway case it must not show a message.
    app::EventLoop::ProcessMessages();
    if (closeMidway)
      EXPECT_TRUE(shown.empty()) << shown.front();
    else
      EXPECT_EQ(shown.size(), 1u);
  }
}

TEST_F(ServerConnectionFormTest, ATestAgainstASatelliteServerSucceedsAndOkStoresItsAddressWithoutPath) {
  StartVaultClient();
  test::FakeVault server;
  test::AnswerTheRoad(server);  // a server of type "QuenorVault": a satellite
  // Started before the dialog so that the whole exchange, both sign-ins included, falls into the
  // log that is searched at the end.
  rt::StartLogger(Root().string(), "dialog.log");
  {
    TXJQVaultConnectionForm form(*vault, "Edit Server Connection");
    form.Combo_ServiceURL.SetText(server.VaultUrl());
    form.Edit_Username.SetText("ann");
    form.Edit_Password.SetText("secret-pw");
    form.Button_TestConnectionClick();
    app::EventLoop::RunUntil([&] { return !form.TestRunning(); });
    EXPECT_EQ(shown, std::vector<std::string>{"Successfully connected to Main at " + server.VaultUrl()});
    // The test has already told the vault what type of server it found, and the OK below depends
    // on that.
    EXPECT_EQ(vault->GetVaultMode(), TEDMS_VaultMode::eVaultMode_Satellite);

    shown.clear();
    form.Button_OkClick();
    EXPECT_EQ(form.ModalResult(), vcl::mrOk);
    EXPECT_TRUE(shown.empty()) << shown.front();
  }
  // The log is closed before it is read back, so that no line is still held in a buffer.
  rt::StopLogger();
  // The dialog was given the address with its path, but the vault keeps only the server's root.
  EXPECT_EQ(vault->GetServiceURL(), server.Server.Url(""));
  EXPECT_EQ(vault->GetUsername(), "ann");
  // The test signed in before the server was known as a satellite; the OK only with the digest.
  const auto logins = server.Requests("ISVaultLogin");
  // The server may see more than two sign-ins; the first two are the ones compared. The first
  // carries the password as an element's whole text, the second its MD5 digest and no plain
  // password.
  ASSERT_GE(logins.size(), 2u);
  EXPECT_NE(logins[0].Body.find(">secret-pw<"), std::string::npos);
  EXPECT_EQ(logins[1].Body.find("secret-pw"), std::string::npos);
  EXPECT_NE(logins[1].Body.find(rt::StringMD5Hex("secret-pw")), std::string::npos);
  std::stringstream log;
  log << std::ifstream(Root() / "dialog.log").rdbuf();
  // The digest is searched for as well as the password, because a satellite accepts it in the
  // password's place.
  for (const std::string& secret : {std::string("secret-pw"), rt::StringMD5Hex("secret-pw"), std::string("S-2")})
    EXPECT_EQ(log.str().find(secret), std::string::npos) << secret;
}

}  // namespace
}  // namespace quenor::vault
