#pragma once
// The enumerations of the product description and their text forms in "Installation.Release".
#include <array>
#include <string>
#include <string_view>

namespace quenor::engine {

enum class TFileBase { Programs, Documents, CommonSettings, Windows, UserDocuments, UserLocalAppData };
enum class TLocatorType { Vault, Cache, Offline, AppRegistry };
enum class TWindowsPlatform { Win32, Win64 };

inline constexpr std::size_t FileBaseCount = 6;
// The target folders of an installation, indexed by TFileBase.
using TFileBasePaths = std::array<std::string, FileBaseCount>;
// The identifier under which the package locator knows a released file.
using TReleasedFileId = std::string;

std::string_view FileBaseToText(TFileBase base);
std::string_view LocatorTypeToText(TLocatorType type);
std::string_view WindowsPlatformToText(TWindowsPlatform platform);

// Text to value with ASCII case ignored; other text raises the reader's message.
TFileBase TextToFileBase(std::string_view text);
TLocatorType TextToLocatorType(std::string_view text);
TWindowsPlatform TextToWindowsPlatform(std::string_view text);

}  // namespace quenor::engine
