#pragma once
// The most a reply may take in memory, as received and as inflated, so that a large or hostile reply
// is refused before it exhausts memory instead of ending the process or the call in bad_alloc.
#include <cstdint>
#include <string_view>

#include "runtime/diagnostics/Exception.h"

namespace ws {

inline constexpr std::int64_t DefaultMaxReplySize = std::int64_t{256} << 20;
std::int64_t MaxReplySize();
void SetMaxReplySize(std::int64_t Size);

// The reason given for a reply that could not be held all the same.
inline constexpr std::string_view NoMemoryForReplyText = "Not enough memory for the reply";

// A reply refused for its size.
class EReplyTooLarge : public rt::Exception {
 public:
  using Exception::Exception;
};

}  // namespace ws
