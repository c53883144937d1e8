// Threads of the path layer making new files in one folder at once, as the install worker's file writers
// do: each file is looked up by its Windows name (missing) and made, so the folder's name index is asked
// and changed for every file; beside one thread making as many.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/files/FileHandle.h"
#include "platform/core/files/MachineRoot.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 4000;

const fs::path& Root() {
  static const fs::path root = [] {
    std::string pattern = (fs::temp_directory_path() / "quenor-index-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    win::MachineRoot::Set(pattern);
    return fs::path(pattern);
  }();
  return root;
}

void BM_ThreadsMakeFilesInOneFolder(benchmark::State& state) {
  const fs::path folder = Root() / "drive_c" / "Folder";
  const int threads = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(folder);
    fs::create_directories(folder);
    state.ResumeTiming();
    std::vector<std::thread> makers;
    for (int t = 0; t < threads; ++t)
      makers.emplace_back([t, threads] {
        for (int i = t; i < kFiles; i += threads)
          if (!win::CreateFile("C:\\Folder\\File" + std::to_string(i) + ".Dat", win::GENERIC_WRITE, 0, win::CREATE_NEW))
            std::abort();
      });
    for (auto& maker : makers) maker.join();
  }
  state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_ThreadsMakeFilesInOneFolder)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
