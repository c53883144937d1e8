// Another program's second name for a file of its own (a hard link) at a name the machine writes: whatever
// the file API does at that name, the other program's file keeps its bytes, mode and time.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "platform/core/files/FileHandle.h"
#include "platform/core/files/Files.h"
#include "platform/core/files/Stream.h"
#include "platform/core/process/Process.h"
#include "tests/support/MachineRootTest.h"

namespace win {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLinkedName = "C:\\App\\file.txt";

class AnotherNameTest : public quenor::test::MachineRootTest {
 protected:
  void SetUp() override {
    MachineRootTest::SetUp();
    fs::create_directories(Host("C:\\App"));
    host_ = Outside() / "host.txt";
    std::ofstream(host_) << "the host's own";
    // An old time, so that a write or a change of time would show.
    const struct timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
    ::utimensat(AT_FDCWD, host_.c_str(), times, 0);
  }

  // The host file linked at kLinkedName, with mode.
  void LinkHostAtName(mode_t mode) const {
    ::chmod(host_.c_str(), mode);
    fs::create_hard_link(host_, Host(kLinkedName));
  }

  // What another program sees of its file: mode, size, time and bytes (not the link count, which the machine's
  // name adds to).
  std::string HostState() const {
    struct stat st {};
    ::stat(host_.c_str(), &st);
    std::ostringstream state;
    state << std::oct << st.st_mode << std::dec << ' ' << st.st_size << ' ' << st.st_mtim.tv_sec << '.'
          << st.st_mtim.tv_nsec << ' ' << std::ifstream(host_).rdbuf();
    return state.str();
  }

  // The file at kLinkedName: its bytes and whether the name holds it alone; "(none)" when nothing stands there.
  std::string AtName() const {
    struct stat st {};
    if (::lstat(Host(kLinkedName).c_str(), &st) != 0) return "(none)";
    std::ostringstream state;
    state << std::ifstream(Host(kLinkedName)).rdbuf() << (st.st_nlink == 1 ? ", own" : ", shared");
    return state.str();
  }

  fs::path host_;
};

bool WrittenNew(const HFILE& file) { return file && file->Write("new", 3); }

TEST_F(AnotherNameTest, NothingTheMachineDoesAtTheNameReachesTheOtherProgramsFile) {
  struct Case {
    const char* what;
    mode_t hostMode;
    std::function<bool()> call;
    bool succeeds;
    const char* atName;  // what the name holds after
  } cases[] = {
      {"CREATE_ALWAYS", 0644, [] { return WrittenNew(CreateFile(kLinkedName, GENERIC_WRITE, 0, CREATE_ALWAYS)); }, true,
       "new, own"},
      {"TRUNCATE_EXISTING", 0644,
       [] { return WrittenNew(CreateFile(kLinkedName, GENERIC_WRITE, FILE_SHARE_READ, TRUNCATE_EXISTING)); }, true, "new, own"},
      {"the class library's fmCreate", 0644,
       [] {
         TFileStream stream(kLinkedName, fmCreate);
         stream.WriteBuffer("new", 3);
         return true;
       },
       true, "new, own"},
      {"OPEN_ALWAYS to write", 0644, [] { return WrittenNew(CreateFile(kLinkedName, GENERIC_WRITE, 0, OPEN_ALWAYS)); }, false,
       "the host's own, shared"},
      {"OPEN_EXISTING to write", 0644,
       [] { return WrittenNew(CreateFile(kLinkedName, GENERIC_READ | GENERIC_WRITE, 0, OPEN_EXISTING)); }, false,
       "the host's own, shared"},
      {"a child's output", 0644,
       [] {
         auto child = Process::Start({QUENOR_HELPER_PROGRAM, "write", "new", "", "0"},
                                     {.output = StreamTarget::File, .outputFile = kLinkedName});
         return child && child->Wait() == WAIT_OBJECT_0;
       },
       true, "new, own"},
      {"the read-only attribute cleared", 0444, [] { return SetFileAttributes(kLinkedName, FILE_ATTRIBUTE_NORMAL); }, true,
       "the host's own, own"},
      {"the read-only attribute set", 0644, [] { return SetFileAttributes(kLinkedName, FILE_ATTRIBUTE_READONLY); }, true,
       "the host's own, own"},
      {"made executable", 0644, [] { return MakeFileExecutable(kLinkedName); }, false, "the host's own, shared"},
      {"its time set", 0644, [] { return SetFileLastWriteTime(kLinkedName, FileTimeFromUnixNanoseconds(0)); }, false,
       "the host's own, shared"},
      {"deleted while read-only", 0444, [] { return DeleteFileEvenIfReadOnly(kLinkedName); }, true, "(none)"},
  };
  for (const auto& c : cases) {
    fs::remove(Host(kLinkedName));
    LinkHostAtName(c.hostMode);
    const std::string before = HostState();
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(c.call(), c.succeeds) << c.what;
    if (!c.succeeds) {
      EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED) << c.what;
    }
    EXPECT_EQ(HostState(), before) << c.what;
    EXPECT_EQ(AtName(), c.atName) << c.what;
  }
  // The attributes asked are the name's own copy's.
  fs::remove(Host(kLinkedName));
  LinkHostAtName(0644);
  ASSERT_TRUE(SetFileAttributes(kLinkedName, FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(GetFileAttributes(kLinkedName) & FILE_ATTRIBUTE_READONLY, FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(fs::status(host_).permissions() & fs::perms::owner_write, fs::perms::owner_write);
}

// The machine's own file, one name alone, is changed in place: the same file, which its identity, the sharing
// of its opens and a run's journal know it by.
TEST_F(AnotherNameTest, AFileWithOneNameIsStillChangedInPlace) {
  WriteFile(kLinkedName, "one");
  FileIdentity before, after;
  ASSERT_TRUE(GetFileIdentity(kLinkedName, before));
  {
    HFILE file = CreateFile(kLinkedName, GENERIC_WRITE, 0, OPEN_ALWAYS);
    ASSERT_TRUE(file);
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    ASSERT_TRUE(file->Seek(0, FILE_END));
    EXPECT_TRUE(file->Write("+", 1));
  }
  ASSERT_TRUE(SetFileAttributes(kLinkedName, FILE_ATTRIBUTE_READONLY));
  ASSERT_TRUE(MakeFileExecutable(kLinkedName));
  ASSERT_TRUE(GetFileIdentity(kLinkedName, after));
  EXPECT_EQ(after, before);
  EXPECT_EQ(ReadFile(kLinkedName), "one+");
  EXPECT_EQ(fs::status(Host(kLinkedName)).permissions(), fs::perms(0555));
}

// Emptying a file makes a new one: it keeps the old one's permissions, and an open of the old one reads
// what it held, as a second name of it would.
TEST_F(AnotherNameTest, ANewFileInPlaceOfTheOldKeepsItsPermissionsAndLeavesItsOpensTheOld) {
  WriteFile(kLinkedName, "old");
  fs::permissions(Host(kLinkedName), fs::perms(0750));
  HFILE reader = CreateFile(kLinkedName, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
  ASSERT_TRUE(reader);
  {
    HFILE writer = CreateFile(kLinkedName, GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS);
    ASSERT_TRUE(writer);
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_TRUE(writer->Write("new", 3));
  }
  EXPECT_EQ(ReadFile(kLinkedName), "new");
  EXPECT_EQ(fs::status(Host(kLinkedName)).permissions(), fs::perms(0750));
  char held[4] = {};
  std::uint64_t got = 0;
  ASSERT_TRUE(reader->Read(held, 3, got));
  EXPECT_EQ(std::string(held, got), "old");
  // A name that keeps a writer's temporary of its own beside it is never left with one.
  for (const auto& entry : fs::directory_iterator(Host("C:\\App")))
    EXPECT_EQ(entry.path().filename(), "file.txt");
}

}  // namespace
}  // namespace win
