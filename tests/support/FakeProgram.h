#pragma once
// A stand-in for a program the system starts (ngen.exe, msiexec.exe, ...): a small script placed in the
// test machine's System32 that records each command line and answers with a chosen exit code and output.
#include <filesystem>
#include <string>
#include <vector>

namespace quenor::test {

class FakeProgram {
 public:
  // name as the system starts it, e.g. "ngen.exe"; placed in C:\Windows\System32 unless a Windows
  // folder is given.
  explicit FakeProgram(std::string name, int exitCode = 0, std::string output = {},
                       std::string windowsFolder = "C:\\Windows\\System32");

  void SetExitCode(int exitCode);
  void SetOutput(const std::string& output);
  // Makes each run sleep first, for time-out tests.
  void SetDelaySeconds(double seconds);

  // The argument lists of every run so far, oldest first (without the program name).
  std::vector<std::vector<std::string>> Calls() const;
  // The calls once there are at least count, for runs started without waiting: woken by the record's writes.
  std::vector<std::vector<std::string>> AwaitCalls(std::size_t count) const;
  const std::filesystem::path& HostPath() const { return path_; }

 private:
  void WriteScript() const;

  std::filesystem::path path_;
  std::filesystem::path log_;
  std::filesystem::path outputFile_;
  int exitCode_;
  double delaySeconds_ = 0;
};

}  // namespace quenor::test
