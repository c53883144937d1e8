// The engine installing a package set of many small and a few large files from an offline package
// folder (analysis, four download workers with size and digest checks, the install worker with its
// backups), beside Info-ZIP's unzip extracting the same archives; and the engine removing an installed
// package of N files in one folder (the install worker's removal with its backups and their clean-up).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/installation/InstallationManager.h"
#include "engine/archives/MD5.h"
#include "engine/archives/ZipFile.h"
#include "platform/app/EventLoop.h"
#include "platform/core/files/MachineRoot.h"
#include "platform/core/files/WinPath.h"
#include "runtime/files/FSUtils.h"
#include "runtime/text/Format.h"

// Builds a machine root in a temporary folder with an offline package folder and a product
// description, then times the engine on it. Data() makes all this once and the install, unzip and
// removal benchmarks share it. An install loads only the new description and a removal only the
// installed record; both then go through preparation, download and installation in that order,
// waiting for each worker stage before the next. Wall-clock time is reported because the work runs
// in worker threads or child processes.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace quenor::engine;

constexpr int kSmallPackages = 4;
// With four such packages the set has 2000 small files, beside two packages of one 32 MiB file
// each.
constexpr int kSmallFilesPerPackage = 500;
constexpr int kLargeFiles = 2;
constexpr std::size_t kLargeFileSize = 32u << 20;

struct BenchData {
  fs::path root;
  std::string description;  // Windows path of the product description
  std::vector<fs::path> archives;
};

std::string Bytes(std::mt19937& random, std::size_t size) {
  // Even positions cycle through letters: 0, 2, 4, 6 and 8 get a, c, e, g and b. Odd positions
  // keep the low byte of a random number.
  std::string bytes(size, '\0');
  // Half random, half repeated text: archives compress as real products do.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = i % 2 ? static_cast<char>(random()) : static_cast<char>('a' + i % 7);
  return bytes;
}

// One package archive in the offline folder; returns its "package" element.
std::string WritePackage(const std::string& name, const std::vector<std::pair<std::string, std::string>>& files,
                         BenchData& data) {
  // The archive name repeats the package name and the file id written into the element below, such
  // as Small0_ID-Small0.cache; change them together.
  std::string fileName = rt::Format("C:\\Setup\\Quenor Cache\\%s_ID-%s.cache", {name, name});
  TZipFile zip;
  zip.Open(fileName, TZipMode::zmWrite);
  std::string elements;
  std::int64_t uncompressed = 0;
  for (const auto& [path, content] : files) {
    // Inside the archive a file sits below "Application", while the description lists the same
    // path without that folder, under the base "Programs".
    zip.Add(TBytes(content.begin(), content.end()), "Application\\" + path);
    elements += rt::Format("<file base=\"Programs\" path=\"%s\" fileSize=\"%d\"/>",
                           {path, static_cast<std::int64_t>(content.size())});
    uncompressed += static_cast<std::int64_t>(content.size());
  }
  // The archive has to be closed before its size and digest are taken below; until then the file
  // on disk is not complete, and the download's checks would compare against wrong values.
  zip.Close();
  data.archives.push_back(win::ToHostPath(fileName));
  return rt::Format(
      "<package name=\"%s\" fileid=\"ID-%s\" uncompressedFilesSize=\"%d\" compressedFilesSize=\"%d\" md5=\"%s\">"
      "<files>%s</files></package>",
      {name, name, uncompressed, static_cast<std::int64_t>(rt::FileSizeByName(fileName)), FileMD5Hex(fileName),
       elements});
}

const BenchData& Data() {
  static BenchData data = [] {
    BenchData made;
    std::string pattern = (fs::temp_directory_path() / "quenor-install-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    made.root = pattern;
    // Set before the first "C:\\" path is used, since those paths are resolved below this root.
    win::MachineRoot::Set(made.root);
    rt::ForceFolders("C:\\Setup\\Quenor Cache");
    // A fixed seed gives the same contents, and so the same amount of work, in each run of the
    // program.
    std::mt19937 random(7);
    std::string packages, components, references;
    // Adds a package to all three parts of the description: the package itself, a component that
    // holds it, and the feature's reference to that component. The shared name links them, so it
    // must be unique.
    auto addPackage = [&](const std::string& name, const std::vector<std::pair<std::string, std::string>>& files) {
      packages += WritePackage(name, files, made);
      components += "<component name=\"" + name + "\"><packages><package name=\"" + name + "\"/></packages></component>";
      references += "<component name=\"" + name + "\"/>";
    };
    for (int p = 0; p < kSmallPackages; ++p) {
      std::vector<std::pair<std::string, std::string>> files;
      // Files are spread over 20 folders, 25 in each, with sizes from 1 to 7 KiB. File 23 goes to
      // Folder3 and has 1024 + 2 * 1024 = 3072 bytes.
      for (int f = 0; f < kSmallFilesPerPackage; ++f)
        files.emplace_back(rt::Format("Small%d\\Folder%d\\file%d.dat", {p, f % 20, f}), Bytes(random, 1024 + f % 7 * 1024));
      addPackage(rt::Format("Small%d", {p}), files);
    }
    for (int l = 0; l < kLargeFiles; ++l)
      addPackage(rt::Format("Large%d", {l}), {{rt::Format("Large\\large%d.bin", {l}), Bytes(random, kLargeFileSize)}});
    // The one feature is selected and refers to each component, so the whole set is installed. The
    // locator parameter must name the folder the archives were written to.
    std::string xml =
        "<installation><Settings><productName>Bench</productName><productVersion>1.0</productVersion>"
        "<productBuild>1</productBuild><productFolder>Bench</productFolder><mainExeFileName>B.exe</mainExeFileName>"
        "<locatorType>Offline</locatorType><locatorParams>C:\\Setup\\Quenor Cache</locatorParams></Settings>"
        "<features><feature name=\"All\" selected=\"true\"><components>" +
        references + "</components></feature></features><components>" + components + "</components><packages>" +
        packages + "</packages></installation>";
    made.description = "C:\\Setup\\Installation.Release";
    std::ofstream(win::ToHostPath(made.description), std::ios::binary) << xml;
    return made;
  }();
  // Repeated on each call, not only when the data is made, so that a benchmark starts with the
  // machine root pointing here.
  win::MachineRoot::Set(data.root);
  return data;
}

// Deletes what the last pass wrote with the clock stopped; otherwise later passes would replace
// files instead of creating them.
void EmptyTarget(benchmark::State& state, const fs::path& target) {
  state.PauseTiming();
  fs::remove_all(target);
  state.ResumeTiming();
}

void BM_EngineInstallsPackageSet(benchmark::State& state) {
  const BenchData& data = Data();
  app::EventLoop::Create();
  fs::path target = data.root / "drive_c" / "Target";
  for (auto _ : state) {
    EmptyTarget(state, target);
    // A new manager for each pass carries no state over. Its construction, the reading of the
    // description and its destruction are all within the timed part.
    TInstallationManager manager;
    manager.SchemaNew().LoadFromFile(data.description);
    // Must name the same folder as the host path above, which is the one emptied between passes.
    manager.SetTargetLocations(TFileBase::Programs, "C:\\Target");
    manager.SetNGenEnabled(false);
    manager.PrepareInstallation();
    manager.StartDataDownload();
    manager.WaitForDataDownload();
    manager.StartInstallation();
    manager.WaitForInstallation();
    if (manager.DataDownloadFailed() || manager.InstallationFailed()) state.SkipWithError("installation failed");
  }
}
BENCHMARK(BM_EngineInstallsPackageSet)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_UnzipExtractsPackageSet(benchmark::State& state) {
  const BenchData& data = Data();
  fs::path target = data.root / "unzip-target";
  for (auto _ : state) {
    EmptyTarget(state, target);
    for (const auto& archive : data.archives) {
      // The strings own the text that argv points into, so this vector must stay unchanged until
      // the child has been started. With -o unzip never stops to ask about an existing file.
      std::vector<std::string> arguments{"unzip", "-q", "-o", archive.string(), "-d", target.string()};
      std::vector<char*> argv;
      for (auto& argument : arguments) argv.push_back(argument.data());
      argv.push_back(nullptr);
      pid_t child = 0;
      int status = 0;
      // The order matters: the child is waited for only if it was started, and its status is read
      // only after a successful wait.
      if (posix_spawnp(&child, "unzip", nullptr, nullptr, argv.data(), environ) != 0 ||
          waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        state.SkipWithError("unzip failed");
        return;
      }
    }
  }
}
BENCHMARK(BM_UnzipExtractsPackageSet)->Unit(benchmark::kMillisecond)->UseRealTime();

// The installed record of one package of Count files in "C:\\Removal\\Many", and the files themselves.
std::string InstalledManyFiles(int Count) {
  const fs::path folder = win::ToHostPath("C:\\Removal\\Many");
  fs::create_directories(folder);
  std::string elements;
  for (int f = 0; f < Count; ++f) {
    // The text is 18 bytes with its line feed, which is the fileSize given in the record; the
    // total below follows from it, 16000 files making 288000 bytes.
    std::ofstream(folder / rt::Format("file%d.dat", {f}), std::ios::binary) << "installed content\n";
    elements += rt::Format("<file base=\"Programs\" path=\"Many\\file%d.dat\" fileSize=\"18\"/>", {f});
  }
  return "<installation><Settings><productName>Bench</productName><productVersion>1.0</productVersion>"
         "<productBuild>1</productBuild><productFolder>Removal</productFolder><mainExeFileName>B.exe</mainExeFileName>"
         "<locatorType>Offline</locatorType><locatorParams>C:\\Setup\\Quenor Cache</locatorParams></Settings>"
         "<features><feature name=\"All\" selected=\"true\"><components><component name=\"Many\"/></components>"
         "</feature></features><components><component name=\"Many\"><packages><package name=\"Many\"/></packages>"
         "</component></components><packages><package name=\"Many\" fileid=\"ID-Many\" uncompressedFilesSize=\"" +
         std::to_string(18 * Count) + "\" compressedFilesSize=\"1\" md5=\"00000000000000000000000000000000\"><files>" +
         elements + "</files></package></packages></installation>";
}

void BM_RemoveFiles(benchmark::State& state) {
  Data();  // the machine the engine works in
  app::EventLoop::Create();
  const int count = static_cast<int>(state.range(0));
  const std::string record = "C:\\Setup\\Installed.Release";
  for (auto _ : state) {
    state.PauseTiming();
    // A pass leaves nothing to remove, so the files and their record are made again for the next
    // one, with the clock stopped.
    fs::remove_all(win::ToHostPath("C:\\Removal"));
    std::ofstream(win::ToHostPath(record), std::ios::binary) << InstalledManyFiles(count);
    TInstallationManager manager;
    manager.SchemaOld().LoadFromFile(record, {}, TDescriptionSource::InstalledRecord);
    manager.SetTargetLocations(TFileBase::Programs, "C:\\Removal");
    manager.SetNGenEnabled(false);
    // Without a roll-back, as the uninstaller removes a product.
    manager.SetRollbackEnabled(state.range(1) != 0);
    manager.PrepareInstallation();
    manager.StartDataDownload();
    // The download stage is gone through although a removal brings no new packages. It ends before
    // the clock resumes, so the analysis and this stage are not measured.
    manager.WaitForDataDownload();
    state.ResumeTiming();
    manager.StartInstallation();
    manager.WaitForInstallation();
    // The folder itself must be gone too, not just the files in it.
    if (manager.InstallationFailed() || fs::exists(win::ToHostPath("C:\\Removal\\Many")))
      state.SkipWithError("removal failed");
  }
  state.SetItemsProcessed(state.iterations() * count);
}
// The first two cases show how the time grows with sixteen times the files; the last two differ
// only in whether a roll-back is kept possible.
BENCHMARK(BM_RemoveFiles)
    ->ArgNames({"files", "rollback"})
    ->Args({1000, 1})
    ->Args({16000, 1})
    ->Args({16000, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
