/*
 * Checks the vault properties dialog against a vault whose rights, features and stored texts are
 * set by hand. LoadProperties fills the controls and decides what may be edited; OK validates,
 * sends what changed and closes on success. No server answers, so an attempt to send shows up as a
 * message box, which the fixture records. The last tests cover the per-vault folder setting and
 * the routines through which a vault opens its dialogs.
 */
#include "vault/dialogs/Form_QuenorVaultProperties.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/vault/dialogs/VaultDialogTest.h"
#include "vault/dialogs/Form_QuenorVaultConnection.h"
#include "vault/dialogs/VaultDialogs.h"

namespace quenor::vault {
namespace {

// A connected vault as the dialog reads it; nothing answers at its address.
class StoredVault : public TQuenorVault {
 public:
  StoredVault() : TQuenorVault("QuenorVault", "") {
    SetVaultGUID("{6D1E0C55-0000-4000-8000-000000000001}");
    SetVaultHRID("Main Vault");
    SetDescription("Parts");
    SetEventChannel("events");
    // The version shown when the parameters name none.
    FDisplayVersion = "3.2";
  }
  // Replaces the whole state, so one vault can serve the cases of a table one after another.
  void Set(std::string_view parameters, bool canUpdate, bool admin, std::vector<std::string> features) {
    FParameters = parameters;
    FCanUpdate = canUpdate;
    Admin = admin;
    Features = std::move(features);
  }
  // These two overrides answer from the fields, so loading the dialog needs no server for them.
  bool GetIsAdminUser() override { return Admin; }
  std::vector<std::string> GetSupportedFeatures() override { return Features; }

  bool Admin = false;
  std::vector<std::string> Features;
};

class VaultPropertiesFormTest : public test::VaultDialogTest {
 protected:
  void SetUp() override {
    VaultDialogTest::SetUp();
    vault = rt::CreateInterfaced<StoredVault>();
  }

  rt::ComPtr<StoredVault> vault;
};

TEST_F(VaultPropertiesFormTest, LoadsVersionRightsAndTheSystemFolderPanel) {
  struct Case {
    const char* parameters;
    bool canUpdate, admin;
    std::vector<std::string> features;
    const char* version;
    bool panel;
  };
  // A version in the parameters wins over the stored 3.2, but an absent or empty one does not. The
  // folder panel needs both an administrator and the feature: the second case lacks the feature,
  // the third the administrator.
  for (const Case& c : {Case{"ProductVersion=4.1.7", true, true, {"A", "SystemFolderSupport"}, "4.1.7", true},
                        Case{"", false, true, {"A"}, "3.2", false},
                        Case{"ProductVersion=", true, false, {"SystemFolderSupport"}, "3.2", false}}) {
    vault->Set(c.parameters, c.canUpdate, c.admin, c.features);
    TQuenorVaultPropertiesForm form(*vault, "Edit Server Properties");
    // Taken before LoadProperties, which hides the panel where it does not apply and shortens the
    // form by the panel's height.
    const int fullHeight = form.ClientHeight();
    form.LoadProperties();
    EXPECT_EQ(form.Label_Version.Caption(), c.version) << c.parameters;
    EXPECT_EQ(form.Edit_Name.Text(), "Main Vault");
    EXPECT_EQ(form.Edit_Name.ReadOnly(), !c.canUpdate);
    EXPECT_EQ(form.Edit_Description.ReadOnly(), !c.canUpdate);
    // Stays editable even without the right to update, unlike the name and the description.
    EXPECT_FALSE(form.Edit_EventChannel.ReadOnly());
    EXPECT_EQ(form.Button_Ok.Enabled(), c.canUpdate);
    EXPECT_EQ(form.Panel_SystemFolder.Visible(), c.panel);
    EXPECT_EQ(form.ClientHeight(), c.panel ? fullHeight : fullHeight - form.Panel_SystemFolder.Height());
  }
}

TEST_F(VaultPropertiesFormTest, OkClosesUnsentWhenNothingChangedAndRefusesABlankName) {
  vault->Set("", true, true, {"SystemFolderSupport"});
  TQuenorVaultPropertiesForm form(*vault, "Edit Server Properties");
  form.LoadProperties();
  form.Edit_Name.SetText("   ");
  form.Button_OkClick();
  EXPECT_EQ(shown, std::vector<std::string>{"Please specify a name for the server."});
  EXPECT_EQ(form.ModalResult(), vcl::mrNone);

  shown.clear();
  // Trimmed, this equals the stored name, so there is nothing to send. A request would have failed
  // and left a message, which is why the empty list proves that none was made.
  form.Edit_Name.SetText(" Main Vault ");
  form.Button_OkClick();
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(form.ModalResult(), vcl::mrOk);
}

// The changed description forces a request, which fails. The dialog then keeps the typed text for
// another try, while the vault keeps its old description and the ticked box is not saved on its
// own.
TEST_F(VaultPropertiesFormTest, ARefusedChangeKeepsTheDialogOpenAndTheSystemFolderChoiceUnsaved) {
  vault->Set("", true, true, {"SystemFolderSupport"});
  TQuenorVaultPropertiesForm form(*vault, "Edit Server Properties");
  form.LoadProperties();
  form.CheckBox_SystemFolder.SetChecked(true);
  form.Edit_Description.SetText("New parts");
  form.Button_OkClick();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(form.ModalResult(), vcl::mrNone);
  EXPECT_EQ(form.GetState_Description(), "New parts");
  EXPECT_FALSE(LoadSystemFolderSetting(vault->GetVaultGUID()));
  EXPECT_EQ(vault->GetDescription(), "Parts");
}

// A vault without a saved choice reads false, and saving for one leaves the other alone.
TEST_F(VaultPropertiesFormTest, TheSystemFolderChoiceIsKeptPerVault) {
  SaveSystemFolderSetting("{A}", true);
  EXPECT_TRUE(LoadSystemFolderSetting("{A}"));
  EXPECT_FALSE(LoadSystemFolderSetting("{B}"));
}

TEST_F(VaultPropertiesFormTest, EditingOpensTheDialogsOnlyBetweenStartAndStop) {
  // Puts the routines into the stopped state first, so that the two refusals below do not depend
  // on what ran before.
  StopVaultDialogs();
  EXPECT_FALSE(vault->EditProperties());
  EXPECT_FALSE(vault->EditConnection());
  StartVaultDialogs();
  // Starting installs the dialog functions in the routine variables and stopping empties them
  // again. The vault's edit calls return false while they are empty.
  EXPECT_EQ(EditQuenorVaultPropertiesRoutine, &EditQuenorVaultProperties);
  EXPECT_EQ(EditQuenorVaultConnectionRoutine, &EditQuenorVaultConnection);
  StopVaultDialogs();
  EXPECT_FALSE(EditQuenorVaultPropertiesRoutine);
}

}  // namespace
}  // namespace quenor::vault
