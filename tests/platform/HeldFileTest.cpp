#include "platform/core/process/HeldFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/core/files/FileHandle.h"
#include "platform/core/process/Process.h"
#include "platform/core/process/ProgramCopy.h"
#include "platform/core/system/DynamicLibrary.h"
#include "tests/support/HelperProgram.h"
#include "tests/support/MachineRootTest.h"

namespace win {
namespace {

namespace fs = std::filesystem;

class HeldFileTest : public quenor::test::MachineRootTest {
 protected:
  // A script that writes its word to the mark file when it runs.
  std::string Script(const std::string& word) const {
    return "#!/bin/sh\necho " + word + " >>'" + Mark().string() + "'\n";
  }
  fs::path Mark() const { return Outside() / "ran"; }
  std::string Ran() const {
    std::ifstream in(Mark());
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // What another program does at the name of a file the run wrote, between its writing and its use.
  struct Pose {
    const char* what;
    std::function<void(const fs::path& at, const fs::path& host)> act;
  };
  static std::vector<Pose> Poses() {
    return {
        {"a file renamed over it",
         [](const fs::path& at, const fs::path& host) {
           fs::copy_file(host, at.string() + ".other");
           fs::rename(at.string() + ".other", at);
         }},
        {"a link to a host file put in its place",
         [](const fs::path& at, const fs::path& host) {
           fs::remove(at);
           fs::create_symlink(host, at);
         }},
        {"a second name of a host file put in its place",
         [](const fs::path& at, const fs::path& host) {
           fs::remove(at);
           fs::create_hard_link(host, at);
         }},
        {"its name taken away", [](const fs::path& at, const fs::path&) { fs::remove(at); }},
    };
  }
};

// A library the run wrote and holds is loaded from the file written, whatever stands at its name by then.
TEST_F(HeldFileTest, AHeldLibraryLoadsAsWrittenWhateverStandsAtItsNameSince) {
  const fs::path host = Outside() / "host.so";
  std::ofstream(host) << "not the library the run wrote";
  fs::create_directories(Host("C:\\Run"));
  for (const Pose& pose : Poses()) {
    fs::remove(Host("C:\\Run\\Studio.dll"));
    fs::copy_file(QUENOR_TEST_LIBRARY, Host("C:\\Run\\Studio.dll"));
    const HeldFile held(Host("C:\\Run\\Studio.dll"),
                        UniqueFd(::open(Host("C:\\Run\\Studio.dll").c_str(), O_RDONLY | O_CLOEXEC)));
    pose.act(Host("C:\\Run\\Studio.dll"), host);
    auto library = DynamicLibrary::Load("C:\\Run\\Studio.dll");
    ASSERT_NE(library, nullptr) << pose.what << ": " << LibraryErrorText();
    auto add = library->Get<int(int, int)>("QuenorTestAdd");
    ASSERT_NE(add, nullptr) << pose.what;
    EXPECT_EQ(add(2, 3), 5);
  }
}

// The installed uninstaller is placed from the program the run wrote: a further name of the file written (or a
// copy where names cannot be shared), executable, never what stands at the written file's name by then; the host
// file another program put there keeps its bytes and its mode.
TEST_F(HeldFileTest, AHeldProgramIsPlacedAsWritten) {
  const fs::path host = Outside() / "host-program";
  std::ofstream(host) << Script("host");
  fs::permissions(host, fs::perms::owner_read | fs::perms::owner_write);
  fs::create_directories(Host("C:\\Program Files\\Quenor"));
  for (const Pose& pose : Poses()) {
    fs::remove(Host("C:\\Program Files\\Quenor\\QuenorInstaller.exe"));
    fs::remove(Host("C:\\Run\\QuenorInstaller.exe"));
    WriteFile("C:\\Run\\QuenorInstaller.exe", Script("written"));
    const HeldFile held(
        Host("C:\\Run\\QuenorInstaller.exe"),
        UniqueFd(::open(Host("C:\\Run\\QuenorInstaller.exe").c_str(), O_RDONLY | O_CLOEXEC)));
    pose.act(Host("C:\\Run\\QuenorInstaller.exe"), host);
    ASSERT_TRUE(PlaceHeldProgram(Host("C:\\Run\\QuenorInstaller.exe"), "C:\\Program Files\\Quenor\\QuenorInstaller.exe"))
        << pose.what << ": " << GetLastError();
    EXPECT_EQ(ReadFile("C:\\Program Files\\Quenor\\QuenorInstaller.exe"), Script("written")) << pose.what;
    struct stat st {};
    ASSERT_EQ(::stat(Host("C:\\Program Files\\Quenor\\QuenorInstaller.exe").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0111, 0111u) << pose.what;
    ASSERT_EQ(::stat(host.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << pose.what;
    std::ifstream in(host);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), Script("host")) << pose.what;
  }
  // Nothing stands at the new name over which it would be placed.
  WriteFile("C:\\Run\\QuenorInstaller.exe", Script("written"));
  const HeldFile held(Host("C:\\Run\\QuenorInstaller.exe"),
                      UniqueFd(::open(Host("C:\\Run\\QuenorInstaller.exe").c_str(), O_RDONLY | O_CLOEXEC)));
  EXPECT_FALSE(PlaceHeldProgram(Host("C:\\Run\\QuenorInstaller.exe"), "C:\\Program Files\\Quenor\\QuenorInstaller.exe"));
  EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
}

}  // namespace
}  // namespace win
