// Extraction at product scale: a ZIP package of N small files in one folder (N = 1,000 to 64,000)
// extracted by the engine and by Info-ZIP's unzip, with the time per file and the ratio of the two
// printed for each N at the end. The engine's time per file should not grow with N.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/archives/ZipFile.h"
#include "platform/core/files/MachineRoot.h"
#include "platform/core/files/WinPath.h"
#include "runtime/text/Format.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace quenor::engine;

// Ascending order matters: PrintSummary takes the first and last entries as the small and large
// ends of its growth figure.
constexpr int kCounts[] = {1000, 4000, 16000, 64000};

// The folder is made once, by the static's initialiser, while the machine root is set again on
// each call. Host paths under Root() and Windows paths given to the engine therefore refer to the
// same tree.
fs::path Root() {
  static fs::path root = [] {
    std::string pattern = (fs::temp_directory_path() / "quenor-scale-bench-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so it needs the string's own writable buffer, and
    // pattern then holds the real folder name.
    if (!mkdtemp(pattern.data())) std::abort();
    return fs::path(pattern);
  }();
  win::MachineRoot::Set(root);
  return root;
}

// The package of count files in one folder, made once; its Windows path.
std::string Archive(int count) {
  std::string name = rt::Format("C:\\Packages\\flat%d.zip", {count});
  // The check uses the host form of the same path: for 1000 files, C:\Packages\flat1000.zip is
  // drive_c/Packages/flat1000.zip under the root. A package already there is reused by the other
  // benchmark.
  if (fs::exists(Root() / "drive_c" / "Packages" / rt::Format("flat%d.zip", {count}))) return name;
  fs::create_directories(Root() / "drive_c" / "Packages");
  TZipFile zip;
  zip.Open(name, TZipMode::zmWrite);
  for (int i = 0; i < count; ++i) {
    // The line is doubled until it reaches 600 bytes. For file 0 it is 25 bytes long and grows
    // through 50, 100, 200 and 400 to 800.
    std::string content = rt::Format("file %d of a flat package\n", {i});
    while (content.size() < 600) content += content;
    zip.Add(TBytes(content.begin(), content.end()), rt::Format("Flat\\Component%d.dat", {i}));
  }
  // The archive is closed before its name is handed out, so the extractors read a finished
  // package.
  zip.Close();
  return name;
}

// Sums over the successful runs of one extractor at one file count; PrintSummary divides them by
// runs.
struct Timing {
  double totalSeconds = 0;
  double cpuSeconds = 0;  // of this process and its children: what a loaded machine does not distort
  int runs = 0;
};

double CpuSeconds() {
  double total = 0;
  // RUSAGE_CHILDREN covers only children that have ended and been waited for, so unzip's time
  // shows up here once its waitpid has returned.
  for (int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
    rusage usage{};
    getrusage(who, &usage);
    for (const timeval& t : {usage.ru_utime, usage.ru_stime}) total += static_cast<double>(t.tv_sec) + t.tv_usec / 1e6;
  }
  return total;
}
// Filled by Measure and read by PrintSummary, keyed by extractor name and file count. The names
// "engine" and "unzip" must be spelled alike in both places.
std::map<std::pair<std::string, int>, Timing>& Timings() {
  static std::map<std::pair<std::string, int>, Timing> timings;
  return timings;
}

// Runs one extraction per iteration into an emptied folder, timing it for the summary too.
template <typename Extract>
void Measure(benchmark::State& state, const std::string& who, Extract extract) {
  const int count = static_cast<int>(state.range(0));
  // Made before the loop, so building the package is not part of the timing.
  const std::string archive = Archive(count);
  const fs::path target = Root() / "drive_c" / ("Out-" + who);
  for (auto _ : state) {
    // Emptying the folder can take long with many files, so it happens with the benchmark's timer
    // paused and before the summary's own clocks start.
    state.PauseTiming();
    fs::remove_all(target);
    fs::create_directories(target);
    state.ResumeTiming();
    auto start = std::chrono::steady_clock::now();
    double cpuStart = CpuSeconds();
    if (!extract(archive, target)) {
      state.SkipWithError("extraction failed");
      // SkipWithError does not leave the loop by itself. Breaking here also keeps the failed run
      // out of the sums.
      break;
    }
    Timing& timing = Timings()[{who, count}];
    timing.totalSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    timing.cpuSeconds += CpuSeconds() - cpuStart;
    ++timing.runs;
  }
  state.counters["files"] = count;
}

void BM_EngineExtractsFlatPackage(benchmark::State& state) {
  Measure(state, "engine", [](const std::string& archive, const fs::path& target) {
    // The engine takes Windows paths, so the host target is converted; the unzip benchmark
    // converts the archive's path the other way.
    TZipFile::ExtractZipFile(archive, win::ToWindowsPath(target));
    return true;
  });
}

void BM_UnzipExtractsFlatPackage(benchmark::State& state) {
  Measure(state, "unzip", [](const std::string& archive, const fs::path& target) {
    // -o overwrites without asking, so unzip cannot stop at a prompt, and -q keeps its file list
    // off the output.
    std::vector<std::string> arguments{"unzip", "-q", "-o", win::ToHostPath(archive).string(), "-d", target.string()};
    std::vector<char*> argv;
    // These pointers lead into the strings of arguments, which must stay unchanged until the
    // spawn; the array has to end with a null.
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    int status = 0;
    // Only a normal exit with status 0 counts as success. Waiting also adds the child's processor
    // time to what CpuSeconds reads next.
    return posix_spawn(&child, "/usr/bin/unzip", nullptr, nullptr, argv.data(), environ) == 0 &&
           waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  });
}

void Counts(benchmark::internal::Benchmark* benchmark) {
  for (int count : kCounts) benchmark->Arg(count);
  // Real time is used because unzip works in a child process, whose time is not in this process's
  // own. Three iterations are fixed, so the large packages do not run longer.
  benchmark->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
}
BENCHMARK(BM_EngineExtractsFlatPackage)->Apply(Counts);
BENCHMARK(BM_UnzipExtractsFlatPackage)->Apply(Counts);

void PrintSummary() {
  // Microseconds per file, averaged over the runs: 3 seconds in 3 runs of 1000 files give 3 / 3 /
  // 1000 * 1e6 = 1000. Zero means there was no successful run.
  auto perFile = [](const std::string& who, int count, bool cpu = false) {
    const auto found = Timings().find({who, count});
    if (found == Timings().end() || found->second.runs == 0) return 0.0;
    return (cpu ? found->second.cpuSeconds : found->second.totalSeconds) / found->second.runs / count * 1e6;
  };
  std::printf("\n%8s %14s %14s %8s %14s %14s %8s\n", "files", "engine us/file", "unzip us/file", "ratio",
              "engine cpu us", "unzip cpu us", "ratio");
  for (int count : kCounts) {
    double engine = perFile("engine", count), unzip = perFile("unzip", count);
    double engineCpu = perFile("engine", count, true), unzipCpu = perFile("unzip", count, true);
    // A count the engine did not complete, for instance one left out by a benchmark filter, gets
    // no row.
    if (engine == 0) continue;
    std::printf("%8d %14.2f %14.2f %8.2f %14.2f %14.2f %8.2f\n", count, engine, unzip, unzip > 0 ? engine / unzip : 0.0,
                engineCpu, unzipCpu, unzipCpu > 0 ? engineCpu / unzipCpu : 0.0);
  }
  // A quotient near 1 means the time per file stayed level from the smallest package to the
  // largest.
  double first = perFile("engine", kCounts[0]), last = perFile("engine", kCounts[std::size(kCounts) - 1]);
  if (first > 0 && last > 0)
    std::printf("engine time per file at %d files / at %d files: %.2f\n", kCounts[std::size(kCounts) - 1], kCounts[0],
                last / first);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  PrintSummary();
  std::fflush(stdout);
  benchmark::Shutdown();
  // Done last, since the benchmarks' packages and extracted files lie in this folder.
  fs::remove_all(Root());
  return 0;
}
