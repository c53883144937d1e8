#pragma once
// The addresses the server connection dialog composes and the list of servers it found.
#include <string>
#include <string_view>
#include <vector>

namespace quenor::vault {

// An address as typed made into a vault address: the http scheme when none is given, port 9780 for
// the default http port not written out, and the path "/vault" unless the path names a vault.
std::string ComposeVaultURL(std::string_view Text);
// Scheme, host and port only.
std::string StripURLPath(std::string_view Text);
bool IsInvalidCredentialsMessage(std::string_view Text);
// Entries "host" or "host:port"; an entry goes when another lists its host followed by "." (and, when
// it names a port, the same port): a short host name gives way to its full name.
void RemoveDuplicateServers(std::vector<std::string>& Servers);

}  // namespace quenor::vault
