/*
 * Searches content type links from front to back for definitions and naming schemes alike, giving
 * null when none matches.
 */
#include "vault/model/ULBLifeCycle.h"

#include "platform/core/text/Text.h"

namespace quenor::vault {

rt::ComPtr<IULB_ContentTypeLink> FindContentTypeLinkIn(const std::vector<rt::ComPtr<IULB_ContentTypeLink>>& Links,
                                                       std::string_view ContentTypeGUID) {
  // Null entries are skipped before they would be dereferenced.
  for (const auto& link : Links)
    if (link && win::SameText(link->GetContentTypeGUID(), ContentTypeGUID)) return link;
  return nullptr;
}

}  // namespace quenor::vault
