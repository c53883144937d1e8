/*
 * Keeps the addresses, sign-in data, session and user details of one server connection, and
 * decides when the connection has to be made again. LoadParameters and SaveParameters carry the
 * settings to and from named parameters. Operations go through EnsureConnected, which connects
 * only when no valid connection is noted; a failure that reads like a lost session clears the
 * session, so that the next operation connects anew. GetCatalogURL lets one thread fetch the
 * address while the others wait for its answer.
 */
#include "vault/client/QuenorVault.h"

#include "engine/shared/InstallationTypes.h"
#include "platform/core/text/Text.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/host/HostBinding.h"
#include "vault/client/VaultProxies.h"
#include "vault/model/EDMResult.h"
#include "vault/model/VaultHelpers.h"

namespace quenor::vault {
namespace {

// Texts that mean the server no longer knows the session.
constexpr std::string_view SessionErrors[] = {"failed to get session", "bad session id", "Wrong SessionID",
                                              "please login again", "user login required"};

// An asset is a list of name and value pairs; it counts when its "Name" entry has the value
// "Administrators".
bool IsAdministrators(ws::identity::IIDS_Parameters& Asset) {
  for (int i = 0; i < Asset.GetRecordCount(); ++i)
    if (auto parameter = Asset.GetRecord(i); parameter && win::SameText(parameter->GetName(), "Name") &&
                                             win::SameText(parameter->GetValue(), "Administrators"))
      return true;
  return false;
}

}  // namespace

TQuenorVault::TQuenorVault(std::string_view AVaultTypeID, std::string_view AParameters)
    : TEDMS_AbstractVaultInstance(AVaultTypeID) {
  SetParametersText(AParameters);
  FCanUpdate = true;
  FIsHidden = false;
}

void TQuenorVault::LoadParameters(const rt::TParameterList& Parameters) {
  // The base class loads its own parameters first; the fields below belong to this class.
  TEDMS_AbstractVaultInstance::LoadParameters(Parameters);
  for (std::string* field : {&FServiceURL, &FIDServiceURL, &FAcquisitionServiceURL, &FSearchServiceURL, &FCatalogURL,
                             &FUserName, &FPassword, &FSessionHandle, &FVersionId, &FDisplayVersion, &FProductVersion})
    field->clear();
  FUsePortalLogin = FConnectionValid = FReadOnly = false;
  FIsManaged = false;
  FUserDetails.Reset();

  // An absent parameter leaves its field alone, so a field cleared above stays empty and does not
  // show the text of an earlier load.
  const auto text = [&](std::string_view name, std::string& field) {
    if (std::string value; Parameters.GetState_ParameterAsString(name, value)) field = value;
  };
  const auto flag = [&](std::string_view name, auto& field) {
    if (bool value = false; Parameters.GetState_ParameterAsBoolean(name, value)) field = value;
  };
  text("QuenorVault_ServiceURL", FServiceURL);
  text("QuenorVault_IDServiceURL", FIDServiceURL);
  text("QuenorVault_DiscoveryServiceURL", FDiscoveryServiceURL);
  text("QuenorVault_AcquisitionServiceURL", FAcquisitionServiceURL);
  text("QuenorVault_SearchServiceURL", FSearchServiceURL);
  text("QuenorVault_Username", FUserName);
  text("QuenorVault_Password", FPassword);
  flag("QuenorVault_UsePortalLogin", FUsePortalLogin);
  flag("QuenorVault_IsHidden", FIsHidden);
  text("QuenorVault_SessionID", FSessionHandle);
  flag("QuenorVault_IsManaged", FIsManaged);
  flag("QuenorVault_ReadOnly", FReadOnly);
  text("QuenorVault_ProductVersion", FProductVersion);
  // Read after the plain password and replaces it when present. SaveParameters writes the plain
  // one empty, so a saved text gets its password back through this branch.
  if (std::string scrambled;
      Parameters.GetState_ParameterAsString("QuenorVault_PasswordEncrypted", scrambled) && !scrambled.empty())
    FPassword = engine::UnscramblePassword(scrambled);

  // The mode is 1 when the parameter is absent. A number outside 0 to 3, such as 7, becomes
  // Enterprise, so the cast yields no value outside that range.
  std::int32_t mode = 1;
  Parameters.GetState_ParameterAsInteger("QuenorVault_Mode", mode);
  FVaultMode = mode >= 0 && mode <= 3 ? static_cast<TEDMS_VaultMode>(mode) : TEDMS_VaultMode::eVaultMode_Enterprise;
  // Needs both the mode and the flag loaded above. In these two modes portal login stays on only
  // if the parameter asks for it and the internal option is "True"; in the other modes the
  // parameter alone decides.
  if (FVaultMode == TEDMS_VaultMode::eVaultMode_Personal || FVaultMode == TEDMS_VaultMode::eVaultMode_Enterprise)
    FUsePortalLogin =
        FUsePortalLogin &&
        win::SameText(rt::GetInternalOptionString("QZVConnectionSettings", "IsCloudServerDefault"), "True");
}

void TQuenorVault::SaveParameters(rt::TParameterList& Parameters) {
  TEDMS_AbstractVaultInstance::SaveParameters(Parameters);
  const auto add = [&](std::string_view name, std::string_view value) {
    Parameters.SetState_AddParameter(name, value, false);
  };
  add("QuenorVault_ServiceURL", FServiceURL);
  add("QuenorVault_IDServiceURL", FIDServiceURL);
  add("QuenorVault_AcquisitionServiceURL", FAcquisitionServiceURL);
  add("QuenorVault_DiscoveryServiceURL", FDiscoveryServiceURL);
  add("QuenorVault_SearchServiceURL", FSearchServiceURL);
  add("QuenorVault_Username", FUserName);
  // A saved text never holds the password in clear.
  add("QuenorVault_Password", "");
  // The counterpart of UnscramblePassword in LoadParameters; the two must change together, or
  // saved passwords can no longer be read.
  add("QuenorVault_PasswordEncrypted", engine::ScramblePassword(FPassword));
  Parameters.SetState_AddParameterAsBoolean("QuenorVault_UsePortalLogin", FUsePortalLogin);
  Parameters.SetState_AddParameterAsInteger("QuenorVault_Mode", static_cast<std::int32_t>(FVaultMode));
  Parameters.SetState_AddParameterAsBoolean("QuenorVault_IsHidden", FIsHidden);
  Parameters.SetState_AddParameterAsBoolean("QuenorVault_IsManaged", FIsManaged);
  Parameters.SetState_AddParameterAsBoolean("QuenorVault_ReadOnly", FReadOnly);
  add("QuenorVault_ProductVersion", FProductVersion);
  // Each supported feature becomes a parameter of its own name with the value true; a feature not
  // supported is simply absent.
  for (const auto& feature : FSupportedFeatures) Parameters.SetState_AddParameterAsBoolean(feature, true);
}

// These getters return copies, so a caller's text does not change when SetProperties later
// replaces the field.
std::string TQuenorVault::GetServiceURL() { return Locked(FServiceURL); }
std::string TQuenorVault::GetIDServiceURL() { return Locked(FIDServiceURL); }
std::string TQuenorVault::GetUsername() { return Locked(FUserName); }
std::string TQuenorVault::GetPassword() { return Locked(FPassword); }
std::string TQuenorVault::GetVersionId() { return Locked(FVersionId); }
std::string TQuenorVault::GetDisplayVersion() { return Locked(FDisplayVersion); }
std::string TQuenorVault::GetProductVersion() { return Locked(FProductVersion); }
std::string TQuenorVault::GetParameters() { return Locked(FParameters); }
std::string TQuenorVault::GetAcquisitionServiceURL() { return Locked(FAcquisitionServiceURL); }
std::string TQuenorVault::GetSearchServiceURL() { return Locked(FSearchServiceURL); }

bool TQuenorVault::GetUsePortalLogin() {
  auto lock = Lock();
  return FUsePortalLogin;
}

std::string TQuenorVault::GetSessionHandle() {
  auto lock = Lock();
  // The portal's session would come first; the portal-cache library is never there.
  return FSessionHandle;
}

rt::ComPtr<IEDM_User> TQuenorVault::HasUserDetails() {
  auto lock = Lock();
  return FUserDetails;
}

rt::ComPtr<IEDM_User> TQuenorVault::GetUserDetails() {
  // Details already held are returned without connecting. Otherwise connecting is expected to
  // store them, and the second look picks them up. The result is null when connecting fails, and
  // the error text is dropped, so callers such as GetUserGUID test for null and answer an empty
  // string.
  if (auto user = HasUserDetails()) return user;
  std::string error;
  if (!ConnectVault(error)) return nullptr;
  return HasUserDetails();
}

std::string TQuenorVault::GetUserGUID() {
  auto user = GetUserDetails();
  return user ? user->GetGUID() : std::string();
}

std::string TQuenorVault::GetUserOrganizationGUID() {
  auto user = GetUserDetails();
  return user ? user->GetOrganizationGUID() : std::string();
}

bool TQuenorVault::GetIsAdminUser() {
  try {
    // Asks the identity service on each call; the answer is not kept. The session, the user or the
    // assets may be missing, and each step then yields null and the answer is false.
    auto session = CreateIdentityProxy(GetIDServiceURL(), GetSessionHandle())->GetSessionInfo();
    auto user = session ? session->GetUser() : nullptr;
    auto assets = user ? user->GetAssets() : nullptr;
    for (int i = 0; assets && i < assets->GetRecordCount(); ++i)
      if (auto asset = assets->GetRecord(i); asset && IsAdministrators(*asset)) return true;
    return false;
  } catch (const std::exception&) {
    // A failed request counts as not being an administrator, so callers need not handle exceptions
    // from here.
    return false;
  }
}

void TQuenorVault::SetProperties(std::string_view ServiceURL, bool UsePortalLogin, std::string_view UserName,
                                 std::string_view Password) {
  {
    auto lock = Lock();
    FServiceURL = ServiceURL;
    FUsePortalLogin = UsePortalLogin;
    FUserName = UserName;
    FPassword = Password;
    // Identity, service addresses, session and user details belonged to the previous server or
    // user. Left in place, they would be mixed with the new sign-in data.
    FVaultGUID.clear();
    FHRID.clear();
    FDescription.clear();
    for (std::string* field : {&FIDServiceURL, &FAcquisitionServiceURL, &FDiscoveryServiceURL, &FSearchServiceURL,
                               &FSessionHandle, &FVersionId, &FDisplayVersion})
      field->clear();
    FConnectionValid = false;
    FUserDetails.Reset();
  }
  // The lock ended with the block above, so other threads can use the getters while the connection
  // is made. The error text is not passed on to the caller.
  std::string error;
  ConnectVault(error);
}

bool TQuenorVault::IsConnectionValid() {
  auto lock = Lock();
  return FConnectionValid;
}

void TQuenorVault::ClearSession() {
  // Handle and flag change under one lock, so no thread that takes it sees a valid connection
  // without its session. With the flag down, the next EnsureConnected connects again.
  auto lock = Lock();
  FSessionHandle.clear();
  FConnectionValid = false;
}

bool TQuenorVault::EnsureConnected(IEDM_Result& Outcome) {
  if (IsConnectionValid()) return true;
  std::string error;
  if (ConnectVault(error)) return true;
  // Outcome gets a message only on failure, with a general text when ConnectVault gave none.
  Outcome.SetMessage(error.empty() ? "Not connected to a server." : error);
  return false;
}

bool TQuenorVault::CheckReadOnly(IEDM_Result& Outcome) {
  // True means the operation is refused and Outcome already says why; the caller should stop
  // there.
  if (!FReadOnly) return false;
  Outcome.SetMessage("This is a read-only Server.");
  return true;
}

bool TQuenorVault::IsSessionError(std::string_view Message) {
  if (Message.empty()) return false;
  // The phrase may stand anywhere in the message, in any case: "Error: Bad Session ID 42" matches
  // "bad session id".
  for (auto phrase : SessionErrors)
    if (ContainsTextIgnoreCase(phrase, Message)) return true;
  return false;
}

void TQuenorVault::ProcessResultError(bool Success, std::string& Message) {
  // With portal login the session is kept even after a session error, as in
  // HandleOperationFailure. Message itself is left as it is.
  if (Success || GetUsePortalLogin() || !IsSessionError(Message)) return;
  // A managed vault would ask the platform's server manager to renew; that manager is never there.
  ClearSession();
}

// Answers false on every path, meaning the operation is not to be run again. Clearing the session
// only helps the next operation, which then connects anew.
bool TQuenorVault::HandleOperationFailure(IEDM_Result& Outcome, std::string_view Message) {
  // Only the platform's server manager could renew a sign-in for one more run; it is never there, so
  // the repetition the failure could ask for never happens and the outcome carries the message.
  if (IsSessionError(Message) && !GetUsePortalLogin()) ClearSession();
  Outcome.SetError(Message);
  return false;
}

void TQuenorVault::CheckConnection(rt::ComPtr<IEDM_Result>& Result) {
  // The result object is made first because EnsureConnected writes its failure message into it.
  Result = rt::CreateInterfaced<TEDM_Result>();
  Result->SetSuccess(EnsureConnected(*Result));
}

std::string TQuenorVault::GetCatalogURL() {
  {
    auto lock = Lock();
    if (FCatalogServiceURL_Busy) {
      // The wait gives up the lock, so the fetching thread can store its answer. The condition is
      // tested again after each wake-up. If that thread's request failed, a waiter gets the stored
      // address, possibly empty, and not the exception.
      if (!FCatalogServiceURL_Event.wait_for(lock, CatalogWait, [this] { return !FCatalogServiceURL_Busy; }))
        throw ERequestError("Timeout on GetCatalogURL");
      return FCatalogURL;
    }
    // Set under the same lock as the test above, so only one thread at a time goes on to the
    // request.
    FCatalogServiceURL_Busy = true;
    if (!FCatalogURL.empty()) {
      FCatalogServiceURL_Busy = false;
      FCatalogServiceURL_Event.notify_all();
      return FCatalogURL;
    }
  }
  std::string url;
  try {
    // Runs without the lock, so other threads can still use the getters or reach the wait above
    // during a slow request.
    url = RequestCatalogServiceURL();
  } catch (...) {
    auto lock = Lock();
    // Without this reset a single failed request would leave the flag up, and every later call
    // would wait until it timed out.
    FCatalogServiceURL_Busy = false;
    FCatalogServiceURL_Event.notify_all();
    throw;
  }
  auto lock = Lock();
  // An empty answer is not stored, so the next call asks again.
  if (!url.empty()) FCatalogURL = url;
  FCatalogServiceURL_Busy = false;
  FCatalogServiceURL_Event.notify_all();
  return FCatalogURL;
}

}  // namespace quenor::vault
