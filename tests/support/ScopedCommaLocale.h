#pragma once
// Switches the C library's numbers to a locale whose decimal separator is "," (as a desktop session in
// many countries does), compiled for the test into its own folder; the "C" locale comes back at the end.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "platform/core/process/Process.h"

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
    if (!std::setlocale(LC_NUMERIC, "comma")) return;
    char probe[16];
    std::snprintf(probe, sizeof probe, "%g", 1.5);
    active_ = std::string_view(probe) == "1,5";
  }
  ~ScopedCommaLocale() {
    std::setlocale(LC_NUMERIC, "C");
    unsetenv("LOCPATH");
  }
  ScopedCommaLocale(const ScopedCommaLocale&) = delete;
  ScopedCommaLocale& operator=(const ScopedCommaLocale&) = delete;

  // True once printf writes "1,5"; false where localedef is missing or cannot build the locale, and tests
  // then skip.
  bool Active() const { return active_; }

 private:
  bool active_ = false;
};

}  // namespace quenor::test
