#pragma once
// URL and e-mail helpers.
#include <cstdint>
#include <string>
#include <string_view>

namespace rt {

// Percent-encodes each byte below 32 or above 126 (so a UTF-8 character becomes one "%XX" per byte:
// "€" is "%E2%82%AC") and the blank and " # % & * + / ; < = > ? @ [ ] ^ ` { | } ~.
std::string EscapeURL(std::string_view s);

// Splits a URL, decoding escapes: scheme, host, port (the scheme's default when none is written) and
// path (without query or fragment). False, with empty texts and port 0, when the text is no URL.
bool CrackURL(std::string_view url, std::string& scheme, std::string& host, std::uint16_t& port, std::string& path);

// The text with the user information of every address in it ("http://user:password@host/..."
// becomes "http://***@host/...") and the values of its query and fragment parameters that carry secrets
// (IsSecretParameterName: "?password=***", "#access_token=***") masked, for logs and messages. An address is a ":" and any number of slashes ("http:/user@host" too), or a
// scheme's name and its ":" without one ("http:user:pw@host", "user:pw@host"); its host part ends at "/"
// or white space; the last "@" before that end closes the user information, so a password holding "@",
// "|", "?", "#" or quotes is masked whole. A host part with a ":" and no "@" may be a password's start cut
// by its "/" ("http://u:pa/ss@host"): then the last "@" before white space or a "|" closes it. Where a text
// is known to be one address, MaskAddressCredentials masks more.
std::string MaskUrlCredentials(std::string_view text);

// Whether a parameter of that name carries a secret, so that its value is masked: a password, pass code,
// PIN, one-time code, secret, token, bearer, key, signature, authorization, credential, session or ticket
// ("pw", "passwd", "passphrase", "otp", "sig", "auth", "sessionid", ...) as any word of the name, split at
// "-", "_", ".", a blank, a ":", a digit and a capital ("secret_value", "token value", "Password1", "authCode",
// "user_pin", "sms-pass", "apiSig"), the longer ones also anywhere inside a word or the words run together
// ("secretvalue", "apikeyid", "pwhash", "jsessionid", "pass.word"); "pass", "pin" and "sig" not inside a word
// ("spin", "bypass"); in the plural ("passes"), as one part of a bracketed name ("user[password]",
// "password[]"), percent-escaped ("pass%77ord"), in any case: as the server reads it.
bool IsSecretParameterName(std::string_view name);

// A text that is one address, valid or not, with its user information and secret query values masked:
// all after the scheme's ":" and slashes (all from the start when no slash follows a scheme) up to the
// last "@" before the next "/", or, when what lies before that "/" holds a ":" and no "@", up to the last
// "@" of the address. Unlike in a longer text, blanks, quotes and "@" are part of it: "http:u:p w@host/x"
// becomes "***@host/x", "http://u:p@ss@host" "http://***@host", "http://u:p/w@host" "http://***@host".
std::string MaskAddressCredentials(std::string_view address);

// A proxy as the Internet options or a caller name it, with or without a scheme
// ("user:password@host:port", "http://user@host"), with all before its last "@" but the scheme masked.
std::string MaskProxyCredentials(std::string_view proxy);

// Whether the text is an e-mail address: a local part (words joined by dots, or a quoted text) and a
// domain with a lower-case top-level name, or an IPv4 address optionally in brackets.
bool IsValidEmail(std::string_view s);

}  // namespace rt
