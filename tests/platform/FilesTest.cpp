/*
 * Checks the Windows-style file functions against a machine root on the host: attributes, copying,
 * moving, links, sharing, searching, temporary names, free space and folder rights. Most tests
 * prepare entries through the functions or directly on the host, make a call, then check its
 * result, the last error and what is left on disk. The last error is shared by all calls of a
 * thread, so it is read straight after the call it belongs to. Several tests stage what other
 * processes do, with real child processes, locks, or a hook that runs just before a folder is
 * made.
 */
#include "platform/core/files/Files.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <regex>

#include "platform/core/files/EnsureDirectory.h"
#include "platform/core/files/FileHandle.h"
#include "platform/core/files/FindFiles.h"
#include "platform/core/files/FolderAccess.h"
#include "platform/core/files/MachineRoot.h"
#include "platform/core/files/ReplaceFile.h"
#include "platform/core/files/Stream.h"
#include "platform/core/files/TempFileName.h"
#include "platform/core/files/UniqueFd.h"
#include "platform/core/process/Process.h"
#include "tests/support/MachineRootTest.h"

namespace win {
namespace {

class FilesTest : public quenor::test::MachineRootTest {};

// On a POSIX host, removing a file depends on the rights of its folder, not on those of the file.
// The refusals here therefore have to come from the functions themselves.
TEST_F(FilesTest, ReadOnlyAttributeBehavesAsOnWindows) {
  WriteFile("C:\\data\\a.txt", "one");
  ASSERT_TRUE(SetFileAttributes("C:\\data\\a.txt", FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(GetFileAttributes("C:\\data\\a.txt"), FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY);

  EXPECT_FALSE(DeleteFile("C:\\data\\a.txt"));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  WriteFile("C:\\data\\b.txt", "two");
  EXPECT_FALSE(CopyFile("C:\\data\\b.txt", "C:\\data\\a.txt", false));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(CreateFile("C:\\data\\a.txt", GENERIC_WRITE, 0, OPEN_EXISTING), nullptr);

  // NORMAL stands for no other attribute, so setting it takes the read-only mark away.
  ASSERT_TRUE(SetFileAttributes("C:\\data\\a.txt", FILE_ATTRIBUTE_NORMAL));
  EXPECT_TRUE(CopyFile("C:\\data\\b.txt", "C:\\data\\a.txt", false));
  EXPECT_EQ(ReadFile("C:\\data\\a.txt"), "two");
  // Paths are matched without regard to case, so this deletes a.txt.
  EXPECT_TRUE(DeleteFile("C:\\DATA\\A.TXT"));
}

// A missing file and a missing folder above it give different codes, as do a clash in copying
// (FILE_EXISTS) and one in moving (ALREADY_EXISTS). Since every call fails, f.txt and g.txt stay
// as they are and the order of the cases does not matter.
TEST_F(FilesTest, ResultCodes) {
  WriteFile("C:\\d\\f.txt", "x");
  ASSERT_TRUE(CopyFile("C:\\d\\f.txt", "C:\\d\\g.txt", true));
  struct Case {
    const char* what;
    std::function<bool()> call;
    DWORD code;
  } cases[] = {
      {"delete missing file", [] { return DeleteFile("C:\\d\\missing.txt"); }, ERROR_FILE_NOT_FOUND},
      {"delete in missing folder", [] { return DeleteFile("C:\\nowhere\\f.txt"); }, ERROR_PATH_NOT_FOUND},
      {"delete a folder", [] { return DeleteFile("C:\\d"); }, ERROR_ACCESS_DENIED},
      {"copy no overwrite", [] { return CopyFile("C:\\d\\f.txt", "C:\\d\\g.txt", true); }, ERROR_FILE_EXISTS},
      {"copy into missing folder", [] { return CopyFile("C:\\d\\f.txt", "C:\\x\\y.txt", false); }, ERROR_PATH_NOT_FOUND},
      {"create existing folder", [] { return CreateDirectory("C:\\d"); }, ERROR_ALREADY_EXISTS},
      {"create under missing parent", [] { return CreateDirectory("C:\\p\\q"); }, ERROR_PATH_NOT_FOUND},
      {"ensure a folder over a file", [] { return EnsureDirectory("C:\\d\\f.txt"); }, ERROR_ALREADY_EXISTS},
      {"ensure under missing parent", [] { return EnsurePrivateDirectory("C:\\p\\q"); }, ERROR_PATH_NOT_FOUND},
      {"remove non-empty folder", [] { return RemoveDirectory("C:\\d"); }, ERROR_DIR_NOT_EMPTY},
      {"remove a file as folder", [] { return RemoveDirectory("C:\\d\\f.txt"); }, ERROR_DIRECTORY},
      {"move onto existing", [] { return MoveFile("C:\\d\\f.txt", "C:\\d\\g.txt"); }, ERROR_ALREADY_EXISTS},
      {"move missing", [] { return MoveFile("C:\\d\\none", "C:\\d\\x"); }, ERROR_FILE_NOT_FOUND},
  };
  for (const auto& test : cases) {
    // Without this, a call that failed but set no code could pass on the code of the case before.
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(test.call()) << test.what;
    EXPECT_EQ(GetLastError(), test.code) << test.what;
  }
}

TEST_F(FilesTest, MoveCopyAndTimes) {
  WriteFile("C:\\src\\file.bin", std::string(200000, 'q'));
  ASSERT_TRUE(SetFileLastWriteTime("C:\\src\\file.bin", 132000000000000000ULL));
  ASSERT_TRUE(CopyFile("C:\\src\\file.bin", "C:\\src\\copy.bin", true));
  FileAttributeData data;
  ASSERT_TRUE(GetFileAttributesEx("C:\\src\\copy.bin", data));
  EXPECT_EQ(data.size, 200000u);
  // A copy takes over the time of its source instead of getting the time of copying.
  EXPECT_EQ(data.lastWriteTime, 132000000000000000ULL);
  // Through an open file too, and before 1970 with a fraction of a second.
  {
    auto file = CreateFile("C:\\src\\copy.bin", GENERIC_WRITE, 0, OPEN_EXISTING);
    // These ticks lie 1,644,473,600 seconds before 1970 plus 123,400 ns. The seconds are negative
    // while the fraction has to stay positive; with the wrong sign or rounding, the exact
    // comparison below fails.
    ASSERT_TRUE(file && file->SetLastWriteTime(100000000000001234ULL));
  }
  ASSERT_TRUE(GetFileAttributesEx("C:\\src\\copy.bin", data));
  EXPECT_EQ(data.lastWriteTime, 100000000000001234ULL);

  ASSERT_TRUE(CreateDirectory("C:\\dst"));
  ASSERT_TRUE(MoveFile("C:\\src\\copy.bin", "C:\\dst\\moved.bin"));
  EXPECT_FALSE(FileExists("C:\\src\\copy.bin"));
  EXPECT_TRUE(FileExists("C:\\dst\\moved.bin"));
  WriteFile("C:\\dst\\other.bin", "o");
  // The flag is what allows the move onto an existing name; without it, as in ResultCodes, the
  // move fails.
  ASSERT_TRUE(MoveFileEx("C:\\dst\\other.bin", "C:\\dst\\moved.bin", MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(ReadFile("C:\\dst\\moved.bin"), "o");
  // A rename that only changes case is not a clash.
  EXPECT_TRUE(MoveFile("C:\\dst\\moved.bin", "C:\\dst\\MOVED.bin"));
  EXPECT_TRUE(DirectoryExists("c:\\DST"));
}

TEST_F(FilesTest, AHardLinkSharesTheDataAndOutlivesTheFirstName) {
  WriteFile("C:\\temp\\setup.bin", "program");
  ASSERT_TRUE(CreateDirectory("C:\\dst"));
  ASSERT_TRUE(CreateHardLink("C:\\dst\\Setup.bin", "C:\\temp\\setup.bin"));
  // Differs from the name just made only in case, so it counts as taken.
  EXPECT_FALSE(CreateHardLink("C:\\dst\\setup.BIN", "C:\\temp\\setup.bin"));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_FALSE(CreateHardLink("C:\\dst\\none.bin", "C:\\temp\\none.bin"));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  // Both names are equal owners of the data, so removing the first leaves the contents under the
  // second.
  ASSERT_TRUE(DeleteFile("C:\\temp\\setup.bin"));
  EXPECT_EQ(ReadFile("C:\\dst\\setup.bin"), "program");
}

TEST_F(FilesTest, AReplacedFileKeepsItsPermissionsAndANewOneFollowsTheCreationMask) {
  // With the mask fixed at 022, a new file made with 0666 ends up as 0644 whatever the environment
  // of the tests. The old mask is put back before the checks, since it belongs to the whole
  // process.
  const mode_t mask = ::umask(022);
  auto modeOf = [](const fs::path& file) { return fs::status(file).permissions() & fs::perms::mask; };
  const fs::path kept = Root() / "kept.ini", created = Root() / "created.ini";
  std::ofstream(kept) << "old";
  fs::permissions(kept, fs::perms::owner_read | fs::perms::owner_write);
  // A leftover of an interrupted write, with permissions of its own.
  std::ofstream(fs::path(created.string() + ".~new")) << "partial";
  // If the leftover were written into instead of being replaced, created.ini would end up with
  // these wide permissions.
  fs::permissions(created.string() + ".~new", fs::perms::all);
  EXPECT_TRUE(ReplaceFileContents(kept, "new"));
  EXPECT_TRUE(ReplaceFileContents(created, "first"));
  ::umask(mask);
  EXPECT_EQ(modeOf(kept), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(modeOf(created), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                 fs::perms::others_read);
  std::ifstream in(kept);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "new");
  EXPECT_FALSE(fs::exists(created.string() + ".~new"));
}

// Callers name a failure by its step: the file to write could not be made, or it was made and could not
// take its place (a folder of that name stands there).
TEST_F(FilesTest, AFailedRewriteTellsWhetherItsFileWasMade) {
  // A file cannot be renamed over a folder, so here the write fails only at its last step.
  fs::create_directories(Root() / "folder.ini");
  const struct {
    fs::path target;
    bool made;
  } cases[] = {{Root() / "missing" / "new.ini", false}, {Root() / "folder.ini", true}};
  for (const auto& c : cases) {
    // Starts as the opposite of the expected answer, so the call has to store a value for the
    // check to pass.
    bool made = !c.made;
    EXPECT_FALSE(ReplaceFileContents(c.target, "text", &made)) << c.target;
    EXPECT_EQ(made, c.made) << c.target;
  }
  EXPECT_TRUE(fs::is_directory(Root() / "folder.ini"));
  // The temporary made for folder.ini has to be cleaned up when taking its place fails.
  for (const auto& entry : fs::directory_iterator(Root()))
    EXPECT_FALSE(IsReplaceTemporary(entry.path().filename().string())) << entry.path();
}

// Two processes rewriting one file at once: every write succeeds and every read finds one whole write.
TEST_F(FilesTest, TwoProcessesRewritingOneFileNeverFailNorTearIt) {
  // Each version is one letter repeated over 64 KB, so a short read or a mix of two letters shows
  // a torn file.
  constexpr std::size_t kSize = 64 * 1024;
  const fs::path file = Root() / "shared.ini";
  // The file is there before the writers start, so the first read already has to find a whole
  // version.
  ASSERT_TRUE(ReplaceFileContents(file, std::string(kSize, 'a')));
  std::vector<std::unique_ptr<Process>> writers;
  for (const char* letter : {"b", "c"}) {
    writers.push_back(Process::Start({QUENOR_HELPER_PROGRAM, "rewrite", file.string(), "300", letter}));
    ASSERT_TRUE(writers.back());
  }
  // A wait of zero only polls: it says whether a writer is still running and does not hold up the
  // reading.
  auto running = [&] {
    for (auto& writer : writers)
      if (writer->Wait(0) == WAIT_TIMEOUT) return true;
    return false;
  };
  std::vector<std::string> torn;
  // Reads at least once, even if both writers have already finished, and stops after five torn
  // reads to keep a failure short.
  do {
    std::ifstream in(file, std::ios::binary);
    const std::string read((std::istreambuf_iterator<char>(in)), {});
    // The size is compared first, because front() must not be called on an empty string.
    if (read.size() != kSize || read.find_first_not_of(read.front()) != std::string::npos)
      torn.push_back(read.substr(0, 16));
  } while (running() && torn.size() < 5);
  for (auto& writer : writers) {
    writer->Wait();
    EXPECT_EQ(writer->ExitCode(), 0u) << "failed writes";
  }
  // The message is built only when the check fails, so front() is not reached on an empty list.
  EXPECT_TRUE(torn.empty()) << torn.size() << " torn reads, the first starting \"" << torn.front() << "\"";
  for (const auto& entry : fs::directory_iterator(Root()))
    EXPECT_FALSE(IsReplaceTemporary(entry.path().filename().string())) << entry.path();
}

// A killed writer's temporary goes with the next write of the file; one a live writer holds stays.
TEST_F(FilesTest, OnlyAbandonedTemporariesOfARewrittenFileAreRemoved) {
  const fs::path file = Root() / "state.ini";
  // A temporary carries the name of its target, sixteen hex digits and ".~new".
  const fs::path abandoned = file.string() + ".00000000000000aa.~new", live = file.string() + ".00000000000000bb.~new";
  for (const fs::path& temporary : {abandoned, live}) std::ofstream(temporary) << "partial";
  UniqueFd held(::open(live.c_str(), O_RDONLY | O_CLOEXEC));
  // The lock is the sign of a live writer. flock belongs to the open file, not to the process, so
  // another open of the same file in this process runs into it too.
  ASSERT_EQ(::flock(held.Get(), LOCK_EX | LOCK_NB), 0);

  EXPECT_TRUE(ReplaceFileContents(file, "whole"));
  EXPECT_FALSE(fs::exists(abandoned));
  EXPECT_TRUE(fs::exists(live));
  // Opened with O_PATH, which is enough to name entries relative to the folder but reads nothing
  // from it.
  const UniqueFd folder(::open(Root().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  EXPECT_FALSE(RemoveAbandonedTemporaryAt(folder.Get(), live.filename()));
  // Closing the only descriptor gives up the lock, so the same temporary now counts as abandoned.
  held.Reset();
  EXPECT_TRUE(RemoveAbandonedTemporaryAt(folder.Get(), live.filename()));
  EXPECT_FALSE(fs::exists(live));
}

TEST_F(FilesTest, JunctionIsRemovedWithoutTouchingItsTarget) {
  WriteFile("C:\\real\\keep.txt", "k");
  ASSERT_TRUE(CreateSymbolicLink("C:\\link", "C:\\real", true));
  // A link to a folder reports both bits, so a caller can tell it from a plain folder before going
  // into it.
  EXPECT_EQ(GetFileAttributes("C:\\link"), FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT);
  ASSERT_TRUE(RemoveDirectory("C:\\link"));
  EXPECT_TRUE(FileExists("C:\\real\\keep.txt"));
}

TEST_F(FilesTest, CreateAlwaysEmptiesOrMakesAndCanRefuseALinkAtTheLastName) {
  WriteFile("C:\\real\\target.txt", "keep");
  ASSERT_TRUE(CreateSymbolicLink("C:\\real\\link.txt", "C:\\real\\target.txt", false));
  // With this flag a link at the last name makes the open fail, and it has to fail before anything
  // is emptied, as the unchanged target shows.
  EXPECT_EQ(CreateFile("C:\\real\\link.txt", GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_FLAG_OPEN_REPARSE_POINT),
            nullptr);
  EXPECT_EQ(GetLastError(), ERROR_CANTOPEN);
  EXPECT_EQ(ReadFile("C:\\real\\target.txt"), "keep");

  // Without the flag the link is followed and its target emptied; a new name is made.
  ASSERT_NE(CreateFile("C:\\real\\link.txt", GENERIC_WRITE, 0, CREATE_ALWAYS), nullptr);
  // CREATE_ALWAYS tells through the last error, even on success, whether the file was there
  // before: ALREADY_EXISTS for one it emptied, SUCCESS for one it made.
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_EQ(ReadFile("C:\\real\\target.txt"), "");
  ASSERT_NE(CreateFile("C:\\real\\New.txt", GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_FLAG_OPEN_REPARSE_POINT),
            nullptr);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  EXPECT_TRUE(FileExists("C:\\REAL\\new.TXT"));
}

// Every open states what it wants to do and what it lets others do, and both sides have to allow
// each other.
TEST_F(FilesTest, SharingModesBetweenOpens) {
  WriteFile("C:\\f.log", "");
  auto shared = CreateFile("C:\\f.log", GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING);
  ASSERT_NE(shared, nullptr);
  // The reader must itself share writing, because a writer already has the file open.
  EXPECT_NE(CreateFile("C:\\f.log", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING), nullptr);
  // The first handle shares reading only, so a second writer is turned away.
  EXPECT_EQ(CreateFile("C:\\f.log", GENERIC_WRITE, 0, OPEN_EXISTING), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  // Closing the handle ends its claim; the exclusive open below would otherwise fail.
  shared.reset();
  auto exclusive = CreateFile("C:\\f.log", GENERIC_WRITE, 0, OPEN_EXISTING);
  ASSERT_NE(exclusive, nullptr);
  EXPECT_EQ(CreateFile("C:\\f.log", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING), nullptr);
}

TEST_F(FilesTest, FileHandleReadsWritesAndSeeks) {
  auto file = CreateFile("C:\\h.bin", GENERIC_READ | GENERIC_WRITE, 0, CREATE_NEW);
  ASSERT_NE(file, nullptr);
  ASSERT_TRUE(file->Write("hello world", 11));
  std::uint64_t position = 0;
  // Offset 6 is just past "hello ", so five bytes are left to read.
  ASSERT_TRUE(file->Seek(6, FILE_BEGIN, &position));
  EXPECT_EQ(position, 6u);
  char buffer[16] = {};
  std::uint64_t got = 0;
  // Asks for 16 bytes and gets 5: reaching the end is a success with a smaller count.
  ASSERT_TRUE(file->Read(buffer, sizeof buffer, got));
  EXPECT_EQ(std::string(buffer, got), "world");
  ASSERT_TRUE(file->Seek(5, FILE_BEGIN));
  // The end is set at the current position, so the seek to 5 just before decides what is kept:
  // "hello".
  ASSERT_TRUE(file->SetEndOfFile());
  std::uint64_t size = 0;
  ASSERT_TRUE(file->GetSize(size));
  EXPECT_EQ(size, 5u);
  file.reset();
  EXPECT_EQ(CreateFile("C:\\h.bin", GENERIC_READ, 0, CREATE_NEW), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
}

// A pipe nobody writes is opened at once and says it is no regular file; reading it gives nothing at once
// instead of waiting for a writer. A file says it is one.
TEST_F(FilesTest, APipeNobodyWritesNeverHoldsAnOpen) {
  WriteFile("C:\\in\\file.txt", "text");
  ASSERT_EQ(::mkfifo(Host("C:\\in\\pipe").c_str(), 0600), 0);
  const auto file = CreateFile("C:\\in\\file.txt", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(file->IsRegularFile());
  const auto pipe = CreateFile("C:\\in\\pipe", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  ASSERT_NE(pipe, nullptr);
  EXPECT_FALSE(pipe->IsRegularFile());
  char buffer[8];
  // Starts at 1, so the zero checked below must have been stored by the read.
  std::uint64_t got = 1;
  pipe->Read(buffer, sizeof buffer, got);
  EXPECT_EQ(got, 0u);
}

// A full disk (the host's always-full device stands in for one, under a file of the machine: the host itself is
// never written) names the file and the reason.
TEST_F(FilesTest, AWriteOnAFullDiskNamesTheFileAndTheReason) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  TFileStream stream("C:\\full.txt", fmCreate);
  const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  // Puts the device under the stream's own descriptor number. The stream still knows itself as
  // C:\full.txt, but its writes now fail for lack of space.
  ASSERT_GE(full, 0);
  ASSERT_GE(::dup2(full, stream.Handle().NativeDescriptor()), 0);
  ::close(full);
  const char data[16] = {};
  try {
    stream.WriteBuffer(data, sizeof data);
    ADD_FAILURE() << "the write succeeded";
  } catch (const EWriteError& e) {
    EXPECT_STREQ(e.what(), "Cannot write to file \"C:\\full.txt\". There is not enough space on the disk.");
  }
}

TEST_F(FilesTest, TempFileNameCreatesANewEmptyFileEachTime) {
  ASSERT_TRUE(CreateDirectory("C:\\tmp"));
  std::string first = GetTempFileName("C:\\tmp", "Product");
  // The folder ends in a backslash here, and the expected path shows that it is not doubled.
  std::string second = GetTempFileName("C:\\tmp\\", "P");
  // Only the first three letters of the prefix are used, followed by up to four hex digits.
  EXPECT_TRUE(std::regex_match(first, std::regex(R"(C:\\tmp\\Pro[0-9A-F]{1,4}\.tmp)"))) << first;
  EXPECT_TRUE(std::regex_match(second, std::regex(R"(C:\\tmp\\P[0-9A-F]{1,4}\.tmp)"))) << second;
  EXPECT_TRUE(FileExists(first));
  EXPECT_EQ(std::filesystem::file_size(Host(first)), 0u);

  // Failure is reported as an empty string, with the reason in the last error.
  EXPECT_EQ(GetTempFileName("C:\\missing", "x"), "");
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

// Some masks follow Windows rules and not plain text matching: *.* also takes a name without a
// dot, *. takes names without an extension, and name.* takes "name" itself. Letter case is
// ignored.
TEST(MatchesMaskTest, WindowsWildcards) {
  struct Case {
    const char* name;
    const char* mask;
    bool matches;
  } cases[] = {
      {"a.dll", "*.dll", true},      {"A.DLL", "*.dll", true},     {"a.dll.bak", "*.dll", false},
      {"README", "*.*", true},       {"README", "*.", true},       {"a.txt", "?.txt", true},
      {"ab.txt", "?.txt", false},    {"Build_10.zip", "Build_*.zip", true},
      {"x_1.cache", "*_1.cache", true}, {"abc", "a*c", true},      {"abd", "a*c", false},
      {"name", "name.*", true},
  };
  for (const auto& test : cases) EXPECT_EQ(MatchesMask(test.name, test.mask), test.matches) << test.name << " " << test.mask;
}

TEST_F(FilesTest, FindFilesListsDotsThenNamesInOrder) {
  // Made out of order on purpose, so the sorted list cannot come from the order of creation.
  WriteFile("C:\\dir\\b.dll", "");
  WriteFile("C:\\dir\\A.dll", "");
  WriteFile("C:\\dir\\c.txt", "");
  ASSERT_TRUE(CreateDirectory("C:\\dir\\sub.dll"));
  std::vector<std::string> names;
  FindData data;
  auto find = FindFirstFile("C:\\dir\\*.*", data);
  ASSERT_NE(find, nullptr);
  // FindFirstFile has already filled in the first entry, so it is recorded before asking for the
  // next.
  do names.push_back(data.fileName);
  while (FindNextFile(*find, data));
  // FindNextFile returns false at the end of the list; this code tells that end from a real
  // failure.
  EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
  EXPECT_EQ(names, (std::vector<std::string>{".", "..", "A.dll", "b.dll", "c.txt", "sub.dll"}));

  // The dot entries do not match *.dll, so the first result is a real name.
  find = FindFirstFile("C:\\dir\\*.dll", data);
  ASSERT_NE(find, nullptr);
  EXPECT_EQ(data.fileName, "A.dll");
  // A folder without a match and a folder that does not exist both give null; only the last error
  // tells them apart.
  EXPECT_EQ(FindFirstFile("C:\\dir\\*.exe", data), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(FindFirstFile("C:\\none\\*", data), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

}  // namespace
}  // namespace win

namespace win {
namespace {

// A missing folder is measured at the nearest one there, on the volume it would lie on; a posed small disk
// caps what every volume reports and never raises it; text that is no number poses nothing.
TEST_F(FilesTest, FreeSpaceIsMeasuredWhereTheFolderWouldBeAndAPosedDiskCapsIt) {
  // Its destructor clears the variable however the test ends, also when an ASSERT returns early,
  // so later tests see the real disk again.
  struct TPosedDisk {
    ~TPosedDisk() { unsetenv("QUENOR_DISK_FREE_BYTES"); }
  } posed;
  DiskSpace drive, missing;
  ASSERT_TRUE(GetDiskFreeSpaceEx("C:\\", drive));
  ASSERT_TRUE(GetDiskFreeSpaceEx("C:\\Not\\There\\Yet", missing));
  EXPECT_EQ(missing.volume, drive.volume);
  // The host needs more than a megabyte free, or the cases that expect the disk's own figure could
  // not be told from the small posed ones.
  ASSERT_GT(drive.freeBytesAvailable, 1u << 20);
  const struct {
    const char* Posed;
    // The largest 64-bit number is valid but lies above any real figure, so as a cap it changes
    // nothing.
    std::optional<std::uint64_t> Free;  // none: the disk's own, more than a megabyte here
  } cases[] = {{"12288", 12288}, {"0", 0}, {"18446744073709551615", std::nullopt}, {"12 KB", std::nullopt},
               {"", std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Posed);
    setenv("QUENOR_DISK_FREE_BYTES", c.Posed, 1);
    DiskSpace space;
    ASSERT_TRUE(GetDiskFreeSpaceEx("C:\\Program Files", space));
    if (c.Free) EXPECT_EQ(space.freeBytesAvailable, *c.Free);
    else EXPECT_GT(space.freeBytesAvailable, 1u << 20);
    // Lowering the free bytes must not leave them above the reported total.
    EXPECT_LE(space.freeBytesAvailable, space.totalBytes);
    EXPECT_EQ(space.volume, drive.volume);
  }
}

TEST_F(FilesTest, PrivateDirectoryIsOwnerOnly) {
  ASSERT_TRUE(CreatePrivateDirectory("C:\\cache"));
  auto perms = std::filesystem::status(Host("C:\\cache")).permissions();
  // The mode is compared as a whole, so any right for the group or others fails the test.
  EXPECT_EQ(perms, std::filesystem::perms::owner_all);
  EXPECT_FALSE(CreatePrivateDirectory("C:\\cache"));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
}

// Another process making the folder between anyone's look and the making: the folder is there.
TEST_F(FilesTest, EnsuringAFolderAnotherProcessJustMadeSucceeds) {
  // Makes the folder itself just before the real call does, so that call finds the name already
  // taken.
  SetBeforeCreateDirectoryHook([this](std::string_view path) { std::filesystem::create_directory(Host(path)); });
  EXPECT_TRUE(EnsureDirectory("C:\\shared"));
  EXPECT_TRUE(EnsurePrivateDirectory("C:\\cache"));
  // The plain call still reports the clash; only the ensuring ones accept a folder that someone
  // else made.
  EXPECT_FALSE(CreateDirectory("C:\\plain"));
  // Removed because it is global and holds a pointer to this fixture, and so that the next folders
  // are made by the functions themselves.
  SetBeforeCreateDirectoryHook({});
  EXPECT_TRUE(EnsureDirectory("C:\\shared"));
  EXPECT_TRUE(EnsurePrivateDirectory("C:\\fresh"));
  EXPECT_EQ(std::filesystem::status(Host("C:\\fresh")).permissions(), std::filesystem::perms::owner_all);
}

// The answer of an account without the administrator's way past the host's rights: a child that
// drops to "nobody" when the tests run as root.
bool WritableForAnAccount(std::string_view path) {
  // Root passes over the permission bits, so only another account can be asked directly.
  if (::geteuid() != 0) return DirectoryWritable(path);
  // The rights are dropped in a child because they cannot be taken back, and the remaining tests
  // still need them.
  const pid_t child = ::fork();
  if (child == 0) {
    // The group goes first: once the user is no longer root, changing the group is not allowed.
    // The child leaves with 2 if this fails, 1 if the folder is writable and 0 if not, using _exit
    // so that it does not run the parent's exit handlers.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    ::_exit(DirectoryWritable(path) ? 1 : 0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2) << "the child could not drop its rights";
  // A child that crashed or kept its rights counts as "not writable", and the check above has
  // already failed the test.
  return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

TEST_F(FilesTest, AFolderIsWritableOnlyWhereTheAccountMayMakeEntries) {
  namespace fs = std::filesystem;
  WriteFile("C:\\Apps\\file.txt", "x");
  ASSERT_TRUE(CreateDirectory("C:\\Apps\\Open"));
  ASSERT_TRUE(CreateDirectory("C:\\Apps\\Locked"));
  // The account must reach the folders at all for the test to say anything about their own rights.
  for (fs::path at = Host("C:\\Apps"); at != MachineRoot::Get().parent_path() && at != at.parent_path();
       at = at.parent_path())
    fs::permissions(at, fs::perms::others_exec, fs::perm_options::add);
  // Set explicitly, because the creation mask may have taken the write right for others away.
  fs::permissions(Host("C:\\Apps\\Open"), fs::perms::all);
  // Everyone may read and enter but nobody may write, not even the owner.
  const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec;
  fs::permissions(Host("C:\\Apps\\Locked"), readOnly);
  EXPECT_TRUE(DirectoryWritable("C:\\Apps"));
  // A file is never a writable folder, even though the account may write to it.
  EXPECT_FALSE(DirectoryWritable("C:\\Apps\\file.txt"));
  EXPECT_FALSE(DirectoryWritable("C:\\Apps\\Missing"));
  // If even the open folder is out of reach, a refusal for the locked one would prove nothing, so
  // the test is skipped instead of passing by accident.
  if (!WritableForAnAccount("C:\\apps\\open")) GTEST_SKIP() << "the machine root lies where the account cannot reach";
  EXPECT_FALSE(WritableForAnAccount("C:\\Apps\\Locked"));
}

TEST_F(FilesTest, AProgramTakenOutOfAnArchiveCanBeStarted) {
  WriteFile("C:\\Setup\\tool.exe", "#!/bin/sh\nexit 7\n");
  const auto host = Host("C:\\Setup\\tool.exe");
  // Mode 0640: the owner and the group may read, others may not, and nobody may start it.
  std::filesystem::permissions(host, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                         std::filesystem::perms::group_read);
  ASSERT_TRUE(MakeFileExecutable("C:\\Setup\\tool.exe"));
  const auto perms = std::filesystem::status(host).permissions();
  // The right to start follows the right to read, so 0640 gains it for the owner and the group.
  EXPECT_NE(perms & std::filesystem::perms::owner_exec, std::filesystem::perms::none);
  EXPECT_NE(perms & std::filesystem::perms::group_exec, std::filesystem::perms::none);
  // Nobody gains a right to start it whom reading was not allowed.
  EXPECT_EQ(perms & std::filesystem::perms::others_exec, std::filesystem::perms::none);
  EXPECT_FALSE(MakeFileExecutable("C:\\Setup\\missing.exe"));
}

}  // namespace
}  // namespace win
