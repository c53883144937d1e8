#include "engine/shared/InstallationTypes.h"

#include <cstdint>

#include "engine/shared/InstallerHelpers.h"
#include "platform/core/settings/TRegistry.h"
#include "platform/core/text/Text.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/text/SplitFirst.h"

namespace quenor::engine {
namespace {

constexpr std::string_view InstallModeTexts[] = {"Install", "Modify", "Update", "Uninstall"};
constexpr std::string_view UITypeTexts[] = {"Full", "Simple", "None"};

// The scrambler's three constants, the same wherever passwords are scrambled or read. They are
// settings: the DWORD values "StartKey", "Multiplier" and "Addend" of HKEY_LOCAL_MACHINE
// "Software\Quenor\PasswordScrambler" replace the built-in defaults (their low 16 bits).
struct ScramblerKeys {
  std::uint16_t startKey = 48213;
  std::uint16_t multiplier = 30071;
  std::uint16_t addend = 17137;
};

ScramblerKeys KeysInForce() {
  ScramblerKeys keys;
  try {
    win::TRegistry registry(win::KEY_READ);
    registry.SetRootKey(win::HKEY_LOCAL_MACHINE);
    if (!registry.OpenKeyReadOnly("Software\\Quenor\\PasswordScrambler")) return keys;
    for (auto [name, value] : {std::pair{"StartKey", &keys.startKey}, std::pair{"Multiplier", &keys.multiplier},
                               std::pair{"Addend", &keys.addend}}) {
      if (registry.GetDataType(name) == win::TRegDataType::rdInteger)
        *value = static_cast<std::uint16_t>(registry.ReadInteger(name));
    }
  } catch (const std::exception&) {
    // An unreadable setting leaves the built-in constants.
  }
  return keys;
}

// The key stream advances with the scrambled byte in both directions.
class KeyStream {
 public:
  explicit KeyStream(const ScramblerKeys& keys) : keys_(keys), state_(keys.startKey) {}
  std::uint8_t Mask() const { return static_cast<std::uint8_t>(state_ >> 8); }
  void Advance(std::uint8_t scrambled) {
    state_ = static_cast<std::uint16_t>((scrambled + state_) * keys_.multiplier + keys_.addend);
  }

 private:
  ScramblerKeys keys_;
  std::uint16_t state_;
};

}  // namespace

std::string_view InstallModeText(TInstallMode mode) { return InstallModeTexts[static_cast<int>(mode)]; }
std::string_view UITypeText(TUIType type) { return UITypeTexts[static_cast<int>(type)]; }

TUIType StrToUIType(std::string_view text) {
  for (int i = 0; i < 3; ++i)
    if (win::SameText(text, UITypeTexts[i])) return static_cast<TUIType>(i);
  // Nothing after the colon would read as a message cut off.
  if (text.empty()) throw rt::Exception("Wrong UI type value: the value is empty (Full, Simple or None)");
  throw rt::Exception("Wrong UI type value: " + std::string(text));
}

std::string ScramblePassword(std::string_view text) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string result;
  KeyStream key(KeysInForce());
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
  KeyStream key(KeysInForce());
  for (char& c : bytes) {
    auto scrambled = static_cast<std::uint8_t>(c);
    c = static_cast<char>(scrambled ^ key.Mask());
    key.Advance(scrambled);
  }
  return win::AnsiToUtf8(bytes);
}

void CutToken(std::string& text, std::string_view separator, std::string& token) {
  rt::SplitFirst(text, separator, token);
}

std::string TextBefore(std::string_view text, std::string_view separator) {
  if (separator.empty()) return std::string(text);
  return std::string(text.substr(0, text.find(separator)));
}

}  // namespace quenor::engine
