#include "runtime/text/UrlHelpers.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/text/Text.h"
#include "runtime/text/Format.h"

namespace rt {

namespace {

constexpr std::string_view kEscaped = " \"#%&*+/;<=>?@[]^`{|}~";

std::string Unescape(std::string_view text) {
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && win::HexDigitValue(text[i + 1]) >= 0 && win::HexDigitValue(text[i + 2]) >= 0) {
      result += static_cast<char>(win::HexDigitValue(text[i + 1]) * 16 + win::HexDigitValue(text[i + 2]));
      i += 2;
    } else {
      result += text[i];
    }
  }
  return result;
}

std::uint16_t DefaultPort(std::string_view scheme) {
  if (win::SameText(scheme, "http")) return 80;
  if (win::SameText(scheme, "https")) return 443;
  if (win::SameText(scheme, "ftp")) return 21;
  return 0;
}

// The address branch is anchored together with the local part, so a local part with a blank cannot
// slip through on an IP address; a hyphen in a class comes last, as PCRE2 requires after \w or \s.
constexpr const char* kEmailPattern =
    R"(^(("[\w\s-]+")|([\w+-]+(?:\.[\w+-]+)*)|("[\w\s-]+")([\w-]+(?:\.[\w-]+)*)))"
    R"(((@((?:[\w-]+\.)*\w[\w-]{0,63})\.([a-z]{2,63}(?:\.[a-z]{2})?))|)"
    R"((@\[?((25[0-5]\.|2[0-4][0-9]\.|1[0-9]{2}\.|[0-9]{1,2}\.))((25[0-5]|2[0-4][0-9]|1[0-9]{2}|[0-9]{1,2})\.){2})"
    R"((25[0-5]|2[0-4][0-9]|1[0-9]{2}|[0-9]{1,2})\]?))$)";

struct CodeDeleter {
  void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};

pcre2_code* EmailExpression() {
  static const std::unique_ptr<pcre2_code, CodeDeleter> code([] {
    int error = 0;
    PCRE2_SIZE offset = 0;
    return pcre2_compile(reinterpret_cast<PCRE2_SPTR>(kEmailPattern), PCRE2_ZERO_TERMINATED, 0, &error, &offset,
                         nullptr);
  }());
  return code.get();
}

// Quotes, brackets and "|" do not end it: a careless password may hold them, and hiding too much (the
// next item of a "|" list up to its last "@") is the safer mistake.
bool EndsAuthority(char c) { return static_cast<unsigned char>(c) <= ' ' || c == '/'; }

bool IsLetter(char c) { return win::AsciiUpper(c) >= 'A' && win::AsciiUpper(c) <= 'Z'; }

bool IsSchemeCharacter(char c) {
  return IsLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// A URL scheme's name: a letter, then letters, digits, "+", "-" and ".".
bool IsScheme(std::string_view text) {
  return !text.empty() && IsLetter(text.front()) && std::all_of(text.begin(), text.end(), IsSchemeCharacter);
}

// The scheme characters just before the ":" at colon.
std::string_view SchemeNameBefore(std::string_view text, std::size_t colon) {
  std::size_t start = colon;
  while (start > 0 && IsSchemeCharacter(text[start - 1])) --start;
  return text.substr(start, colon - start);
}

bool IsSlash(char c) { return c == '/' || c == '\\'; }

// Where the user information of a text that is one address begins: after its scheme's ":" and slashes,
// or at its start when no slash follows a scheme, as libcurl then reads the scheme as the user's name.
std::size_t UserInformationStart(std::string_view address) {
  const std::size_t scheme = address.find_first_not_of(" \t");
  const std::size_t colon = address.find(':', scheme);
  if (colon == std::string_view::npos || colon + 1 == address.size() || !IsSlash(address[colon + 1]) ||
      !IsScheme(address.substr(scheme, colon - scheme)))
    return 0;
  std::size_t start = colon + 1;
  while (start < address.size() && IsSlash(address[start])) ++start;
  return start;
}

// The names that say a parameter carries a password, a code, a token, a key, a credential or a session.
struct TSecretName {
  std::string_view Name;
  // Also inside a longer word, wherever it stands ("clientsecret", "secretvalue", "apikeyid", "pwhash"): any
  // word holding "key" counts, as hiding a "keyword" is the safer mistake. "pass", "pin" and "sig" count only
  // as words of their own ("user_pin", "smsPass"): inside one they would hide "bypass", "spin" and "signal",
  // which carry nothing.
  bool Inside;
};
constexpr TSecretName kSecretNames[] = {
    {"pass", false},       {"pin", false},       {"sig", false},           {"pw", true},
    {"passwd", true},      {"password", true},   {"passphrase", true},     {"passcode", true},
    {"otp", true},         {"secret", true},     {"token", true},          {"bearer", true},
    {"key", true},         {"signature", true},  {"auth", true},           {"credential", true},
    {"session", true},     {"ticket", true},     {"pincode", true},
};

// Whether the word is one of the names, or holds one that counts inside a word.
bool IsSecretWord(std::string_view word) {
  for (const auto& [name, inside] : kSecretNames)
    if (word == name || (inside && word.find(name) != std::string_view::npos)) return true;
  return false;
}

// A word or its singular: "passes", "pins".
bool IsSecretWordOrPlural(std::string_view word) {
  return IsSecretWord(word) || (word.ends_with('s') && IsSecretWord(word.substr(0, word.size() - 1))) ||
         (word.ends_with("es") && IsSecretWord(word.substr(0, word.size() - 2)));
}

// What ends a word of a name: "-", "_", ".", a blank, a ":" or a digit ("token value", "Password1").
bool SeparatesWords(char c) {
  return c == '-' || c == '_' || c == '.' || c == ' ' || c == ':' || (c >= '0' && c <= '9');
}

bool IsLowerLetter(char c) { return c >= 'a' && c <= 'z'; }
bool IsUpperLetter(char c) { return c >= 'A' && c <= 'Z'; }

// One part of a name ("user_pin", "user" and "password" of "user[password]"): secret when any of its words,
// split at the separators and where a small letter meets a capital, is or holds a secret word ("secretvalue",
// "otp_code", "authCode", "card_pin"), or its words run together do ("pass.word", "X-Amz-Signature").
// A harmless value masked ("session_timeout", "keyword") costs nothing; a secret shown cannot be taken back.
bool IsSecretNamePart(std::string_view part) {
  std::string joined, word;
  for (std::size_t i = 0; i <= part.size(); ++i) {
    const bool wordEnds = i == part.size() || SeparatesWords(part[i]) ||
                          (i > 0 && IsLowerLetter(part[i - 1]) && IsUpperLetter(part[i]));
    if (wordEnds && IsSecretWordOrPlural(word)) return true;
    if (wordEnds) word.clear();
    if (i < part.size() && !SeparatesWords(part[i])) {
      word += win::AsciiLower(part[i]);
      joined += win::AsciiLower(part[i]);
    }
  }
  return IsSecretWordOrPlural(joined);
}

}  // namespace

bool IsSecretParameterName(std::string_view name) {
  const std::string plain = Unescape(name);
  // A bracketed name ("user[password]", "password[]", "a[b][token]") counts by each of its parts.
  for (std::size_t start = 0; start <= plain.size();) {
    const std::size_t end = std::min(plain.find_first_of("[]", start), plain.size());
    if (end > start && IsSecretNamePart(std::string_view(plain).substr(start, end - start))) return true;
    start = end + 1;
  }
  return false;
}

namespace {

// Spans of a text that show as "***"; an empty one inserts it.
using TMaskedSpans = std::vector<std::pair<std::size_t, std::size_t>>;

// A fragment ("#access_token=...") carries pairs as a query does.
bool SeparatesPairs(char c) { return c == '&' || c == ';' || c == '?' || c == '#'; }

// Where the "name=" pair that begins at at ends its name, or npos when what follows is no such pair.
std::size_t PairNameEnd(std::string_view text, std::size_t at, std::size_t end) {
  std::size_t name = at;
  while (name < end && text[name] != '=' && !SeparatesPairs(text[name]) && static_cast<unsigned char>(text[name]) > ' ')
    ++name;
  return name > at && name < end && text[name] == '=' ? name : std::string_view::npos;
}

// The values of secret parameters in the query and the fragment that text[from, end) may hold. A value runs
// to the next "&", ";", "?" or "#" that begins another "name=" pair, so that a password holding them is
// hidden whole; a query looked for in a password that holds "?" finds the real one all the same.
void AddSecretParameters(std::string_view text, std::size_t from, std::size_t end, TMaskedSpans& spans) {
  std::size_t pair = text.substr(0, end).find_first_of("?#", from);
  if (pair == std::string_view::npos) return;
  for (++pair; pair < end;) {
    const std::size_t nameEnd = PairNameEnd(text, pair, end);
    std::size_t next = nameEnd == std::string_view::npos ? pair : nameEnd + 1;
    while (next < end && !(SeparatesPairs(text[next]) && PairNameEnd(text, next + 1, end) != std::string_view::npos))
      ++next;
    if (nameEnd != std::string_view::npos && IsSecretParameterName(text.substr(pair, nameEnd - pair)))
      spans.emplace_back(nameEnd + 1, next);
    pair = next + 1;
  }
}

// The "@" that closes the user information of the address whose authority begins at start, or npos. It is
// the last one before the authority's end; when there is none there but the authority holds a ":", a "/"
// in a password ended it early (a parser reads "u:pa" of "u:pa/ss@host" as a host and a port): the last
// "@" before the address's end closes it then, hiding a path's "@" too as the safer mistake.
std::size_t UserInformationEnd(std::string_view text, std::size_t start, std::size_t authorityEnd,
                               std::size_t addressEnd) {
  const std::string_view authority = text.substr(start, authorityEnd - start);
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) return start + at;
  if (authority.find(':') == std::string_view::npos || authorityEnd >= addressEnd) return std::string_view::npos;
  const std::size_t at = text.substr(authorityEnd, addressEnd - authorityEnd).rfind('@');
  return at == std::string_view::npos ? at : authorityEnd + at;
}

// The user information and the secret parameters of the address whose authority begins at start.
void AddAddressSecrets(std::string_view text, std::size_t start, std::size_t authorityEnd, std::size_t addressEnd,
                       TMaskedSpans& spans) {
  const std::size_t at = UserInformationEnd(text, start, authorityEnd, addressEnd);
  if (at != std::string_view::npos) spans.emplace_back(start, at);
  // A query begins after the user information when it ends in the authority; past it, the query may hold
  // that "@".
  AddSecretParameters(text, at < authorityEnd ? at : start, addressEnd, spans);
}

// The text with each span replaced by "***"; spans that overlap or touch make one.
std::string Masked(std::string_view text, TMaskedSpans spans) {
  std::sort(spans.begin(), spans.end());
  std::string masked;
  std::size_t copied = 0;
  for (std::size_t i = 0; i < spans.size(); ++i) {
    const auto [begin, end] = spans[i];
    if (i > 0 && begin <= copied) {
      copied = std::max(copied, end);
      continue;
    }
    masked.append(text.substr(copied, begin - copied)).append("***");
    copied = end;
  }
  return masked.append(text.substr(copied));
}

// The address with all from start up to the "@" at at masked; as it stands when there is no such "@".
std::string MaskedBetween(std::string_view address, std::size_t start, std::size_t at) {
  if (at == std::string_view::npos || at < start) return std::string(address);
  return std::string(address.substr(0, start)).append("***").append(address.substr(at));
}

}  // namespace

std::string MaskUrlCredentials(std::string_view text) {
  TMaskedSpans spans;
  for (std::size_t colon = text.find(':'); colon != std::string_view::npos; colon = text.find(':', colon)) {
    std::size_t start = colon + 1;
    // Without a slash only a scheme's name before the ":" makes an address ("http:u:pw@host", "ann:pw@host"),
    // never a drive's "C:\" or a time's "10:30".
    if (start >= text.size() ||
        (text[start] != '/' && (text[start] == '\\' || !IsScheme(SchemeNameBefore(text, colon))))) {
      colon = start;
      continue;
    }
    // libcurl takes one to three slashes after the scheme; more are masked too, as the safer mistake.
    while (start < text.size() && text[start] == '/') ++start;
    std::size_t end = start;
    while (end < text.size() && !EndsAuthority(text[end])) ++end;
    // In a longer text an address ends at white space or at the "|" of a parameter list.
    std::size_t addressEnd = end;
    while (addressEnd < text.size() && static_cast<unsigned char>(text[addressEnd]) > ' ' && text[addressEnd] != '|')
      ++addressEnd;
    AddAddressSecrets(text, start, end, std::max(addressEnd, end), spans);
    // The ":" before the "/" that ended it may begin the next address's ":/".
    colon = end > start ? end - 1 : end;
  }
  return Masked(text, std::move(spans));
}

std::string MaskAddressCredentials(std::string_view address) {
  const std::size_t start = UserInformationStart(address);
  TMaskedSpans spans;
  AddAddressSecrets(address, start, std::min(address.find('/', start), address.size()), address.size(), spans);
  return Masked(address, std::move(spans));
}

std::string MaskProxyCredentials(std::string_view proxy) {
  // A proxy has no path: a "/" before the last "@" is the password's.
  return MaskedBetween(proxy, UserInformationStart(proxy), proxy.rfind('@'));
}

std::string EscapeURL(std::string_view s) {
  std::string result;
  for (char c : s) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte > 126 || kEscaped.find(c) != std::string_view::npos) result += Format("%%%.2x", {byte});
    else result += c;
  }
  return result;
}

bool CrackURL(std::string_view url, std::string& scheme, std::string& host, std::uint16_t& port, std::string& path) {
  scheme.clear();
  host.clear();
  path.clear();
  port = 0;
  auto colon = url.find("://");
  if (colon == std::string_view::npos || colon == 0 || colon >= 32) return false;
  std::string_view rest = url.substr(colon + 3);
  auto authorityEnd = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, authorityEnd);
  std::string_view tail = authorityEnd == std::string_view::npos ? std::string_view() : rest.substr(authorityEnd);
  if (auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  std::string_view hostPart = authority;
  std::string_view portPart;
  if (authority.starts_with('[')) {
    auto close = authority.find(']');
    if (close == std::string_view::npos) return false;
    hostPart = authority.substr(0, close + 1);
    if (close + 1 < authority.size() && authority[close + 1] == ':') portPart = authority.substr(close + 2);
  } else if (auto sep = authority.rfind(':'); sep != std::string_view::npos) {
    hostPart = authority.substr(0, sep);
    portPart = authority.substr(sep + 1);
  }
  std::string_view urlPath = tail.substr(0, tail.find_first_of("?#"));
  if (hostPart.empty() || hostPart.size() >= 256 || urlPath.size() >= 2048) return false;
  std::uint16_t number = DefaultPort(url.substr(0, colon));
  if (!portPart.empty()) {
    auto [end, error] = std::from_chars(portPart.data(), portPart.data() + portPart.size(), number);
    if (error != std::errc() || end != portPart.data() + portPart.size()) return false;
  }
  scheme = std::string(url.substr(0, colon));
  host = Unescape(hostPart);
  port = number;
  path = Unescape(urlPath);
  return true;
}

bool IsValidEmail(std::string_view s) {
  pcre2_code* code = EmailExpression();
  if (!code || s.empty()) return false;
  std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> match(
      pcre2_match_data_create_from_pattern(code, nullptr), &pcre2_match_data_free);
  int result = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(s.data()), s.size(), 0, 0, match.get(), nullptr);
  return result > 0;
}

}  // namespace rt
