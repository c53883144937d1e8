/*
 * Hands out one stateless comparer, created thread-safely on first use of Current.
 */
#include "engine/schema/TextEqualityComparer.h"

namespace quenor::engine {

const TTextEqualityComparer& TTextEqualityComparer::Current() {
  static const TTextEqualityComparer instance;
  return instance;
}

}  // namespace quenor::engine
