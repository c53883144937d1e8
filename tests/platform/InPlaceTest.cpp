#include "platform/core/files/InPlace.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

#include "platform/core/files/Beneath.h"
#include "tests/support/MachineRootTest.h"

namespace win {
namespace {

namespace fs = std::filesystem;

class InPlaceTest : public quenor::test::MachineRootTest {
 protected:
  void SetUp() override {
    MachineRootTest::SetUp();
    folderPath_ = Root() / "system";
    fs::create_directories(folderPath_);
    folder_.Reset(::open(folderPath_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    ASSERT_TRUE(folder_);
    host_ = Outside() / "host.txt";
    std::ofstream(host_) << "host's own\n";
  }
  static std::string Read(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  fs::path At() const { return folderPath_ / "file"; }

  fs::path folderPath_;
  UniqueFd folder_;
  fs::path host_;
};

// Whatever stands at the name, a host file behind it keeps its bytes: only a regular file whose one name
// this is gets written, and a cut waits for that proof.
TEST_F(InPlaceTest, OnlyTheWritersOwnFileIsOpenedAndCut) {
  const struct {
    const char* what;
    std::function<void(const fs::path& at, const fs::path& host)> pose;
    InPlaceFault fault;
  } cases[] = {
      {"nothing", [](const fs::path&, const fs::path&) {}, InPlaceFault::None},
      {"a file of its own", [](const fs::path& at, const fs::path&) { std::ofstream(at) << "own"; }, InPlaceFault::None},
      {"a link to a host file", [](const fs::path& at, const fs::path& host) { fs::create_symlink(host, at); },
       InPlaceFault::Link},
      {"a second name of a host file", [](const fs::path& at, const fs::path& host) { fs::create_hard_link(host, at); },
       InPlaceFault::SecondName},
      {"a FIFO", [](const fs::path& at, const fs::path&) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, InPlaceFault::Fifo},
      {"a folder", [](const fs::path& at, const fs::path&) { fs::create_directory(at); }, InPlaceFault::NotFile},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(At());
    c.pose(At(), host_);
    InPlaceFault fault = InPlaceFault::Failed;
    const UniqueFd file = OpenInPlace(folder_.Get(), "file", O_WRONLY | O_CREAT | O_TRUNC, 0644, fault);
    EXPECT_EQ(fault, c.fault);
    EXPECT_EQ(static_cast<bool>(file), c.fault == InPlaceFault::None);
    if (file) {
      ASSERT_EQ(::write(file.Get(), "new", 3), 3);
      EXPECT_EQ(Read(At()), "new");
    }
    EXPECT_EQ(Read(host_), "host's own\n");
  }
}

// A file with another name is left whole to it: the name here goes, and a new file of the writer's own
// takes it. A link or a FIFO is never taken away on the writer's word.
TEST_F(InPlaceTest, AFileWithAnotherNameIsLeftToItAndANewOneMade) {
  fs::create_hard_link(host_, At());
  InPlaceFault fault = InPlaceFault::Failed;
  bool anew = false;
  UniqueFd file = OpenInPlaceOrAnew(folder_.Get(), "file", O_WRONLY | O_APPEND, 0644, fault, anew);
  ASSERT_TRUE(file);
  EXPECT_TRUE(anew);
  ASSERT_EQ(::write(file.Get(), "line\n", 5), 5);
  EXPECT_EQ(Read(At()), "line\n");
  EXPECT_EQ(fs::hard_link_count(At()), 1u);
  EXPECT_EQ(Read(host_), "host's own\n");
  EXPECT_EQ(fs::hard_link_count(host_), 1u);

  // Its own file the next time: appended, nothing new.
  file = OpenInPlaceOrAnew(folder_.Get(), "file", O_WRONLY | O_APPEND, 0644, fault, anew);
  ASSERT_TRUE(file);
  EXPECT_FALSE(anew);
  ASSERT_EQ(::write(file.Get(), "more\n", 5), 5);
  EXPECT_EQ(Read(At()), "line\nmore\n");

  fs::remove(At());
  fs::create_symlink(host_, At());
  EXPECT_FALSE(OpenInPlaceOrAnew(folder_.Get(), "file", O_WRONLY | O_APPEND, 0644, fault, anew));
  EXPECT_EQ(fault, InPlaceFault::Link);
  EXPECT_TRUE(fs::is_symlink(At()));
  EXPECT_EQ(Read(host_), "host's own\n");
}

// Another program's name for its file, there as the file was opened and gone again before the proof, then
// given again: the file has one name and the name names it, as two reads one after the other would see
// it, but it was opened through a name that went. The proof refuses it however the name comes back.
TEST_F(InPlaceTest, AFileOpenedThroughANameThatWentSinceIsNotProved) {
  fs::create_hard_link(host_, At());
  const UniqueFd opened(::openat(folder_.Get(), "file", O_WRONLY | O_CLOEXEC));
  ASSERT_TRUE(opened);
  EXPECT_EQ(ProveInPlace(folder_.Get(), "file", opened.Get()), InPlaceFault::SecondName);
  fs::remove(At());
  // Back at the name, by the descriptor, and its host name gone: one name, and it is the one asked for.
  ASSERT_EQ(::linkat(AT_FDCWD, OpenedPath(opened.Get()).c_str(), folder_.Get(), "file", AT_SYMLINK_FOLLOW), 0);
  fs::remove(host_);
  ASSERT_EQ(fs::hard_link_count(At()), 1u);
  EXPECT_EQ(ProveInPlace(folder_.Get(), "file", opened.Get()), InPlaceFault::NameGone);

  // Opened through that name now, it is proved.
  const UniqueFd again(::openat(folder_.Get(), "file", O_WRONLY | O_CLOEXEC));
  EXPECT_EQ(ProveInPlace(folder_.Get(), "file", again.Get()), InPlaceFault::None);
}

// Another program gives a host file the name and takes it away as fast as it can while the writer opens
// and proves the file there, time after time: whatever moment the proof meets, the file proved is never
// the host's. (A removal lowers the link count before it drops the name: no proof may read the two between.)
TEST_F(InPlaceTest, AHostFileWhoseNameComesAndGoesIsNeverProved) {
  struct stat host;
  ASSERT_EQ(::stat(host_.c_str(), &host), 0);
  std::atomic<bool> done = false;
  long stood = 0;
  std::thread other([&] {
    while (!done) {
      if (::link(host_.c_str(), At().c_str()) == 0) ++stood;
      ::unlink(At().c_str());
    }
  });
  int provedHost = 0;
  for (int attempt = 0; attempt < 50000; ++attempt) {
    InPlaceFault fault = InPlaceFault::None;
    const UniqueFd file = OpenInPlace(folder_.Get(), "file", O_WRONLY | O_APPEND | O_CREAT, 0644, fault);
    struct stat opened;
    if (file && ::fstat(file.Get(), &opened) == 0 && opened.st_ino == host.st_ino) ++provedHost;
  }
  done = true;
  other.join();
  ASSERT_GT(stood, 0) << "the name never stood: the test posed nothing";
  EXPECT_EQ(provedHost, 0);
  EXPECT_EQ(Read(host_), "host's own\n");
}

}  // namespace
}  // namespace win
