/*
 * Parses version texts and decides whether a server's type and version are acceptable.
 * CheckServerVersion goes from the type to the version text, then to pre-release servers and
 * finally to the supported range, and stops at the first failure with its message in ErrorText.
 * ErrorText is left alone on success.
 */
#include "vault/client/ServerVersion.h"

#include <charconv>
#include <limits>
#include <vector>

#include "platform/core/text/Text.h"
#include "runtime/text/Format.h"
#include "runtime/host/HostBridges.h"

namespace quenor::vault {
namespace {

constexpr std::string_view InvalidVersionId = "The server version ID is invalid.";

// The whole part must be a number: "57" passes, while "5a", "-1" and an overflowing value fail.
// "X" becomes the largest int, which lets an upper bound cover every number.
bool ParsePart(std::string_view Part, int& Value) {
  if (win::SameText(Part, "X")) {
    Value = std::numeric_limits<int>::max();
    return true;
  }
  const auto [end, error] = std::from_chars(Part.data(), Part.data() + Part.size(), Value);
  return error == std::errc() && end == Part.data() + Part.size() && Value >= 0;
}

// Major decides first, then minor. Release plays no part, so 1.57.3 and 1.57.9 rank equal.
bool Before(const TServerVersion& A, const TServerVersion& B) {
  return A.Major != B.Major ? A.Major < B.Major : A.Minor < B.Minor;
}

std::string RangeMessage(std::string_view Version) {
  return "The server you are attempting to connect to is version " + std::string(Version) + ".\n" +
         rt::ExpandProductMacros("This installation of %PRODUCTNAME% supports versions ") +
         std::string(MinServerVersion) + " to " + std::string(MaxServerVersion) + ".\n";
}

}  // namespace

bool ParseVersion(std::string_view Text, TServerVersion& Version) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  // The loop runs one step past the last character to close the final part. Empty parts are
  // dropped, so "1..57" reads as 1 and 57.
  for (std::size_t i = 0; i <= Text.size(); ++i)
    if (i == Text.size() || Text[i] == '.' || Text[i] == ' ') {
      if (i > start) parts.push_back(Text.substr(start, i - start));
      start = i + 1;
    }
  if (parts.size() < 2) return false;
  // Parsing into a local leaves the caller's Version untouched on failure.
  TServerVersion parsed;
  if (!ParsePart(parts[0], parsed.Major) || !ParsePart(parts[1], parsed.Minor)) return false;
  if (parts.size() > 2 && !ParsePart(parts[2], parsed.Release)) return false;
  Version = parsed;
  return true;
}

bool CheckServerVersion(std::string_view VersionId, std::string_view SupportedTypes, std::string& ErrorText) {
  // The first dash splits the text: "QuenorVault-1.57.3" gives type "QuenorVault" and version
  // "1.57.3".
  const std::size_t dash = VersionId.find('-');
  if (dash == std::string_view::npos) {
    ErrorText = InvalidVersionId;
    return false;
  }
  const std::string_view type = VersionId.substr(0, dash);
  bool supported = false;
  for (std::size_t at = 0; at <= SupportedTypes.size();) {
    const std::size_t comma = std::min(SupportedTypes.find(',', at), SupportedTypes.size());
    if (win::SameText(win::Trim(SupportedTypes.substr(at, comma - at)), type)) supported = true;
    at = comma + 1;
  }
  if (!supported) {
    ErrorText = "Invalid server type: " + std::string(VersionId);
    return false;
  }
  const std::string_view text = VersionId.substr(dash + 1);
  TServerVersion version, lowest, highest;
  if (!ParseVersion(text, version)) {
    ErrorText = InvalidVersionId;
    return false;
  }
  ParseVersion(MinServerVersion, lowest);
  // "1.X.X" puts the largest int in minor, so 1.57 lies within the range and 2.0 above it.
  ParseVersion(MaxServerVersion, highest);
  // Tested before the range, since a 0.x server would otherwise get the general range message.
  if (version.Major < 1) {
    ErrorText = "The server you are attempting to connect to is a pre-release server. Please install a newer server.";
    return false;
  }
  if (Before(highest, version)) {
    ErrorText = RangeMessage(text) + rt::ExpandProductMacros("Please upgrade %PRODUCTNAME%.");
    return false;
  }
  if (Before(version, lowest)) {
    ErrorText = RangeMessage(text) + "Please upgrade the server.";
    return false;
  }
  return true;
}

bool FormatMajorMinor(std::string_view VersionText, std::string& Text) {
  TServerVersion version;
  // Cleared before parsing, so VersionText must not be a view into Text.
  Text.clear();
  if (!ParseVersion(VersionText, version)) return false;
  Text = rt::Format("%d.%d", {version.Major, version.Minor});
  return true;
}

}  // namespace quenor::vault
