#pragma once
// The host program's documents, views, server modules and processes, and its link service: what a clicked
// link may open inside the host. Same convention as the host's other interfaces (status result, out
// parameters, UTF-8 texts, 32-bit Booleans, non-zero meaning true). IDocumentLink, ILinkHandler and
// IViewActivation are optional: callers ask a host object for them and do without.
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/host/Interfaces.h"

namespace rt {

class IServerDocument;

class IServerView : public IInterface {
 public:
  static constexpr IID Iid = win::MakeGUID("{6899D24C-00E1-4035-B433-FD3094260CCF}");

  // Null for a view without document.
  virtual HRESULT GetDocument(ComPtr<IServerDocument>& document) = 0;
  virtual HRESULT GetViewName(std::string& name) = 0;
  // A list separated by "|".
  virtual HRESULT GetViewParameters(std::string& parameters) = 0;
};

class IServerDocument : public IInterface {
 public:
  static constexpr IID Iid = win::MakeGUID("{AFC2251E-CC50-4C65-B58F-4C87F5F19584}");

  virtual HRESULT GetViewCount(std::int32_t& count) = 0;
  virtual HRESULT GetFileName(std::string& fileName) = 0;
  virtual HRESULT GetView(std::int32_t index, ComPtr<IServerView>& view) = 0;
};

// One of the host's server modules with its open documents.
class IServerModule : public IInterface {
 public:
  static constexpr IID Iid = win::MakeGUID("{6C6E7F47-038C-4228-AEB7-1413989C9119}");

  virtual HRESULT GetDocumentCount(std::int32_t& count) = 0;
  virtual HRESULT GetDocument(std::int32_t index, ComPtr<IServerDocument>& document) = 0;
};

// A process the host runs for a task; its own operations are the host's.
class IServerProcess : public IInterface {
 public:
  static constexpr IID Iid = win::MakeGUID("{0AE57D04-111D-45DB-855F-8CB10F0E6C36}");
};

// The host's processes by name.
class IProcessRegistry : public IInterface {
 public:
  static constexpr IID Iid = win::MakeGUID("{979A5D11-D8F8-4408-9B0A-F86CC3255D19}");

  // Null when no process has that name.
  virtual HRESULT FindProcess(std::string_view path, ComPtr<IServerProcess>& process) = 0;
};

class ILinkService : public IInterface {
 public:
  static constexpr IID Iid = win::MakeGUID("{81725397-F952-40B2-9EA6-B02C6A905894}");

  // The link with the host's placeholders resolved.
  virtual HRESULT ExpandLink(std::string_view link, std::string& expanded) = 0;
  virtual HRESULT SplitLink(std::string_view link, std::string& scheme, std::string& path,
                            std::string& parameters) = 0;
  // Non-zero when the host opens links of that scheme itself.
  virtual HRESULT IsHostScheme(std::string_view scheme, std::int32_t& hostScheme) = 0;
  // Opens the link as a host document; the host may change the link.
  virtual HRESULT OpenDocumentLink(std::int32_t flags, std::string& link, ComPtr<IServerDocument>& document,
                                   std::int32_t& handled) = 0;
};

// A document that knows its own link and which links it opens.
class IDocumentLink : public IInterface {
 public:
  static constexpr IID Iid = win::MakeGUID("{E9822C7C-165E-4346-BA0A-E51D92080C77}");

  virtual HRESULT GetLinkText(std::string& link) = 0;
  virtual HRESULT MatchesLink(std::string_view link, std::int32_t& matches) = 0;
  virtual HRESULT HandlesScheme(std::string_view scheme, std::int32_t& handles) = 0;
};

class ILinkHandler : public IInterface {
 public:
  static constexpr IID Iid = win::MakeGUID("{82D46D14-F808-45CC-AB41-B860278A1AAE}");

  virtual HRESULT HandleLink(std::string_view link, std::int32_t& handled) = 0;
};

class IViewActivation : public IInterface {
 public:
  static constexpr IID Iid = win::MakeGUID("{B3D04C3E-CDA5-4C91-AEFA-965D08F47B2F}");

  // Gives the view the focus.
  virtual HRESULT Activate() = 0;
};

}  // namespace rt
