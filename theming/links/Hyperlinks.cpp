/*
 * Decides what opens a link and hands it over. OpenHyperlink lets the host expand and split the
 * link, then tries its routes in a fixed order; some routes only pass when they do not apply,
 * others give a final answer. Without a link service just the host-free routes run. DesktopMayOpen
 * stands before both calls of the desktop's opener, and ProcessHyperlink is the last resort for
 * schemes the host claims.
 */
#include "theming/links/Hyperlinks.h"

#include <cctype>
#include <charconv>

#include "platform/core/process/ShellExecute.h"
#include "platform/core/text/Text.h"
#include "platform/core/files/Files.h"
#include "runtime/files/ProductFolders.h"
#include "runtime/files/FileNames.h"
#include "runtime/files/PathText.h"
#include "runtime/forms/PdfDocuments.h"
#include "runtime/host/HostBinding.h"
#include "runtime/host/NetworkActivityMonitor.h"
#include "runtime/text/UrlHelpers.h"
#include "theming/links/HostLinks.h"

namespace theming {

namespace {

constexpr std::string_view kDocumentationLink = "QZV://Documentation";
// Upper case, because ParsePdfPageLink looks for it in an upper-cased copy of the link.
constexpr std::string_view kPageMarker = "#PAGE=";
constexpr std::string_view kMailPrefix = "mailto:";
constexpr std::string_view kTaskProcess = "PICKATASK";

bool IsWebScheme(std::string_view scheme) {
  return win::SameText(scheme, "http") || win::SameText(scheme, "https") || win::SameText(scheme, "ftp");
}

bool FileExists(const std::string& file) { return !file.empty() && win::FileExists(file); }

// The opener would also start programs and open local files: it gets web and valid e-mail addresses only.
bool DesktopMayOpen(std::string_view link) {
  if (IsWebScheme(LinkScheme(link))) return true;
  // The length test turns away a bare "mailto:"; everything after the prefix must be a valid
  // address.
  return link.size() > kMailPrefix.size() && win::SameText(link.substr(0, kMailPrefix.size()), kMailPrefix) &&
         rt::IsValidEmail(link.substr(kMailPrefix.size()));
}

bool OpenWithDesktop(std::string_view link) { return DesktopMayOpen(link) && win::ShellOpenDocument(link); }

// The host's link service; null without a host or when the host offers none.
rt::ComPtr<rt::ILinkService> HostLinkService(const rt::ComPtr<rt::IClient>& client) {
  rt::ComPtr<rt::ILinkService> service;
  if (client) rt::OleCheck(client->GetLinkService(service));
  return service;
}

struct TLinkParts {
  std::string Scheme;
  std::string Path;
  std::string Params;
};

TLinkParts SplitLink(rt::ILinkService& service, std::string_view link) {
  TLinkParts parts;
  rt::OleCheck(service.SplitLink(link, parts.Scheme, parts.Path, parts.Params));
  return parts;
}

// The host's split when it has a link service, else the scheme as it stands in the link.
std::string SchemeOf(std::string_view link) {
  if (auto service = HostLinkService(rt::GetClient())) return SplitLink(*service, link).Scheme;
  return LinkScheme(link);
}

bool IsHostScheme(rt::ILinkService& service, std::string_view scheme) {
  std::int32_t hostScheme = 0;
  rt::OleCheck(service.IsHostScheme(scheme, hostScheme));
  return hostScheme != 0;
}

// The documentation and web, PDF page and e-mail routes, which need no host.
bool OpenByHostFreeRoutes(std::string& link) {
  // The web route goes first, so a web address ending in ".pdf#page=3" is looked up as a help file
  // only when that route declines it. The link is changed only by a successful PDF parse, which
  // returns true, so after false the caller still has its own text.
  if (OpenDocumentationOrWebLink(link)) return true;
  int page = 0;
  if (ParsePdfPageLink(link, page)) {
    rt::OpenPDFAtPage(link, page);
    return true;
  }
  return OpenEmailLink(link);
}

// A process of that name is running in the host.
bool HostProcessExists(rt::IClient& client, std::string_view path) {
  rt::ComPtr<rt::IProcessRegistry> registry;
  rt::OleCheck(client.GetProcessRegistry(registry));
  rt::ComPtr<rt::IServerProcess> process;
  // Without a registry the process stays null and the answer is no.
  if (registry) rt::OleCheck(registry->FindProcess(path, process));
  return static_cast<bool>(process);
}

}  // namespace

std::string LinkScheme(std::string_view link) {
  const std::size_t colon = link.find(':');
  if (colon == std::string_view::npos || colon == 0) return {};
  // A drive letter passes as a scheme: "C:\a.txt" gives "C", which IsWebScheme refuses. "a b:c"
  // gives an empty result because of the space.
  for (char c : link.substr(0, colon))
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
  return std::string(link.substr(0, colon));
}

bool IsInternalScheme(std::string_view scheme) {
  rt::ComPtr<rt::INetworkActivityMonitor> gate = rt::GetNetworkActivityMonitor();
  // When the preferences allow the browser, any scheme counts as internal, even an empty one; the
  // names below matter only otherwise.
  if (gate && gate->AllowedInPreferences(rt::TAllowedNetworkArea::anaBrowser, true)) return true;
  return win::SameText(scheme, "QZV") || win::SameText(scheme, "QZVProcess");
}

bool OpenWebLink(std::string_view url, bool checkBrowser) {
  const std::string scheme = SchemeOf(url);
  if (checkBrowser && !rt::GetUseExternalWebBrowser() && IsInternalScheme(scheme)) return false;
  // A web scheme passes here even when the built-in browser is allowed, so a call without the
  // browser check still reaches the desktop. Other internal schemes stop.
  if (!IsWebScheme(scheme) && IsInternalScheme(scheme)) return false;
  // Reads the scheme from the link text again, since the one above may come from the host's split.
  if (!DesktopMayOpen(url)) return false;
  win::ShellOpenDocument(url);
  // True means the link was handed over, so callers try no further route whatever the opener
  // answered.
  return true;
}

bool OpenDocumentationOrWebLink(std::string_view link) {
  // Only the exact link, in any case, is replaced by an address; with the option set it goes on
  // like any other link.
  if (win::SameText(link, kDocumentationLink) && !rt::GetInternalOptionBoolean("DocumentationScene", false)) {
    std::string address = rt::GetInternalOptionString("URLs", "Documentation");
    if (address.empty()) address = kDefaultDocumentationAddress;
    // No browser check, so the address goes to the desktop even when the built-in browser is
    // allowed.
    return OpenWebLink(address, false);
  }
  return OpenWebLink(link, true);
}

bool ParsePdfPageLink(std::string& link, int& page) {
  // ASCII upper-casing keeps every character in its place, so the offset found here also fits the
  // original link.
  const std::string upper = win::AsciiUpperCase(link);
  const std::size_t marker = upper.find(kPageMarker);
  if (marker == std::string::npos) return false;
  const std::string_view number = std::string_view(link).substr(marker + kPageMarker.size());
  int value = -1;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  // The number must fill the rest of the link: "guide.pdf#page=12" gives 12, while "12a" or
  // nothing after the marker gives -1 and the file is still accepted.
  if (error != std::errc() || end != number.data() + number.size()) value = -1;
  const std::string file = link.substr(0, marker);
  if (!win::SameText(rt::ExtractFileExt(file), ".PDF")) return false;
  const std::string found = rt::FindHelpFile(file);
  if (!FileExists(found)) return false;
  // Written last: a refusal above must leave the link alone, and number is a view into its
  // characters.
  link = found;
  page = value;
  return true;
}

bool OpenEmailLink(std::string_view link) {
  if (!rt::IsValidEmail(link)) return false;
  // The link is a bare address; the prefix is what lets it through DesktopMayOpen.
  return OpenWithDesktop(std::string(kMailPrefix) + std::string(link));
}

bool OpenHyperlink(std::string_view link) {
  std::string text(link);
  if (!text.empty() && text.front() == '/') text = rt::PosixPathToWindows(text);
  const rt::ComPtr<rt::IClient> client = rt::GetClient();
  const rt::ComPtr<rt::ILinkService> service = HostLinkService(client);
  if (!service) return OpenByHostFreeRoutes(text);

  std::string expanded;
  rt::OleCheck(service->ExpandLink(text, expanded));
  // Scheme and path come from the expanded link before relative paths are resolved, which is why
  // the path is resolved separately further down.
  const TLinkParts parts = SplitLink(*service, expanded);
  if (OpenByHostFreeRoutes(expanded)) return true;

  const std::string resolved = ResolveRelativeLink(*client, expanded);
  // A view that is already open is brought to the front instead of opening its document again. The
  // document is shown before the view is activated, and a view without activation support still
  // counts as opened.
  if (const auto view = FindOpenDocumentView(*client, resolved)) {
    rt::ComPtr<rt::IServerDocument> document;
    rt::OleCheck(view->GetDocument(document));
    rt::OleCheck(client->ShowServerObject(document.get()));
    if (const auto activation = view.As<rt::IViewActivation>()) rt::OleCheck(activation->Activate());
    return true;
  }

  rt::ComPtr<rt::ILinkHandler> handler;
  rt::ComPtr<rt::IDocumentLink> documentLink;
  // Once the focused document claims the scheme, its answer is final: a refusal returns false and
  // no later route is tried.
  if (FocusedViewHandlesScheme(*client, parts.Scheme, handler, documentLink)) {
    std::string shown;
    rt::OleCheck(documentLink->GetLinkText(shown));
    // The link points at the document already shown.
    if (!shown.empty() && !resolved.empty() && win::SameText(shown, resolved)) return false;
    std::int32_t handled = 0;
    rt::OleCheck(handler->HandleLink(resolved, handled));
    return handled != 0;
  }

  // For this scheme the path names a process, and unless that process is running the link goes no
  // further.
  if (win::SameText(parts.Scheme, "QZV") && !HostProcessExists(*client, parts.Path)) return false;

  // The second case takes a path that exists in the host's file system, resolved against the
  // focused document's folder; a "file" link is kept out even if its path exists.
  const bool hostDocument =
      (win::SameText(parts.Scheme, "QZVProcess") && IsHostScheme(*service, parts.Scheme)) ||
      (!win::SameText(parts.Scheme, "file") && rt::VFS_FileExists(ResolveRelativeLink(*client, parts.Path)));
  if (hostDocument) {
    std::string documentLinkText = resolved;
    rt::ComPtr<rt::IServerDocument> document;
    std::int32_t handled = 0;
    rt::OleCheck(service->OpenDocumentLink(0, documentLinkText, document, handled));
    return handled != 0;
  }

  // The desktop is asked only about schemes the host does not claim.
  if (!IsHostScheme(*service, parts.Scheme)) return OpenWithDesktop(resolved);
  return ProcessHyperlink(resolved);
}

bool ProcessHyperlink(std::string_view link) {
  // Needed here too, because this function can be called without OpenHyperlink's earlier routes.
  if (OpenDocumentationOrWebLink(link)) return true;
  const rt::ComPtr<rt::IClient> client = rt::GetClient();
  if (!client) return false;
  rt::ComPtr<rt::IServerProcess> process;
  // The process gets the link twice: as its start parameter and again through HandleLink once it
  // is shown.
  rt::OleCheck(client->StartServerProcess(kTaskProcess, link, process));
  if (!process) return false;
  rt::OleCheck(client->ShowServerObject(process.get()));
  bool handled = false;
  if (const auto handler = process.As<rt::ILinkHandler>()) {
    std::int32_t answer = 0;
    rt::OleCheck(handler->HandleLink(link, answer));
    handled = answer != 0;
  }
  // A process that refuses the link or is no link handler is released again; one that took it
  // stays open.
  if (!handled) rt::OleCheck(client->ReleaseServerProcess(process.get()));
  return handled;
}

}  // namespace theming
