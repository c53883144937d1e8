#pragma once
// Links into the host program: which of its open views a link points at, and whether the focused view
// opens links of a scheme itself.
#include <string>
#include <string_view>

#include "runtime/host/HostInterfaces.h"

namespace theming {

// The link a view answers to: its document's own link, else the file name, "?ViewName=<name>" when the
// document has more than one view, and the view's parameters with ";" between them. Empty for nil or a
// view without document.
std::string GetViewLinkText(rt::IServerView* view);
// The document's own matching when it offers one, else the view's link text without regard to case. An
// empty link matches no view.
bool ViewMatchesLink(rt::IServerView* view, std::string_view link);
// The first matching view of every module's documents, in index order; null when none matches.
rt::ComPtr<rt::IServerView> FindOpenDocumentView(rt::IClient& client, std::string_view link);
// The focused view's document as link handler and document link, when it is both; true when its document
// link handles the scheme.
bool FocusedViewHandlesScheme(rt::IClient& client, std::string_view scheme, rt::ComPtr<rt::ILinkHandler>& handler,
                              rt::ComPtr<rt::IDocumentLink>& documentLink);
// A link beginning with ".\" or "..\" expanded against the folder of the focused view's document; any
// other link, or one without such a document, as it is.
std::string ResolveRelativeLink(rt::IClient& client, std::string_view link);

}  // namespace theming
