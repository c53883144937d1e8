/*
 * Reads and writes the patch description, a "patch" root whose "packages" element lists one
 * "package" per patch archive. The file methods handle the document and the list, while each
 * package transfers its own attributes and leaves the common archive ones to its base class.
 */
#include "engine/schema/InstallationPatch.h"

#include "engine/schema/XmlDomHelpers.h"
#include "platform/core/text/Text.h"
#include "runtime/diagnostics/Exception.h"

namespace quenor::engine {

void TPatchPackage::LoadFromNode(const pugi::xml_node& node) {
  FName = RequiredAttribute(node, "name");
  FFileName = AttributeText(node, "filename");
  FFileId = AttributeText(node, "fileid");
  FPatchId = AttributeText(node, "patchid");
  LoadArchiveAttributes(node);
}

void TPatchPackage::SaveToNode(pugi::xml_node& node) const {
  SetAttribute(node, "name", FName);
  SetAttribute(node, "filename", FFileName);
  SetAttribute(node, "fileid", FFileId);
  SetAttribute(node, "patchid", FPatchId);
  SaveArchiveAttributes(node);
}

void TInstallationPatch::LoadFromFile(std::string_view fileName) {
  // Cleared before the file is opened, so any failure leaves Loaded false, even if some packages
  // were already read.
  Clear();
  pugi::xml_document document;
  LoadXmlDocument(document, fileName, "Cannot find schema file ", "Cannot load schema from ", MaxDescriptionNesting);
  pugi::xml_node root = RequiredRootNode(document, "patch");
  // Several "packages" elements add up in one list; their name is compared without regard to case.
  for (pugi::xml_node child : root.children()) {
    if (!win::SameText(NodeName(child), "packages"))
      throw rt::Exception("Unknown node \"" + NodeName(child) + "\" in parent node \"patch\"");
    if (!child.first_child()) throw rt::Exception("Cannot find \"packages\" node");
    for (pugi::xml_node item : child.children()) {
      ExpectNodeName(item, "package");
      // The list owns the package before its attributes are read, so a failing read leaves a
      // partly filled entry behind.
      FPackages.Add(std::make_unique<TPatchPackage>())->LoadFromNode(item);
    }
  }
  FLoaded = true;
}

void TInstallationPatch::SaveToFile(std::string_view fileName) const {
  pugi::xml_document document;
  pugi::xml_node root = CreateRootElement(document, "patch");
  pugi::xml_node packages = AddChildElement(root, "packages");
  for (const TPatchPackage* package : FPackages) {
    pugi::xml_node element = AddChildElement(packages, "package");
    package->SaveToNode(element);
  }
  SaveXmlDocument(document, fileName, false);
}

}  // namespace quenor::engine
