// What every run of the installer pays more than once at start-up and on each delete: the machine's
// processor description, the check that a folder is no special folder before it goes recursively, and a
// folder tree deleted with that check on each of its folders (the payload folder at the end of a run).
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "bench/BenchMachine.h"
#include "platform/core/files/WinPath.h"
#include "platform/core/system/WindowsVersion.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileUtil.h"

namespace {

void UseMachine() { static TBenchMachineRoot machine; }

void BM_GetNativeSystemInfo(benchmark::State& state) {
  UseMachine();
  win::SystemInfo info;
  for (auto _ : state) {
    win::GetNativeSystemInfo(info);
    benchmark::DoNotOptimize(info.numberOfProcessors);
  }
}
BENCHMARK(BM_GetNativeSystemInfo);

void BM_IsSafeToDelete(benchmark::State& state) {
  UseMachine();
  for (auto _ : state)
    benchmark::DoNotOptimize(rt::IsSafeToDelete("C:\\Program Files\\Quenor Studio\\System\\Installation\\"));
}
BENCHMARK(BM_IsSafeToDelete);

// A tree of N folders of two small files each, made and deleted each round; only the deletion is timed.
void BM_DeleteFolderTree(benchmark::State& state) {
  UseMachine();
  const std::string tree = "C:\\Users\\User\\AppData\\Local\\Temp\\bench.ai";
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < state.range(0); ++i) {
      const std::string folder = tree + "\\Folder " + std::to_string(i);
      rt::ForceFolders(folder);
      for (const char* name : {"a.txt", "b.txt"}) std::ofstream(win::ToHostPath(folder + "\\" + name)) << "x";
    }
    state.ResumeTiming();
    rt::DeleteFolderTree(tree);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DeleteFolderTree)->Arg(4)->Arg(32);

}  // namespace
