#pragma once
// Where the files of packages and extensions go: the package folder prefix and the display name of each
// file base, the file keys the analyser and the install worker share ("[Programs]\System\x.dll", compared
// without regard to case), and the two archive layouts. Names that would climb out of their base folder
// are refused.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/schema/SchemaEnums.h"

namespace quenor::engine {

// "Application\", "VornDocs\", "VornSettings\", "Windows\", "UserDocuments\", "UserLocalAppData\".
std::string_view FileBasePackagePrefix(TFileBase base);
// "[Programs]", "[Documents]", "[CommonSettings]", "[Windows]", "[UserDocuments]", "[UserLocalAppData]".
std::string_view FileBaseDisplayName(TFileBase base);
// The display name joined by "\" to the relative path.
std::string FileKey(TFileBase base, std::string_view relativePath);
// The display name joined to the relative path's folder, as progress reports show it.
std::string DisplayFolder(TFileBase base, std::string_view relativePath);

// The ending of an entry that is an xdelta delta for the file of the same name without it.
inline constexpr std::string_view PatchFileExtension = ".$patch$";
bool IsPatchEntry(std::string_view name);

// Raises "Invalid path "%s"" for a rooted path or one with a ".." component.
void CheckRelativePath(std::string_view relativePath);
// True for a path that names its base folder itself (or, with "..", its parent): empty, ".", ".\."
// and the like.
bool NamesBaseFolder(std::string_view relativePath);

// A package entry ("/" read as "\"): the first prefix that starts it (case ignored) selects the base and
// is removed. Raises "Invalid file base: " and the name when none does.
void SplitPackageEntryName(std::string_view entryName, TFileBase& base, std::string& relativePath);

// The folder of an installed extension below "Extensions": the HRID with each of " / < > \ | written as
// "_$_" and its UTF-16 code in four upper-case hexadecimal digits. Raises "Invalid extension HRID "%s""
// for an empty HRID, "." and "..".
std::string ExtensionFolderName(std::string_view hrid);
// "Extensions\" and the extension folder name, relative to the CommonSettings base.
std::string ExtensionRelativeFolder(std::string_view hrid);
// An extension entry: "%DocumentTemplates%\rest" goes to Documents as "Templates\rest", anything else to
// CommonSettings below the extension's folder.
void SplitExtensionEntryName(std::string_view hrid, std::string_view entryName, TFileBase& base,
                             std::string& relativePath);

// A directory entry of a ZIP archive: the directory attribute, or a name ending in a separator.
bool IsDirectoryEntry(std::uint32_t externalAttributes, std::string_view name);

// Packages whose archive is an empty ZIP file (22 bytes) are never fetched nor opened.
bool IsEmptyPackageArchive(std::int64_t uncompressedSize, std::int64_t compressedSize);

}  // namespace quenor::engine
