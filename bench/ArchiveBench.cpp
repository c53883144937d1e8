// The engine's archive work on the data that bench/run-archive-bench.sh prepares in QUENOR_BENCH_DATA:
// extracting the 7z payload, extracting a ZIP package and applying a delta patch. The script times the
// reference tools (7-Zip, unzip, xdelta3) on the same files.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/archives/Archive7zip.h"
#include "engine/archives/XDelta.h"
#include "engine/archives/ZipFile.h"
#include "platform/core/files/MachineRoot.h"

namespace {

namespace fs = std::filesystem;
using namespace quenor::engine;

// The prepared data as drive D: of the emulated machine, or an error that skips the benchmark.
bool DataFolder(benchmark::State& state, fs::path& folder) {
  const char* data = std::getenv("QUENOR_BENCH_DATA");
  if (!data || !fs::exists(fs::path(data) / "payload.7z")) {
    state.SkipWithError("QUENOR_BENCH_DATA names no prepared data (run bench/run-archive-bench.sh)");
    return false;
  }
  folder = data;
  win::MachineRoot::Set(folder / "machine");
  win::MachineRoot::MapDrive('D', folder);
  return true;
}

// A fresh, empty output folder for each iteration, emptied outside the timed part; its Windows path.
std::string EmptyOutput(benchmark::State& state, const fs::path& data, const std::string& name) {
  state.PauseTiming();
  fs::path out = data / "out" / name;
  fs::remove_all(out);
  fs::create_directories(out);
  // As the script does before each reference tool: the deletion's writes are not left to the timed part.
  ::sync();
  state.ResumeTiming();
  return "D:\\out\\" + name;
}

void BM_Extract7zPayload(benchmark::State& state) {
  fs::path data;
  if (!DataFolder(state, data)) return;
  for (auto _ : state) {
    std::string out = EmptyOutput(state, data, "7z");
    TSzArchive archive;
    if (!archive.OpenArchive("D:\\payload.7z", 0) || !archive.ExtractAllFiles(out, nullptr, true))
      state.SkipWithError("extraction failed");
  }
}
BENCHMARK(BM_Extract7zPayload)->Unit(benchmark::kMillisecond);

void BM_ExtractZipPackage(benchmark::State& state) {
  fs::path data;
  if (!DataFolder(state, data)) return;
  for (auto _ : state) {
    TZipFile::ExtractZipFile("D:\\package.zip", EmptyOutput(state, data, "zip"));
  }
}
BENCHMARK(BM_ExtractZipPackage)->Unit(benchmark::kMillisecond);

void BM_ApplyPatch(benchmark::State& state) {
  fs::path data;
  if (!DataFolder(state, data)) return;
  TXDelta delta(QUENOR_XDELTA_LIBRARY);
  fs::create_directories(data / "out");
  for (auto _ : state) {
    // As for the reference tool, the result is new each time: replacing the last one would add its deletion.
    state.PauseTiming();
    fs::remove(data / "out" / "patched.bin");
    state.ResumeTiming();
    delta.Decode("D:\\old.bin", "D:\\out\\patched.bin", "D:\\patch.vcdiff");
  }
}
BENCHMARK(BM_ApplyPatch)->Unit(benchmark::kMillisecond);

}  // namespace
