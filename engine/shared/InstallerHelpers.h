#pragma once
// Small helpers of the engine and the wizard: byte sizes as text, GUID text, locale-free floating-point
// text, URL parts, dotted version numbers and a lock-and-call helper.
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/core/text/Text.h"

namespace quenor::engine {

// "1024 B", "1.5 KB", "10 KB" ... up to gigabytes, with the user's decimal separator.
std::string FormatByteSize(std::int64_t size);
// A new GUID in the registry form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"; empty when none can be made.
std::string NewGUIDString();
// The index-th field (from 1; 1 or less gives the first) of text split at separator; empty when missing.
std::string GetDelimitedField(std::string_view text, int index, char separator);

// The class library's general float form with "." whatever the user's locale ("45000.5", "1E20").
std::string FloatToStrDot(double value);
// Raises rt::EConvertError on text that is not a number with "." as decimal separator.
double StrToFloatDot(std::string_view text);

// Splits a URL into its parts, escape sequences decoded; a URL that cannot be parsed gives empty parts
// and port 0, without error.
void CrackUrl(std::string_view url, std::string& scheme, std::string& host, int& port, std::string& path);
std::string GetUrlScheme(std::string_view url);
// The URL with another scheme in front of its "://", when its own differs (ASCII case ignored).
std::string ReplaceUrlScheme(std::string_view url, std::string_view scheme);
// Url with the scheme of ReferenceUrl; Url unchanged when either is empty or ReferenceUrl has no scheme.
std::string ApplyUrlScheme(std::string_view referenceUrl, std::string_view url);
// The hosts are equal without regard to case; two URLs without a host count as equal.
bool SameUrlHost(std::string_view url1, std::string_view url2);

template <typename Lock, typename Proc>
void LockedCall(Lock& lock, Proc&& proc) {
  std::lock_guard guard(lock);
  proc();
}

// The platform's hexadecimal digit value, under the name the engine calls it by.
using win::HexDigitValue;

// The index-th "."-separated number of the trimmed text; 0 when missing or not a number.
int VersionPart(std::string_view text, int index);
inline int VersionMajor(std::string_view text) { return VersionPart(text, 1); }
inline int VersionMinor(std::string_view text) { return VersionPart(text, 2); }
inline int VersionRelease(std::string_view text) { return VersionPart(text, 3); }
inline int VersionBuild(std::string_view text) { return VersionPart(text, 4); }

// The difference of the first of four parts that differ; an empty version is lower than any other.
int CompareVersions(std::string_view a, std::string_view b);
inline bool VersionGreater(std::string_view a, std::string_view b) { return CompareVersions(a, b) > 0; }
inline bool VersionGreaterOrEqual(std::string_view a, std::string_view b) { return CompareVersions(a, b) >= 0; }
inline bool VersionLess(std::string_view a, std::string_view b) { return CompareVersions(a, b) < 0; }

}  // namespace quenor::engine
