/*
 * Gives the engine access to released files through a vault session. ConnectForEngine turns a
 * parameter text and a session identifier into a releaser session and wraps it in an adapter for
 * the engine's narrower interface; each vault outcome goes back wrapped in the same manner. The
 * session classes settle how a session ends, which mode the server's version text selects and
 * which identifier signs in again. StartVaultClient installs the connector, so it has to run
 * before the engine asks for a session.
 */
#include "vault/client/ReleaseClient.h"

#include "engine/locators/VaultInstance.h"
#include "portal/PortalRegistry.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/text/Format.h"
#include "runtime/host/HostBinding.h"
#include "runtime/diagnostics/Logger.h"
#include "runtime/text/UrlHelpers.h"
#include "vault/client/OutsideLibraries.h"
#include "vault/client/UploadDownload.h"
#include "vault/model/EDMResult.h"
#include "vault/model/FolderConverters.h"
#include "vault/model/ParameterValueConverter.h"
#include "vault/proxy/VaultRegistry.h"

namespace quenor::vault {
namespace {

// The engine's view of a vault outcome.
class TEngineResult : public rt::TInterfacedObject<engine::IEDM_Result> {
 public:
  // The outcome must not be null, since both getters read through it. ForEngine keeps this rule by
  // creating no wrapper for a null.
  explicit TEngineResult(rt::ComPtr<vault::IEDM_Result> Result) : FResult(std::move(Result)) {}
  bool GetSuccess() override { return FResult->GetSuccess(); }
  std::string GetMessage() override { return FResult->GetMessage(); }

 private:
  rt::ComPtr<vault::IEDM_Result> FResult;
};

rt::ComPtr<engine::IEDM_Result> ForEngine(rt::ComPtr<IEDM_Result> Result) {
  // Null stays null, so the engine can tell a missing outcome from a failed one.
  if (!Result) return nullptr;
  return rt::CreateInterfaced<TEngineResult>(std::move(Result));
}

// Makes a failure of the adapter's own, for a vault call that succeeded but whose answer cannot be
// used.
rt::ComPtr<engine::IEDM_Result> EngineError(std::string_view Message) {
  rt::ComPtr<IEDM_Result> result = rt::CreateInterfaced<TEDM_Result>();
  result->SetError(Message);
  return ForEngine(result);
}

// The engine's narrow interface over a releaser session.
class TReleaserVaultAdapter : public rt::TInterfacedObject<engine::IEDMS_VaultInstance> {
 public:
  explicit TReleaserVaultAdapter(rt::ComPtr<vault::IEDMS_VaultInstance> Vault) : FVault(std::move(Vault)) {}

  rt::ComPtr<engine::IEDM_Result> CheckConnection() override {
    rt::ComPtr<vault::IEDM_Result> result;
    FVault->CheckConnection(result);
    return ForEngine(result);
  }
  std::string GetUserOrganizationGUID() override { return FVault->GetUserOrganizationGUID(); }
  rt::ComPtr<engine::IEDM_Result> GetItemRevisionGUIDs(std::string_view Filter,
                                                       std::vector<std::string>& Guids) override {
    // Emptied first, so a failed call leaves no identifiers from an earlier one in the caller's
    // list.
    Guids.clear();
    TEDMObjectList revisions;
    rt::ComPtr<vault::IEDM_Result> result;
    // The list is read whatever the outcome says, and entries that are not item revisions are
    // skipped. The caller learns from the returned result whether the call succeeded.
    FVault->GetItemRevisions(Filter, 0, &revisions, nullptr, result);
    for (const auto& item : revisions)
      if (auto revision = item.As<vault::IULB_ItemRevision>()) Guids.push_back(revision->GetGUID());
    return ForEngine(result);
  }
  rt::ComPtr<engine::IEDM_Result> GetItemRevisionDownloadURLs(std::string_view RevisionGuid,
                                                              std::vector<std::string>& URLs) override {
    URLs.clear();
    TEDMObjectList objects;
    rt::ComPtr<vault::IEDM_Result> result;
    FVault->GetItemRevisionDownloadURLs2({std::string(RevisionGuid)}, objects, result);
    // A failed or missing outcome goes back before the objects are looked at, which keeps the
    // vault's own message.
    if (!result || !result->GetSuccess()) return ForEngine(result);
    // Without this check a successful but empty answer would look like a revision that has no
    // addresses.
    if (objects.empty()) return EngineError("There is no download URL returned from Vault");
    auto urls = objects.front().As<vault::IULB_URLObject>();
    if (!urls) return EngineError("IULB_URLObject interface required");
    // One revision was asked for, so the first object is the one read. It may carry several
    // addresses: three give three entries in the same order.
    for (int i = 0; i < urls->GetURLCount(); ++i) URLs.push_back(urls->GetURL(i));
    return ForEngine(result);
  }
  bool IsThreadSafe() override { return true; }

 private:
  rt::ComPtr<vault::IEDMS_VaultInstance> FVault;
};

rt::ComPtr<engine::IEDMS_VaultInstance> ConnectForEngine(std::string_view Params, std::string_view SessionId) {
  rt::TParameterList parameters;
  // The session identifier arrives as its own argument, so "VaultUrl" is the one parameter taken
  // from the text.
  parameters.SetState_FromString(Params, false);
  std::string url;
  parameters.GetState_ParameterAsString("VaultUrl", url);
  return rt::CreateInterfaced<TReleaserVaultAdapter>(CreateReleaserVault(url, SessionId));
}

}  // namespace

void TLocalVault::CloseVault() {
  if (rt::GetInternalOptionBoolean("LoginViaWebUI", false)) return;
  const std::string session = GetSessionHandle();
  // A managed session is neither logged out nor cleared here, and an empty handle means there is
  // nothing to end.
  if (!session.empty() && !GetIsManaged()) {
    std::string error;
    // The error text is not passed on: the session is cleared whether or not the server accepted
    // the logout.
    VaultLogout(GetServiceURL(), session, error);
    ClearSession();
  }
}

bool TLocalVault::ShowExplorer() {
  std::string scheme, host, path;
  std::uint16_t port = 0;
  rt::CrackURL(GetServiceURL(), scheme, host, port, path);
  // The path of the service address is dropped and "/explorer" takes its place; the port is
  // written out even when it is the scheme's usual one.
  const std::string explorer = rt::Format("%s://%s:%d/explorer", {scheme, host, static_cast<int>(port)});
  rt::RunClientProcess("WebAppHost:CreateDocument", "AppURL=" + explorer + "|Parameters=sid=" + GetSessionHandle());
  return false;
}

void TLocalVault::VaultConnected(std::string_view VaultGUID, std::string_view VersionId) {
  TQuenorVault::VaultConnected(VaultGUID, VersionId);
  const std::size_t dash = VersionId.find('-');
  // Without a dash there is no server type to read, and the mode stays as it was.
  if (dash == std::string_view::npos) return;
  const std::string_view type = VersionId.substr(0, dash);
  // The type is the text before the first dash, compared with case: "XJQVault-7" gives Enterprise,
  // and an unlisted type gives Personal. In TLocalVault the mode also decides NeedSecureLogin,
  // which is true for Satellite.
  SetVaultMode(type == "XJQVault"      ? TEDMS_VaultMode::eVaultMode_Enterprise
               : type == "QuenorVault" ? TEDMS_VaultMode::eVaultMode_Satellite
                                       : TEDMS_VaultMode::eVaultMode_Personal);
}

// The base class takes in the parameters first, so the handle can be saved here before anything
// clears it.
TReleaserVault::TReleaserVault(std::string_view AVaultTypeID, std::string_view AParameters, bool UseSecureLogin)
    : TLocalVault(AVaultTypeID, AParameters), FUseSecureLogin(UseSecureLogin), FInitialSessionID(GetSessionHandle()) {}

std::string TReleaserVault::LoginSessionID() {
  std::string session = GetSessionHandle();
  return session.empty() ? FInitialSessionID : session;
}

rt::ComPtr<IEDMS_VaultInstance> CreateReleaserVault(std::string_view ServiceURL, std::string_view SessionID) {
  // The message masks credentials in the address, and the one below shows nothing of the
  // identifier, because exception texts can end up in logs and dialogs.
  if (ServiceURL.find('|') != std::string_view::npos)
    throw rt::Exception("The vault address may not hold \"|\": " + rt::MaskUrlCredentials(ServiceURL));
  if (SessionID.find('|') != std::string_view::npos)
    throw rt::Exception("The session identifier may not hold \"|\" (****)");
  rt::TParameterList parameters;
  parameters.SetState_AddParameter("QuenorVault_ServiceURL", ServiceURL, false);
  parameters.SetState_AddParameter("QuenorVault_UsePortalLogin", "FALSE", false);
  parameters.SetState_AddParameter("QuenorVault_SessionID", SessionID, false);
  // The last argument fixes NeedSecureLogin at false, whatever mode the server type selects later.
  return rt::CreateInterfaced<TReleaserVault>("QuenorVault", parameters.GetState_ToString(), false);
}

void StartVaultClient() {
  ::vault::proxy::RegisterVaultSerializableClasses();
  ::quenor::portal::RegisterPortalSerializableClasses();
  InitKnownTypeLists();
  InstallParameterValueConverter();
  // Each connection the engine asks for creates a new session and adapter; none is shared or
  // cached here.
  engine::SetReleaserVaultConnector(ConnectForEngine);
  // The lambda captures nothing, so it can stay installed after this routine returns.
  SetScriptReplyHook([](std::string_view Reply) { rt::Log(Reply, rt::kLogLevelNormal); });
}

}  // namespace quenor::vault
