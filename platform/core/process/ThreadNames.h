#pragma once
// The process's threads as the host knows them: their ids and names, which the process's task folder holds.
#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace win {

// Whether a debugger traces this process.
bool IsDebuggerTracing();
// The host's ids of this process's threads.
std::vector<pid_t> ThreadIdsOfProcess();
// Names the thread of this process with the id (the host keeps 15 bytes of it).
void SetThreadNameById(pid_t threadId, std::string_view name);
// The name of the thread of this process with the id; empty when it has none or is gone.
std::string ThreadNameById(pid_t threadId);

}  // namespace win
