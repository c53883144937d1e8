// vault-release-probe <vault URL> <HRID>: signs in at the vault as the installer does and prints the
// download addresses of the released file, one a line. The session identifier comes from
// QUENOR_SESSION_ID, never from the command line, where other users could read it.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "engine/locators/VaultInstance.h"
#include "vault/client/ReleaseClient.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr,
                 "Usage: vault-release-probe <vault URL> <HRID>\n"
                 "The session identifier is read from QUENOR_SESSION_ID.\n");
    return 2;
  }
  const char* session = std::getenv("QUENOR_SESSION_ID");
  try {
    if (!session || !*session) throw std::runtime_error("QUENOR_SESSION_ID is not set");
    quenor::vault::StartVaultClient();
    auto vault = quenor::engine::ConnectReleaserVault(
        std::string("VaultUrl=") + argv[1] + "|SecureLogin=False|Timeout=30", session);
    auto connected = vault ? vault->CheckConnection() : nullptr;
    if (!connected) throw std::runtime_error("Cannot connect to Vault");
    if (!connected->GetSuccess()) throw std::runtime_error(connected->GetMessage());
    const std::string revision = quenor::engine::GetItemRevisionGUIDByHRID(*vault, argv[2]);
    for (const auto& url : quenor::engine::GetRevisionDownloadURLs(*vault, revision)) std::printf("%s\n", url.c_str());
    return 0;
  } catch (const std::exception& error) {
    // One line, whatever line breaks the server's message holds.
    std::string message = error.what();
    for (char& c : message)
      if (c == '\n' || c == '\r') c = ' ';
    std::fprintf(stderr, "vault-release-probe: %s\n", message.c_str());
    return 1;
  }
}
