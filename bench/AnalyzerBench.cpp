// The analysis that precedes every installation, update and removal, on a product laid out as the demo
// product lays out its bulk files: five packages, one of them holding 40,000 small files in folders of
// 250. Only the analysis is timed; the descriptions are read once.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

#include "bench/BenchMachine.h"
#include "engine/installation/InstallationAnalyzer.h"
#include "engine/installation/InstallationManager.h"
#include "platform/core/files/WinPath.h"
#include "runtime/text/Format.h"

namespace {

using namespace quenor::engine;

constexpr int kFiles = 40000;
constexpr int kPerFolder = 250;

struct Package {
  std::string name;
  std::string files;  // "file" elements
};

std::string File(const char* base, const std::string& path, int size) {
  return rt::Format("<file base=\"%s\" path=\"%s\" fileSize=\"%d\"/>", {base, path, size});
}

// The description of a build; builds differ in the digest of every package, so an update replaces all.
std::string Description(int build) {
  Package packages[] = {
      {"Core", File("Programs", "System\\QuenorStudio.exe", 90000) + File("Programs", "System\\Core.dll", 60000)},
      {"Settings", File("CommonSettings", "Defaults\\Studio.ini", 300)},
      {"Examples", File("Documents", "Examples\\Readme.txt", 30)},
      {"Scripts", File("Programs", "Scripts\\Automation.dll", 30000)},
      {"Library", {}},
  };
  for (int i = 0; i < kFiles; ++i)
    packages[4].files += File("Documents", rt::Format("Library\\Part%d\\Symbol%d.SchLib", {i / kPerFolder, i}),
                              2000 + i % 3000);
  std::string featureComponents, components, elements;
  for (const auto& [name, files] : packages) {
    featureComponents += "<component name=\"" + name + "\"/>";
    components += "<component name=\"" + name + "\"><packages><package name=\"" + name + "\"/></packages></component>";
    elements += rt::Format(
        "<package name=\"%s\" filename=\"%s.zip\" fileid=\"%s-%d\" uncompressedFilesSize=\"1000\" "
        "compressedFilesSize=\"500\" md5=\"%s\"><files>%s</files></package>",
        {name, name, name, build, std::string(32, static_cast<char>('0' + build)), files});
  }
  return rt::Format(
      "<installation><Settings><productName>Quenor Studio</productName><productVersion>1.0.%d</productVersion>"
      "<productBuild>%d</productBuild><productFolder>Quenor Studio</productFolder>"
      "<mainExeFileName>QuenorStudio.exe</mainExeFileName><locatorType>Offline</locatorType>"
      "<locatorParams>Quenor Cache</locatorParams><windowsPlatform>x64</windowsPlatform></Settings>"
      "<features><feature name=\"Studio\" selected=\"true\"><components>%s</components></feature></features>"
      "<components>%s</components><packages>%s</packages></installation>",
      {build, build, featureComponents, components, elements});
}

void Load(TInstallationSchema& schema, int build, TDescriptionSource source) {
  static TBenchMachineRoot root;
  const std::string fileName = rt::Format("C:\\description%d.xml", {build});
  std::ofstream(win::ToHostPath(fileName), std::ios::binary) << Description(build);
  schema.LoadFromFile(fileName, {}, source);
}

void ClearFiles(TInstallationAnalyzer& analyzer) {
  analyzer.FilesToAdd().clear();
  analyzer.FilesToRemove().clear();
}

// Builds 1 and 2, 0 for none. Timed: the analysis, or (Freeing) the release of its file lists, which a
// run does when it ends.
void Analyze(benchmark::State& state, int oldBuild, int newBuild, bool Freeing = false) {
  TInstallationManager manager;
  if (oldBuild) Load(manager.SchemaOld(), oldBuild, TDescriptionSource::InstalledRecord);
  if (newBuild) Load(manager.SchemaNew(), newBuild, TDescriptionSource::NewDescription);
  TInstallationAnalyzer& analyzer = manager.Analyzer();
  for (auto _ : state) {
    if (Freeing) {
      state.PauseTiming();
      analyzer.Analyze(false, false);
      state.ResumeTiming();
      ClearFiles(analyzer);
    } else {
      state.PauseTiming();
      ClearFiles(analyzer);
      state.ResumeTiming();
      analyzer.Analyze(false, false);
    }
  }
  if (Freeing) analyzer.Analyze(false, false);
  state.counters["files"] = static_cast<double>(analyzer.FilesToAdd().size() + analyzer.FilesToRemove().size());
  state.SetItemsProcessed(state.iterations() * kFiles);
}

void BM_AnalyzeRemoval(benchmark::State& state) { Analyze(state, 1, 0); }
void BM_AnalyzeInstall(benchmark::State& state) { Analyze(state, 0, 1); }
// Every file of the old build is looked up among those of the new one.
void BM_AnalyzeUpdate(benchmark::State& state) { Analyze(state, 1, 2); }
void BM_FreeRemovalLists(benchmark::State& state) { Analyze(state, 1, 0, true); }

BENCHMARK(BM_AnalyzeRemoval)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalyzeInstall)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalyzeUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreeRemovalLists)->Unit(benchmark::kMillisecond);

}  // namespace
