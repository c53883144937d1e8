#include "engine/schema/InstallationPackage.h"

#include <optional>

#include "engine/archives/ArchiveEntryName.h"
#include "engine/schema/InstallationFileKeys.h"
#include "engine/shared/InstallerHelpers.h"
#include "engine/schema/XmlDomHelpers.h"
#include "platform/core/text/Text.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/text/Format.h"

namespace quenor::engine {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// 32 hexadecimal digits of either case, as a package's "md5" is written.
TPackageFile::TContentDigest DigestFromText(std::string_view text) {
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  TPackageFile::TContentDigest digest{};
  bool valid = text.size() == 2 * digest.size();
  for (std::size_t i = 0; valid && i < digest.size(); ++i) {
    const int high = digit(text[2 * i]), low = digit(text[2 * i + 1]);
    valid = high >= 0 && low >= 0;
    if (valid) digest[i] = static_cast<std::uint8_t>(high << 4 | low);
  }
  if (!valid) throw rt::Exception(rt::Format("'%s' is not an MD5 digest of 32 hexadecimal digits", {std::string(text)}));
  return digest;
}

std::string DigestText(const TPackageFile::TContentDigest& digest) {
  std::string text;
  text.reserve(2 * digest.size());
  for (std::uint8_t byte : digest) {
    text += kHexDigits[byte >> 4];
    text += kHexDigits[byte & 0xF];
  }
  return text;
}

// The file element by the path it gives, when it gives one.
std::string FileElementNamed(const pugi::xml_node& element, const std::string& prefix) {
  const pugi::xml_attribute path = element.attribute("path");
  return path ? rt::Format(" for \"%s%s\"", {prefix, std::string(path.value())}) : std::string();
}

// Inside "files" every name is exact. A "files" element may set the base, a "directory" extends the path
// prefix of what it holds; the flat list of the writer reads the same way. Names are compared where the
// DOM holds them and each path is built once, in place: a description may list tens of thousands of files.
void ReadFileTree(const pugi::xml_node& node, TFileBase base, std::string prefix, TPackageFiles& files,
                  std::string_view package) {
  if (IsElementNamed(node, "files")) {
    if (const char* text = node.attribute("base").value(); *text) base = TextToFileBase(text);
  } else if (IsElementNamed(node, "directory")) {
    prefix += RequiredAttribute(node, "path");
    if (!prefix.ends_with('\\')) prefix += '\\';
  }
  for (pugi::xml_node child : node.children()) {
    const std::string_view childName = child.type() == pugi::node_element ? child.name() : "";
    if (childName == "directory") {
      ReadFileTree(child, base, prefix, files, package);
    } else if (childName == "file") {
      TFileBase fileBase = base;
      std::string_view relative;
      std::int64_t size = 0;
      win::TDateTime dateTime = 0;
      std::optional<TPackageFile::TContentDigest> digest;
      for (pugi::xml_attribute attribute : child.attributes()) {
        std::string_view attributeName = attribute.name();
        try {
          if (attributeName == "base")
            fileBase = TextToFileBase(attribute.value());
          else if (attributeName == "path")
            relative = attribute.value();
          else if (attributeName == "fileSize")
            size = XmlToInt64(attribute.value());
          else if (attributeName == "dateTime")
            dateTime = StrToFloatDot(attribute.value());
          else if (attributeName == "md5")
            digest = DigestFromText(attribute.value());
          else
            throw rt::Exception("Unknown attribute name " + std::string(attributeName));
        } catch (const std::exception& e) {
          // A record of tens of thousands of files: the one at fault is named, with the attribute.
          throw rt::Exception(rt::Format("%s (element \"file\"%s of package \"%s\", attribute \"%s\")",
                                         {e.what(), FileElementNamed(child, prefix), std::string(package),
                                          std::string(attributeName)}));
        }
      }
      std::string path;
      path.reserve(prefix.size() + relative.size());
      path.append(prefix).append(relative);
      // Removing such a file would look at the folder above its base.
      if (NamesBaseFolder(path)) throw rt::Exception(rt::Format("Invalid path \"%s\"", {path}));
      TPackageFile* file = files.Add(fileBase, std::move(path));
      file->SetSizeAndDate(size, dateTime);
      if (digest) file->SetMD5(digest);
    } else {
      throw rt::Exception("Invalid node name \"" + NodeName(child) + "\"");
    }
  }
}

// What the "files" elements hold directly: all the files in the flat list the writer makes. Only the
// links between the nodes are read, not their names, which lie elsewhere in memory.
std::size_t CountListedFiles(const pugi::xml_node& package) {
  std::size_t count = 0;
  for (pugi::xml_node files : package.children())
    for (pugi::xml_node child = files.first_child(); child; child = child.next_sibling()) ++count;
  return count;
}

}  // namespace

TInstallationPackage::TInstallationPackage(const TInstallationPackage& package)
    : TPackageArchive(package),
      FName(package.FName),
      FFileName(package.FFileName),
      FBase(package.FBase),
      FPath(package.FPath),
      FFileId(package.FFileId) {}

bool TInstallationPackage::HasValidPath() const { return IsContainedEntryName(FPath) && !NamesBaseFolder(FPath); }

void TInstallationPackage::LoadFromNode(const pugi::xml_node& node, TDescriptionSource source) {
  FName = RequiredAttribute(node, "name");
  FFileName = AttributeText(node, "filename");
  if (HasAttribute(node, "path")) {
    FPath = AttributeText(node, "path");
    FBase = TextToFileBase(RequiredAttribute(node, "base"));
    // Installed, such a folder would be unknown to every later removal.
    if (!FPath.empty() && !HasValidPath() && source == TDescriptionSource::NewDescription)
      throw rt::Exception(rt::Format("Invalid path \"%s\" of package \"%s\"", {FPath, FName}));
  }
  FFileId = AttributeText(node, "fileid");
  try {
    LoadArchiveAttributes(node);
  } catch (const std::exception& e) {
    throw rt::Exception(rt::Format("%s (element \"package\" named \"%s\")", {e.what(), FName}));
  }

  if (!node.first_child()) {
    // A directory package without a file list installs its folder as a whole.
    if (!FPath.empty()) FFiles.Add(FBase, FPath);
    return;
  }
  FFiles.Reserve(CountListedFiles(node));
  for (pugi::xml_node child : node.children()) {
    ExpectNodeName(child, "files");
    ReadFileTree(child, TFileBase::Programs, "", FFiles, FName);
  }
}

void TInstallationPackage::SaveToNode(pugi::xml_node& node) const {
  SetAttribute(node, "name", FName);
  SetAttribute(node, "filename", FFileName);
  SetAttribute(node, "fileid", FFileId);
  if (!FPath.empty()) {
    SetAttribute(node, "base", FileBaseToText(FBase));
    SetAttribute(node, "path", FPath);
  }
  SaveArchiveAttributes(node);
  pugi::xml_node files = AddChildElement(node, "files");
  for (const TPackageFile* file : FFiles) {
    pugi::xml_node element = AddChildElement(files, "file");
    SetAttribute(element, "base", FileBaseToText(file->Base()));
    SetAttribute(element, "path", file->Path());
    if (file->Size() > 0) SetAttribute(element, "fileSize", file->Size());
    if (file->DateTime() > 0) SetAttribute(element, "dateTime", FloatToStrDot(file->DateTime()));
    if (file->MD5()) SetAttribute(element, "md5", DigestText(*file->MD5()));
  }
}

}  // namespace quenor::engine
