/*
 * Turns locator parameter text into a signed-in registry session, and uses that session to fetch
 * files into a cache folder. Two kinds of request run side by side: SOAP calls on the locator's
 * own client, serialised by FClientLock, and vault lookups, which go through LockVault. Both end
 * in DownloadUrl, which writes one file and hands it back as a released file. Downloads by
 * revision first ask the vault for a list of addresses and try them in turn, while extensions
 * carry their address in the product record. The session has to exist before the locator, which
 * takes its registry address, session id, vault and product filter from it.
 */
#include "engine/locators/AppRegistryFileLocator.h"

#include <filesystem>

#include "engine/locators/AppRegistryExtension.h"
#include "platform/core/files/Files.h"
#include "platform/core/files/RunFolder.h"
#include "platform/core/text/Text.h"
#include "platform/core/files/WinPath.h"
#include "runtime/files/MachineWall.h"
#include "runtime/files/FSUtils.h"
#include "runtime/text/Format.h"
#include "runtime/text/ParameterList.h"
#include "runtime/text/Trim.h"
#include "runtime/text/UrlHelpers.h"
#include "runtime/files/PathError.h"
#include "webservices/http/ProxyLogin.h"

namespace quenor::engine {
namespace {

// Seconds, used when the parameter text gives no Timeout.
constexpr int DefaultTimeout = 120;

std::unique_ptr<ws::TAppRegistryWebServiceSoapIntf> NewClient(std::string_view url) {
  auto client = std::make_unique<ws::TAppRegistryWebServiceSoapIntf>(rt::TAllowedNetworkArea::anaQuenorVault);
  client->CompressResponse = true;
  client->URL = url;
  return client;
}

// Cuts Branches at each semicolon and keeps empty pieces: "a;b" gives "a" and "b", while "a;"
// gives "a" and an empty string. An empty Branches adds no entry at all, which is why it is tested
// before the loop.
std::unique_ptr<ws::TASR_ProductFilter> ProductFilter(std::string_view Branches, bool IncludeDevBuilds) {
  auto filter = std::make_unique<ws::TASR_ProductFilter>();
  filter->IncludeDev = IncludeDevBuilds ? 1 : 0;
  if (!Branches.empty()) {
    for (std::size_t start = 0;;) {
      const std::size_t end = Branches.find(';', start);
      // For the last piece end is npos, so the count is a huge number that substr cuts down to
      // what is left. start is at most the length of the text, even after a closing semicolon, so
      // substr does not throw.
      filter->Branches.string_1.emplace_back(Branches.substr(start, end - start));
      if (end == std::string_view::npos) break;
      start = end + 1;
    }
  }
  return filter;
}

// Downloads a URL and raises the reason when it fails.
void Download(std::string_view url, const std::string& fileName, const TDownloadProgressProc& progress,
              const TDownloadCancelQuery& cancelled = {}) {
  std::string error;
  // HttpDownloadFile reports an ordinary failure by returning false with a text; callers here work
  // with exceptions, so the text becomes one.
  if (!HttpDownloadFile(url, fileName, error, progress, cancelled)) throw rt::Exception(error);
}

}  // namespace

// Raises before SecureLogin and Timeout are touched when the address is missing or empty. Those
// two get their defaults first, and the results of their reads are ignored, so leaving them out is
// no error.
void TAppRegistryLocator::GetLocatorParameters(std::string_view LocatorParams, std::string& AppRegistryUrl,
                                               bool& SecureLogin, int& Timeout) {
  rt::TParameterList parameters;
  parameters.SetState_FromString(LocatorParams, true);
  if (!parameters.GetState_ParameterAsString("AppRegistryUrl", AppRegistryUrl) || AppRegistryUrl.empty())
    throw rt::Exception("AppRegistry service url not defined");
  SecureLogin = false;
  parameters.GetState_ParameterAsBoolean("SecureLogin", SecureLogin);
  Timeout = DefaultTimeout;
  parameters.GetState_ParameterAsInteger("Timeout", Timeout);
}

// Unlike the address, the credentials may be absent: the results of both reads are ignored and
// nothing is raised. A session opened by its id needs neither.
void TAppRegistryLocator::GetLocatorCredentials(std::string_view LocatorParams, std::string& UserName,
                                                std::string& Password) {
  rt::TParameterList parameters;
  parameters.SetState_FromString(LocatorParams, true);
  parameters.GetState_ParameterAsString("UserName", UserName);
  parameters.GetState_ParameterAsString("Password", Password);
}

// Rebuilds the text pair by pair, keeping order and separators, so "Timeout=60|Password=abc" is
// logged as "Timeout=60|Password=***". Names are trimmed for the comparison only; the log shows
// them with their blanks.
std::string TAppRegistryLocator::LoggedLocatorParams(std::string_view LocatorParams) {
  std::string logged;
  for (std::string_view rest = LocatorParams;;) {
    const std::size_t bar = rest.find('|');
    const std::string_view pair = rest.substr(0, bar);
    const std::size_t equals = pair.find('=');
    // A piece without an equals sign gets an empty name, since there is nothing in front of a
    // value to judge it by.
    const std::string name = equals == std::string_view::npos ? std::string() : rt::Trim(pair.substr(0, equals));
    // A secret with a blank value is not starred, so the log still shows that no password was
    // given.
    if (rt::IsSecretParameterName(name) && !rt::Trim(pair.substr(equals + 1)).empty())
      logged.append(pair.substr(0, equals + 1)).append("***");
    // An address the transport will refuse (no scheme, no slash, a blank) is masked all the same.
    else if (win::EndsText("Url", name))
      logged.append(pair.substr(0, equals + 1)).append(rt::MaskAddressCredentials(pair.substr(equals + 1)));
    else
      logged.append(pair);
    // Leaving before the bar is appended keeps the output from ending in a separator the input did
    // not have.
    if (bar == std::string_view::npos) break;
    logged += '|';
    rest.remove_prefix(bar + 1);
  }
  // A last pass over the whole text reaches addresses that stand under names not ending in "Url".
  return rt::MaskUrlCredentials(logged);
}

// Goes through the full parse, so a missing address raises here just as it does when a session is
// opened; the other two values are dropped.
std::string TAppRegistryLocator::GetServiceUrl(std::string_view LocatorParams) {
  std::string url;
  bool secureLogin = false;
  int timeout = 0;
  GetLocatorParameters(LocatorParams, url, secureLogin, timeout);
  return url;
}

namespace {

// The common end of both ways to open a session. The session's constructor does the signing in, so
// this returns a connected session or raises.
rt::ComPtr<IAppRegistrySession> NewSession(std::string_view LocatorParams, std::string_view SessionId,
                                           std::string_view UserName, std::string_view Password,
                                           std::string_view Branches, bool IncludeDevBuilds,
                                           const std::vector<std::string>& ExtensionHrids,
                                           std::string_view ProductVersion, std::string_view ProductName,
                                           ws::TASR_TargetPlatform TargetPlatform,
                                           const TInstallationPlatforms& Platforms) {
  std::string url;
  bool secureLogin = false;
  int timeout = 0;
  TAppRegistryLocator::GetLocatorParameters(LocatorParams, url, secureLogin, timeout);
  // The filter is a temporary that lives until the end of this statement. That is enough, because
  // the constructor copies it into the session's own field.
  return rt::CreateInterfaced<TAppRegistrySession>(url, SessionId, UserName, Password, secureLogin, timeout, Platforms,
                                                   TargetPlatform, ProductName, ProductVersion, ExtensionHrids,
                                                   *ProductFilter(Branches, IncludeDevBuilds));
}

}  // namespace

rt::ComPtr<IAppRegistrySession> OpenAppRegistrySession(std::string_view LocatorParams, std::string_view UserName,
                                                       std::string_view Password, std::string_view Branches,
                                                       bool IncludeDevBuilds,
                                                       const std::vector<std::string>& ExtensionHrids,
                                                       std::string_view ProductVersion, std::string_view ProductName,
                                                       ws::TASR_TargetPlatform TargetPlatform,
                                                       const TInstallationPlatforms& Platforms) {
  // The empty session id is what makes the session's constructor log in with the name and
  // password.
  return NewSession(LocatorParams, "", UserName, Password, Branches, IncludeDevBuilds, ExtensionHrids, ProductVersion,
                    ProductName, TargetPlatform, Platforms);
}

rt::ComPtr<IAppRegistrySession> OpenAppRegistrySessionById(std::string_view LocatorParams, std::string_view SessionId,
                                                           const TInstallationPlatforms& Platforms,
                                                           std::string_view Branches, bool IncludeDevBuilds,
                                                           const std::vector<std::string>& ExtensionHrids,
                                                           std::string_view ProductVersion,
                                                           std::string_view ProductName,
                                                           ws::TASR_TargetPlatform TargetPlatform) {
  // With a session id the constructor skips the login, so the empty name and password are not
  // used. An empty SessionId would lead to a login with both of them blank.
  return NewSession(LocatorParams, SessionId, "", "", Branches, IncludeDevBuilds, ExtensionHrids, ProductVersion,
                    ProductName, TargetPlatform, Platforms);
}

// Settles who owns the cache folder before anything is downloaded. FClearCache is set for a folder
// the locator made for itself, and the destructor goes by that flag alone.
TAppRegistryLocator::TAppRegistryLocator(rt::ComPtr<IAppRegistrySession> Session, std::string_view CachePath)
    : FCachePath(CachePath), FSession(std::move(Session)) {
  if (FCachePath.empty()) {
    FCachePath = rt::NewTempFileName();
    // The folder is to take the very name just obtained, so a file standing under it has to go
    // first.
    rt::DeleteFileIfExists(FCachePath);
    FClearCache = true;
  }
  if (FClearCache) {
    FCacheFolderHold = win::CreateRunFolder(FCachePath);
    if (!FCacheFolderHold) rt::RaiseRunFolderError(FCachePath);
  } else {
    // A folder given by the caller may already exist and stays behind when the locator goes.
    rt::ForceFoldersSerialized(FCachePath);
  }
  // The address comes from the session, so the session id sent with later calls goes to the
  // registry where the session was opened.
  FAppRegIntf = NewClient(FSession->GetAppRegistryUrl());
}

TAppRegistryLocator::~TAppRegistryLocator() {
  // The client is ended explicitly because members are otherwise destroyed after this body, when
  // the folder has already been removed.
  FAppRegIntf.reset();
  // A cache folder that cannot go now is left to the next run's sweep.
  if (FClearCache) win::RemoveRunFolder(FCachePath, FCacheFolderHold);
}

// Returns a lock that owns nothing when the vault says it is thread-safe. A null vault takes the
// lock too, and the callers then raise. Keep the result in a named variable for as long as the
// vault is used: a discarded one is released at once.
std::unique_lock<std::mutex> TAppRegistryLocator::LockVault() {
  auto vault = FSession->GetVaultIntf();
  return vault && vault->IsThreadSafe() ? std::unique_lock<std::mutex>() : std::unique_lock<std::mutex>(FVaultLock);
}

// Name may come from a caller or from the registry's answer, so it passes CheckedLocatorFileName
// before it becomes part of a path. The suffix is added after that check and is built from fixed
// texts: "abc" with ".zip" becomes abc.zip in the cache folder.
std::string TAppRegistryLocator::CacheFile(std::string_view Name, std::string_view What, std::string_view Suffix) const {
  return rt::Path::Combine(FCachePath, std::string(CheckedLocatorFileName(Name, What)) + std::string(Suffix));
}

// WithProgress is off for icons, so that their bytes are not counted as package or extension
// progress. Cancelling works either way, through the separate query passed to Download.
rt::ComPtr<IReleasedFile> TAppRegistryLocator::DownloadUrl(std::string_view URL, const std::string& FileName,
                                                           bool WithProgress) {
  // An older file under this name must go first, or the existence test at the end could take it
  // for the new one.
  rt::DeleteFileIfExists(FileName);
  TDownloadProgressProc progress;
  if (WithProgress) {
    // FProgress is looked up at each call and not captured, so SetProgress takes effect on the
    // next report, and null simply means nobody is listening.
    progress = [this](bool& cancel, std::int64_t position, std::int64_t total) {
      if (FProgress)
        FProgress->OnProgress(cancel, position, total);
      else
        cancel = false;
    };
  }
  Download(URL, FileName, progress, [this] { return FProgress && FProgress->Cancelled(); });
  return win::FileExists(FileName) ? rt::CreateInterfaced<TReleasedFile>(FileName) : nullptr;
}

// Takes the first address that does not raise: if the first of three fails and the second
// succeeds, the third is not asked. An error that another address cannot mend leaves the loop at
// once.
rt::ComPtr<IReleasedFile> TAppRegistryLocator::DownloadRevision(std::string_view RevisionGuid,
                                                                const std::string& FileName) {
  std::vector<std::string> urls;
  {
    // The lock covers the lookup alone. It is released before the downloads start, so a slow
    // transfer does not hold up other vault calls.
    auto lock = LockVault();
    auto vault = FSession->GetVaultIntf();
    if (!vault) throw rt::Exception("Cannot connect to Vault");
    urls = GetRevisionDownloadURLs(*vault, RevisionGuid);
  }
  std::string lastError;
  for (const auto& url : urls) {
    try {
      // Raised inside the try on purpose: an empty address counts as one failed attempt and the
      // next one still gets its turn.
      if (url.empty()) throw rt::Exception(rt::Format("Download url is empty. RevisionGUID: %s", {RevisionGuid}));
      return DownloadUrl(url, FileName, true);
    } catch (const ws::EProxyLoginEnded&) {
      throw;  // every address goes through the same proxy
    } catch (const EDownloadFileError&) {
      throw;  // and into the same file
    } catch (const std::exception& error) {
      // Each failure overwrites the one before, so the message raised at the end is that of the
      // last address tried.
      lastError = error.what();
    }
  }
  throw rt::Exception(lastError);
}

// The file identifier is used directly as the revision identifier, with no lookup by name.
rt::ComPtr<IReleasedFile> TAppRegistryLocator::GetReleasedFile(std::string_view FileId) {
  return DownloadRevision(FileId, CacheFile(FileId, "file identifier", ".zip"));
}

// Vault items are looked up under the name with "-1" appended, so "readme.txt" is sought as
// "readme.txt-1". The lock is held until the answer has been copied into the result.
std::string TAppRegistryLocator::RevisionGuidOfItem(std::string_view Name) {
  auto lock = LockVault();
  auto vault = FSession->GetVaultIntf();
  if (!vault) throw rt::Exception("Cannot connect to Vault");
  return GetItemRevisionGUIDByHRID(*vault, std::string(Name) + "-1");
}

rt::ComPtr<IReleasedFile> TAppRegistryLocator::FindReleasedFile(std::string_view Name) {
  // Built outside the try, so a name refused by the check raises and is not reported as a file
  // that was not found.
  const std::string fileName = CacheFile(Name, "file name");
  std::string revisionGuid;
  // A failed lookup means "no such file" and gives null. The download comes after the try, so once
  // the item is found its failures do reach the caller.
  try {
    revisionGuid = RevisionGuidOfItem(Name);
  } catch (const std::exception&) {
    return nullptr;
  }
  return DownloadRevision(revisionGuid, fileName);
}

// The same lookup as FindReleasedFile without the download; a failure gives an empty identifier.
TReleasedFileId TAppRegistryLocator::GetReleasedFileId(std::string_view Name) {
  try {
    return RevisionGuidOfItem(Name);
  } catch (const std::exception&) {
    return {};
  }
}

std::unique_ptr<TProductExtension> TAppRegistryLocator::GetLastExtension(std::string_view HRID) {
  // Held to the end of the method, because product and version are references handed out by the
  // client and ConvertProduct still reads them. ConvertProduct must therefore not take this lock
  // again.
  std::lock_guard guard(FClientLock);
  const std::string session = FSession->GetSessionId();
  auto& product = FAppRegIntf->GetProductByHRID(session, HRID);
  // The answer is compared with the question before it is used: a record with another HRID means
  // the product is unknown.
  if (product.HRID != HRID)
    throw EProductExtensionNotFound(rt::Format("Product \"%s\" not found in AppRegistry.", {HRID}));
  auto& version = FAppRegIntf->GetProductLastVersion(session, product.Guid, &FSession->GetPlatformVersion(),
                                                     FSession->GetTargetPlatform(), &FSession->GetProductFilter());
  // The same test for the version, which has to belong to the product just found.
  if (version.ProductGuid != product.Guid)
    throw EProductExtensionNotFound(rt::Format("No versions found for product \"%s\" in AppRegistry.", {HRID}));
  return ConvertProduct(product, version);
}

// This locator does not look extensions up by a version text; the result is null for every pair.
std::unique_ptr<TProductExtension> TAppRegistryLocator::GetExtension(std::string_view, std::string_view) {
  return nullptr;
}

// Works in the opposite direction to GetLastExtension: the version is found first and names its
// product. Both answers are again compared with what was asked.
std::unique_ptr<TProductExtension> TAppRegistryLocator::GetExtensionByVersionGuid(std::string_view VersionGuid) {
  std::lock_guard guard(FClientLock);
  const std::string session = FSession->GetSessionId();
  auto& version = FAppRegIntf->GetProductVersionByGUID(session, VersionGuid, &FSession->GetPlatformVersion());
  if (version.Guid != VersionGuid)
    throw EProductExtensionNotFound(rt::Format("Product version id %s not found in AppRegistry.", {VersionGuid}));
  auto& product = FAppRegIntf->GetProduct(session, version.ProductGuid, &FSession->GetPlatformVersion(),
                                          FSession->GetTargetPlatform(), &FSession->GetProductFilter());
  if (product.Guid != version.ProductGuid)
    throw EProductExtensionNotFound(
        rt::Format("Product id %s not found in AppRegistry.", {ws::WireText(version.ProductGuid)}));
  return ConvertProduct(product, version);
}

// Runs with FClientLock held by its callers. The icons come over plain downloads and not through
// the SOAP client. An icon that is listed but cannot be fetched raises, and the extension is then
// not returned.
std::unique_ptr<TProductExtension> TAppRegistryLocator::ConvertProduct(const ws::TASR_Product& Product,
                                                                       const ws::TASR_ProductVersion& Version) {
  auto extension = NewExtensionFromProduct(Product, Version);
  DownloadIcon(Version, "SmallIcon", extension->SmallImageBinary);
  DownloadIcon(Version, "LargeIcon", extension->LargeImageBinary);
  return extension;
}

// Uses the first resource whose description matches, whatever its case. When none matches, Image
// stays as it was and nothing is raised, so an icon is optional.
void TAppRegistryLocator::DownloadIcon(const ws::TASR_ProductVersion& Version, std::string_view Name,
                                       std::vector<std::uint8_t>& Image) {
  for (int i = 0; i < Version.Resources.Count(); ++i) {
    const auto& resource = Version.Resources.Items(i);
    if (!win::SameText(resource.Description, Name)) continue;
    // The icon's name is part of the file name, so the two icons of one version do not overwrite
    // each other: version "v1" gives v1-SmallIcon and v1-LargeIcon.
    const std::string fileName = CacheFile(Version.Guid, "version identifier", "-" + std::string(Name));
    const std::string url = ws::WireText(resource.URL);
    try {
      DownloadUrl(url, fileName, false);
    } catch (const ws::EProxyLoginEnded&) {
      // Passed on unchanged, as is the file error below, because the download workers recognise
      // both by type and do not try them again.
      throw;
    } catch (const EDownloadFileError&) {
      throw;
    } catch (const std::exception& error) {
      // The address is masked because this text can end up in the log or in front of the user.
      throw rt::Exception(
          rt::Format("Cannot download \"%s\" resource (%s) - %s", {Name, error.what(), rt::MaskUrlCredentials(url)}));
    }
    Image = rt::ReadFileBytes(fileName);
    return;
  }
}

// The address is already in the record, so neither the vault nor the client is asked. The record
// has to come from one of the lookups above or carry a URL of its own.
rt::ComPtr<IReleasedFile> TAppRegistryLocator::GetReleasedExtension(const TProductExtension& Extension) {
  if (Extension.URL.empty())
    throw rt::Exception(rt::Format("Download url is empty. Extension: %s", {Extension.HRID}));
  return DownloadUrl(Extension.URL, CacheFile(Extension.Guid, "extension identifier", ".zip"), true);
}

rt::ComPtr<IReleasedFile> TAppRegistryLocator::GetPreferences(std::string_view PreferencesId) {
  if (PreferencesId.empty()) throw rt::Exception("PreferencesId is empty");
  return DownloadRevision(PreferencesId, CacheFile(PreferencesId, "preferences identifier"));
}

// Ignores case, as the session does when it sorts the list and drops duplicates.
bool TAppRegistryLocator::IsExtensionAvailable(std::string_view HRID) {
  for (const auto& available : FSession->GetAvailableExtensions())
    if (win::SameText(available, HRID)) return true;
  return false;
}

void TAppRegistryLocator::SetProgress(rt::ComPtr<IFileLocatorProgress> Progress) { FProgress = std::move(Progress); }

void TAppRegistryLocator::TrackInstallation() {
  // Empty when the session was opened without a product name or version, or when the registry
  // could not find that version.
  const std::string versionGuid = FSession->GetProductVersionGUID();
  if (versionGuid.empty()) return;
  try {
    std::lock_guard guard(FClientLock);
    FAppRegIntf->InstallationStatus(FSession->GetSessionId(), true, versionGuid, "installed");
  } catch (const std::exception&) {
    // The report is a courtesy to the registry; the installation stands without it.
  }
}

// Needs no session and no locator, just the address from the parameters. An old FileName is
// deleted first, so after a failed lookup no earlier agreement is left to be mistaken for this
// one.
void DownloadEULA(std::string_view LocatorParams, std::string_view ProductName, std::string_view ProductVersion,
                  std::string_view FileName) {
  rt::DeleteFileIfExists(FileName);
  auto client = NewClient(TAppRegistryLocator::GetServiceUrl(LocatorParams));
  // links refers to what the client returned, so the client has to stay alive until the loop is
  // done.
  auto& links = client->GetEulaLinks(ProductName, ProductVersion);
  if (links.Count() == 0) throw rt::Exception("Empty collection of EULA links has returned from server");
  for (int i = 0; i < links.Count(); ++i) {
    if (win::SameText(links.Items(i).Name, "eula.zip")) {
      // No progress and no cancel query are passed, so this download cannot be cancelled from
      // here.
      Download(ws::WireText(links.Items(i).Url), std::string(FileName), nullptr);
      return;
    }
  }
  throw rt::Exception("Server doesn't return installer EULA");
}

}  // namespace quenor::engine
