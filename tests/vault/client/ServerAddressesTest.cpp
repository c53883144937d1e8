/*
 * Checks how typed server names become full vault addresses and how a list of found servers is
 * thinned out. These are plain functions on text, so no server is needed.
 */
#include <gtest/gtest.h>

#include "vault/client/ServerAddresses.h"

namespace quenor::vault {
namespace {

TEST(ServerAddressesTest, ComposedVaultAddresses) {
  // A missing port becomes 9780 without a scheme and 443 with https. The path /other gives way to
  // /vault, while /MyVault/api is kept whole.
  const std::pair<std::string, std::string> cases[] = {
      {"vaultsrv", "http://vaultsrv:9780/vault"},
      {"vaultsrv:80", "http://vaultsrv:80/vault"},
      {"https://vaultsrv", "https://vaultsrv:443/vault"},
      {"http://vaultsrv:8080/other", "http://vaultsrv:8080/vault"},
      {"http://vaultsrv:8080/MyVault/api", "http://vaultsrv:8080/MyVault/api"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ComposeVaultURL(text), expected) << text;
  EXPECT_EQ(StripURLPath("https://vaultsrv:8443/vault"), "https://vaultsrv:8443");
  EXPECT_TRUE(IsInvalidCredentialsMessage("Invalid USERNAME or password."));
  EXPECT_FALSE(IsInvalidCredentialsMessage("Invalid password."));
}

TEST(ServerAddressesTest, ShortNamesGiveWayToTheirFullNamesOnly) {
  struct Case {
    std::vector<std::string> Found, Kept;
  };
  // A short name goes only if another continues it after a dot with the same port, ignoring case;
  // the rest keep their order and spelling.
  const Case cases[] = {
      {{"vault", "vault.corp.local"}, {"vault.corp.local"}},
      {{"vault:9780", "vault.corp:9780"}, {"vault.corp:9780"}},
      {{"vault:8080", "vault.corp:9780"}, {"vault:8080", "vault.corp:9780"}},
      {{"vault", "myvault.corp"}, {"vault", "myvault.corp"}},
      {{"VAULT", "vault.Corp"}, {"vault.Corp"}},
      {{"a", "b", "a.x", "b.y"}, {"a.x", "b.y"}},
  };
  for (const auto& c : cases) {
    auto servers = c.Found;
    RemoveDuplicateServers(servers);
    EXPECT_EQ(servers, c.Kept) << c.Found.front();
  }
}

}  // namespace
}  // namespace quenor::vault
