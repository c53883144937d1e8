#pragma once
// The class library's switch lookup: an argument "-name" or "/name", the name compared without regard
// to ASCII case.
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// This process's arguments after the program name.
std::vector<std::string> ProgramArguments();
bool FindCmdLineSwitch(const std::vector<std::string>& arguments, std::string_view name);
bool FindCmdLineSwitch(std::string_view name);

}  // namespace rt
