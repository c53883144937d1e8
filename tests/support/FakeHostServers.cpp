/*
 * Plays the host's server side for tests: modules hold documents, documents hold views, and the
 * task processes, the process registry and the link service answer from public fields the test
 * sets beforehand. The objects that act append a line to one shared log before they answer, so the
 * order of calls across different objects can be compared. Optional interfaces are switched per
 * object through QueryInterface, which reads its flag at the moment of the query.
 */
#include "tests/support/FakeHostServers.h"

namespace quenor::test {

namespace {

// An optional interface the object does not offer now.
bool Withheld(const rt::IID& iid, const rt::IID& optional, bool offered, void** object) {
  // True only for the optional interface itself while its flag is off; other ids go on to the base
  // class. The out pointer is cleared because a COM caller expects null together with
  // E_NOINTERFACE.
  if (offered || iid != optional) return false;
  if (object) *object = nullptr;
  return true;
}

// The item parameter is a deduced type because the lists hold pointers to the fake classes while
// callers pass pointers to the interfaces. An index outside the list gives E_FAIL and leaves item
// as it was: with two items, 0 and 1 succeed, -1 and 2 fail.
template <class T>
rt::HRESULT ItemAt(const std::vector<rt::ComPtr<T>>& items, std::int32_t index, auto& item) {
  if (index < 0 || static_cast<std::size_t>(index) >= items.size()) return rt::E_FAIL;
  item = items[static_cast<std::size_t>(index)];
  return rt::S_OK;
}

}  // namespace

rt::HRESULT FakeServerView::QueryInterface(const rt::IID& iid, void** object) {
  if (Withheld(iid, rt::IViewActivation::Iid, Activatable, object)) return rt::E_NOINTERFACE;
  return TInterfacedObject::QueryInterface(iid, object);
}

// A view made without a document answers S_OK with a null pointer, so callers have to check the
// pointer and not just the result.
rt::HRESULT FakeServerView::GetDocument(rt::ComPtr<rt::IServerDocument>& document) {
  document = document_;
  return rt::S_OK;
}

rt::HRESULT FakeServerView::GetViewName(std::string& name) {
  name = Name;
  return rt::S_OK;
}

rt::HRESULT FakeServerView::GetViewParameters(std::string& parameters) {
  parameters = Parameters;
  return rt::S_OK;
}

rt::HRESULT FakeServerView::Activate() {
  log_->push_back("Activate " + Name);
  return rt::S_OK;
}

// The view gets a plain pointer back to this document; a counted one would form a cycle with Views
// and keep both alive. The returned reference survives later AddView calls, since the list moves
// only its pointers and not the views.
FakeServerView& FakeServerDocument::AddView(std::string name, std::string parameters) {
  auto view = rt::CreateInterfaced<FakeServerView>(log_, this, std::move(name));
  view->Parameters = std::move(parameters);
  Views.push_back(view);
  return *view;
}

// An OwnLink that holds an empty string still counts as set, so IDocumentLink is offered then too.
rt::HRESULT FakeServerDocument::QueryInterface(const rt::IID& iid, void** object) {
  if (Withheld(iid, rt::IDocumentLink::Iid, OwnLink.has_value(), object) ||
      Withheld(iid, rt::ILinkHandler::Iid, HandlesLinks, object))
    return rt::E_NOINTERFACE;
  return TInterfacedObject::QueryInterface(iid, object);
}

rt::HRESULT FakeServerDocument::GetViewCount(std::int32_t& count) {
  count = static_cast<std::int32_t>(Views.size());
  return rt::S_OK;
}

rt::HRESULT FakeServerDocument::GetFileName(std::string& fileName) {
  fileName = FileName;
  return rt::S_OK;
}

rt::HRESULT FakeServerDocument::GetView(std::int32_t index, rt::ComPtr<rt::IServerView>& view) {
  return ItemAt(Views, index, view);
}

rt::HRESULT FakeServerDocument::GetLinkText(std::string& link) {
  link = OwnLink.value_or(std::string());
  return rt::S_OK;
}

// Without an OwnLink nothing matches, not even an empty link; otherwise case is ignored.
rt::HRESULT FakeServerDocument::MatchesLink(std::string_view link, std::int32_t& matches) {
  matches = OwnLink && win::SameText(*OwnLink, link) ? 1 : 0;
  return rt::S_OK;
}

rt::HRESULT FakeServerDocument::HandlesScheme(std::string_view scheme, std::int32_t& handles) {
  handles = Schemes.contains(std::string(scheme)) ? 1 : 0;
  return rt::S_OK;
}

// The request is logged even when LinkHandled makes the answer 0, so a test can see that a refused
// link did arrive here.
rt::HRESULT FakeServerDocument::HandleLink(std::string_view link, std::int32_t& handled) {
  log_->push_back("HandleLink " + FileName + " " + std::string(link));
  handled = LinkHandled ? 1 : 0;
  return rt::S_OK;
}

// Passes the module's own log on, so that lines from the document and its views land in the same
// sequence.
FakeServerDocument& FakeServerModule::AddDocument(std::string fileName) {
  Documents.push_back(rt::CreateInterfaced<FakeServerDocument>(log_, std::move(fileName)));
  return *Documents.back();
}

rt::HRESULT FakeServerModule::GetDocumentCount(std::int32_t& count) {
  count = static_cast<std::int32_t>(Documents.size());
  return rt::S_OK;
}

rt::HRESULT FakeServerModule::GetDocument(std::int32_t index, rt::ComPtr<rt::IServerDocument>& document) {
  return ItemAt(Documents, index, document);
}

rt::HRESULT FakeServerProcess::QueryInterface(const rt::IID& iid, void** object) {
  if (Withheld(iid, rt::ILinkHandler::Iid, HandlesLinks, object)) return rt::E_NOINTERFACE;
  return TInterfacedObject::QueryInterface(iid, object);
}

rt::HRESULT FakeServerProcess::HandleLink(std::string_view link, std::int32_t& handled) {
  log_->push_back("HandleLink " + Name + " " + std::string(link));
  handled = LinkHandled ? 1 : 0;
  return rt::S_OK;
}

// An unknown path is not an error: the result is S_OK with a null process. The explicit conversion
// gives both branches one pointer type.
rt::HRESULT FakeProcessRegistry::FindProcess(std::string_view path, rt::ComPtr<rt::IServerProcess>& process) {
  auto found = Processes.find(std::string(path));
  process = found == Processes.end() ? nullptr : rt::ComPtr<rt::IServerProcess>(found->second);
  return rt::S_OK;
}

rt::HRESULT FakeLinkService::ExpandLink(std::string_view link, std::string& expanded) {
  expanded = link;
  // Placeholders are applied in the map's key order, so a value put in by an earlier one may still
  // be expanded by a later one. The search resumes behind the inserted text, so a value containing
  // its own placeholder does not loop.
  for (const auto& [placeholder, value] : Placeholders)
    for (auto at = expanded.find(placeholder); at != std::string::npos;
         at = expanded.find(placeholder, at + value.size()))
      expanded.replace(at, placeholder.size(), value);
  return rt::S_OK;
}

rt::HRESULT FakeLinkService::SplitLink(std::string_view link, std::string& scheme, std::string& path,
                                       std::string& parameters) {
  const auto colon = link.find(':');
  scheme = colon != std::string_view::npos && colon >= 2 ? std::string(link.substr(0, colon)) : std::string();
  std::string_view rest = scheme.empty() ? link : link.substr(colon + 1);
  if (!scheme.empty() && rest.starts_with("//")) rest.remove_prefix(2);
  const auto question = rest.find('?');
  path = rest.substr(0, question);
  parameters = question == std::string_view::npos ? std::string() : std::string(rest.substr(question + 1));
  return rt::S_OK;
}

rt::HRESULT FakeLinkService::IsHostScheme(std::string_view scheme, std::int32_t& hostScheme) {
  hostScheme = HostSchemes.contains(std::string(scheme)) ? 1 : 0;
  return rt::S_OK;
}

rt::HRESULT FakeLinkService::OpenDocumentLink(std::int32_t flags, std::string& link,
                                              rt::ComPtr<rt::IServerDocument>& document, std::int32_t& handled) {
  log_->push_back("OpenDocumentLink " + std::to_string(flags) + " " + link);
  // Even a handled link yields no document, so callers must cope with handled being 1 beside a
  // null pointer.
  document = nullptr;
  handled = DocumentLinks.contains(link) ? 1 : 0;
  return rt::S_OK;
}

}  // namespace quenor::test
