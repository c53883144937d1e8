#pragma once
// Where the log is written, reached as it is written: the public documents folder is writable by every
// user and the program runs with more rights, so the log's folder is opened beneath the machine root one
// name at a time from its drive's folder, following no link, and the log in it is appended only once it
// is proved a regular file whose one name is the log's (OpenInPlace). Whatever another program swaps in on
// the way, the lines land in the log's own folder or nowhere.
#include <string>
#include <string_view>

#include "platform/core/files/UniqueFd.h"

namespace rt {

// The log's folder (a Windows path), opened and made where missing; empty, with why it cannot be had (a
// link or no folder on the way, a way out of the machine), when not.
win::UniqueFd OpenLogFolder(std::string_view folder, std::string& why);

// The log, open for appending in folder. A link, FIFO or other non-file at the name is neither followed
// nor opened (empty, with why). A file with a second name is never written: its name here is taken away
// (the file stays, whole, under its other name) and a new log started, which `started` then says.
win::UniqueFd OpenLogForAppending(int folder, const std::string& name, std::string& why, std::string& started);

// The log cut to its tail when it has grown too large (RotateLogFile), in its folder opened as above.
void RotateLogFileIn(int folder, const std::string& name);

}  // namespace rt
