/*
 * Translates the description's enumerations to and from text through one table per enumeration. An
 * enumerator's number is its index in the table, so writing is an array access and reading a
 * linear search that yields the index found.
 */
#include "engine/schema/SchemaEnums.h"

#include <stdexcept>

#include "platform/core/text/Text.h"
#include "runtime/diagnostics/Exception.h"

namespace quenor::engine {
namespace {

// The order must follow TFileBase: the third text, "CommonSettings", belongs to value 2.
// Reordering either side alone would change the meaning of stored descriptions.
constexpr std::string_view FileBaseTexts[] = {"Programs", "Documents",     "CommonSettings",
                                              "Windows",  "UserDocuments", "UserLocalAppData"};
constexpr std::string_view LocatorTypeTexts[] = {"Vault", "Cache", "Offline", "AppRegistry"};
constexpr std::string_view WindowsPlatformTexts[] = {"x86", "x64"};

// Leaves value untouched when nothing matches, so callers must test the result before using it.
template <typename Enum, std::size_t N>
bool FindText(const std::string_view (&texts)[N], std::string_view text, Enum& value) {
  for (std::size_t i = 0; i < N; ++i) {
    if (win::TextEqualNoCase{}(texts[i], text)) {
      value = static_cast<Enum>(i);
      return true;
    }
  }
  return false;
}

}  // namespace

// The index is not range-checked here or in the two functions below; the argument must be a
// declared enumerator.
std::string_view FileBaseToText(TFileBase base) { return FileBaseTexts[static_cast<int>(base)]; }
std::string_view LocatorTypeToText(TLocatorType type) { return LocatorTypeTexts[static_cast<int>(type)]; }
std::string_view WindowsPlatformToText(TWindowsPlatform platform) {
  return WindowsPlatformTexts[static_cast<int>(platform)];
}

TFileBase TextToFileBase(std::string_view text) {
  TFileBase base;
  if (!FindText(FileBaseTexts, text, base))
    throw rt::Exception("Invalid file base attribute \"" + std::string(text) + "\"");
  return base;
}

TLocatorType TextToLocatorType(std::string_view text) {
  TLocatorType type;
  if (!FindText(LocatorTypeTexts, text, type)) throw rt::Exception("Invalid locator type: " + std::string(text));
  return type;
}

TWindowsPlatform TextToWindowsPlatform(std::string_view text) {
  TWindowsPlatform platform;
  if (!FindText(WindowsPlatformTexts, text, platform))
    throw rt::Exception("Invalid Windows platform: " + std::string(text));
  return platform;
}

}  // namespace quenor::engine
