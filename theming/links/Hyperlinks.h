#pragma once
// Opening the links shown in the framework's dialogs, labels and message boxes. The desktop's opener is
// given only web addresses (http, https, ftp), "mailto:" with a valid address and PDF help files that
// exist; a "file:" link, a program or an unknown scheme never reaches it, and a scheme the host claims
// goes to the host. Without a host (the installer) only the documentation and web, PDF and e-mail routes
// are tried.
#include <string>
#include <string_view>

namespace theming {

// The documentation site opened for "QZV://Documentation" when the host names no address.
inline constexpr std::string_view kDefaultDocumentationAddress = "https://www.quenor.com/documentation";

// Tries every route in order (documentation and web, PDF page, e-mail, then the host's open documents,
// focused view, processes and documents, and last the opener or the host's task process); true when one
// took the link. A host call that fails raises.
bool OpenHyperlink(std::string_view link);
// The documentation and web route, else the host's task process "PICKATASK" with the link.
bool ProcessHyperlink(std::string_view link);

bool OpenDocumentationOrWebLink(std::string_view link);
// With the browser check, a scheme the host's built-in browser takes is left to it.
bool OpenWebLink(std::string_view url, bool checkBrowser);
// The built-in browser is allowed in the preferences, or the scheme is the host's own.
bool IsInternalScheme(std::string_view scheme);
// "<file>.pdf#page=<n>" (marker and extension in any case): the link becomes the file found in the help
// folders, keeping the name's case, and the page the number (-1 when it is none). False, with the link
// unchanged, for any other link or a help file that does not exist.
bool ParsePdfPageLink(std::string& link, int& page);
// A valid e-mail address opened as "mailto:<address>".
bool OpenEmailLink(std::string_view link);
// The text before the first ":" when it is a scheme's name (letters, digits, "+", "-", "."), else empty.
std::string LinkScheme(std::string_view link);

}  // namespace theming
