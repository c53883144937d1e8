#pragma once
// Starting the tests' helper program (HelperProgram.cpp), which plays the other process in
// tests of processes, jobs and mutexes.
#include <algorithm>
#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/process/Process.h"

namespace quenor::test {

inline std::unique_ptr<win::Process> StartHelper(std::vector<std::string> arguments, win::Job* job = nullptr) {
  arguments.insert(arguments.begin(), QUENOR_HELPER_PROGRAM);
  win::ProcessOptions options;
  options.output = win::StreamTarget::Capture;
  options.job = job;
  return win::Process::Start(arguments, options);
}

// The first lines the process writes, once it has written them or has ended. No deadline: a helper that
// starts programs of its own takes seconds on a busy machine, and ctest's timeout ends a hung one.
inline std::vector<std::string> ReadLines(win::Process& process, std::size_t count) {
  auto lines = [&] {
    return static_cast<std::size_t>(std::count(process.Output().begin(), process.Output().end(), '\n'));
  };
  while (lines() < count)
    if (process.Wait(10) == win::WAIT_OBJECT_0) break;
  std::vector<std::string> result;
  std::istringstream in(process.Output());
  for (std::string line; result.size() < count && std::getline(in, line);) result.push_back(line);
  return result;
}

// Whether the process is gone within 5 s; a process killed from elsewhere needs a moment to end.
inline bool EndsSoon(win::DWORD processId) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (win::IsProcessRunning(processId)) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace quenor::test
