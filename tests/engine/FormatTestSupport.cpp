/*
 * Turns schemas and patches into plain text, one line per item, so that tests can compare whole
 * descriptions as strings. The schema dump writes settings, platforms, components and packages in
 * stored order and ends with the feature tree, which is walked recursively. Two further helpers
 * locate the golden files and turn a thrown exception into its message.
 */
#include "tests/engine/FormatTestSupport.h"

#include <filesystem>
#include <sstream>

#include "engine/shared/InstallerHelpers.h"

namespace quenor::engine::test {
namespace {

// Writes a feature, then its components and extensions, then its child features, each level two
// spaces deeper. The parent's name is printed although the indent shows the nesting, so a wrong
// back link shows up as well. A dash marks a feature without a parent.
void DumpFeatures(std::ostringstream& out, const TInstallationFeatures& features, const std::string& indent) {
  for (const TInstallationFeature* feature : features) {
    out << indent << "feature " << feature->Name() << " [" << feature->Description()
        << "] selected=" << feature->Selected() << " hidden=" << feature->Hidden()
        << " required=" << feature->Required()
        << " parent=" << (feature->ParentFeature() ? feature->ParentFeature()->Name() : "-") << "\n";
    for (const TInstallationComponent* component : feature->Components())
      out << indent << "  component " << component->Name() << "\n";
    for (const TInstallationExtension* extension : feature->Extensions())
      out << indent << "  extension " << extension->HRID() << " " << extension->CompressedFilesSize() << "\n";
    DumpFeatures(out, feature->Features(), indent + "  ");
  }
}

}  // namespace

std::string DumpSchema(const TInstallationSchema& schema) {
  const TInstallationSettings& s = schema.Settings();
  // A new stream prints flags as 0 or 1. Dates go through FloatToStrDot because the stream would
  // keep six significant digits and turn 45001.27 into 45001.3.
  std::ostringstream out;
  out << "name=" << s.ProductName() << "\nversion=" << s.ProductVersion() << "\nbuild=" << s.ProductBuild()
      << "\nfolder=" << s.ProductFolder() << "\nreleaseDate=" << FloatToStrDot(s.ReleaseDate())
      << "\nmainExe=" << s.MainExeFileName() << "\nlocator=" << LocatorTypeToText(s.LocatorType()) << " "
      << s.LocatorParams() << "\nportal=" << s.PortalServiceUrl() << "\nhasPreferences=" << s.HasPreferences()
      << "\nupdateMin=" << s.UpdateMinVersion() << "\nabout=" << s.GetURLInfoAbout() << "\nhelp=" << s.GetHelpLink()
      << "\nwindowsMin=" << s.WindowsMinVersion() << "\nplatform=" << WindowsPlatformToText(s.WindowsPlatform())
      << "\ndevBuilds=" << s.IncludeDevBuilds() << "\nbranches=" << s.Branches() << "\neula=" << s.DownloadEULA()
      << "\nhelpID=" << s.DocumentationHelpID() << "\nstoreCredentials=" << s.StoreLoginCredentials()
      << "\nselectFeatures=" << s.AllowSelectFeatures() << "\nchooseTheme=" << s.ChooseUITheme() << "\n";
  for (const TInstallationPlatform* platform : s.Platforms())
    out << "platform " << platform->Name() << " " << platform->Version() << "\n";
  // Components list their packages by name only. The details follow once per package, however many
  // components use it.
  for (const TInstallationComponent* component : schema.Components()) {
    out << "component " << component->Name() << ":";
    for (const TInstallationPackage* package : component->Packages()) out << " " << package->Name();
    out << "\n";
  }
  for (const TInstallationPackage* package : schema.Packages()) {
    out << "package " << package->Name() << " file=" << package->FileName() << " id=" << package->FileId()
        << " base=" << FileBaseToText(package->Base()) << " path=" << package->Path()
        << " sizes=" << package->UncompressedFilesSize() << "/" << package->CompressedFilesSize()
        << " md5=" << package->MD5() << "\n";
    // Brackets around the path make an empty one, or spaces at its ends, visible in a difference.
    for (const TPackageFile* file : package->Files())
      out << "  file " << FileBaseToText(file->Base()) << " [" << file->Path() << "] " << file->Size() << " "
          << FloatToStrDot(file->DateTime()) << "\n";
  }
  DumpFeatures(out, schema.Features(), "");
  return out.str();
}

// Keeps the packages in stored order, so a changed order counts as a difference. A patch without
// packages gives an empty text.
std::string DumpPatch(const TInstallationPatch& patch) {
  std::ostringstream out;
  for (const TPatchPackage* package : patch.Packages())
    out << package->Name() << " file=" << package->FileName() << " id=" << package->FileId()
        << " patch=" << package->PatchId() << " sizes=" << package->UncompressedFilesSize() << "/"
        << package->CompressedFilesSize() << " md5=" << package->MD5() << "\n";
  return out.str();
}

// The root is a path fixed at build time, so the result does not depend on the folder the tests
// are started from.
std::string DataFile(const std::string& name) {
  return (std::filesystem::path(QUENOR_SOURCE_DIR) / "tests" / "data" / "engine" / name).string();
}

// Catches what derives from std::exception and lets anything else through to the test. An
// exception with an empty message cannot be told from success. The text is copied into the
// returned string before the exception object goes.
std::string MessageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& error) {
    return error.what();
  }
  return {};
}

}  // namespace quenor::engine::test
