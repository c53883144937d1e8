/*
 * Drives the vault connection dialog by filling its controls and calling its click handlers
 * directly, without showing it modally. The form is built on a vault with stored properties, and
 * the fixture's list of message texts stands for what the user would be told. OK writes the fields
 * back to the vault and sets the modal result once they pass the checks; a refusal leaves both
 * alone. Just the last test needs the client and a fake server.
 */
#include "vault/dialogs/Form_QuenorVaultConnection.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/vcl/forms/TScreen.h"
#include "tests/vault/client/FakeVault.h"
#include "tests/vault/dialogs/VaultDialogTest.h"
#include "vault/client/ReleaseClient.h"

namespace quenor::vault {
namespace {

class VaultConnectionFormTest : public test::VaultDialogTest {
 protected:
  void SetUp() override {
    VaultDialogTest::SetUp();
    vault = rt::CreateInterfaced<TQuenorVault>("QuenorVault", "");
    // With a stored user and false as the second argument, the dialog opens with its alternative
    // login checked and these credentials filled in.
    vault->SetProperties("http://vault:9780/vault", false, "ann", "pw");
  }

  rt::ComPtr<TQuenorVault> vault;
};

TEST_F(VaultConnectionFormTest, CredentialsFollowTheCheckBoxAndTheHeightFollowsThem) {
  TQuenorVaultConnectionForm form(*vault, "Edit Server Connection");
  EXPECT_EQ(form.Caption(), "Edit Server Connection");
  EXPECT_EQ(form.Combo_ServiceURL.Text(), "http://vault:9780/vault");
  EXPECT_TRUE(form.CheckBox_AlternativeLogin.Checked());
  EXPECT_EQ(form.Edit_Username.Text(), "ann");
  EXPECT_EQ(form.Edit_Password.Text(), "pw");
  EXPECT_TRUE(form.Edit_Password.Enabled());
  // Heights are given for 96 pixels per inch and scaled to the screen: 320 stays 320 at 96 and
  // becomes 640 at 192.
  const int ppi = vcl::Screen().PixelsPerInch();
  EXPECT_EQ(form.ClientHeight(), 320 * ppi / 96);

  form.CheckBox_AlternativeLogin.SetChecked(false);
  // Called by hand after the box is set, so the test does not depend on whether SetChecked raises
  // the click itself.
  form.CheckBox_AlternativeLoginClick();
  EXPECT_EQ(form.ClientHeight(), 225 * ppi / 96);
  // No portal account ships with the installer.
  EXPECT_EQ(form.Edit_Username.Text(), "");
  EXPECT_EQ(form.Edit_Password.Text(), "");
  // The list type is spelled out because labels and edits have different pointer types, from which
  // no common one can be deduced.
  for (vcl::TControl* control : std::initializer_list<vcl::TControl*>{
           &form.Label_Username, &form.Edit_Username, &form.Label_Password, &form.Edit_Password})
    EXPECT_FALSE(control->Enabled());
}

TEST_F(VaultConnectionFormTest, AnIncompleteFormIsRefusedWithItsMessageAndTheVaultUntouched) {
  struct Case {
    const char* address;
    bool alternative;
    const char* user;
    const char* password;
    const char* message;
  };
  // Blanks count as empty, for the address as for the password. The later rows have a usable
  // address, so the login alone decides, and the single message expected shows that no connection
  // error was added.
  for (const Case& c : {Case{"   ", true, "ann", "pw", "Please enter a service URL."},
                        Case{"http://127.0.0.1:1/vault", true, "ann", "  ", "Please enter your credentials."},
                        Case{"http://127.0.0.1:1/vault", true, "", "pw", "Please enter your credentials."},
                        Case{"http://127.0.0.1:1/vault", false, "", "",
                             "Please log in to your Quenor account to connect to this server."}}) {
    // The fixture collects messages for the whole test, so the previous case's message has to go.
    shown.clear();
    TQuenorVaultConnectionForm form(*vault, "Edit Server Connection");
    form.Combo_ServiceURL.SetText(c.address);
    form.CheckBox_AlternativeLogin.SetChecked(c.alternative);
    // Comes before the credentials are typed, because clearing the box empties those fields.
    form.CheckBox_AlternativeLoginClick();
    form.Edit_Username.SetText(c.user);
    form.Edit_Password.SetText(c.password);
    form.Button_OkClick();
    EXPECT_EQ(shown, std::vector<std::string>{c.message}) << c.address << " " << c.user;
    EXPECT_EQ(form.ModalResult(), vcl::mrNone);
    EXPECT_EQ(vault->GetServiceURL(), "http://vault:9780/vault");
    EXPECT_EQ(vault->GetUsername(), "ann");
  }
}

TEST_F(VaultConnectionFormTest, AServerFoundOnTheLANIsListedByItsHttpAddress) {
  TQuenorVaultConnectionForm form(*vault, "Edit Server Connection");
  form.AddFoundServer({"H", "10.0.0.5", 9780, 9781});
  form.AddFoundServer({"build.corp", "10.0.0.6", 8080, 0});
  ASSERT_EQ(form.Combo_ServiceURL.Items().Count(), 2);
  EXPECT_EQ(form.Combo_ServiceURL.Items()[0], "http://H:9780");
  EXPECT_EQ(form.Combo_ServiceURL.Items()[1], "http://build.corp:8080");
}

TEST_F(VaultConnectionFormTest, ATestAgainstTheServerNamesItAndOkStoresTheCredentials) {
  StartVaultClient();
  test::FakeVault server;
  test::AnswerTheRoad(server);
  TQuenorVaultConnectionForm form(*vault, "Edit Server Connection");
  // The trailing blank here and those around the user name below must be trimmed, as the stored
  // values are compared without them.
  form.Combo_ServiceURL.SetText(server.VaultUrl() + " ");
  form.Edit_Username.SetText(" bob ");
  form.Edit_Password.SetText("secret-pw");
  form.Button_TestConnectionClick();
  EXPECT_EQ(shown, std::vector<std::string>{"Successfully connected to Main at " + server.VaultUrl()});
  // A successful test reports its result and leaves the dialog open; it takes OK to close it.
  EXPECT_EQ(form.ModalResult(), vcl::mrNone);

  form.Button_OkClick();
  EXPECT_EQ(form.ModalResult(), vcl::mrOk);
  EXPECT_EQ(vault->GetServiceURL(), server.VaultUrl());
  EXPECT_EQ(vault->GetUsername(), "bob");
  EXPECT_EQ(vault->GetPassword(), "secret-pw");
  EXPECT_FALSE(vault->GetUsePortalLogin());
}

}  // namespace
}  // namespace quenor::vault
