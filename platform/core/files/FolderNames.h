#pragma once
// What a folder opened holds, read through its descriptor rather than its path.
#include <string>
#include <vector>

namespace win {

// The names in the folder open at folder (an O_PATH descriptor too), "." and ".." left out; none when it
// cannot be listed. folder stays open, its position untouched.
std::vector<std::string> NamesInFolder(int folder);

}  // namespace win
