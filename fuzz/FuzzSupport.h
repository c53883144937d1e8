#pragma once
// Shared by the fuzz targets: one private machine root for the whole run, and the fuzzer's input as a
// file in it, for readers that take a file name.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

namespace quenor::fuzz {

// Makes the machine root on first use; later calls do nothing.
void UseFuzzMachine();
// Writes the input to a file of the fuzz machine and gives its Windows path.
std::string WriteInput(const std::uint8_t* Data, std::size_t Size, std::string_view Name = "input.bin");
// A folder of the fuzz machine emptied for the next input, as a Windows path.
std::string EmptyFolder(std::string_view Name);

// Runs a reader on the input: the errors it reports are what it should do with bad input; only crashes
// and sanitizer reports count.
template <class Reader>
int Run(Reader&& read) {
  try {
    read();
  } catch (const std::exception&) {
  }
  return 0;
}

}  // namespace quenor::fuzz
