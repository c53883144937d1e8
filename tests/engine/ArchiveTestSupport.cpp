/*
 * Helpers for the archive tests: they write and read host files, run the packing tool, patch entry
 * names and change process-wide settings for a limited time. Make7zArchive builds an archive
 * through RunTool, and PatchEntryNames can then edit it in place. FileSizeLimit and ScopedTimeZone
 * save the old state when constructed and put it back when destroyed, so they should be held in a
 * scope no wider than the step that needs them.
 */
#include "tests/engine/ArchiveTestSupport.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <time.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/core/files/Files.h"
#include "platform/core/process/Process.h"

namespace quenor::test {

// Problems are recorded as test failures and not thrown, so the caller carries on with whatever
// output there was.
std::string RunTool(const std::vector<std::string>& arguments, const std::filesystem::path& workFolder) {
  win::ProcessOptions options;
  options.workFolder = workFolder.string();
  options.output = win::StreamTarget::Capture;
  options.errorOutput = win::StreamTarget::Capture;
  // The tools read local time by the host's zone, which a test may have changed.
  if (const char* zone = std::getenv("TZ")) options.environment["TZ"] = zone;
  auto process = win::Process::Start(arguments, options);
  if (!process) {
    ADD_FAILURE() << "cannot start " << arguments.front();
    return {};
  }
  process->Wait();
  auto code = process->ExitCode();
  if (code != 0u) ADD_FAILURE() << arguments.front() << " failed: " << process->ErrorOutput() << process->Output();
  return process->Output();
}

std::string ReadHostFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

// Creates missing parent folders, which AppendHostFile does not. The temporary stream closes at
// the end of the statement, so the content is on disk when the function returns.
void WriteHostFile(const std::filesystem::path& path, std::string_view content) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(content.data(), static_cast<std::streamsize>(content.size()));
}

void AppendHostFile(const std::filesystem::path& path, std::string_view content) {
  std::ofstream(path, std::ios::binary | std::ios::app).write(content.data(), static_cast<std::streamsize>(content.size()));
}

std::string RandomBytes(std::size_t size, std::uint32_t seed) {
  // The standard fixes this generator's sequence, so a seed gives the same bytes on every
  // platform.
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  return bytes;
}

void Make7zArchive(const std::filesystem::path& folder, const std::filesystem::path& archive,
                   const std::vector<std::string>& options) {
  std::vector<std::string> arguments{"7za", "a", "-t7z", "-bd", "-y"};
  arguments.insert(arguments.end(), options.begin(), options.end());
  arguments.push_back(archive.string());
  // The tool runs inside the folder and packs ".", so entry names are relative to it and do not
  // carry the host path.
  arguments.push_back(".");
  RunTool(arguments, folder);
}

FileSizeLimit::FileSizeLimit(std::uint64_t limit) {
  struct rlimit lowered {};
  getrlimit(RLIMIT_FSIZE, &lowered);
  savedLimit_ = lowered.rlim_cur;
  // Lowers just the soft limit. The hard limit stays as it was, which is what lets the destructor
  // raise the soft one again.
  lowered.rlim_cur = limit;
  setrlimit(RLIMIT_FSIZE, &lowered);
  // By default this signal ends the process when a write passes the limit; ignored, it lets the
  // write fail with an error that the code under test can report.
  savedSignal_ = signal(SIGXFSZ, SIG_IGN);
}

FileSizeLimit::~FileSizeLimit() {
  struct rlimit restored {};
  getrlimit(RLIMIT_FSIZE, &restored);
  restored.rlim_cur = savedLimit_;
  setrlimit(RLIMIT_FSIZE, &restored);
  signal(SIGXFSZ, savedSignal_);
}

std::uint64_t HostFileTime(const std::filesystem::path& path) {
  struct stat info {};
  // A file that cannot be examined gives 0, so a comparison with a real time fails.
  if (stat(path.c_str(), &info) != 0) return 0;
  return win::FileTimeFromUnixNanoseconds(static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 +
                                          info.st_mtim.tv_nsec);
}

void SetHostFileTime(const std::filesystem::path& path, std::uint64_t fileTime) {
  std::int64_t nanoseconds = win::UnixNanosecondsFromFileTime(fileTime);
  struct timespec times[2];
  // Sets access and modification time alike, split into whole seconds and the remaining
  // nanoseconds.
  times[0].tv_sec = times[1].tv_sec = nanoseconds / 1000000000;
  times[0].tv_nsec = times[1].tv_nsec = nanoseconds % 1000000000;
  utimensat(AT_FDCWD, path.c_str(), times, 0);
}

void ExpectMessage(const std::function<void()>& action, const std::string& message) {
  try {
    action();
    ADD_FAILURE() << "no exception; expected \"" << message << "\"";
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()), message);
  }
}

ScopedTimeZone::ScopedTimeZone(const char* zone) {
  const char* previous = std::getenv("TZ");
  hadPrevious_ = previous != nullptr;
  // Copied at once, because the setenv below may invalidate the pointer that getenv returned.
  if (previous) previous_ = previous;
  setenv("TZ", zone, 1);
  // The C library keeps its own zone data, and tzset makes it read the changed variable.
  tzset();
}

ScopedTimeZone::~ScopedTimeZone() {
  // An unset variable and an empty one mean different things, so the flag decides whether to
  // restore or remove it.
  if (hadPrevious_)
    setenv("TZ", previous_.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

// Rewrites every UTF-16 occurrence of from in the archive's (uncompressed) database and mends the
// start header's CRCs, so that entry names no archiver would write can be tested.
void PatchEntryNames(const std::filesystem::path& archive, const std::u16string& from, const std::u16string& to) {
  std::string bytes = ReadHostFile(archive);
  auto u64 = [&](std::size_t at) {
    std::uint64_t value = 0;
    std::memcpy(&value, bytes.data() + at, 8);
    return value;
  };
  // The 7z start header takes 32 bytes. Bytes 12 to 19 hold the database's offset, counted from
  // the end of those 32, and bytes 20 to 27 hold its size.
  std::size_t header = 32 + u64(12);
  std::size_t size = u64(20);
  std::string needle(reinterpret_cast<const char*>(from.data()), from.size() * 2);
  std::string replacement(reinterpret_cast<const char*>(to.data()), to.size() * 2);
  // The search stays inside the database, so packed data is not touched. from and to must have the
  // same length, otherwise the size and the positions after the change would no longer fit.
  for (auto at = bytes.find(needle, header); at != std::string::npos && at < header + size;
       at = bytes.find(needle, at + 1))
    bytes.replace(at, needle.size(), replacement);
  auto put32 = [&](std::size_t at, std::uint32_t value) { std::memcpy(bytes.data() + at, &value, 4); };
  // The order matters: this checksum of the database sits at byte 28, inside the 20 bytes from 12
  // to 31 that the checksum at byte 8 covers, so it has to be written first.
  put32(28, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(bytes.data() + header), static_cast<uInt>(size))));
  put32(8, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(bytes.data() + 12), 20)));
  WriteHostFile(archive, bytes);
}

}  // namespace quenor::test
