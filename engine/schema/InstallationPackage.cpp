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
// prefix of what it holds; the flat list of the writer reads the same way.
void ReadFileTree(const pugi::xml_node& node, TFileBase base, std::string prefix, TPackageFiles& files) {
  std::string name = NodeName(node);
  if (name == "files") {
    if (std::string text = AttributeText(node, "base"); !text.empty()) base = TextToFileBase(text);
  } else if (name == "directory") {
    prefix += RequiredAttribute(node, "path");
    if (!prefix.ends_with('\\')) prefix += '\\';
  }
  for (pugi::xml_node child : node.children()) {
    std::string childName = NodeName(child);
    if (childName == "directory") {
      ReadFileTree(child, base, prefix, files);
    } else if (childName == "file") {
      TFileBase fileBase = base;
      std::string path = prefix;
      std::int64_t size = 0;
      win::TDateTime dateTime = 0;
      for (pugi::xml_attribute attribute : child.attributes()) {
        std::string attributeName = attribute.name();
        if (attributeName == "base")
          fileBase = TextToFileBase(attribute.value());
        else if (attributeName == "path")
          path = prefix + attribute.value();
        else if (attributeName == "fileSize")
          size = XmlToInt64(attribute.value());
        else if (attributeName == "dateTime")
          dateTime = StrToFloatDot(attribute.value());
        else
          throw rt::Exception("Unknown attribute name " + attributeName);
      }
      // Removing such a file would look at the folder above its base.
      if (NamesBaseFolder(path)) throw rt::Exception(rt::Format("Invalid path \"%s\"", {path}));
      auto file = std::make_unique<TPackageFile>(fileBase, path);
      file->SetSizeAndDate(size, dateTime);
      files.Add(std::move(file));
    } else {
      throw rt::Exception("Invalid node name \"" + childName + "\"");
    }
  }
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
    if (!FPath.empty()) FFiles.Add(std::make_unique<TPackageFile>(FBase, FPath));
    return;
  }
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
