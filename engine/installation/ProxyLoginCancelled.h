#pragma once
// What a person reads after cancelling the proxy's question: what happened, then what happens next.
#include <string>
#include <string_view>

namespace quenor::engine {

// The page stays where it was: its Next asks again.
inline std::string SignInEndedByProxyCancel(std::string_view Cancelled) {
  return std::string(Cancelled) + " Click Next to sign in again.";
}

// Met during the downloads: nothing more is fetched and the run ends.
inline std::string InstallationEndedByProxyCancel(std::string_view Cancelled) {
  return std::string(Cancelled) + " The installation stops; start the installer again to sign in to the proxy server.";
}

}  // namespace quenor::engine
