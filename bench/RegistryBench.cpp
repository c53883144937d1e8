// Reads and writes through the registry API and the class library's registry objects.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "extension/Manage_FileTypes.h"
#include "platform/core/files/MachineRoot.h"
#include "platform/core/settings/Registry.h"
#include "platform/core/settings/RegistryBatch.h"
#include "platform/core/settings/RegistryData.h"
#include "platform/core/settings/TRegistryIniFile.h"

namespace {

// Times registry calls against a store in a temporary machine root, from single values up to whole
// trees and the product's document types. Each benchmark calls UseMachine() first, which sets the
// root and writes one build record on the first call and does nothing later. Most then work on
// that record's key, so what one benchmark leaves there is present for those that follow.
constexpr const char* kBuildKey = "SOFTWARE\\Quenor\\Builds\\Quenor Studio {3F2A}";

// A machine root in a temporary folder for the whole run, with one installed-build record in it.
class BenchMachine {
 public:
  BenchMachine() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quenor-bench-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    // The root has to be set before the first registry call, so that the keys are made in the
    // temporary folder.
    win::MachineRoot::Set(root_);
    win::HKEY key = nullptr;
    win::RegCreateKeyEx(win::HKEY_LOCAL_MACHINE, kBuildKey, 0, win::KEY_ALL_ACCESS, &key);
    for (const char* name : {"Name", "Display Name", "Version", "Build", "FullBuild", "UniqueID"})
      win::RegSetStringValue(key, name, "Quenor Studio 24.1.2.44");
    // These subkeys are what the enumeration benchmark walks through.
    for (int i = 0; i < 100; ++i) {
      win::HKEY sub = nullptr;
      win::RegCreateKeyEx(key, "Sub " + std::to_string(i), 0, win::KEY_ALL_ACCESS, &sub);
      win::RegCloseKey(sub);
    }
    win::RegCloseKey(key);
  }
  ~BenchMachine() { std::filesystem::remove_all(root_); }

 private:
  std::filesystem::path root_;
};

// The local static makes the machine once and removes its folder at program exit.
void UseMachine() { static BenchMachine machine; }

win::UniqueHKEY OpenBuildKey(win::REGSAM sam) {
  win::HKEY key = nullptr;
  win::RegOpenKeyEx(win::HKEY_LOCAL_MACHINE, kBuildKey, 0, sam, &key);
  return win::UniqueHKEY(key);
}

void BM_OpenQueryClose(benchmark::State& state) {
  UseMachine();
  std::string value;
  for (auto _ : state) {
    // Opened and released within the pass, so the result covers the whole round trip; the next
    // benchmark keeps its key open and times the query alone.
    auto key = OpenBuildKey(win::KEY_READ);
    benchmark::DoNotOptimize(win::RegQueryStringValue(key.get(), "UniqueID", value));
  }
}
BENCHMARK(BM_OpenQueryClose);

void BM_QueryValue(benchmark::State& state) {
  UseMachine();
  auto key = OpenBuildKey(win::KEY_READ);
  std::string value;
  for (auto _ : state) benchmark::DoNotOptimize(win::RegQueryStringValue(key.get(), "UniqueID", value));
}
BENCHMARK(BM_QueryValue);

void BM_EnumerateSubKeys(benchmark::State& state) {
  UseMachine();
  auto key = OpenBuildKey(win::KEY_READ);
  std::string name;
  // One pass is a complete walk: indexes count up from 0 until a call no longer succeeds, so that
  // last, unsuccessful call is timed as well.
  for (auto _ : state)
    for (win::DWORD i = 0; win::RegEnumKeyEx(key.get(), i, name) == win::ERROR_SUCCESS; ++i)
      benchmark::DoNotOptimize(name);
}
BENCHMARK(BM_EnumerateSubKeys);

void BM_SetValue(benchmark::State& state) {
  UseMachine();
  auto key = OpenBuildKey(win::KEY_ALL_ACCESS);
  win::DWORD counter = 0;
  for (auto _ : state) {
    // The counter gives each write a value different from the one before. The string must outlive
    // the call, which gets a pointer to its four bytes.
    const std::string data = win::RegDwordData(++counter);
    benchmark::DoNotOptimize(win::RegSetValueEx(key.get(), "Counter", win::REG_DWORD,
                                                reinterpret_cast<const win::BYTE*>(data.data()), 4));
  }
}
BENCHMARK(BM_SetValue);

void BM_CreateKey(benchmark::State& state) {
  UseMachine();
  auto key = OpenBuildKey(win::KEY_ALL_ACCESS);
  int counter = 0;
  for (auto _ : state) {
    win::HKEY created = nullptr;
    win::RegCreateKeyEx(key.get(), "Created\\" + std::to_string(++counter), 0, win::KEY_ALL_ACCESS, &created);
    win::RegCloseKey(created);
  }
}
BENCHMARK(BM_CreateKey);

void BM_IniFileWriteRead(benchmark::State& state) {
  UseMachine();
  win::TRegistryIniFile ini("\\Software\\Quenor\\Preferences\\Tarnwell");
  for (auto _ : state) {
    ini.WriteInteger("Forms\\TMainForm", "Width", 640);
    // The default of 0 differs from the 640 just written, so the two cannot be confused.
    benchmark::DoNotOptimize(ini.ReadInteger("Forms\\TMainForm", "Width", 0));
  }
}
BENCHMARK(BM_IniFileWriteRead);

// A tree of state.range(0) keys, ten below each, each with a value, made and deleted again in one call.
void BM_DeleteTree(benchmark::State& state) {
  UseMachine();
  auto key = OpenBuildKey(win::KEY_ALL_ACCESS);
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    {
      // The batch gathers the creation of the whole tree into one commit. The inner braces end its
      // life before the clock resumes, so that none of it falls into the timed deletion.
      win::RegistryBatch batch;
      for (int i = 1; i < count; ++i) {
        std::string path = "Tree";
        // The decimal digits become the path, last digit first: 123 gives Tree\3\2\1, below the
        // keys made earlier for 3 and 23. That yields up to ten children per key and a depth equal
        // to the number of digits.
        for (int rest = i; rest > 0; rest /= 10) path += "\\" + std::to_string(rest % 10);
        win::HKEY made = nullptr;
        win::RegCreateKeyEx(key.get(), path, 0, win::KEY_ALL_ACCESS, &made);
        win::RegSetStringValue(made, "", path);
        win::RegCloseKey(made);
      }
      batch.Commit();
    }
    state.ResumeTiming();
    // Takes the whole tree away, so the next pass has to build it again.
    win::RegDeleteTree(key.get(), "Tree");
  }
}
BENCHMARK(BM_DeleteTree)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

quenor::engine::TQuenorProductInstallation BenchBuild() {
  quenor::engine::TQuenorProductInstallation install(true);
  install.ProgramsInstallPath = "C:\\Program Files\\Quenor Studio";
  return install;
}

// The product's 141 document types written and removed again; each call is one transaction of the store.
void BM_RegisterDocumentFileTypes(benchmark::State& state) {
  UseMachine();
  const auto build = BenchBuild();
  for (auto _ : state) {
    quenor::extension::RegisterDocumentFileTypes(build, "Quenor.exe");
    // The types are removed with the clock stopped, so each timed call writes them from nothing
    // rather than over existing entries.
    state.PauseTiming();
    quenor::extension::UnregisterDocumentFileTypes(build);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RegisterDocumentFileTypes)->Unit(benchmark::kMillisecond);

void BM_UnregisterDocumentFileTypes(benchmark::State& state) {
  UseMachine();
  const auto build = BenchBuild();
  for (auto _ : state) {
    state.PauseTiming();
    // The counterpart of the benchmark above: here the writing is untimed, and it is needed in
    // each pass because the timed call removes what it made.
    quenor::extension::RegisterDocumentFileTypes(build, "Quenor.exe");
    state.ResumeTiming();
    quenor::extension::UnregisterDocumentFileTypes(build);
  }
}
BENCHMARK(BM_UnregisterDocumentFileTypes)->Unit(benchmark::kMillisecond);

}  // namespace
