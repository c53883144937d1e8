#include "theming/links/Hyperlinks.h"

#include <cctype>
#include <charconv>

#include "platform/core/process/ShellExecute.h"
#include "platform/core/text/Text.h"
#include "platform/core/files/Files.h"
#include "runtime/files/FileHelpers.h"
#include "runtime/files/FileNames.h"
#include "runtime/files/PathText.h"
#include "runtime/forms/PdfDocuments.h"
#include "runtime/host/HostBinding.h"
#include "runtime/host/NetworkActivityMonitor.h"
#include "runtime/text/UrlHelpers.h"

namespace theming {

namespace {

constexpr std::string_view kDocumentationLink = "QZV://Documentation";
constexpr std::string_view kPageMarker = "#PAGE=";

bool IsWebScheme(std::string_view scheme) {
  return win::SameText(scheme, "http") || win::SameText(scheme, "https") || win::SameText(scheme, "ftp");
}

bool FileExists(const std::string& file) { return !file.empty() && win::FileExists(file); }

}  // namespace

std::string LinkScheme(std::string_view link) {
  const std::size_t colon = link.find(':');
  if (colon == std::string_view::npos || colon == 0) return {};
  for (char c : link.substr(0, colon))
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
  return std::string(link.substr(0, colon));
}

bool IsInternalScheme(std::string_view scheme) {
  rt::ComPtr<rt::INetworkActivityMonitor> gate = rt::GetNetworkActivityMonitor();
  if (gate && gate->AllowedInPreferences(rt::TAllowedNetworkArea::anaBrowser, true)) return true;
  return win::SameText(scheme, "QZV") || win::SameText(scheme, "QZVProcess");
}

bool OpenWebLink(std::string_view url, bool checkBrowser) {
  const std::string scheme = LinkScheme(url);
  if (checkBrowser && !rt::GetUseExternalWebBrowser() && IsInternalScheme(scheme)) return false;
  // Only web addresses go to the desktop's opener: it would also start programs and open local files.
  if (!IsWebScheme(scheme)) return false;
  win::ShellOpenDocument(url);
  return true;
}

bool OpenDocumentationOrWebLink(std::string_view link) {
  if (win::SameText(link, kDocumentationLink) && !rt::GetInternalOptionBoolean("DocumentationScene", false)) {
    std::string address = rt::GetInternalOptionString("URLs", "Documentation");
    if (address.empty()) address = kDefaultDocumentationAddress;
    return OpenWebLink(address, false);
  }
  return OpenWebLink(link, true);
}

bool ParsePdfPageLink(std::string& link, int& page) {
  const std::string upper = win::AsciiUpperCase(link);
  const std::size_t marker = upper.find(kPageMarker);
  if (marker == std::string::npos) return false;
  const std::string_view number = std::string_view(link).substr(marker + kPageMarker.size());
  int value = -1;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error != std::errc() || end != number.data() + number.size()) value = -1;
  const std::string file = link.substr(0, marker);
  if (!win::SameText(rt::ExtractFileExt(file), ".PDF")) return false;
  const std::string found = rt::FindHelpFile(file);
  if (!FileExists(found)) return false;
  link = found;
  page = value;
  return true;
}

bool OpenEmailLink(std::string_view link) {
  if (!rt::IsValidEmail(link)) return false;
  return win::ShellOpenDocument("mailto:" + std::string(link));
}

bool OpenHyperlink(std::string_view link) {
  std::string text(link);
  if (!text.empty() && text.front() == '/') text = rt::PosixPathToWindows(text);
  if (OpenDocumentationOrWebLink(text)) return true;
  int page = 0;
  if (ParsePdfPageLink(text, page)) {
    rt::OpenPDFAtPage(text, page);
    return true;
  }
  return OpenEmailLink(text);
}

bool ProcessHyperlink(std::string_view link) { return OpenDocumentationOrWebLink(link); }

}  // namespace theming
