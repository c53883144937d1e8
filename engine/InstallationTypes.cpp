/*
 * Converts installation modes and user interface types to text, scrambles passwords into
 * hexadecimal digits and back, and cuts strings at separators. Both password directions run the
 * same KeyStream over ANSI bytes and feed it the scrambled byte, so they stay in step from the
 * first byte on. Each call starts a new stream, so no state is kept between calls.
 */
#include "engine/InstallationTypes.h"

#include <cstdint>

#include "engine/InstallerHelpers.h"
#include "platform/core/Text.h"
#include "runtime/Exception.h"

namespace quenor::engine {
namespace {

// Indexed by the enum's numeric value, so the order here must match TInstallMode.
constexpr std::string_view InstallModeTexts[] = {"Install", "Modify", "Update", "Uninstall"};
constexpr std::string_view UITypeTexts[] = {"Full", "Simple", "None"};

// Every part of the system that reads or writes scrambled passwords uses these three.
constexpr std::uint16_t ScrambleStartKey = 48213;
constexpr std::uint16_t ScrambleMultiplier = 30071;
constexpr std::uint16_t ScrambleAddend = 17137;

// The key stream advances with the scrambled byte in both directions.
class KeyStream {
 public:
  std::uint8_t Mask() const { return static_cast<std::uint8_t>(state_ >> 8); }
  void Advance(std::uint8_t scrambled) {
    // The cast keeps the low 16 bits. The largest product, 65790 * 30071, still fits a 32-bit int;
    // a larger multiplier might not.
    state_ = static_cast<std::uint16_t>((scrambled + state_) * ScrambleMultiplier + ScrambleAddend);
  }

 private:
  std::uint16_t state_ = ScrambleStartKey;
};

}  // namespace

std::string_view InstallModeText(TInstallMode mode) { return InstallModeTexts[static_cast<int>(mode)]; }
std::string_view UITypeText(TUIType type) { return UITypeTexts[static_cast<int>(type)]; }

// Ignores case and throws for an unknown text; the loop bound must match the length of
// UITypeTexts.
TUIType StrToUIType(std::string_view text) {
  for (int i = 0; i < 3; ++i)
    if (win::SameText(text, UITypeTexts[i])) return static_cast<TUIType>(i);
  throw rt::Exception("Wrong UI type value: " + std::string(text));
}

std::string ScramblePassword(std::string_view text) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string result;
  KeyStream key;
  for (unsigned char byte : win::Utf8ToAnsi(text)) {
    auto scrambled = static_cast<std::uint8_t>(byte ^ key.Mask());
    key.Advance(scrambled);
    result += digits[scrambled >> 4];
    result += digits[scrambled & 0xF];
  }
  return result;
}

std::string UnscramblePassword(std::string_view text) {
  // Conversion stops at the first pair that is not hexadecimal; the bytes after it stay 0.
  std::string bytes(text.size() / 2, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    int high = HexDigitValue(text[2 * i]), low = HexDigitValue(text[2 * i + 1]);
    if (high < 0 || low < 0) break;
    bytes[i] = static_cast<char>(high * 16 + low);
  }
  KeyStream key;
  for (char& c : bytes) {
    auto scrambled = static_cast<std::uint8_t>(c);
    c = static_cast<char>(scrambled ^ key.Mask());
    key.Advance(scrambled);
  }
  return win::AnsiToUtf8(bytes);
}

// With ";" the text "a;b" yields token "a" and leaves "b". Without a separator the whole text
// becomes the token and the text is emptied, which ends a caller's loop.
void CutToken(std::string& text, std::string_view separator, std::string& token) {
  auto position = separator.empty() ? std::string::npos : text.find(separator);
  if (position == std::string::npos) {
    token = std::move(text);
    text.clear();
    return;
  }
  token = text.substr(0, position);
  text.erase(0, position + separator.size());
}

std::string TextBefore(std::string_view text, std::string_view separator) {
  if (separator.empty()) return std::string(text);
  return std::string(text.substr(0, text.find(separator)));
}

}  // namespace quenor::engine
