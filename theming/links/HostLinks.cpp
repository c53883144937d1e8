/*
 * Turns a host view into the link text it answers to and searches the host's open views for a
 * link. FindOpenDocumentView walks modules, documents and views and puts each view to
 * ViewMatchesLink, which leaves the decision to the document or compares with GetViewLinkText. The
 * scheme test and the resolving of relative links work from the focused view's document instead.
 * Nothing is kept between calls, and failed host calls raise through OleCheck.
 */
#include "theming/links/HostLinks.h"

#include <algorithm>

#include "platform/core/text/Text.h"
#include "runtime/host/HostBinding.h"

namespace theming {

namespace {

// A null view gives a null document, so having no focused view is not an error for the callers.
rt::ComPtr<rt::IServerDocument> DocumentOf(rt::IServerView* view) {
  rt::ComPtr<rt::IServerDocument> document;
  if (view) rt::OleCheck(view->GetDocument(document));
  return document;
}

rt::ComPtr<rt::IServerDocument> FocusedDocument(rt::IClient& client) {
  rt::ComPtr<rt::IServerView> view;
  rt::OleCheck(client.GetFocusedView(view));
  return DocumentOf(view.get());
}

}  // namespace

std::string GetViewLinkText(rt::IServerView* view) {
  auto document = DocumentOf(view);
  if (!document) return {};
  std::string text;
  // A document with its own link text decides alone: neither view name nor parameters are added.
  if (auto documentLink = document.As<rt::IDocumentLink>()) {
    rt::OleCheck(documentLink->GetLinkText(text));
    return text;
  }
  rt::OleCheck(document->GetFileName(text));
  std::int32_t viewCount = 0;
  rt::OleCheck(document->GetViewCount(viewCount));
  const bool named = viewCount > 1;
  if (named) {
    std::string name;
    rt::OleCheck(view->GetViewName(name));
    text += "?ViewName=" + name;
  }
  std::string parameters;
  rt::OleCheck(view->GetViewParameters(parameters));
  std::replace(parameters.begin(), parameters.end(), '|', ';');
  // Only the first addition gets the question mark. With file a.doc, view Main and parameters
  // x=1|y=2, two views give "a.doc?ViewName=Main;x=1;y=2" and a single view gives "a.doc?x=1;y=2".
  if (!parameters.empty()) text += (named ? ";" : "?") + parameters;
  return text;
}

bool ViewMatchesLink(rt::IServerView* view, std::string_view link) {
  // A view without a file name would otherwise answer to the empty link.
  if (!view || link.empty()) return false;
  if (auto documentLink = DocumentOf(view).As<rt::IDocumentLink>()) {
    std::int32_t matches = 0;
    rt::OleCheck(documentLink->MatchesLink(link, matches));
    return matches != 0;
  }
  // The whole text is compared, so the same parameters in another order do not match.
  return win::SameText(GetViewLinkText(view), link);
}

rt::ComPtr<rt::IServerView> FindOpenDocumentView(rt::IClient& client, std::string_view link) {
  std::int32_t moduleCount = 0;
  rt::OleCheck(client.GetServerModuleCount(moduleCount));
  for (std::int32_t m = 0; m < moduleCount; ++m) {
    rt::ComPtr<rt::IServerModule> module;
    rt::OleCheck(client.GetServerModule(m, module));
    // A null entry in the host's lists is skipped and does not end the search.
    if (!module) continue;
    std::int32_t documentCount = 0;
    rt::OleCheck(module->GetDocumentCount(documentCount));
    for (std::int32_t d = 0; d < documentCount; ++d) {
      rt::ComPtr<rt::IServerDocument> document;
      rt::OleCheck(module->GetDocument(d, document));
      if (!document) continue;
      std::int32_t viewCount = 0;
      rt::OleCheck(document->GetViewCount(viewCount));
      for (std::int32_t v = 0; v < viewCount; ++v) {
        rt::ComPtr<rt::IServerView> view;
        rt::OleCheck(document->GetView(v, view));
        if (ViewMatchesLink(view.get(), link)) return view;
      }
    }
  }
  return nullptr;
}

bool FocusedViewHandlesScheme(rt::IClient& client, std::string_view scheme, rt::ComPtr<rt::ILinkHandler>& handler,
                              rt::ComPtr<rt::IDocumentLink>& documentLink) {
  handler = nullptr;
  documentLink = nullptr;
  auto foundHandler = FocusedDocument(client).As<rt::ILinkHandler>();
  auto foundLink = foundHandler.As<rt::IDocumentLink>();
  // The outputs are set only when both interfaces are there, so they are both set or both null.
  // They stay set when the scheme is refused below, so a caller must go by the result and not by
  // the pointers.
  if (!foundLink) return false;
  handler = foundHandler;
  documentLink = foundLink;
  std::int32_t handles = 0;
  rt::OleCheck(documentLink->HandlesScheme(scheme, handles));
  return handles != 0;
}

std::string ResolveRelativeLink(rt::IClient& client, std::string_view link) {
  // Only the backslash forms count as relative: "..\a.doc" is expanded, while "../a.doc" and
  // "a.doc" come back unchanged.
  if (!link.starts_with(".\\") && !link.starts_with("..\\")) return std::string(link);
  auto document = FocusedDocument(client);
  if (!document) return std::string(link);
  std::string fileName;
  rt::OleCheck(document->GetFileName(fileName));
  std::string expanded = rt::VFS_ExpandRelativePath(rt::VFS_ExtractFilePath(fileName), link);
  // Without the host's file system nothing could be expanded; the link stays what it was.
  return expanded.empty() ? std::string(link) : expanded;
}

}  // namespace theming
