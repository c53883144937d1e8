#include "platform/core/process/SealedFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/process/HeldFile.h"
#include "platform/core/process/Process.h"
#include "platform/core/system/DynamicLibrary.h"
#include "tests/support/MachineRootTest.h"

namespace win {
namespace {

namespace fs = std::filesystem;

// What a run starts or loads is a sealed copy of what it wrote: another program of the same user that writes into
// the file the run wrote (by its name, or by a second name it made in a folder of its own), or cuts it, changes
// nothing the run maps or runs.
class SealedFileTest : public quenor::test::MachineRootTest {
 protected:
  fs::path Mark() const { return Outside() / "ran"; }
  std::string Ran() const {
    std::ifstream in(Mark());
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::string Script(const std::string& word) const {
    return "#!/bin/sh\necho " + word + " >>'" + Mark().string() + "'\n";
  }
  // Another program's writes into the file at, after the run wrote it.
  struct Write {
    const char* what;
    std::function<void(const fs::path& at, const std::string& bytes)> act;
  };
  std::vector<Write> Writes() const {
    const fs::path second = Outside() / "second-name";
    return {
        {"bytes written over it through its name",
         [](const fs::path& at, const std::string& bytes) {
           std::ofstream(at, std::ios::binary | std::ios::in | std::ios::out) << bytes;
         }},
        {"bytes written through a second name in a host folder",
         [second](const fs::path& at, const std::string& bytes) {
           fs::remove(second);
           fs::create_hard_link(at, second);
           std::ofstream(second, std::ios::binary | std::ios::in | std::ios::out) << bytes;
         }},
        {"the file cut and written anew in place",
         [](const fs::path& at, const std::string& bytes) { std::ofstream(at, std::ios::binary) << bytes; }},
    };
  }
  // The file at host, written and held as the run holds what it starts or loads.
  static HeldFile HoldSealed(const fs::path& host) {
    UniqueFd written(::open(host.c_str(), O_RDONLY | O_CLOEXEC));
    return HeldFile(host, SealedCopyOf(written.Get(), host.filename().string()));
  }
};

TEST_F(SealedFileTest, ASealedCopyTakesNoWriteGrowthOrCut) {
  std::ofstream(Outside() / "source") << "the payload's bytes";
  UniqueFd source(::open((Outside() / "source").c_str(), O_RDONLY | O_CLOEXEC));
  const UniqueFd sealed = SealedCopyOf(source.Get(), "copy");
  ASSERT_TRUE(sealed) << errno;
  EXPECT_TRUE(IsSealedFile(sealed.Get()));
  // Reopened to write through its own entry, as another program of the user could.
  UniqueFd again(::open(("/proc/self/fd/" + std::to_string(sealed.Get())).c_str(), O_RDWR | O_CLOEXEC));
  ASSERT_TRUE(again) << errno;
  EXPECT_EQ(::pwrite(again.Get(), "X", 1, 0), -1);
  EXPECT_EQ(errno, EPERM);
  EXPECT_NE(::ftruncate(again.Get(), 1), 0);
  EXPECT_NE(::ftruncate(again.Get(), 4096), 0);
  EXPECT_NE(::fcntl(again.Get(), F_ADD_SEALS, 0), 0);
  EXPECT_EQ(::mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_SHARED, again.Get(), 0), MAP_FAILED);
  std::string read(64, '\0');
  read.resize(static_cast<std::size_t>(::pread(sealed.Get(), read.data(), read.size(), 0)));
  EXPECT_EQ(read, "the payload's bytes");
  EXPECT_FALSE(IsSealedFile(source.Get()));
}

// A library written, held sealed, then written into: the load maps the bytes written first.
TEST_F(SealedFileTest, ALibraryWrittenIntoAfterItsWritingLoadsAsWritten) {
  fs::create_directories(Host("C:\\Run"));
  const std::string otherBytes = "\x7f" "ELF" + std::string(8192, 'x');
  for (const Write& write : Writes()) {
    fs::remove(Host("C:\\Run\\Studio.dll"));
    fs::copy_file(QUENOR_TEST_LIBRARY, Host("C:\\Run\\Studio.dll"));
    const HeldFile held = HoldSealed(Host("C:\\Run\\Studio.dll"));
    ASSERT_TRUE(held) << write.what;
    write.act(Host("C:\\Run\\Studio.dll"), otherBytes);
    auto library = DynamicLibrary::Load("C:\\Run\\Studio.dll");
    ASSERT_NE(library, nullptr) << write.what << ": " << LibraryErrorText();
    auto add = library->Get<int(int, int)>("QuenorTestAdd");
    ASSERT_NE(add, nullptr) << write.what;
    EXPECT_EQ(add(2, 3), 5) << write.what;
  }
}

// A program written, held sealed, then written into: its start runs the bytes written first.
TEST_F(SealedFileTest, AProgramWrittenIntoAfterItsWritingStartsAsWritten) {
  fs::create_directories(Host("C:\\Temp\\Copy"));
  const std::string planted = Script("planted") + std::string(64, '#') + "\n";
  for (const Write& write : Writes()) {
    fs::remove(Mark());
    fs::remove(Host("C:\\Temp\\Copy\\setup.exe"));
    std::ofstream(Host("C:\\Temp\\Copy\\setup.exe")) << Script("written");
    fs::permissions(Host("C:\\Temp\\Copy\\setup.exe"), fs::perms::owner_all);
    const HeldFile held = HoldSealed(Host("C:\\Temp\\Copy\\setup.exe"));
    ASSERT_TRUE(held) << write.what;
    write.act(Host("C:\\Temp\\Copy\\setup.exe"), planted);
    auto started = Process::Start({Host("C:\\Temp\\Copy\\setup.exe").string()}, {});
    ASSERT_NE(started, nullptr) << write.what << ": " << GetLastError();
    EXPECT_EQ(started->Wait(), WAIT_OBJECT_0);
    EXPECT_EQ(Ran(), "written\n") << write.what;
  }
}

}  // namespace
}  // namespace win
