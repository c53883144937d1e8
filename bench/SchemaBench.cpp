// The product description a removal reads twice and frees once: the installed record of a product of
// 40,000 small files in five packages, 250 files a folder, as the demo product writes it. Loading,
// freeing and writing it are timed apart.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

#include "bench/BenchMachine.h"
#include "engine/schema/InstallationSchema.h"
#include "platform/core/files/WinPath.h"

namespace {

using namespace quenor::engine;

// With 250 files a folder this gives 160 folders, Part0 to Part159. It is also the item count the
// benchmarks report; the five files of the other packages are not in it.
constexpr int kFiles = 40000;
constexpr int kPerFolder = 250;
constexpr const char* kRecord = "C:\\Record\\Installation.Release";

// The name also forms the archive name and file id: Library gives Library.zip and
// Library-24.1.0.1. Text is inserted unescaped, so names must hold no XML special characters.
std::string Package(const std::string& name, const std::string& files) {
  return "<package name=\"" + name + "\" filename=\"" + name + ".zip\" fileid=\"" + name +
         "-24.1.0.1\" uncompressedFilesSize=\"36527986\" compressedFilesSize=\"36527986\" "
         "md5=\"0123456789abcdef0123456789abcdef\"><files>" + files + "</files></package>";
}

std::string File(const char* base, const std::string& path, int size) {
  return "<file base=\"" + std::string(base) + "\" path=\"" + path + "\" fileSize=\"" + std::to_string(size) + "\"/>";
}

// The record as the writer leaves it, made once for the program's run.
void UseRecord() {
  // Declared ahead of written, so the machine root stands before the record is made, and it stays
  // for the benchmarks that follow.
  static TBenchMachineRoot machine;
  // The initialiser runs on the first call only; later benchmarks find the record ready.
  static bool written = [] {
    std::string library;
    // File 251, for example, becomes Library\Part1\Symbol251.SchLib with a size of 2000 + 251 =
    // 2251 bytes.
    for (int i = 0; i < kFiles; ++i)
      library += File("Documents",
                      "Library\\Part" + std::to_string(i / kPerFolder) + "\\Symbol" + std::to_string(i) + ".SchLib",
                      2000 + i % 3000);
    std::string packages =
        Package("Program", File("Programs", "QuenorStudio.exe", 22000) + File("Programs", "System\\Core.dll", 400)) +
        Package("Library", library) + Package("Settings", File("CommonSettings", "Defaults.ini", 654)) +
        Package("Scripts", File("Programs", "Scripts\\Automation.dll", 5721)) +
        Package("Examples", File("Documents", "Examples\\Readme.txt", 183));
    std::string components, features;
    // These names must match the packages built above: each component refers to the package of its
    // own name, and the feature lists the same components.
    for (const char* name : {"Program", "Library", "Settings", "Scripts", "Examples"}) {
      components += "<component name=\"" + std::string(name) + "\"><packages><package name=\"" + name +
                    "\"/></packages></component>";
      features += "<component name=\"" + std::string(name) + "\"/>";
    }
    // The stream needs a host path, while the schema is given the Windows path of the same file.
    const std::string source = win::ToHostPath("C:\\Record\\source.xml");
    std::filesystem::create_directories(std::filesystem::path(source).parent_path());
    // The stream is a temporary, closed at the end of this statement, so the text is fully written
    // before the schema loads it.
    std::ofstream(source, std::ios::binary)
        << "<installation><Settings><productName>Quenor Studio</productName><productVersion>24.1.0.1"
           "</productVersion><productFolder>Quenor Studio</productFolder></Settings><features><feature "
           "name=\"Studio\" selected=\"true\"><components>"
        << features << "</components></feature></features><components>" << components << "</components><packages>"
        << packages << "</packages></installation>";
    // Loading the hand-built text and saving it again gives a record in the form SaveToFile
    // writes, which is what the benchmarks then load.
    TInstallationSchema schema;
    schema.LoadFromFile("C:\\Record\\source.xml");
    schema.SaveToFile(kRecord);
    return true;
  }();
  benchmark::DoNotOptimize(written);
}

// Needs UseRecord to have run first, as that creates both the machine root and the file.
void Load(TInstallationSchema& schema) { schema.LoadFromFile(kRecord, {}, TDescriptionSource::InstalledRecord); }

void BM_LoadDescription(benchmark::State& state) {
  UseRecord();
  for (auto _ : state) {
    // Held by pointer so that the schema can be destroyed at a chosen moment, with the timer
    // paused.
    auto schema = std::make_unique<TInstallationSchema>();
    Load(*schema);
    state.PauseTiming();
    schema.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_LoadDescription)->Unit(benchmark::kMillisecond);

void BM_FreeDescription(benchmark::State& state) {
  UseRecord();
  for (auto _ : state) {
    // The reverse of BM_LoadDescription: the load is kept out of the timing and only the
    // destruction is measured.
    state.PauseTiming();
    auto schema = std::make_unique<TInstallationSchema>();
    Load(*schema);
    state.ResumeTiming();
    schema.reset();
  }
  state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_FreeDescription)->Unit(benchmark::kMillisecond);

// What a removal pays in one process: the record loaded into a fresh schema and freed at the end.
void BM_LoadAndFreeDescription(benchmark::State& state) {
  UseRecord();
  for (auto _ : state) {
    // Declared inside the loop, so its destructor runs within each timed iteration.
    TInstallationSchema schema;
    Load(schema);
  }
  state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_LoadAndFreeDescription)->Unit(benchmark::kMillisecond);

void BM_SaveDescription(benchmark::State& state) {
  UseRecord();
  TInstallationSchema schema;
  Load(schema);
  // One loaded schema is saved repeatedly. The target is a file of its own, so the record the
  // other benchmarks load stays as it was.
  for (auto _ : state) schema.SaveToFile("C:\\Record\\saved.xml");
  state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_SaveDescription)->Unit(benchmark::kMillisecond);

}  // namespace
