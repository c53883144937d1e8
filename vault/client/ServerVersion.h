#pragma once
// The server's type and version as its vault record gives them ("QuenorVault-1.57.3"), and the range of
// versions this client speaks.
#include <string>
#include <string_view>

namespace quenor::vault {

inline constexpr std::string_view MinServerVersion = "1.0.1";
inline constexpr std::string_view MaxServerVersion = "1.X.X";

struct TServerVersion {
  int Major = 0;
  int Minor = 0;
  int Release = 0;
};

// Two or three parts separated by "." (blanks separate too), each a decimal number or "X" for the
// largest; further parts are ignored. False for fewer than two parts or a part of another kind.
bool ParseVersion(std::string_view Text, TServerVersion& Version);
// Whether VersionId names an accepted type (comma list, any case) and a version in the range; the
// reason in ErrorText otherwise.
bool CheckServerVersion(std::string_view VersionId, std::string_view SupportedTypes, std::string& ErrorText);
// "major.minor"; false and empty when the text does not parse.
bool FormatMajorMinor(std::string_view VersionText, std::string& Text);

}  // namespace quenor::vault
