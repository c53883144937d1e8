#include "tools/demo-product/DemoProduct.h"

#include <fstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/archives/MD5.h"
#include "engine/archives/ZipFile.h"
#include "runtime/text/Format.h"
#include "tools/PayloadBuilder.h"

namespace quenor::tools {

namespace {

namespace fs = std::filesystem;

struct TDemoPackage {
  std::string Name;
  // Files as (entry name with its base folder, content); the entry's base folder names the file base.
  std::vector<std::pair<std::string, std::string>> Files;
};

void WriteText(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out.flush()) throw std::runtime_error("Cannot write " + file.string());
}

// The base's name in the description for the entry's first folder.
std::string BaseOf(const std::string& entry) {
  if (entry.starts_with("Application\\")) return "Programs";
  if (entry.starts_with("VornDocs\\")) return "Documents";
  return "CommonSettings";
}

std::string WithoutBase(const std::string& entry) { return entry.substr(entry.find('\\') + 1); }

// Writes the package's archive into the cache and gives its description element.
std::string WritePackage(const fs::path& cache, const TDemoPackage& package, const std::string& fileId) {
  const fs::path archive = cache / (package.Name + "_" + fileId + ".cache");
  fs::create_directories(cache);
  {
    engine::TZipFile zip;
    zip.Open(archive.string(), engine::TZipMode::zmWrite);
    for (const auto& [entry, content] : package.Files) zip.Add(engine::TBytes(content.begin(), content.end()), entry);
    zip.Close();
  }
  std::string files;
  std::int64_t size = 0;
  for (const auto& [entry, content] : package.Files) {
    size += static_cast<std::int64_t>(content.size());
    files += rt::Format("<file base=\"%s\" path=\"%s\" fileSize=\"%d\"/>",
                        {BaseOf(entry), WithoutBase(entry), static_cast<std::int64_t>(content.size())});
  }
  return rt::Format(
      "<package name=\"%s\" filename=\"%s.zip\" fileid=\"%s\" uncompressedFilesSize=\"%d\" compressedFilesSize=\"%d\" "
      "md5=\"%s\"><files>%s</files></package>",
      {package.Name, package.Name, fileId, size, static_cast<std::int64_t>(fs::file_size(archive)),
       engine::FileMD5Hex(archive.string()), files});
}

// "24.1.0.100" -> ("24.1.0", "100").
std::pair<std::string, std::string> SplitVersion(const std::string& version) {
  const auto dot = version.rfind('.');
  if (dot == std::string::npos || version.find('.') == dot)
    throw std::runtime_error("Version must have four parts: " + version);
  return {version.substr(0, dot), version.substr(dot + 1)};
}

void WritePayload(const fs::path& payload, const fs::path& cache, const TDemoProductOptions& Options) {
  const auto [productVersion, build] = SplitVersion(Options.Version);
  const std::string fileSuffix = Options.Version;
  const std::vector<TDemoPackage> packages = {
      {"Program",
       {{"Application\\QuenorStudio.exe", "Quenor Studio " + Options.Version + "\n"},
        {"Application\\Bin\\Core.dll", "core " + Options.Version + "\n"},
        {"Application\\Bin\\Schematic.dll", "schematic " + Options.Version + "\n"}}},
      {"Examples", {{"VornDocs\\Examples\\Readme.txt", "Examples of Quenor Studio " + Options.Version + "\n"}}},
      {"Settings", {{"VornSettings\\Defaults.ini", "[Defaults]\r\nVersion=" + Options.Version + "\r\n"}}},
  };
  std::string packageElements;
  for (const auto& package : packages) packageElements += WritePackage(cache, package, package.Name + "-" + fileSuffix);
  const std::string description = rt::Format(
      "<installation><Settings><productName>Quenor Studio</productName><productVersion>%s</productVersion>"
      "<productBuild>%s</productBuild><productFolder>Quenor Studio</productFolder>"
      "<mainExeFileName>QuenorStudio.exe</mainExeFileName><locatorType>Offline</locatorType>"
      "<locatorParams>Quenor Cache</locatorParams><hasPreferences>true</hasPreferences>"
      "<downloadEULA>false</downloadEULA><windowsPlatform>x64</windowsPlatform></Settings>"
      "<features><feature name=\"Studio\" selected=\"true\" required=\"true\"><components>"
      "<component name=\"Program\"/><component name=\"Settings\"/></components></feature>"
      "<feature name=\"Examples\" selected=\"true\"><components><component name=\"Examples\"/></components>"
      "</feature></features><components>"
      "<component name=\"Program\"><packages><package name=\"Program\"/></packages></component>"
      "<component name=\"Settings\"><packages><package name=\"Settings\"/></packages></component>"
      "<component name=\"Examples\"><packages><package name=\"Examples\"/></packages></component>"
      "</components><packages>%s</packages></installation>",
      {productVersion, build, packageElements});
  WriteText(payload / "Installation.Release", description);
  WriteText(payload / "EULA" / "PDF" / "License.pdf", "%PDF-1.4\n% Quenor Studio licence agreement\n");
  if (!Options.Extension.empty()) fs::copy_file(Options.Extension, payload / Options.Extension.filename());
}

}  // namespace

void MakeDemoProduct(const fs::path& Folder, const TDemoProductOptions& Options) {
  const fs::path work = Folder / ".demo-product";
  fs::remove_all(work);
  fs::remove_all(Folder / "Quenor Cache");
  const fs::path payload = work / "payload";
  WritePayload(payload, Folder / "Quenor Cache", Options);
  // The uninstaller copy is a setup file of the same payload, without a copy of its own.
  BuildPayloadExecutable(Options.Driver, payload, work / "QuenorInstaller.exe");
  fs::copy_file(work / "QuenorInstaller.exe", payload / "QuenorInstaller.exe");
  fs::remove(work / "QuenorInstaller.exe");
  BuildPayloadExecutable(Options.Driver, payload, Folder / "QuenorInstaller.exe");
  fs::remove_all(work);
}

}  // namespace quenor::tools
