/*
 * Starts a command-line tool as a child process, waits for it and collects its exit code and
 * output. RunMachineReg does all of this in one call; StartMachineReg and WaitForExit are separate
 * so that a test can have several runs going. Such runs need a folder each, already made, because
 * the output file names are fixed and each start empties them.
 */
#pragma once
// Runs the built machine-reg tool (its path comes from the build) on the test's machine root, which the
// tool finds through QUENOR_MACHINE_ROOT.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The child inherits this environment, so the machine root variable must be set before the start.
extern char** environ;

namespace quenor::test {

struct MachineRegRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Starts the tool with its output going to files in folder; returns its process id.
inline pid_t StartMachineReg(const std::vector<std::string>& args, const std::filesystem::path& folder) {
  std::vector<std::string> argv{QUENOR_MACHINE_REG};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> pointers;
  // These point into argv's strings, so argv must stay unchanged until the spawn.
  for (auto& arg : argv) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, (folder / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&actions, 2, (folder / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  pid_t pid = -1;
  // posix_spawn returns the error number itself and does not search PATH.
  int error = posix_spawn(&pid, pointers[0], &actions, nullptr, pointers.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  EXPECT_EQ(error, 0) << "cannot start " << QUENOR_MACHINE_REG;
  return error == 0 ? pid : -1;
}

inline int WaitForExit(pid_t pid) {
  int status = 0;
  // A failed start, a failed wait and death by a signal all give -1.
  if (pid <= 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

inline MachineRegRun RunMachineReg(const std::vector<std::string>& args,
                                   const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  MachineRegRun run;
  // Waiting comes first, so the files read below are complete.
  run.exitCode = WaitForExit(StartMachineReg(args, folder));
  auto read = [&](const char* name) {
    std::ifstream in(folder / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  run.out = read("stdout");
  run.err = read("stderr");
  return run;
}

}  // namespace quenor::test
