#pragma once
// Where the running log is written, for a message that sends the user there.
#include <string>

namespace rt {

// The file the running logger writes; empty when it does not run.
std::string LogFileName();

// The run refuses the log's place itself, in a message of its own that names it: the logger then tells the
// console nothing more of why it cannot write there.
void LogPlaceRefused();

}  // namespace rt
