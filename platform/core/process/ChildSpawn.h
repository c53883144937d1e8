#pragma once
// Starting a child process: fork and exec, with everything the child needs prepared beforehand, since
// between the two a threaded program may make only async-signal-safe calls. Never through a shell.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/system/LastError.h"

namespace win {

struct SpawnPlan {
  // A program on the machine is started from its file, reached beneath the wall (through the folder a run
  // holds, below one), and one the run wrote and holds from the file written (HeldFile.h), whatever its path
  // names by the time the child starts; a host program outside every wall is started by its path.
  std::filesystem::path program{};
  std::vector<std::string> arguments{};  // including the program name the child sees first
  std::vector<std::string> environment{};  // "NAME=value" each, the child's whole environment
  int workFolder = -1;  // a folder descriptor the child starts in; -1: this process's current folder
  // Descriptors that become the child's standard input, output and error; -1 keeps this process's.
  int input = -1;
  int output = -1;
  int error = -1;
  int processGroup = -1;  // -1: this process's group; 0: a new group; else join it (or a new one when gone)
  bool dieWithParent = false;  // the child gets SIGKILL when this process ends
};

struct SpawnedChild {
  int pid = -1;
  DWORD error = ERROR_SUCCESS;  // why the child could not start (its pid is then -1)
};

SpawnedChild SpawnChild(const SpawnPlan& plan);

}  // namespace win
