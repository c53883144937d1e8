// The sign-in step the pages share.
#include "engine/shared/InstallationTypes.h"
#include "platform/vcl/classes/ModalResult.h"
#include "wizard/pages/WizardPage.h"
#include "wizard/signin/Form_SignIn.h"
#include "wizard/theme/TControlThemeManager.h"
#include "wizard/utils/InstallerUtils.h"

namespace quenor::wizard {

// Loops until the engine is signed in, the dialog ends with anything but OK, or the engine does
// not allow a retry; the last two return false.
bool TWizardPageAbstract::SignIn() {
  auto& engine = FData->InstallManager();
  if (engine.SignedIn()) return true;
  const bool defaultCredentials = engine.DefaultCredentialsExists() && !FData->ExternalCredentialsDefined();
  // The first pass skips the dialog when the run is automatic, a session ID is already known or
  // default credentials apply; the engine is then tried at once with what is there.
  bool showDialog = !FData->AutoInstall() && FData->SessionID().empty() && !defaultCredentials;
  const auto& settings = engine.GetSchemaAnyNotEmpty().Settings();
  for (bool refused = false;; refused = true) {
    if (showDialog) {
      // An ID from an earlier attempt is dropped first; a new one is stored only after the dialog
      // ends with OK.
      FData->SetSessionID("");
      auto dialog = TSignInForm::Create(FForm, settings.PortalServiceUrl(), this);
      dialog->SetUserName(FData->UserName());
      // The password the account refused is typed again, not sent again by Enter: the dialog comes back
      // without it, its edit focused (the first empty field).
      dialog->SetPassword(refused ? std::string() : FData->Password());
      if (TControlThemeManager::ShowModalWithDimOut(*dialog, FForm) != vcl::mrOk) return false;
      FData->SetUserName(dialog->UserName());
      FData->SetPassword(dialog->Password());
      FData->SetSessionID(dialog->SessionId());
      // FData keeps the values for this run either way; the engine's product login is filled only
      // when the settings ask for it.
      if (settings.StoreLoginCredentials()) {
        engine.SetProductLoginUserName(dialog->UserName());
        engine.SetProductLoginPassword(engine::ScramblePassword(dialog->Password()));
        engine.SetProductLoginSessionId(dialog->SessionId());
      }
    }
    bool retry = false;
    {
      // The inner block destroys busy before the loop can open the dialog again.
      TBusyCursor busy;
      engine.SetUserName(defaultCredentials ? engine.GetDefaultUserName() : FData->UserName());
      engine.SetPassword(defaultCredentials ? engine.GetDefaultPassword() : FData->Password());
      engine.SetSessionID(FData->SessionID());
      engine.SignIn(retry);
    }
    if (engine.SignedIn()) return true;
    if (!retry) return false;
    showDialog = true;
  }
}

}  // namespace quenor::wizard
