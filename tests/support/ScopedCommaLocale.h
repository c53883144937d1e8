#pragma once
// Switches the C library's numbers to a locale whose decimal separator is "," (as a desktop session in
// many countries does), compiled for the test into its own folder; the "C" locale comes back at the end.
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/Process.h"

namespace quenor::test {

class ScopedCommaLocale {
 public:
  explicit ScopedCommaLocale(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "comma.src") << "LC_CTYPE\ncopy \"POSIX\"\nEND LC_CTYPE\n"
                                           "LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \".\"\ngrouping 3;3\n"
                                           "END LC_NUMERIC\n";
    auto compiler = win::Process::Start(
        {"localedef", "-i", (folder / "comma.src").string(), "-f", "ANSI_X3.4-1968", (folder / "comma").string()},
        {.output = win::StreamTarget::Capture, .errorOutput = win::StreamTarget::Capture});
    if (!compiler) return;
    compiler->Wait();
    setenv("LOCPATH", folder.string().c_str(), 1);
    active_ = std::setlocale(LC_NUMERIC, "comma") != nullptr;
  }
  ~ScopedCommaLocale() {
    std::setlocale(LC_NUMERIC, "C");
    unsetenv("LOCPATH");
  }
  ScopedCommaLocale(const ScopedCommaLocale&) = delete;
  ScopedCommaLocale& operator=(const ScopedCommaLocale&) = delete;

  // False where localedef is missing or cannot build the locale; tests then skip.
  bool Active() const { return active_; }

 private:
  bool active_ = false;
};

}  // namespace quenor::test
