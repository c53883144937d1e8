// machine-reg: the emulated machine's registry (QUENOR_MACHINE_ROOT) as .reg text.
//   machine-reg export [KEY]   prints the key (all hives without one) with everything below it
//   machine-reg import FILE    applies a .reg file
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/core/settings/RegistryFile.h"

namespace {

// Exit statuses: 1 when a command could not be carried out, 2 when the command line itself is
// wrong.
constexpr int kFailed = 1;
constexpr int kUsageError = 2;

int Usage(std::string_view problem) {
  std::cerr << "machine-reg: " << problem << "\n"
            << "usage: machine-reg export [KEY]\n"
            << "       machine-reg import FILE\n"
            << "KEY is a hive (HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER, HKEY_USERS, HKEY_CLASSES_ROOT or\n"
            << "HKLM, HKCU, HKU, HKCR) followed by a path, e.g. HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node.\n";
  return kUsageError;
}

// Reports an unreadable file itself; exceptions from the import pass on to main, which prints them
// and returns kFailed.
int Import(const std::string& file) {
  // Binary mode hands the bytes over as they are in the file, line ends included.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::cerr << "machine-reg: cannot read " << file << "\n";
    return kFailed;
  }
  std::ostringstream text;
  text << in.rdbuf();
  win::ImportRegistry(text.str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage("no command given");
  const std::string_view command = argv[1];
  try {
    if (command == "export") {
      if (argc > 3) return Usage("export takes at most one key");
      std::cout << win::ExportRegistry(argc == 3 ? argv[2] : "");
      // Flushing here brings out a write error, such as a full disk, while the exit status can
      // still report it.
      return std::cout.flush() ? 0 : kFailed;
    }
    if (command == "import") {
      if (argc != 3) return Usage("import takes one file");
      return Import(argv[2]);
    }
  } catch (const std::exception& error) {
    std::cerr << "machine-reg: " << error.what() << "\n";
    return kFailed;
  }
  // Reached when the command is neither of the two, as both branches above return.
  return Usage("unknown command \"" + std::string(command) + "\"");
}
