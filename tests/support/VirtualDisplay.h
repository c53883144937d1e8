#pragma once
// For tests that show windows on a real X display: a virtual X server (Xvfb) and child processes that
// run on it.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace quenor::test {

inline std::string FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string directories = path ? path : "/usr/bin:/bin";
  for (std::size_t start = 0; start <= directories.size();) {
    std::size_t end = directories.find(':', start);
    if (end == std::string::npos) end = directories.size();
    std::string candidate = directories.substr(start, end - start) + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return {};
}

inline pid_t Spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& extraEnvironment) {
  std::vector<char*> argv;
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  // The extra entries come first, so that they win over the same names inherited.
  std::vector<std::string> environment(extraEnvironment);
  for (char** entry = environ; *entry; ++entry) environment.emplace_back(*entry);
  std::vector<char*> envp;
  for (auto& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
  return pid;
}

inline int WaitFor(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A virtual X server on a free display number, stopped with the object.
class VirtualDisplay {
 public:
  // The server picks its display itself and writes the number to a pipe once it accepts connections:
  // tests running at the same time can never share one (looking for a free number ourselves was racy).
  explicit VirtualDisplay(const std::string& program, const std::string& size = "800x600") {
    int ready[2];
    if (::pipe(ready) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, ready[0]);
    std::vector<std::string> arguments = {program, "-displayfd", std::to_string(ready[1]), "-screen", "0",
                                          size + "x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(ready[1]);
    std::string number;
    char c = 0;
    // Ends at the newline, or at end of file when the server fails to start.
    while (pid_ > 0 && ::read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(ready[0]);
    if (!number.empty()) name_ = ":" + number;
  }
  ~VirtualDisplay() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      WaitFor(pid_);
    }
  }
  const std::string& Name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

// Where a program a test runs draws its windows: offscreen, or on a virtual X server started for it. The
// environment sends it there, and lets it find its own runtime folder, silently.
struct TDrawingPlace {
  std::unique_ptr<VirtualDisplay> Display;  // null offscreen, and without Xvfb
  std::map<std::string, std::string> Environment;
};
inline TDrawingPlace DrawingPlace(bool onXvfb) {
  TDrawingPlace place{nullptr, {{"QT_QPA_PLATFORM", "offscreen"}, {"XDG_RUNTIME_DIR", ""}}};
  const std::string program = onXvfb ? FindProgram("Xvfb") : std::string();
  if (program.empty()) return place;
  place.Display = std::make_unique<VirtualDisplay>(program);
  // The desktop libraries the display brings in keep memory until exit.
  place.Environment = {{"DISPLAY", place.Display->Name()}, {"QT_QPA_PLATFORM", "xcb"},
                       {"ASAN_OPTIONS", "detect_leaks=0"}, {"XDG_RUNTIME_DIR", ""}};
  return place;
}

// Runs this test program again on the display, with the filter's tests and the environment variable set
// (which tells its tests that they are the child's own run); the child's exit code.
inline int RunTestsOnDisplay(const std::string& display, const std::string& filter, const std::string& childVariable) {
  const pid_t child = Spawn({std::filesystem::read_symlink("/proc/self/exe").string(), "--gtest_filter=" + filter},
                            {"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb", childVariable + "=1", "ASAN_OPTIONS=detect_leaks=0"});
  return child > 0 ? WaitFor(child) : -1;
}

// The same on a virtual X server of the size, started for the run: the child's exit code, or -2 without Xvfb,
// -3 when the server did not start, -1 when the child did not.
inline int RunTestsOnXvfb(const std::string& size, const std::string& filter, const std::string& childMarker) {
  const std::string xvfb = FindProgram("Xvfb");
  if (xvfb.empty()) return -2;
  VirtualDisplay display(xvfb, size);
  if (display.Name().empty()) return -3;
  return RunTestsOnDisplay(display.Name(), filter, childMarker);
}

}  // namespace quenor::test
