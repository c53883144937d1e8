/*
 * Hands out one shared, stateless object, built on the first call.
 */
#include "engine/installation/Wow64Redirection.h"

namespace quenor::engine {

TWow64Redirection& GetWow64Redirection() {
  static TWow64Redirection instance;
  return instance;
}

}  // namespace quenor::engine
