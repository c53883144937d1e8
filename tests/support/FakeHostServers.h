#pragma once
// The fake host's documents, views, server modules, task processes and link service. Every call that does
// something in the host is written to the shared call log as one line ("ShowServerObject <name>",
// "Activate <view>", "StartServerProcess <name> <parameters>", "HandleLink <name> <link>",
// "ReleaseServerProcess <name>", "OpenDocumentLink <link>"), so a test compares what the host was asked to do.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/text/Text.h"
#include "runtime/host/ServerInterfaces.h"

namespace quenor::test {

using HostCallLog = std::vector<std::string>;

class FakeServerDocument;

class FakeServerView : public rt::TInterfacedObject<rt::IServerView, rt::IViewActivation> {
 public:
  FakeServerView(std::shared_ptr<HostCallLog> log, FakeServerDocument* document, std::string name)
      : Name(std::move(name)), log_(std::move(log)), document_(document) {}

  rt::HRESULT QueryInterface(const rt::IID& iid, void** object) override;
  rt::HRESULT GetDocument(rt::ComPtr<rt::IServerDocument>& document) override;
  rt::HRESULT GetViewName(std::string& name) override;
  rt::HRESULT GetViewParameters(std::string& parameters) override;
  rt::HRESULT Activate() override;

  std::string Name;
  std::string Parameters;
  // Offers IViewActivation.
  bool Activatable = true;

 private:
  std::shared_ptr<HostCallLog> log_;
  // The document owns its views; null for a view without document.
  FakeServerDocument* document_;
};

// A document named by its file name. With OwnLink set it offers IDocumentLink; with HandlesLinks also
// ILinkHandler, answering HandleLink with LinkHandled.
class FakeServerDocument
    : public rt::TInterfacedObject<rt::IServerDocument, rt::IDocumentLink, rt::ILinkHandler> {
 public:
  FakeServerDocument(std::shared_ptr<HostCallLog> log, std::string fileName)
      : FileName(std::move(fileName)), log_(std::move(log)) {}

  FakeServerView& AddView(std::string name, std::string parameters = {});

  rt::HRESULT QueryInterface(const rt::IID& iid, void** object) override;
  rt::HRESULT GetViewCount(std::int32_t& count) override;
  rt::HRESULT GetFileName(std::string& fileName) override;
  rt::HRESULT GetView(std::int32_t index, rt::ComPtr<rt::IServerView>& view) override;
  rt::HRESULT GetLinkText(std::string& link) override;
  rt::HRESULT MatchesLink(std::string_view link, std::int32_t& matches) override;
  rt::HRESULT HandlesScheme(std::string_view scheme, std::int32_t& handles) override;
  rt::HRESULT HandleLink(std::string_view link, std::int32_t& handled) override;

  std::string FileName;
  std::optional<std::string> OwnLink;
  bool HandlesLinks = false;
  std::set<std::string, win::TextLessNoCase> Schemes;
  bool LinkHandled = true;
  std::vector<rt::ComPtr<FakeServerView>> Views;

 private:
  std::shared_ptr<HostCallLog> log_;
};

class FakeServerModule : public rt::TInterfacedObject<rt::IServerModule> {
 public:
  explicit FakeServerModule(std::shared_ptr<HostCallLog> log) : log_(std::move(log)) {}

  FakeServerDocument& AddDocument(std::string fileName);

  rt::HRESULT GetDocumentCount(std::int32_t& count) override;
  rt::HRESULT GetDocument(std::int32_t index, rt::ComPtr<rt::IServerDocument>& document) override;

  std::vector<rt::ComPtr<FakeServerDocument>> Documents;

 private:
  std::shared_ptr<HostCallLog> log_;
};

// With HandlesLinks it offers ILinkHandler, answering HandleLink with LinkHandled.
class FakeServerProcess : public rt::TInterfacedObject<rt::IServerProcess, rt::ILinkHandler> {
 public:
  FakeServerProcess(std::shared_ptr<HostCallLog> log, std::string name)
      : Name(std::move(name)), log_(std::move(log)) {}

  rt::HRESULT QueryInterface(const rt::IID& iid, void** object) override;
  rt::HRESULT HandleLink(std::string_view link, std::int32_t& handled) override;

  std::string Name;
  bool HandlesLinks = true;
  bool LinkHandled = true;

 private:
  std::shared_ptr<HostCallLog> log_;
};

class FakeProcessRegistry : public rt::TInterfacedObject<rt::IProcessRegistry> {
 public:
  rt::HRESULT FindProcess(std::string_view path, rt::ComPtr<rt::IServerProcess>& process) override;

  std::map<std::string, rt::ComPtr<FakeServerProcess>, win::TextLessNoCase> Processes;
};

// Placeholders are replaced in the link as they stand; a link splits into the scheme before ":" (two
// characters at least, so a drive letter is none), the path after it without a leading "//" up to "?",
// and the parameters after "?". OpenDocumentLink handles the links in DocumentLinks.
class FakeLinkService : public rt::TInterfacedObject<rt::ILinkService> {
 public:
  explicit FakeLinkService(std::shared_ptr<HostCallLog> log) : log_(std::move(log)) {}

  rt::HRESULT ExpandLink(std::string_view link, std::string& expanded) override;
  rt::HRESULT SplitLink(std::string_view link, std::string& scheme, std::string& path,
                        std::string& parameters) override;
  rt::HRESULT IsHostScheme(std::string_view scheme, std::int32_t& hostScheme) override;
  rt::HRESULT OpenDocumentLink(std::int32_t flags, std::string& link, rt::ComPtr<rt::IServerDocument>& document,
                               std::int32_t& handled) override;

  std::map<std::string, std::string> Placeholders;
  std::set<std::string, win::TextLessNoCase> HostSchemes{"QZV", "QZVProcess"};
  std::set<std::string, win::TextLessNoCase> DocumentLinks;

 private:
  std::shared_ptr<HostCallLog> log_;
};

}  // namespace quenor::test
