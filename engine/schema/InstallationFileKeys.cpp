/*
 * Maps archive entry names to a file base and a relative path, and maps such a pair back to the
 * text used as file key or shown as folder. One table of prefixes and display names serves both
 * directions. The two split functions turn slashes into backslashes first, so prefix matching and
 * path checks see a single separator, and they pass what follows any prefix through
 * CheckRelativePath before returning.
 */
#include "engine/schema/InstallationFileKeys.h"

#include <array>

#include "engine/archives/ArchiveEntryName.h"
#include "platform/core/text/Text.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileNames.h"
#include "runtime/text/Format.h"
#include "runtime/files/PathText.h"

namespace quenor::engine {

namespace {

// Each prefix ends in a backslash, so it matches a whole first folder only: "WindowsOld\a" does
// not start with "Windows\".
struct FileBaseNames {
  TFileBase base;
  std::string_view packagePrefix;
  std::string_view displayName;
};

// In the order the package prefixes are tried.
constexpr std::array<FileBaseNames, FileBaseCount> kFileBases{{
    {TFileBase::Programs, "Application\\", "[Programs]"},
    {TFileBase::Documents, "VornDocs\\", "[Documents]"},
    {TFileBase::CommonSettings, "VornSettings\\", "[CommonSettings]"},
    {TFileBase::Windows, "Windows\\", "[Windows]"},
    {TFileBase::UserDocuments, "UserDocuments\\", "[UserDocuments]"},
    {TFileBase::UserLocalAppData, "UserLocalAppData\\", "[UserLocalAppData]"},
}};

// Looks up by position, so each table row must stand at the numeric value of its base. Reordering
// the rows to change the prefix order would give bases the wrong names.
const FileBaseNames& NamesOf(TFileBase base) { return kFileBases[static_cast<std::size_t>(base)]; }

constexpr std::string_view kDocumentTemplates = "%DocumentTemplates%\\";

}  // namespace

std::string_view FileBasePackagePrefix(TFileBase base) { return NamesOf(base).packagePrefix; }

std::string_view FileBaseDisplayName(TFileBase base) { return NamesOf(base).displayName; }

std::string FileKey(TFileBase base, std::string_view relativePath) {
  return rt::Path::Combine(FileBaseDisplayName(base), relativePath);
}

std::string DisplayFolder(TFileBase base, std::string_view relativePath) {
  return rt::Path::Combine(FileBaseDisplayName(base), rt::ExtractFilePath(relativePath));
}

bool IsPatchEntry(std::string_view name) { return win::EndsText(PatchFileExtension, name); }

void CheckRelativePath(std::string_view relativePath) {
  if (!IsContainedEntryName(relativePath)) throw rt::Exception(rt::Format("Invalid path \"%s\"", {relativePath}));
}

// One other character is enough for false: "..\a" passes this test, so climbing out has to be
// caught separately by IsContainedEntryName.
bool NamesBaseFolder(std::string_view relativePath) {
  // Windows drops the dots and blanks that end a name, so "." and "..." name the folder they are in.
  return relativePath.find_first_not_of(". \\/") == std::string_view::npos;
}

void SplitPackageEntryName(std::string_view entryName, TFileBase& base, std::string& relativePath) {
  std::string name = rt::SlashesToBackslashes(entryName);
  for (const auto& names : kFileBases) {
    if (win::StartsText(names.packagePrefix, name)) {
      // Both outputs are already set when the check below raises, so a caller must not use them
      // after an exception.
      base = names.base;
      relativePath = name.substr(names.packagePrefix.size());
      CheckRelativePath(relativePath);
      return;
    }
  }
  throw rt::Exception("Invalid file base: " + name);
}

std::string ExtensionFolderName(std::string_view hrid) {
  // "." and ".." would name the "Extensions" folder itself or its parent instead of a folder of
  // the extension's own.
  if (hrid.empty() || hrid == "." || hrid == "..")
    throw rt::Exception(rt::Format("Invalid extension HRID \"%s\"", {hrid}));
  std::string folder;
  for (char c : hrid) {
    // Replacing both separators keeps the HRID a single folder level. For example, a"b becomes
    // a_$_0022b.
    if (std::string_view("\"/<>\\|").find(c) != std::string_view::npos)
      folder += rt::Format("_$_%.4x", {static_cast<unsigned>(static_cast<unsigned char>(c))});
    else
      folder += c;
  }
  return folder;
}

std::string ExtensionRelativeFolder(std::string_view hrid) {
  return rt::Path::Combine("Extensions", ExtensionFolderName(hrid));
}

void SplitExtensionEntryName(std::string_view hrid, std::string_view entryName, TFileBase& base,
                             std::string& relativePath) {
  std::string name = rt::SlashesToBackslashes(entryName);
  if (win::StartsText(kDocumentTemplates, name)) {
    std::string rest = name.substr(kDocumentTemplates.size());
    // Checked before "Templates\" goes in front, since a rooted rest would no longer look rooted
    // behind it. "%DocumentTemplates%/a/b.txt" ends up as "Templates\a\b.txt".
    CheckRelativePath(rest);
    base = TFileBase::Documents;
    relativePath = "Templates\\" + rest;
    return;
  }
  // The check precedes the joining here too: a ".." could otherwise lead into the folder of
  // another extension.
  CheckRelativePath(name);
  base = TFileBase::CommonSettings;
  relativePath = rt::Path::Combine(ExtensionRelativeFolder(hrid), name);
}

// Either sign suffices, because not every ZIP writer sets the DOS directory attribute.
bool IsDirectoryEntry(std::uint32_t externalAttributes, std::string_view name) {
  return (externalAttributes & rt::faDirectory) != 0 || name.ends_with('\\') || name.ends_with('/');
}

// An archive of nothing but empty files also has uncompressed size 0, but its entry headers push
// it past 22 bytes, so it does not count as empty.
bool IsEmptyPackageArchive(std::int64_t uncompressedSize, std::int64_t compressedSize) {
  return uncompressedSize == 0 && compressedSize < 23;
}

}  // namespace quenor::engine
