// Whatever refuses a folder for the machine wall's sake, the look before a run or the kernel's walk during
// it, says what the folder is for, names it, where it leads and what to remove: never a bare error code.
#include "runtime/files/MachineWall.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/core/files/BeneathError.h"
#include "platform/core/files/MachineRoot.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/files/PathError.h"
#include "runtime/text/Format.h"
#include "tests/support/MachineRootTest.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

class MachineWallTest : public quenor::test::MachineRootTest {
 protected:
  void SetUp() override {
    MachineRootTest::SetUp();
    beyond_ = Root().string() + "-beyond";
    fs::create_directories(beyond_ / "Temp");
  }
  void TearDown() override {
    fs::remove_all(beyond_);
    MachineRootTest::TearDown();
  }
  // Another program renames the folder beside it and puts a link out of the machine in its place.
  void SwapForLinkOut(const fs::path& folder) {
    fs::create_directories(folder);
    fs::rename(folder, folder.string() + ".moved");
    fs::create_directory_symlink(beyond_, folder);
  }
  fs::path beyond_;
};

TEST_F(MachineWallTest, ARefusalNamesTheFolderWhatItIsForWhereItLeadsAndWhatToRemove) {
  const std::string local = "C:\\Users\\User\\AppData\\Local";
  // Each case has a machine of its own: its paths are had once it is set up.
  const auto state = [] { return win::MachineRoot::StateFolder().string(); };
  const auto raised = [](const std::string& path) {
    try {
      RaisePathError(win::kLeadsOutError, path);
    } catch (const Exception& e) {
      return std::string(e.what());
    }
    return std::string();
  };
  const struct {
    const char* name;
    std::function<void()> pose;
    std::function<std::string()> refuse;
    std::function<std::string()> expected;
  } cases[] = {
      {"a drive folder below a link out", [&] { SwapForLinkOut(Host(local)); },
       [&] { return WallRefusal(local + "\\Temp\\", kUseTheTemporaryFolder); },
       [&] {
         return Format("Cannot use the temporary folder \"%s\\Temp\": it leads out of the machine, to %s. Remove "
                       "the link \"%s\".",
                       {local, (beyond_ / "Temp").string(), local});
       }},
      {"the machine's own state folder, a link out", [&] { SwapForLinkOut(state()); },
       [&] { return LeadsOutRefusal(state(), kKeepTheMachineStateIn); },
       [&] {
         return Format("Cannot keep the installer's own records in \"%s\": it leads out of the machine, to %s. "
                       "Remove the link \"%s\".",
                       {state(), beyond_.string(), state()});
       }},
      {"the link gone again by the time the words are made", [] {},
       [&] { return WallRefusal(local + "\\Temp", kUseTheTemporaryFolder); },
       [&] {
         return Format("Cannot use the temporary folder \"%s\\Temp\": a folder on its way was replaced by a link "
                       "out of the machine while the run used it. Remove the link, and stop whatever put it there.",
                       {local});
       }},
      {"a file call the wall refused, with nothing above it to say what for", [&] { SwapForLinkOut(Host(local)); },
       [&] { return raised(local + "\\Temp\\a.tmp"); },
       [&] {
         return Format("Cannot change files in \"%s\\Temp\\a.tmp\": it leads out of the machine, to %s. Remove "
                       "the link \"%s\".",
                       {local, (beyond_ / "Temp" / "a.tmp").string(), local});
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.pose();
    EXPECT_EQ(c.refuse(), c.expected());
  }
}

// A copy the wall refused whose source is a link out among the files it copies (a run folder's HelpID\): the
// link is named, never the folder the copy writes into.
TEST_F(MachineWallTest, ARefusedCopyNamesTheLinkItCopiedFrom) {
  const std::string folder = "C:\\Users\\User\\AppData\\Local\\Temp\\{1}.ai\\HelpID";
  fs::create_directories(Host(folder));
  fs::create_directories(beyond_);
  std::ofstream(beyond_ / "Topics.HelpID") << "elsewhere";
  fs::create_symlink(beyond_ / "Topics.HelpID", Host(folder + "\\Topics.HelpID"));
  fs::create_directories(Host("C:\\Program Files\\Quenor Studio\\Help"));
  std::string refusal;
  win::SetLastError(win::kLeadsOutError);
  try {
    RaisePathError(folder + "\\Topics.HelpID", "C:\\Program Files\\Quenor Studio\\Help\\Topics.HelpID");
  } catch (const Exception& e) {
    refusal = e.what();
  }
  EXPECT_THAT(refusal, ::testing::HasSubstr(folder + "\\Topics.HelpID\": it leads out of the machine, to " +
                                            (beyond_ / "Topics.HelpID").string()));
  EXPECT_THAT(refusal, ::testing::Not(::testing::HasSubstr("Program Files")));
}

// A full disk is told in plain words naming the file being written, not a writer's temporary beside it nor
// the system's code.
TEST(PathErrorTest, AFullDiskIsToldInPlainWordsNamingTheRealFile) {
  const auto raised = [](std::string_view path) {
    try {
      RaisePathError(win::ERROR_DISK_FULL, path);
    } catch (const Exception& e) {
      return std::string(e.what());
    }
    return std::string();
  };
  const std::string told = "There is not enough room on the disk to write \"C:\\Program Files\\Quenor "
                           "Studio\\System\\Installation\\QuenorInstaller.exe\". Make room on that disk.";
  EXPECT_EQ(raised("C:\\Program Files\\Quenor Studio\\System\\Installation\\QuenorInstaller.exe"), told);
  EXPECT_EQ(raised("C:\\Program Files\\Quenor Studio\\System\\Installation\\QuenorInstaller.exe.0123456789abcdef.~new"),
            told);
}

TEST_F(MachineWallTest, AFolderStillInTheMachineIsNoRefusal) {
  fs::create_directories(Host("C:\\Users\\User\\AppData\\Local\\Temp"));
  EXPECT_EQ(LeadsOutRefusal("C:\\Users\\User\\AppData\\Local\\Temp", kUseTheTemporaryFolder), "");
  EXPECT_EQ(LeadsOutRefusal(win::MachineRoot::StateFolder().string(), kKeepTheMachineStateIn), "");
}

// A place read from the machine's data lands where a path call takes it: only the host's, whatever its form, is
// outside, and its refusal names the value, where it came from and where it leads.
TEST_F(MachineWallTest, APlaceOffTheMachineIsToldInEveryForm) {
  const std::string host = beyond_.string();
  const std::string climbing = (Root() / "drive_c" / ".." / ".." / beyond_.filename()).string();
  const struct {
    std::string place;
    std::string lands;  // empty: a place of the machine
  } cases[] = {
      {host, host},
      {"\\\\?\\" + host, host},
      {"//?/" + host, host},
      {climbing, host},
      {"..\\elsewhere", (fs::current_path().parent_path() / "elsewhere").string()},
      {"C:\\Program Files\\..\\..\\..\\x", ""},
      {"\\\\server\\share\\x", ""},
      {"\\x", ""},
      {(Root() / "drive_c" / "x").string(), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.place);
    EXPECT_EQ(OutsideTheMachine(c.place), c.lands);
    const std::string refusal = OutsideTheMachineRefusal(c.place, "the build record's ProgramsInstallPath", kInstallInto);
    if (c.lands.empty()) EXPECT_EQ(refusal, "");
    else
      EXPECT_EQ(refusal, "Cannot install into \"" + c.place + "\", the build record's ProgramsInstallPath: it lies outside the "
                         "machine, at " + c.lands + " on the host, which the installer never changes.");
  }
  // A folder a person chooses there is refused as such by the look before a run.
  EXPECT_EQ(LeadsOutRefusal(host, kInstallInto, TFolderChoice::Chosen),
            "Cannot install into \"" + host + "\": it lies outside the machine, at " + host +
                " on the host, which the installer never changes. Choose a folder of the machine.");
}

// A run's folder in Temp that could not be made: Temp moved out whole (or removed) is named with what to do,
// never only "Code: 3"; any other failure keeps the system's words with the folder.
TEST_F(MachineWallTest, ARunFolderThatCannotBeMadeNamesTempWhenItIsGone) {
  const std::string temp = "C:\\Users\\User\\AppData\\Local\\Temp";
  const auto raised = [&](win::DWORD error) {
    win::SetLastError(error);
    try {
      RaiseRunFolderError(temp + "\\{GUID}.ai");
    } catch (const Exception& e) {
      return std::string(e.what());
    }
    return std::string();
  };
  EXPECT_EQ(raised(win::ERROR_PATH_NOT_FOUND),
            "Cannot use the temporary folder \"" + temp +
                "\": it is not there: it was moved or removed. Make the folder again, and stop whatever moves it.");
  fs::create_directories(Host(temp));
  EXPECT_EQ(raised(win::ERROR_ACCESS_DENIED).rfind("System Error.  Code: 5.", 0), 0u) << raised(win::ERROR_ACCESS_DENIED);
  EXPECT_NE(raised(win::ERROR_PATH_NOT_FOUND).find(temp + "\\{GUID}.ai"), std::string::npos);
}

}  // namespace
}  // namespace rt
