/*
 * Checks which server version IDs a client accepts, the exact message for each refusal, and how a
 * version is cut down to major and minor.
 */
#include <gtest/gtest.h>

#include "runtime/host/HostBridges.h"
#include "vault/client/ServerVersion.h"

namespace quenor::vault {
namespace {

TEST(ServerVersionTest, VersionTable) {
  const std::string product = rt::GetClientProductName();
  const std::string range = "The server you are attempting to connect to is version %s.\nThis installation of " +
                            product + " supports versions 1.0.1 to 1.X.X.\n";
  const auto rangeFor = [&](const std::string& version) {
    std::string text = range;
    text.replace(text.find("%s"), 2, version);
    return text;
  };
  struct Case {
    const char* versionId;
    std::string error;
  };
  // An ID is a product name in any case, a dash, and a version. Major 1 passes with a minor of 0,
  // 57 or x, but a lone "1" or "1.a" is invalid. XJQVault is not in the accepted list, so its
  // version is not judged.
  const Case cases[] = {
      {"QuenorVault-1.0", ""},
      {"QuenorVault-1.57.3", ""},
      {"QuenorVault-1.x", ""},
      {"quenorvault-1.2 7", ""},
      {"QuenorVault-2.0", rangeFor("2.0") + "Please upgrade " + product + "."},
      {"QuenorVault-0.9",
       "The server you are attempting to connect to is a pre-release server. Please install a "
       "newer server."},
      {"QuenorVault-1", "The server version ID is invalid."},
      {"QuenorVault", "The server version ID is invalid."},
      {"QuenorVault-1.a", "The server version ID is invalid."},
      {"XJQVault-1.0", "Invalid server type: XJQVault-1.0"},
  };
  for (const auto& [versionId, error] : cases) {
    std::string text;
    // The result must be true exactly when no error text is expected.
    EXPECT_EQ(CheckServerVersion(versionId, "PrivateVault,QuenorVault", text), error.empty()) << versionId;
    EXPECT_EQ(text, error) << versionId;
  }
}

TEST(ServerVersionTest, MajorMinorText) {
  // The old text shows that a failed call clears its output.
  std::string text = "old";
  EXPECT_TRUE(FormatMajorMinor("1.57.3", text));
  EXPECT_EQ(text, "1.57");
  EXPECT_FALSE(FormatMajorMinor("unknown", text));
  EXPECT_EQ(text, "");
}

}  // namespace
}  // namespace quenor::vault
