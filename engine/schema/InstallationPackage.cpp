#include "engine/schema/InstallationPackage.h"

#include "engine/archives/ArchiveEntryName.h"
#include "engine/schema/InstallationFileKeys.h"
#include "engine/shared/InstallerHelpers.h"
#include "engine/schema/XmlDomHelpers.h"
#include "platform/core/text/Text.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/text/Format.h"

namespace quenor::engine {
namespace {

// Inside "files" every name is exact. A "files" element may set the base, a "directory" extends the path
// prefix of what it holds; the flat list of the writer reads the same way. Names are compared where the
// DOM holds them and each path is built once, in place: a description may list tens of thousands of files.
void ReadFileTree(const pugi::xml_node& node, TFileBase base, std::string prefix, TPackageFiles& files) {
  if (IsElementNamed(node, "files")) {
    if (const char* text = node.attribute("base").value(); *text) base = TextToFileBase(text);
  } else if (IsElementNamed(node, "directory")) {
    prefix += RequiredAttribute(node, "path");
    if (!prefix.ends_with('\\')) prefix += '\\';
  }
  for (pugi::xml_node child : node.children()) {
    const std::string_view childName = child.type() == pugi::node_element ? child.name() : "";
    if (childName == "directory") {
      ReadFileTree(child, base, prefix, files);
    } else if (childName == "file") {
      TFileBase fileBase = base;
      std::string_view relative;
      std::int64_t size = 0;
      win::TDateTime dateTime = 0;
      for (pugi::xml_attribute attribute : child.attributes()) {
        std::string_view attributeName = attribute.name();
        if (attributeName == "base")
          fileBase = TextToFileBase(attribute.value());
        else if (attributeName == "path")
          relative = attribute.value();
        else if (attributeName == "fileSize")
          size = XmlToInt64(attribute.value());
        else if (attributeName == "dateTime")
          dateTime = StrToFloatDot(attribute.value());
        else
          throw rt::Exception("Unknown attribute name " + std::string(attributeName));
      }
      std::string path;
      path.reserve(prefix.size() + relative.size());
      path.append(prefix).append(relative);
      // Removing such a file would look at the folder above its base.
      if (NamesBaseFolder(path)) throw rt::Exception(rt::Format("Invalid path \"%s\"", {path}));
      files.Add(fileBase, std::move(path))->SetSizeAndDate(size, dateTime);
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
  LoadArchiveAttributes(node);

  if (!node.first_child()) {
    // A directory package without a file list installs its folder as a whole.
    if (!FPath.empty()) FFiles.Add(FBase, FPath);
    return;
  }
  FFiles.Reserve(CountListedFiles(node));
  for (pugi::xml_node child : node.children()) {
    ExpectNodeName(child, "files");
    ReadFileTree(child, TFileBase::Programs, "", FFiles);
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
  }
}

}  // namespace quenor::engine
