/*
 * Normalizes typed server addresses, recognizes a failed login by its message and thins out a
 * server list. Both URL functions share Compose and differ in whether the path and the port
 * replacement apply. Host comparison works on upper-case copies, so the list entries keep their
 * spelling.
 */
#include "vault/client/ServerAddresses.h"

#include "platform/core/text/Text.h"
#include "runtime/text/Format.h"
#include "runtime/text/UrlHelpers.h"

namespace quenor::vault {
namespace {

struct TServerEntry {
  std::string Host;
  std::string Port;
};

// "srv:9780" gives host "SRV" and port "9780"; without a colon the port stays empty.
TServerEntry SplitEntry(std::string_view Entry) {
  const auto colon = Entry.find(':');
  if (colon == std::string_view::npos) return {win::AsciiUpperCase(Entry), {}};
  return {win::AsciiUpperCase(Entry.substr(0, colon)), win::AsciiUpperCase(Entry.substr(colon + 1))};
}

// Whether Other is the same server under a longer name.
bool NamesLonger(const TServerEntry& Entry, const TServerEntry& Other) {
  // The added dot keeps "srv" from matching "srv2.lan". An entry "srv" gives way to
  // "srv.lan:9780", but "srv:80" does not, as its port differs.
  return Other.Host.starts_with(Entry.Host + ".") && (Entry.Port.empty() || Entry.Port == Other.Port);
}

std::string Compose(std::string_view Text, bool KeepPath) {
  std::string text(Text);
  const std::string lower = win::AsciiLowerCase(text);
  if (lower.find("http://") == std::string::npos && lower.find("https://") == std::string::npos)
    text = "http://" + text;
  std::string scheme, host, path;
  std::uint16_t port = 0;
  rt::CrackURL(text, scheme, host, port, path);
  if (!KeepPath) return rt::Format("%s://%s:%d", {scheme, host, static_cast<int>(port)});
  if (port == 80 && text.find(":80") == std::string::npos) port = 9780;
  // A path without "vault" is replaced as a whole, not extended.
  if (win::AsciiLowerCase(path).find("vault") == std::string::npos) path = "/vault";
  return rt::Format("%s://%s:%d%s", {scheme, host, static_cast<int>(port), path});
}

}  // namespace

std::string ComposeVaultURL(std::string_view Text) { return Compose(Text, true); }

std::string StripURLPath(std::string_view Text) { return Compose(Text, false); }

bool IsInvalidCredentialsMessage(std::string_view Text) {
  const std::string lower = win::AsciiLowerCase(Text);
  return lower.find("invalid") != std::string::npos && lower.find("username") != std::string::npos &&
         lower.find("password") != std::string::npos;
}

void RemoveDuplicateServers(std::vector<std::string>& Servers) {
  for (std::size_t i = 0; i < Servers.size();) {
    const TServerEntry entry = SplitEntry(Servers[i]);
    bool duplicate = false;
    for (std::size_t j = 0; j < Servers.size() && !duplicate; ++j)
      duplicate = j != i && NamesLonger(entry, SplitEntry(Servers[j]));
    if (duplicate)
      Servers.erase(Servers.begin() + static_cast<std::ptrdiff_t>(i));
    else
      ++i;
  }
}

}  // namespace quenor::vault
