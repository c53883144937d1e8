/*
 * Builds a directory filter from an object name, runs it through a replaceable searcher and passes
 * each hit on as connection parameters. One searcher serves the whole process behind a mutex that
 * is held just long enough to copy or swap the pointer, so a slow search does not block a thread
 * that sets another.
 */
#include "vault/client/ServiceControlPointSupport.h"

#include <mutex>

#include "platform/core/text/NumberText.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/text/Format.h"

namespace quenor::vault {
namespace {

class TNoDirectory : public IDirectorySearcher {
 public:
  std::vector<TSearchResult> Search(std::string_view) override { return {}; }
};

std::mutex SearcherLock;
std::shared_ptr<IDirectorySearcher> Searcher = std::make_shared<TNoDirectory>();

}  // namespace

std::shared_ptr<IDirectorySearcher> GetDirectorySearcher() {
  std::lock_guard guard(SearcherLock);
  return Searcher;
}

void SetDirectorySearcher(std::shared_ptr<IDirectorySearcher> Replacement) {
  std::lock_guard guard(SearcherLock);
  // Null puts the empty searcher back, so SearchDirectory can call through the pointer without a
  // check.
  Searcher = Replacement ? std::move(Replacement) : std::make_shared<TNoDirectory>();
}

// A name holding "*", "(", ")", "\" or NUL would otherwise change the filter.
std::string ServiceConnectionPointFilter(std::string_view ObjectName) {
  std::string escaped;
  // Works on one input character at a time, so an added backslash is not escaped again: a*(b
  // becomes a\2a\28b.
  for (const char c : ObjectName) {
    switch (c) {
      case '*': escaped += "\\2a"; break;
      case '(': escaped += "\\28"; break;
      case ')': escaped += "\\29"; break;
      case '\\': escaped += "\\5c"; break;
      case '\0': escaped += "\\00"; break;
      default: escaped += c;
    }
  }
  return "(&(objectClass=serviceConnectionPoint)(cn=" + escaped + "))";
}

void SearchDirectory(std::string_view ObjectName, const TBroadcastResponseHandler& Handler,
                     const std::atomic<bool>* Terminated) {
  // The temporary shared pointer keeps this searcher alive until Search returns, even if it is
  // replaced meanwhile.
  const auto results = GetDirectorySearcher()->Search(ServiceConnectionPointFilter(ObjectName));
  for (const auto& result : results) {
    if (Terminated && *Terminated) return;
    const auto port = win::TryStrToInt(result.ServicePort);
    if (!port) throw rt::Exception(rt::Format("'%s' is not a valid integer value", {result.ServicePort}));
    TConnectionParameters params{result.ServiceDns, result.ServiceDns, *port, *port};
    if (Handler) Handler(params);
  }
}

}  // namespace quenor::vault
