// Searches, suggestions and the report that a revision was used.
#include "runtime/diagnostics/Exception.h"
#include "runtime/diagnostics/Logger.h"
#include "runtime/text/Format.h"
#include "runtime/text/UrlHelpers.h"
#include "vault/client/QuenorVault.h"
#include "vault/client/UploadDownload.h"
#include "vault/client/VaultProxies.h"
#include "vault/model/SearchConverters.h"
#include "webservices/http/HttpFactory.h"

namespace quenor::vault {
namespace {

namespace wire = ::vault::proxy;

// The pointer refers into the object Reply holds and is valid only while Reply lives. The callers
// keep the reply in a local variable until the converter has returned.
template <class W, class I>
const W* WireOrNull(const rt::ComPtr<I>& Reply) {
  return Reply ? &wire::WireOf<W>(Reply) : nullptr;
}

// The operation's outcome handed out, the connection made, then Call with a new proxy; a failure
// raised on the way lands in the outcome.
template <class Outcome, class Call>
void Search(TQuenorVault& Vault, rt::ComPtr<Outcome>& Result, const Call& call) {
  // Result is dereferenced at once, so each caller creates it before calling Search.
  if (!Vault.EnsureConnected(*Result)) return;
  try {
    auto proxy = CreateVaultProxy(Vault.GetServiceURL(), TProxyMode::Ordinary);
    call(*proxy, Vault.GetSessionHandle());
  } catch (const rt::Exception& error) {
    // Conversion of the reply runs inside the callback too, so an rt::Exception from it ends here
    // like one from the request.
    Vault.HandleOperationFailure(*Result, error.what());
  }
}

}  // namespace

void TQuenorVault::SearchVault(std::string_view Query, IEDM_SearchOptions* Options,
                               rt::ComPtr<IEDM_SearchResult>& Result) {
  Result = rt::CreateInterfaced<TEDM_SearchResult>();
  // Null Options count as no search kinds, so the next test turns them away and the callback can
  // use Options without a check of its own.
  const std::uint8_t kinds = Options ? Options->GetSearchKinds() : 0;
  if (Query.empty() || kinds == 0) {
    Result->SetError("Invalid search input.");
    return;
  }
  // The callback captures by reference, which holds because Search runs it before returning and
  // does not store it.
  Search(*this, Result, [&](wire::TQuenorVaultServiceSoapIntf& proxy, std::string_view session) {
    auto made = wire::New<wire::TVQZ_SearchScope>();
    auto& scope = *made;
    scope.fSeparateResults = 0;
    scope.fIncludeUserNames = 1;
    scope.fMaxOccurrences = 500;
    // This is a reference into the scope's own options object, so the assignments below fill the
    // request in place.
    auto& options = wire::WireOf<wire::TVQZ_SearchOptions>(scope.fOptions);
    options.fSearchFilter = Options->GetSearchFilter();
    options.fSearchOrder = Options->GetSearchOrder();
    options.fPageSize = Options->GetPageSize();
    options.fPageIndex = Options->GetPageIndex();
    options.fCatOnly = Options->GetCatOnly() ? 1 : 0;
    options.fNoFacetRecalc = Options->GetNoFacetRecalc() ? 1 : 0;
    // The kinds are independent bits: with the bits for items and folders set, fItems and fFolders
    // become 1, fItemRevisions stays 0, and one request covers both.
    scope.fItems = (kinds & SearchKind_Items) ? 1 : 0;
    scope.fItemRevisions = (kinds & SearchKind_ItemRevisions) ? 1 : 0;
    scope.fFolders = (kinds & SearchKind_Folders) ? 1 : 0;
    auto reply = proxy.VQZ_SearchVault(session, {}, Query, scope);
    AssignFromVQZ_SearchResult(*Result, WireOrNull<wire::TVQZ_SearchResult>(reply));
  });
}

void TQuenorVault::RawSearchVault(IRawSearchRequest& Request, rt::ComPtr<IEDM_RawSearchResult>& Result) {
  Result = rt::CreateInterfaced<TEDM_RawSearchResult>();
  Search(*this, Result, [&](wire::TQuenorVaultServiceSoapIntf& proxy, std::string_view session) {
    auto params = ConvertToVQZ_RawSearchParams(Request);
    // Both options are sent in either state, for example "ExcludeACLEntries=False", so the request
    // does not lean on a server default.
    const auto flag = [](bool Value) { return Value ? "True" : "False"; };
    wire::TStringList options{std::string("ExcludeACLEntries=") + flag(Request.GetExcludeACLEntries()),
                              std::string("IncludeAllChildObjects=") + flag(Request.GetIncludeAllChildObjects())};
    auto reply = proxy.VQZ_RawSearchVault(session, options, *params, SupportsFeature("OptimizedSearch"));
    AssignFromVQZ_RawSearchResult(*Result, WireOrNull<wire::TVQZ_RawSearchResult>(reply));
  });
}

void TQuenorVault::RawSearchParametersVault(IRawSearchRequest& Request,
                                            rt::ComPtr<IEDM_RawSearchParametersResult>& Result) {
  Result = rt::CreateInterfaced<TEDM_RawSearchParametersResult>();
  Search(*this, Result, [&](wire::TQuenorVaultServiceSoapIntf& proxy, std::string_view session) {
    auto params = ConvertToVQZ_RawSearchBaseParams(Request);
    auto reply = proxy.VQZ_RawSearchVaultParameters(session, {}, *params);
    AssignFromVQZ_RawSearchParametersResult(*Result, WireOrNull<wire::TVQZ_RawSearchParametersResult>(reply));
  });
}

void TQuenorVault::GetSearchSuggestions(std::string_view Query, rt::ComPtr<IEDM_SuggestionsResult>& Result) {
  Result = rt::CreateInterfaced<TEDM_SuggestionsResult>();
  // An empty query is answered here, before any connection is made.
  if (Query.empty()) {
    Result->SetError("Invalid search input.");
    return;
  }
  Search(*this, Result, [&](wire::TQuenorVaultServiceSoapIntf& proxy, std::string_view session) {
    auto reply = proxy.VQZ_GetSearchSuggestions(session, {}, Query);
    AssignFromVQZ_SuggestResult(*Result, WireOrNull<wire::TVQZ_SuggestResult>(reply));
  });
}

// The empty Type makes the typed variant leave the Type key out of the address.
void TQuenorVault::SendStatisticUseItemRevision(std::string_view RevisionGUID, std::string& ErrorText) {
  SendTypedStatisticUseItemRevision(RevisionGUID, "", ErrorText);
}

// The query values are escaped, so a session handle or GUID cannot add keys of its own; the logged
// address leaves the session out.
void TQuenorVault::SendTypedStatisticUseItemRevision(std::string_view RevisionGUID, std::string_view Type,
                                                     std::string& ErrorText) {
  // ErrorText is the only outcome: it stays empty unless a check or the request fails.
  ErrorText.clear();
  // The connection is only tested; unlike the searches, this report does not ask for one to be
  // made.
  if (!IsConnectionValid()) {
    ErrorText = "Server is not connected";
    return;
  }
  if (RevisionGUID.empty()) {
    ErrorText = "Item revision is not valid";
    return;
  }
  // One builder serves the request and the log line, so the two differ only in the session value.
  // It escapes the GUID and Type but inserts Session as given, which is why the request passes a
  // handle that is already escaped.
  const auto address = [&](std::string_view Session) {
    std::string url = rt::Format("%s/CheckRevision?SessionId=%s&RevisionGUID=%s",
                                 {GetServiceURL(), std::string(Session), rt::EscapeURL(RevisionGUID)});
    if (!Type.empty()) url += "&" + rt::Format("Type=%s", {rt::EscapeURL(Type)});
    return url;
  };
  try {
    auto http = ws::THttpFactory::CreateHttp({});
    http->Get(address(rt::EscapeURL(GetSessionHandle())), nullptr);
  } catch (const rt::Exception& error) {
    ErrorText = error.what();
  }
  // This is also reached after a caught failure, so the line records the attempt and not its
  // success.
  rt::Log(rt::MaskUrlCredentials(address("***")));
}

// Names must match exactly, including case. The lock is held until return, covering the whole walk
// over the list.
bool TQuenorVault::SupportsFeature(std::string_view Feature) {
  auto lock = Lock();
  for (const auto& feature : FSupportedFeatures)
    if (feature == Feature) return true;
  return false;
}

}  // namespace quenor::vault
