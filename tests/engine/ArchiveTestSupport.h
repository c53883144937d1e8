#pragma once
// Helpers for the archive tests: host tools run from an argument list, host files and fixture data.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quenor::test {

// Runs a program (found as the platform finds programs) and records a test failure unless it exits
// with 0; returns what it wrote to standard output.
std::string RunTool(const std::vector<std::string>& arguments, const std::filesystem::path& workFolder = {});

std::string ReadHostFile(const std::filesystem::path& path);
void WriteHostFile(const std::filesystem::path& path, std::string_view content);
void AppendHostFile(const std::filesystem::path& path, std::string_view content);

// Reproducible bytes that do not compress away.
std::string RandomBytes(std::size_t size, std::uint32_t seed);

// A 7z archive of everything below folder, paths relative to it, made with Debian's 7-Zip.
void Make7zArchive(const std::filesystem::path& folder, const std::filesystem::path& archive,
                   const std::vector<std::string>& options = {});

// The host's file time of a path as FILETIME.
std::uint64_t HostFileTime(const std::filesystem::path& path);
void SetHostFileTime(const std::filesystem::path& path, std::uint64_t fileTime);

// Records a test failure unless action raises an exception with exactly this message.
void ExpectMessage(const std::function<void()>& action, const std::string& message);

// While it lives, no file of this process or its children grows beyond limit bytes; a write past it fails.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(std::uint64_t limit);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  std::uint64_t savedLimit_ = 0;
  void (*savedSignal_)(int) = nullptr;
};

// Sets TZ for the test's lifetime.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone);
  ~ScopedTimeZone();

 private:
  std::string previous_;
  bool hadPrevious_;
};

// Rewrites every UTF-16 occurrence of from in the archive's (uncompressed) database and mends the
// start header's CRCs, so that entry names no archiver would write can be tested.
void PatchEntryNames(const std::filesystem::path& archive, const std::u16string& from, const std::u16string& to);

}  // namespace quenor::test
