#pragma once
// Where the running log is written, for a message that sends the user there.
#include <string>

namespace rt {

// The file the running logger writes; empty when it does not run.
std::string LogFileName();

}  // namespace rt
