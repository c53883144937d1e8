#pragma once
// Vault servers published in the directory as service connection points. There is no directory
// service here: the searcher is replaceable and by default finds nothing.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vault/client/BroadcastUtilities.h"

namespace quenor::vault {

struct TSearchResult {
  std::string ServiceDns;
  std::string ServicePort;
};

class IDirectorySearcher {
 public:
  virtual ~IDirectorySearcher() = default;
  // Every service connection point the filter matches, in the directory's order; a failure raises.
  virtual std::vector<TSearchResult> Search(std::string_view Filter) = 0;
};

// The searcher of this platform: none, so nothing is found.
std::shared_ptr<IDirectorySearcher> GetDirectorySearcher();
void SetDirectorySearcher(std::shared_ptr<IDirectorySearcher> Searcher);

// "(&(objectClass=serviceConnectionPoint)(cn=<name>))", the name escaped as a filter value.
std::string ServiceConnectionPointFilter(std::string_view ObjectName);

// Searches first, then hands each result to the handler until a stop is asked; a port that is no whole
// number raises and ends the delivery there.
void SearchDirectory(std::string_view ObjectName, const TBroadcastResponseHandler& Handler,
                     const std::atomic<bool>* Terminated = nullptr);

}  // namespace quenor::vault
