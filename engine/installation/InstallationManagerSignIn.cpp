// Sign-in at the application registry and the package locators of the description's locator type.
#include "engine/locators/AppRegistryFileLocator.h"
#include "engine/installation/InstallationManager.h"
#include "engine/installation/ProxyLoginCancelled.h"
#include "engine/locators/OfflineFileLocator.h"
#include "runtime/text/ClassNames.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/diagnostics/Logger.h"
#include "webservices/http/ProxyLogin.h"

namespace quenor::engine {

bool TInstallationManager::GetSignInRequired() {
  return GetSchemaAnyNotEmpty().Settings().LocatorType() == TLocatorType::AppRegistry;
}

// For callers that don't loop: the retry answer is dropped, so after a failure reported through
// the connector FSignedIn is what tells the outcome. Without a connector the exception reaches the
// caller.
void TInstallationManager::SignIn() {
  bool retry = false;
  SignIn(retry);
}

// Retry is written only on the failure path. A caller that loops on it must clear it before each
// call, or a true left from the last failure survives a successful sign-in.
void TInstallationManager::SignIn(bool& Retry) {
  if (!GetSignInRequired()) {
    FSignedIn = true;
    return;
  }
  // A repeated call keeps the open session. After a failure the flag is false, so a retry runs the
  // whole sequence again.
  if (FSignedIn) return;
  try {
    // The session identifier is a credential: it never reaches the log.
    if (!FSessionID.empty())
      rt::Log("Signing in with session id...");
    else
      rt::LogFmt("Signing in as \"%s\"...", {FUserName});
    std::vector<std::string> hrids = GetExtensionHrids();
    // The old session is released before a new one is requested, so if opening fails the field
    // stays null instead of holding the earlier session.
    FAppRegSession = nullptr;
    const TInstallationSettings& settings = GetSchemaAnyNotEmpty().Settings();
    auto targetPlatform = IsWin64Installation() ? ws::TASR_TargetPlatform::p64bit : ws::TASR_TargetPlatform::p32bit;
    // A session identifier takes precedence over user name and password. The two open functions
    // order their arguments differently: Platforms comes third in the first and last in the
    // second.
    if (!FSessionID.empty())
      FAppRegSession = OpenAppRegistrySessionById(settings.LocatorParams(), FSessionID, settings.Platforms(),
                                                  settings.Branches(), settings.IncludeDevBuilds(), hrids,
                                                  settings.GetProductFullVersion(), settings.ProductName(),
                                                  targetPlatform);
    else
      FAppRegSession = OpenAppRegistrySession(settings.LocatorParams(), FUserName, FPassword, settings.Branches(),
                                              settings.IncludeDevBuilds(), hrids, settings.GetProductFullVersion(),
                                              settings.ProductName(), targetPlatform, settings.Platforms());
    auto vault = FAppRegSession->GetVaultIntf();
    // A session without a vault still counts as signed in, with an empty account ID.
    FAccountID = vault ? vault->GetUserOrganizationGUID() : std::string();
    rt::Log("Signed in successfully");
    // Set last, so an exception while reading the account ID also counts as a failed sign-in.
    FSignedIn = true;
  } catch (...) {
    rt::LogException("TInstallationManager.SignIn");
    FSignedIn = false;
    auto connector = GUIConnector();
    // With nobody to ask, the caller gets the original exception, after it has been logged and
    // FSignedIn cleared.
    if (!connector) throw;
    const std::string message = rt::ExceptionMessageOf(std::current_exception());
    if (ws::ProxyLoginCancelled(std::current_exception())) {
      // The person said no to the proxy: told once, not asked whether to try again.
      Retry = false;
      connector->ShowError(SignInEndedByProxyCancel(message));
      return;
    }
    // The answer comes back through Retry and the method returns normally; trying again is left to
    // the caller.
    connector->ConfirmRetry(message, Retry, TExtraOption::xoForgottenPassword);
  }
}

std::string TInstallationManager::GetDefaultUserName() {
  const TInstallationSettings& settings = GetSchemaAnyNotEmpty().Settings();
  if (settings.LocatorType() != TLocatorType::AppRegistry) return {};
  std::string userName, password;
  TAppRegistryLocator::GetLocatorCredentials(settings.LocatorParams(), userName, password);
  return userName;
}

std::string TInstallationManager::GetDefaultPassword() {
  const TInstallationSettings& settings = GetSchemaAnyNotEmpty().Settings();
  if (settings.LocatorType() != TLocatorType::AppRegistry) return {};
  std::string userName, password;
  TAppRegistryLocator::GetLocatorCredentials(settings.LocatorParams(), userName, password);
  return password;
}

// Both parts must be present: a user name with an empty password gives false, as does any locator
// type other than AppRegistry.
bool TInstallationManager::DefaultCredentialsExists() {
  return !GetDefaultUserName().empty() && !GetDefaultPassword().empty();
}

// Builds a new locator on each call. For AppRegistry it is handed the session that SignIn stores,
// so sign-in has to come first.
rt::ComPtr<IFileLocator> TInstallationManager::CreateFileLocator() {
  const TInstallationSettings& settings = GetSchemaAnyNotEmpty().Settings();
  switch (settings.LocatorType()) {
    case TLocatorType::Vault: throw rt::Exception("Vault file locator is not supported");
    case TLocatorType::Cache: throw rt::Exception("Network cache file locator is not supported");
    case TLocatorType::Offline: return rt::CreateInterfaced<TOfflineFileLocator>(settings.LocatorParams());
    case TLocatorType::AppRegistry: return rt::CreateInterfaced<TAppRegistryLocator>(FAppRegSession, FCachePath);
  }
  // Reached when the stored value matches none of the cases above.
  throw rt::Exception("Invalid file locator type: " + std::string(LocatorTypeToText(settings.LocatorType())));
}

// For Vault and Cache this throws from CreateFileLocator instead of returning false.
bool TInstallationManager::IsExtensionAvailable(std::string_view HRID) {
  return CreateFileLocator()->IsExtensionAvailable(HRID);
}

void TInstallationManager::TrackInstallation() { CreateFileLocator()->TrackInstallation(); }

bool TInstallationManager::IsOfflineLocator() {
  return GetSchemaAnyNotEmpty().Settings().LocatorType() == TLocatorType::Offline;
}

}  // namespace quenor::engine
