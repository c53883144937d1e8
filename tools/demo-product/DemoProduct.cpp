/*
 * Lays out two consecutive builds of one product under an output folder. For each build, generated
 * package contents become ZIP archives, and the ids, sizes and MD5 sums of those archives go into
 * an XML description. That description heads a payload folder, which is packed behind the stripped
 * installer program to give the setup file. Build 2 is compared with build 1 held in memory, and a
 * changed package ships as deltas only. The steps share one work folder and reuse fixed file names
 * in it, so they must run one after another.
 */
#include "tools/demo-product/DemoProduct.h"

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/archives/MD5.h"
#include "engine/archives/XDelta.h"
#include "engine/archives/ZipFile.h"
#include "engine/schema/InstallationPatch.h"
#include "engine/schema/InstallationSchema.h"
#include "platform/core/files/MachineRoot.h"
#include "platform/core/process/Process.h"
#include "runtime/text/Format.h"
#include "tools/PayloadBuilder.h"
#include "tools/demo-product/DemoContent.h"

namespace quenor::tools {

namespace {

namespace fs = std::filesystem;

// Every file the maker writes carries this time, so that archives come out the same on every run.
const fs::file_time_type kFixedTime = fs::file_time_type::clock::from_sys(std::chrono::time_point_cast<std::chrono::seconds>(
    std::chrono::sys_days{std::chrono::year{2024} / 6 / 1} + std::chrono::hours{12}));

// Sets the root folder separately because the iterator yields only what lies below it. Call this
// after the last change to the folder, since adding or renaming an entry gives the folder a new
// time again.
void FixTimes(const fs::path& folder) {
  for (const auto& entry : fs::recursive_directory_iterator(folder)) fs::last_write_time(entry.path(), kFixedTime);
  fs::last_write_time(folder, kFixedTime);
}

// The fallback covers "VornSettings\" and equally an entry with an unknown base folder, which is
// filed under CommonSettings without an error.
std::string BaseOf(const std::string& entry) {
  if (entry.starts_with("Application\\")) return "Programs";
  if (entry.starts_with("VornDocs\\")) return "Documents";
  return "CommonSettings";
}

// For "Application\Bin\a.dll" the backslash is at 11, so the text from 12 on remains: "Bin\a.dll".
// Without a backslash, npos + 1 wraps to 0 and the whole entry comes back.
std::string WithoutBase(const std::string& entry) { return entry.substr(entry.find('\\') + 1); }

// A ZIP archive of (entry, content) pairs; entries take the fixed time through files of that time.
void WriteZip(const fs::path& archive, const std::vector<std::pair<std::string, std::string>>& entries,
              const fs::path& scratch) {
  fs::create_directories(archive.parent_path());
  engine::TZipFile zip;
  zip.Open(archive.string(), engine::TZipMode::zmWrite);
  int n = 0;
  for (const auto& [entry, content] : entries) {
    const fs::path file = scratch / ("entry" + std::to_string(n++));
    WriteText(file, content);
    // Has to come between writing and adding: WriteText leaves the current time on the file, and
    // the archive would then differ from run to run.
    fs::last_write_time(file, kFixedTime);
    zip.Add(file.string(), entry);
    fs::remove(file);
  }
  // The callers read the archive's size and MD5 from disk right after this, so it must be complete
  // by then.
  zip.Close();
}

struct TArchiveFacts {
  std::int64_t Uncompressed = 0;
  std::int64_t Compressed = 0;
  std::string MD5;
};

// Mixes two sources: the uncompressed size is the sum of the package's contents in memory, the
// other two values are read from the archive on disk. Files of 3000 and 2000 bytes give 5000
// whatever the archive holds, which the patch archives rely on.
TArchiveFacts FactsOf(const fs::path& archive, const TDemoPackage& package) {
  TArchiveFacts facts;
  for (const auto& [entry, content] : package.Files) facts.Uncompressed += static_cast<std::int64_t>(content.size());
  facts.Compressed = static_cast<std::int64_t>(fs::file_size(archive));
  facts.MD5 = engine::FileMD5Hex(archive.string());
  return facts;
}

std::string FileId(const TDemoPackage& package, int build) { return package.Name + "-" + DemoFullVersion(build); }

// The package's element of the description.
std::string PackageElement(const TDemoPackage& package, const std::string& fileId, const TArchiveFacts& facts) {
  std::string files;
  for (const auto& [entry, content] : package.Files)
    files += rt::Format("<file base=\"%s\" path=\"%s\" fileSize=\"%d\"/>",
                        {BaseOf(entry), WithoutBase(entry), static_cast<std::int64_t>(content.size())});
  return rt::Format(
      "<package name=\"%s\" filename=\"%s.zip\" fileid=\"%s\" uncompressedFilesSize=\"%d\" compressedFilesSize=\"%d\" "
      "md5=\"%s\"><files>%s</files></package>",
      {package.Name, package.Name, fileId, facts.Uncompressed, facts.Compressed, facts.MD5, files});
}

// Looks at each input character once, so the ampersand of a replacement is not escaped again.
// Quotation marks pass through, which suits element text but not attribute values.
std::string XmlText(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else out += c;
  }
  return out;
}

// Where the packages come from: the offline folder, or the application registry after a sign-in at the portal.
std::string LocatorSettings(const TDemoProductOptions& options) {
  // The registry alone decides; a portal given without it is ignored. "Quenor Cache" must match
  // the folder name MakeDemoProduct uses for offline packages.
  if (options.Registry.empty())
    return "<locatorType>Offline</locatorType><locatorParams>Quenor Cache</locatorParams>";
  return "<locatorType>AppRegistry</locatorType><locatorParams>AppRegistryUrl=" + XmlText(options.Registry) +
         "</locatorParams><portalServiceUrl>" + XmlText(options.Portal) + "</portalServiceUrl>";
}

// The features element: a parent with a component of its own, a required and a plain child, a second
// feature, and a hidden one.
std::string FeatureElements(const std::vector<TDemoPackage>& packages) {
  // Selects packages by their Feature text. One that names none of Studio, Settings, Scripting or
  // Examples is still described, but no feature refers to it.
  auto components = [&](const char* feature) {
    std::string names;
    for (const auto& package : packages)
      if (package.Feature == feature) names += "<component name=\"" + package.Name + "\"/>";
    return "<components>" + names + "</components>";
  };
  return "<feature name=\"Studio\" description=\"The design environment.\" selected=\"true\">" +
         components("Studio") +
         "<features><feature name=\"Settings\" description=\"The default settings every design starts from.\" "
         "required=\"true\">" +
         components("Settings") +
         "</feature><feature name=\"Scripting\" description=\"Scripts that automate the design environment.\" "
         "selected=\"true\">" +
         components("Scripting") + "</feature></features></feature>"
         "<feature name=\"Examples\" description=\"Example projects.\" selected=\"true\">" +
         components("Examples") +
         "</feature><feature name=\"Diagnostics\" description=\"Tools for support.\" hidden=\"true\" "
         "selected=\"true\"/>";
}

// The description, passed through the engine's reader and writer.
void WriteDescription(const fs::path& file, int build, const std::vector<TDemoPackage>& packages,
                      const std::string& packageElements, const fs::path& scratch, const TDemoProductOptions& options) {
  std::string components;
  const std::string features = FeatureElements(packages);
  // One component per package, under the same name: features refer to components by package name,
  // and each component leads on to its package.
  for (const auto& package : packages)
    components += rt::Format("<component name=\"%s\"><packages><package name=\"%s\"/></packages></component>",
                             {package.Name, package.Name});
  const std::string xml = rt::Format(
      "<installation><Settings><productName>Quenor Studio</productName><productVersion>%s</productVersion>"
      "<productBuild>%d</productBuild><productFolder>Quenor Studio</productFolder>"
      "<mainExeFileName>QuenorStudio.exe</mainExeFileName>%s<hasPreferences>%s</hasPreferences>"
      "<downloadEULA>false</downloadEULA><windowsPlatform>x64</windowsPlatform>"
      "<chooseUITheme>true</chooseUITheme></Settings>"
      "<features>%s</features><components>%s</components><packages>%s</packages></installation>",
      {kDemoVersion, static_cast<std::int64_t>(build), LocatorSettings(options), options.Preferences ? "true" : "false",
       features, components, packageElements});
  const fs::path raw = scratch / "description.xml";
  WriteText(raw, xml);
  engine::TInstallationSchema schema;
  schema.LoadFromFile(raw.string());
  // Also creates the payload folder itself, which the later copies into it need.
  fs::create_directories(file.parent_path());
  schema.SaveToFile(file.string());
  fs::remove(raw);
}

// A copy of the installer without debug information, refused when the payload would lie too deep in it.
fs::path StrippedInstaller(const fs::path& installer, const fs::path& work) {
  if (!fs::is_regular_file(installer)) throw std::runtime_error("No installer program: " + installer.string());
  const fs::path stripped = work / "QuenorInstaller.program";
  win::ProcessOptions options;
  // Both streams are captured, so objcopy's complaint about a script stays off the console.
  options.output = win::StreamTarget::Capture;
  options.errorOutput = win::StreamTarget::Output;
  auto process = win::Process::Start({"objcopy", "--strip-debug", installer.string(), stripped.string()}, options);
  if (!process) throw std::runtime_error("Cannot start objcopy");
  process->Wait();
  if (process->ExitCode() != 0u) {
    // A program that is no object file (a script) is used as it is.
    fs::copy_file(installer, stripped, fs::copy_options::overwrite_existing);
  }
  // Measured after stripping, because debug information does not count. The limit is inclusive:
  // 67,108,864 bytes still pass, one more is refused.
  if (const auto size = fs::file_size(stripped); size > kMaxSetupProgramSize)
    throw std::runtime_error(rt::Format("The installer %s is too large for a setup file: %d bytes without debug "
                                        "information, at most %d",
                                        {installer.string(), static_cast<std::int64_t>(size),
                                         static_cast<std::int64_t>(kMaxSetupProgramSize)}));
  fs::permissions(stripped, fs::status(installer).permissions());
  return stripped;
}

// The format writes dword values in hexadecimal, so 00080eb8 is 528056.
void WriteMachineReg(const fs::path& file) {
  // The product's extension installs .NET Framework 4.8 first unless the machine has it.
  WriteText(file,
            "Windows Registry Editor Version 5.00\r\n\r\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Microsoft\\NET Framework Setup\\NDP\\v4\\Full]\r\n"
            "\"Install\"=dword:00000001\r\n\"Release\"=dword:00080eb8\r\n");
}

}  // namespace

std::string DemoFullVersion(int Build) { return std::string(kDemoVersion) + "." + std::to_string(Build); }

void MakeDemoProduct(const fs::path& Out, const TDemoProductOptions& Options) {
  // The folder the person named is the one place off the machine this tool writes.
  win::MachineRoot::AddChosenWall(Out);
  const fs::path work = Out / ".demo-product";
  // A run that fails leaves this folder behind, so the next one starts by clearing it.
  fs::remove_all(work);
  fs::create_directories(work);
  const fs::path program = StrippedInstaller(Options.Installer, work);
  if (Options.XDelta.empty()) throw std::runtime_error("No delta library for build 2's patch");
  const bool online = !Options.Registry.empty();
  // Kept through both rounds, as build 2 is compared with it and its deltas start from it.
  const auto build1 = DemoPackages(1, Options.Bulk, online);

  for (int build : {1, 2}) {
    const fs::path folder = Out / ("build" + std::to_string(build));
    // An online build's packages are what its registry serves: next to the setup file under the offline
    // folder's name, the installer would take them from there.
    const fs::path cache = folder / (online ? "Registry Files" : "Quenor Cache");
    fs::remove_all(folder);
    fs::create_directories(cache);
    const auto packages = DemoPackages(build, Options.Bulk, online);
    std::string elements;
    std::string patchElements;
    for (std::size_t i = 0; i < packages.size(); ++i) {
      const auto& package = packages[i];
      // Packages are paired by position, so both builds must list them in the same order, and a
      // changed package must keep its files in the same order too.
      const bool changed = build == 2 && package.Files != build1[i].Files;
      const std::string fileId = FileId(package, changed ? 2 : 1);
      // A changed package's full archive is still made, because the description needs its size and
      // MD5, but it stays in the work folder and is deleted with it.
      const fs::path full = (changed ? work : cache) / (package.Name + "_" + fileId + ".cache");
      WriteZip(full, {package.Files.begin(), package.Files.end()}, work);
      elements += PackageElement(package, fileId, FactsOf(full, package));
      if (!changed) continue;
      // Only the patch ships: every file of the package as the delta from its build 1 content.
      engine::TXDelta xdelta(Options.XDelta.string());
      std::vector<std::pair<std::string, std::string>> deltas;
      for (std::size_t f = 0; f < package.Files.size(); ++f) {
        const fs::path oldFile = work / "old", newFile = work / "new", delta = work / "delta";
        WriteText(oldFile, build1[i].Files[f].second);
        WriteText(newFile, package.Files[f].second);
        xdelta.Encode(oldFile.string(), newFile.string(), delta.string());
        // Read fully into memory, and closed at the end of each round, because the next file's
        // delta is written under the same name.
        std::ifstream in(delta, std::ios::binary);
        deltas.emplace_back(package.Files[f].first + ".$patch$", std::string(std::istreambuf_iterator<char>(in), {}));
      }
      const std::string patchId = package.Name + "-Patch-" + DemoFullVersion(1) + "-" + DemoFullVersion(2);
      const fs::path patchArchive = cache / (package.Name + "_" + patchId + ".cache");
      WriteZip(patchArchive, deltas, work);
      // Passes the full package, not the deltas: the uncompressed size is that of the build 2
      // files, while the compressed size and MD5 are the patch archive's.
      TArchiveFacts facts = FactsOf(patchArchive, package);
      patchElements += rt::Format(
          "<package name=\"%s\" filename=\"%s.zip\" fileid=\"%s\" patchid=\"%s\" uncompressedFilesSize=\"%d\" "
          "compressedFilesSize=\"%d\" md5=\"%s\"/>",
          {package.Name, package.Name, fileId, patchId, facts.Uncompressed, facts.Compressed, facts.MD5});
    }
    // Empty for build 1, where nothing counts as changed, so only build 2 gets a patch
    // description.
    if (!patchElements.empty()) {
      const fs::path raw = work / "patch.xml";
      WriteText(raw, "<patch><packages>" + patchElements + "</packages></patch>");
      engine::TInstallationPatch patch;
      patch.LoadFromFile(raw.string());
      patch.SaveToFile((cache / ("Patch-Quenor-Studio-" + DemoFullVersion(1) + "-" + DemoFullVersion(2))).string());
    }

    const fs::path payload = work / ("payload" + std::to_string(build));
    WriteDescription(payload / "Installation.Release", build, packages, elements, work, Options);
    WriteDemoPayloadExtras(payload);
    fs::copy_file(Options.XDelta, payload / "xdelta.dll");
    if (!Options.Extension.empty()) fs::copy_file(Options.Extension, payload / "QuenorStudio.dll");
    // Runs before the times are fixed and before either packing, so an edit reaches both the setup
    // file and the uninstaller inside it. QuenorInstaller.exe does not exist yet at this point.
    if (Options.EditPayload) Options.EditPayload(payload);
    FixTimes(payload);
    // The installed uninstaller: the installer with a payload of the same files, without a copy of its own.
    BuildPayloadExecutable(program, payload, work / "inner", Options.Packing);
    // Built outside the payload and moved in afterwards, so that it does not pack itself. From
    // here on the payload differs from the one it carries by this one file.
    fs::rename(work / "inner", payload / "QuenorInstaller.exe");
    // Needed a second time: the new program has its own time, and moving it in changed the
    // folder's.
    FixTimes(payload);
    BuildPayloadExecutable(program, payload, folder / "QuenorInstaller", Options.Packing);
    FixTimes(cache);
  }
  WriteMachineReg(Out / "machine.reg");
  // Must stay last, since both rounds use the stripped program kept here.
  fs::remove_all(work);
}

}  // namespace quenor::tools
