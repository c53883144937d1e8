#pragma once
// Text keys that differ only in the case of ASCII letters count as the same key (file keys and paths).
#include <string_view>

#include "platform/core/text/Text.h"

namespace quenor::engine {

class TTextEqualityComparer {
 public:
  // The process-wide instance.
  static const TTextEqualityComparer& Current();

  bool EqualityComparerEquals(std::string_view left, std::string_view right) const {
    return win::SameText(left, right);
  }
  // Equal texts hash alike.
  int EqualityComparerGetHashCode(std::string_view value) const {
    return static_cast<int>(win::TextHashNoCase{}(value));
  }
};

}  // namespace quenor::engine
