/*
 * Checks the file, folder, registry and process helpers against a machine whose drives are host
 * folders. Tests pose files through Windows paths, call a helper, then look at the result through
 * the helpers or directly on the host. Failures are mostly compared as message text, which carries
 * the system's error code. Races with other processes are staged by a hook that runs just before a
 * folder is made. That hook is global, so a test that sets it must clear it again before it ends.
 */
#include "runtime/files/FSUtils.h"
#include "runtime/files/DisplayPath.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <thread>

#include "platform/core/files/EnsureDirectory.h"
#include "platform/core/files/FileHandle.h"
#include "platform/core/files/Files.h"
#include "platform/core/files/WinPath.h"
#include "platform/core/settings/RegistryData.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/files/MachineWall.h"
#include "runtime/files/PathError.h"
#include "runtime/host/RegistryUtils.h"
#include "tests/support/FakeProgram.h"
#include "tests/support/MachineRootTest.h"

namespace rt {
namespace {

class FSUtilsTest : public quenor::test::MachineRootTest {
 protected:
  void SetUp() override {
    MachineRootTest::SetUp();
    // Makes sure that the C: drive's root is there, since tests write straight into it.
    std::filesystem::create_directories(Host("C:\\"));
  }
  // Follows links, so a link whose target is missing counts as absent.
  bool Exists(std::string_view path) { return std::filesystem::exists(Host(path)); }
};

// Turns the outcome of an action into text that can be compared, with a fixed phrase when nothing
// was thrown. Only Exception and its descendants are caught; an exception of another class escapes
// and fails the test.
std::string MessageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const Exception& e) {
    return e.what();
  }
  return "(no exception)";
}

TEST(PathTest, CombinePutsOneBackslashAtTheSeam) {
  // The seam has both, neither or one of the backslashes. An empty side adds none, so "" with "B"
  // stays "B" and does not become a path from the root.
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"C:\\A\\", "\\B", "C:\\A\\B"}, {"C:\\A", "B", "C:\\A\\B"}, {"C:\\A\\", "B", "C:\\A\\B"},
      {"C:\\A", "\\B", "C:\\A\\B"},   {"", "B", "B"},             {"C:\\A", "", "C:\\A"},
  };
  for (auto [a, b, expected] : cases) EXPECT_EQ(Path::Combine(a, b), expected) << a << " + " << b;
  // A bare drive gets its backslash too, and the rule holds at every seam when more than two parts
  // are given.
  EXPECT_EQ(Path::Combine("C:", "a\\", "\\b", "c"), "C:\\a\\b\\c");
}

TEST(PathTest, LongPathPrefixesGoBothWays) {
  const std::pair<const char*, const char*> cases[] = {
      {"\\\\server\\share\\f", "\\\\?\\UNC\\server\\share\\f"},
      {"C:\\x", "\\\\?\\C:\\x"},
  };
  for (auto [plain, prefixed] : cases) {
    EXPECT_EQ(AddLongPathPrefix(plain), prefixed);
    // Both directions are repeatable: a prefixed path is not prefixed twice, and a plain one loses
    // nothing on removal.
    EXPECT_EQ(AddLongPathPrefix(prefixed), prefixed);
    EXPECT_EQ(RemoveLongPathPrefix(prefixed), plain);
    EXPECT_EQ(RemoveLongPathPrefix(plain), plain);
  }
}

// A path in the log is either Windows' or the host's, never the two run together.
TEST_F(FSUtilsTest, DisplayPathShowsAHostPathInItsHostForm) {
  // A path counts as the host's when a single slash leads it, after any long-path prefix. Then
  // backslashes become slashes and the double separator at the seam becomes one. Drive paths and
  // shares, also one written with two slashes, stay exactly as given.
  const std::pair<const char*, const char*> cases[] = {
      {"\\\\?\\/home/u/setup/\\Quenor Cache\\Build_1.zip", "/home/u/setup/Quenor Cache/Build_1.zip"},
      {"/home/u/setup/Quenor Cache\\Build_1.zip", "/home/u/setup/Quenor Cache/Build_1.zip"},
      {"/", "/"},
      {"\\\\?\\C:\\Program Files\\Quenor\\a.zip", "\\\\?\\C:\\Program Files\\Quenor\\a.zip"},
      {"C:\\x/y", "C:\\x/y"},
      {"\\\\server\\share\\f", "\\\\server\\share\\f"},
      {"//server/share", "//server/share"},
      {"", ""},
  };
  for (auto [path, shown] : cases) EXPECT_EQ(DisplayPath(path), shown) << path;
}

TEST_F(FSUtilsTest, DeletesWithTheErrorConvention) {
  // Nothing to delete is no error, whether the file or its whole folder is missing.
  // ForceDeleteFile below does report it, with the code, the system's text and the path on
  // separate lines.
  EXPECT_NO_THROW(DeleteFileIfExists("C:\\missing.txt"));
  EXPECT_NO_THROW(DeleteFileIfExists("C:\\no\\such\\folder\\f.txt"));
  EXPECT_EQ(MessageOf([] { ForceDeleteFile("C:\\missing.txt"); }),
            "System Error.  Code: 2.\r\nThe system cannot find the file specified.\r\nC:\\missing.txt");

  WriteFile("C:\\ro.txt", "x");
  // The attribute would make a plain Windows deletion fail, so the helper has to cope with it.
  win::SetFileAttributes("C:\\ro.txt", win::FILE_ATTRIBUTE_READONLY);
  DeleteFileIfExists("C:\\ro.txt");
  EXPECT_FALSE(Exists("C:\\ro.txt"));
}

// A deletion needs no right to write the file: none is given it first, so another program's second name
// (a hard link to a read-only file of its own) finds its file as it was, mode included.
TEST_F(FSUtilsTest, ReadOnlyFilesGoWithoutTheirModeChangedUnderAnotherName) {
  const std::filesystem::path host = Outside() / "host.txt";
  struct Case {
    const char* what;
    std::function<void()> call;
    // Whether the name C:\ro.txt should be gone after the call; the file under its other name
    // stays in every case.
    bool gone;
  } cases[] = {
      {"DeleteFileIfExists", [] { DeleteFileIfExists("C:\\ro.txt"); }, true},
      {"ForceDeleteFile", [] { ForceDeleteFile("C:\\ro.txt"); }, true},
      {"IsFileLocked", [] { EXPECT_FALSE(IsFileLocked("C:\\ro.txt")); }, false},
      {"CopyFileOverwrite", [] { CopyFileOverwrite("C:\\new.txt", "C:\\ro.txt"); }, false},
  };
  WriteFile("C:\\new.txt", "new");
  for (const auto& c : cases) {
    // The file left by the case before is read-only, so it is removed and made anew, not opened
    // for writing.
    std::filesystem::remove(host);
    std::ofstream(host) << "host";
    std::filesystem::permissions(host, std::filesystem::perms(0444));
    // Both names share one file and so one mode. A read-only flag cleared through C:\ro.txt would
    // show on host.txt.
    std::filesystem::create_hard_link(host, Host("C:\\ro.txt"));
    EXPECT_NO_THROW(c.call()) << c.what;
    EXPECT_EQ(std::filesystem::status(host).permissions(), std::filesystem::perms(0444)) << c.what;
    // The file holds "host", 4 bytes. Had the copy written through the shared file, its size would
    // be the 3 bytes of "new".
    EXPECT_EQ(std::filesystem::file_size(host), 4u) << c.what;
    EXPECT_EQ(Exists("C:\\ro.txt"), !c.gone) << c.what;
    // Frees the name for the next case, as a hard link cannot be made over an existing one. It
    // does nothing where the call already deleted it.
    std::filesystem::remove(Host("C:\\ro.txt"));
  }
}

TEST_F(FSUtilsTest, CopyOverwritesAReadOnlyTargetAndNamesBothPathsOnFailure) {
  WriteFile("C:\\a.txt", "new");
  WriteFile("C:\\b.txt", "old");
  win::SetFileAttributes("C:\\b.txt", win::FILE_ATTRIBUTE_READONLY);
  CopyFileOverwrite("C:\\a.txt", "C:\\b.txt");
  EXPECT_EQ(ReadFile("C:\\b.txt"), "new");
  EXPECT_EQ(FileSizeByName("C:\\b.txt"), 3u);
  // The source is missing, so the copy fails, and the message has to end with both source and
  // target.
  EXPECT_TRUE(MessageOf([] { CopyFileOverwrite("C:\\none.txt", "C:\\c.txt"); })
                  .ends_with("\r\nC:\\none.txt to C:\\c.txt"));
}

TEST_F(FSUtilsTest, LockedFilesBytesAndTimes) {
  EXPECT_FALSE(IsFileLocked("C:\\missing.bin"));
  // The length is given because the text begins with a zero byte, at which a plain literal would
  // end. The last byte must come back as 255, not as a negative number.
  WriteFile("C:\\data.bin", std::string("\0\x01\xFF", 3));
  EXPECT_EQ(ReadFileBytes("C:\\data.bin"), (std::vector<std::uint8_t>{0, 1, 255}));
  EXPECT_THROW(ReadFileBytes("C:\\missing.bin"), Exception);
  {
    // Share mode 0 lets nobody else open the file while this handle lives. The block's end closes
    // it, before the attribute is changed below.
    auto exclusive = win::CreateFile("C:\\data.bin", win::GENERIC_WRITE, 0, win::OPEN_EXISTING);
    ASSERT_TRUE(exclusive);
    EXPECT_TRUE(IsFileLocked("C:\\data.bin"));
  }
  // Read-only is not mistaken for locked. Here the look also clears the attribute, whereas the
  // test on hard links above expects the mode to stay when the file has a second name.
  win::SetFileAttributes("C:\\data.bin", win::FILE_ATTRIBUTE_READONLY);
  EXPECT_FALSE(IsFileLocked("C:\\data.bin"));
  EXPECT_EQ(win::GetFileAttributes("C:\\data.bin") & win::FILE_ATTRIBUTE_READONLY, 0u) << "cleared on the way";

  // The 250 milliseconds check that parts of a second survive being written and read back.
  win::TDateTime time = win::EncodeDateTime(2021, 6, 1, 12, 30, 15, 250);
  SetFileModifiedTime("C:\\data.bin", time);
  EXPECT_DOUBLE_EQ(GetFileModifiedTime("C:\\data.bin"), time);
  EXPECT_THROW(GetFileModifiedTime("C:\\missing.bin"), Exception);
}

TEST_F(FSUtilsTest, ForceFoldersCreatesEveryMissingLevel) {
  // The closing backslash must not count as one more level with an empty name.
  ForceFolders("C:\\a\\b\\c\\");
  EXPECT_TRUE(FolderExists("C:\\a\\b\\c"));
  EXPECT_NO_THROW(ForceFoldersSerialized("C:\\a\\b\\c"));
  EXPECT_EQ(MessageOf([] { ForceFolders(""); }), "Empty folders are not allowed");
  // CreateFolder is the strict one: a folder that exists is error 183, while
  // ForceFoldersSerialized above accepts it.
  EXPECT_TRUE(MessageOf([] { CreateFolder("C:\\a"); }).starts_with("System Error.  Code: 183."));
  // A host folder outside the drives, as a program run from its build folder forms them.
  std::string host = (Root() / "host" / "x" / "y").string();
  ForceFolders(host + "/");
  EXPECT_TRUE(std::filesystem::is_directory(host));
}

// Two installers started at once make the same folders: one that appears between the look and the making
// is there all the same, a file of that name is still an error.
TEST_F(FSUtilsTest, AFolderMadeMeanwhileByAnotherProcessIsNoError) {
  WriteFile("C:\\src\\sub\\f.txt", "f");
  // The target is there already, so the folder that the copy has to make is sub, and the hook gets
  // ahead of it there.
  ForceFolders("C:\\copy");
  const std::pair<const char*, std::function<void()>> helpers[] = {
      {"ForceFolders", [] { ForceFolders("C:\\one\\a\\b"); }},
      {"ForceFoldersSerialized", [] { ForceFoldersSerialized("C:\\two\\a\\b\\"); }},
      {"CreateFolderIfMissing", [] { CreateFolderIfMissing("C:\\three"); }},
      {"CopyFolder", [] { EXPECT_EQ(CopyFolder("C:\\src", "C:\\copy", "*.*", nullptr, false, true), 0); }},
  };
  // Makes the very folder the helper is about to make, so the helper's own call finds it taken
  // each time.
  win::SetBeforeCreateDirectoryHook(
      [](std::string_view path) { std::filesystem::create_directory(win::ToHostPath(path)); });
  for (const auto& [name, make] : helpers) EXPECT_EQ(MessageOf(make), "(no exception)") << name;
  EXPECT_TRUE(FolderExists("C:\\one\\a\\b"));
  EXPECT_TRUE(Exists("C:\\copy\\sub\\f.txt"));
  win::SetBeforeCreateDirectoryHook({});

  // A file in the way gives the same code 183 as a folder made meanwhile, so the code alone cannot
  // tell them apart; what stands under the name decides.
  WriteFile("C:\\taken", "a file");
  EXPECT_TRUE(MessageOf([] { ForceFolders("C:\\taken\\sub"); }).starts_with("System Error.  Code: 183."));
  EXPECT_TRUE(MessageOf([] { CreateFolderIfMissing("C:\\taken"); }).starts_with("System Error.  Code: 183."));

  // One slot for each of the eight threads. Each writes only its own, and the vector does not
  // grow, so no lock is needed.
  std::vector<std::string> failures(8);
  {
    // The threads are joined where this block ends, so all the slots are filled before they are
    // read.
    std::vector<std::jthread> makers;
    for (auto& failure : failures)
      makers.emplace_back([&failure] { failure = MessageOf([] { ForceFolders("C:\\many\\a\\b\\c\\d"); }); });
  }
  for (const auto& failure : failures) EXPECT_EQ(failure, "(no exception)");
}

// Another run's clean-up at its end takes away the empty parent just as this run makes the folder below it:
// the making starts again from the top. A parent that goes every time ends it with the path error.
TEST_F(FSUtilsTest, AParentTakenAwayWhileItsFolderIsMadeIsMadeAgain) {
  struct TCase {
    const char* Name;
    // How many times the hook may still take the parent away in this case.
    int Removals;
    const char* Error;  // the message's start; empty: made
  };
  const TCase cases[] = {
      {"taken once", 1, ""},
      {"taken every time", 1000, "System Error.  Code: 3."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Both levels have to be missing at the start of each case, or the folder left by the first
    // would end the second at once.
    std::filesystem::remove_all(Host("C:\\ProgramData"));
    int removals = c.Removals;
    win::SetBeforeCreateDirectoryHook([&removals](std::string_view path) {
      // Acts only when Cache itself is about to be made, while its parent is still empty and can
      // be removed. With one removal, the first try fails, the count drops to 0 and the second try
      // goes through.
      if (removals > 0 && path.ends_with("\\Cache")) {
        --removals;
        std::filesystem::remove(win::ToHostPath("C:\\ProgramData\\Quenor2004"));
      }
    });
    const std::string message = MessageOf([] { ForceFolders("C:\\ProgramData\\Quenor2004\\Cache"); });
    win::SetBeforeCreateDirectoryHook({});
    if (*c.Error) {
      EXPECT_TRUE(message.starts_with(c.Error)) << message;
      // Of the 1000 removals some must be left over, which shows that the tries have a limit of
      // their own.
      EXPECT_GT(removals, 0) << "it gives up, rather than making again as long as the other run takes";
    } else {
      EXPECT_EQ(message, "(no exception)");
      EXPECT_TRUE(FolderExists("C:\\ProgramData\\Quenor2004\\Cache"));
    }
  }
}

TEST_F(FSUtilsTest, CopyFolderFollowsTheMaskIntoFilesAndFolders) {
  WriteFile("C:\\src\\one.dll", "1");
  WriteFile("C:\\src\\two.txt", "2");
  WriteFile("C:\\src\\sub.dll\\three.dll", "3");
  // The file matches the mask but its folder does not, so neither is copied. The mask holds for
  // folder names as well, and sub.dll is entered because it matches.
  WriteFile("C:\\src\\other\\four.dll", "4");
  ForceFolders("C:\\dst");
  EXPECT_EQ(CopyFolder("C:\\src", "C:\\dst", "*.dll", nullptr, false, true), 0);
  EXPECT_TRUE(Exists("C:\\dst\\one.dll"));
  EXPECT_FALSE(Exists("C:\\dst\\two.txt"));
  EXPECT_TRUE(Exists("C:\\dst\\sub.dll\\three.dll"));
  EXPECT_FALSE(Exists("C:\\dst\\other"));
  // No name matches, and the result is 2, the system's code for a file not found.
  EXPECT_EQ(CopyFolder("C:\\src", "C:\\dst", "*.exe", nullptr, false, true), 2);

  // Cancelled before it starts, the copy still returns 0 and does not even make the target. A
  // result of 0 alone therefore does not prove that anything was copied.
  std::atomic<bool> cancel{true};
  EXPECT_EQ(CopyFolder("C:\\src", "C:\\dst2", "*.*", &cancel, false, true), 0);
  EXPECT_FALSE(Exists("C:\\dst2"));
}

TEST_F(FSUtilsTest, DeleteFolderTreeRemovesEverythingButRefusesProtectedFolders) {
  WriteFile("C:\\tree\\a\\b\\f.txt", "x");
  WriteFile("C:\\tree\\g.txt", "y");
  // A read-only file inside must not stop the whole tree from going.
  win::SetFileAttributes("C:\\tree\\g.txt", win::FILE_ATTRIBUTE_READONLY);
  DeleteFolderTree("C:\\tree");
  EXPECT_FALSE(Exists("C:\\tree"));
  EXPECT_NO_THROW(DeleteFolderIfExists("C:\\tree"));
  // Protected folders are refused with an exception, both for deleting the folder and for emptying
  // it.
  EXPECT_THROW(DeleteFolderTree("C:\\Program Files"), Exception);
  EXPECT_THROW(DeleteFolderContents("C:\\"), Exception);
}

TEST_F(FSUtilsTest, SpecialFoldersOfTheMachine) {
  EXPECT_EQ(GetCommonAppDataFolder(), "C:\\ProgramData");
  EXPECT_EQ(GetCommonDocumentsFolder(), "C:\\Users\\Public\\Documents");
  EXPECT_EQ(GetSystemFolder(), "C:\\Windows\\System32");
  EXPECT_EQ(GetLocalAppDataFolder("Ann"), "C:\\Users\\Ann\\AppData\\Local");
  EXPECT_EQ(GetAppDataFolder("Ann"), "C:\\Users\\Ann\\AppData\\Roaming");
  EXPECT_TRUE(GetTempFolder().ends_with("\\Temp\\"));
  std::regex guidName(R"(\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\}\.tmp)");
  std::string name = NewTempFileName();
  // The temp folder ends with a backslash, so cutting off its length leaves the bare file name for
  // the pattern. The ASSERT keeps that cut valid.
  ASSERT_TRUE(name.starts_with(GetTempFolder()));
  EXPECT_TRUE(std::regex_match(name.substr(GetTempFolder().size()), guidName)) << name;
}

TEST_F(FSUtilsTest, NativeProgramFilesComesFromThe64BitView) {
  // Without the registry value the answer is empty, not a guessed folder.
  EXPECT_EQ(GetNativeProgramFilesFolder(), "");
  win::HKEY key = nullptr;
  ASSERT_EQ(win::RegCreateKeyEx(win::HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion", 0,
                                win::KEY_ALL_ACCESS | win::KEY_WOW64_64KEY, &key),
            win::ERROR_SUCCESS);
  win::RegSetStringValue(key, "ProgramFilesDir", "D:\\Programs");
  EXPECT_EQ(GetNativeProgramFilesFolder(), "D:\\Programs");
  win::DWORD number = 1;
  // Replaces the text with a number under the same name. A value of the wrong type is not read as
  // a path; the ordinary Program Files folder is given instead.
  win::RegSetValueEx(key, "ProgramFilesDir", win::REG_DWORD, reinterpret_cast<const win::BYTE*>(&number), 4);
  EXPECT_EQ(GetNativeProgramFilesFolder(), GetProgramFilesFolder());
  win::RegCloseKey(key);
}

TEST_F(FSUtilsTest, RegistryViewFlagIsZeroOnWindowsXP) {
  EXPECT_EQ(GetRegistryViewFlag(true), win::KEY_WOW64_64KEY);
  EXPECT_EQ(GetRegistryViewFlag(false), win::KEY_WOW64_32KEY);
  win::HKEY key = nullptr;
  ASSERT_EQ(win::RegCreateKeyEx(win::HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", 0,
                                win::KEY_ALL_ACCESS | win::KEY_WOW64_64KEY, &key),
            win::ERROR_SUCCESS);
  // Version 5.1 is Windows XP. The flag was already asked for above, so the answer must follow the
  // registry and not be remembered from the first call.
  win::RegSetStringValue(key, "CurrentVersion", "5.1");
  win::RegCloseKey(key);
  EXPECT_EQ(GetRegistryViewFlag(true), 0u);
}

TEST_F(FSUtilsTest, RunProcessGivesTheExitCodeAndEndsAProgramThatTimesOut) {
  quenor::test::FakeProgram tool("tool.exe", 3);
  // Neither 3 nor 0, the codes expected below, so a helper that leaves it unset is noticed.
  win::DWORD exitCode = 99;
  RunProcess("C:\\Windows\\System32\\tool.exe", "a \"b c\"", "", 10000, exitCode, true);
  EXPECT_EQ(exitCode, 3u);
  ASSERT_EQ(tool.Calls().size(), 1u);
  // The quoted part arrives as one argument with its space and without the quotes.
  EXPECT_EQ(tool.Calls()[0], (std::vector<std::string>{"a", "b c"}));
  EXPECT_EQ(RunProcessAndWait("C:\\Windows\\System32\\tool.exe", "", ""), 3u);

  // One process that sleeps (no child left behind to hold the test's output open).
  WriteFile("C:\\Windows\\System32\\slow.exe", "#!/bin/sh\nexec sleep 30\n");
  std::filesystem::permissions(Host("C:\\Windows\\System32\\slow.exe"), std::filesystem::perms::owner_all);
  // Waits 200 milliseconds for a program that sleeps 30 seconds, so the limit is what ends it.
  EXPECT_EQ(MessageOf([&] { RunProcess("C:\\Windows\\System32\\slow.exe", "", "", 200, exitCode, true); }),
            "Wait on the process timed out");
  // Without waiting, the exit code is 0 although the program ends with 3, so it says nothing about
  // the outcome.
  RunProcess("C:\\Windows\\System32\\tool.exe", "started", "", 0, exitCode, false);
  EXPECT_EQ(exitCode, 0u);
  // The program runs on its own; it is given its time to finish before the machine goes.
  ASSERT_GE(tool.AwaitCalls(3).size(), 3u);
  EXPECT_EQ(tool.Calls().back(), std::vector<std::string>{"started"});
  EXPECT_THROW(RunProcess("C:\\missing.exe", "", "", 1000, exitCode, true), Exception);
}

// A program the wall keeps from starting is refused in the wall's words, as a refusal that stands (EWallRefusal),
// never as the system's code for a name it cannot resolve; a link the layer stops at is one, not a registry key.
TEST_F(FSUtilsTest, RunProcessRefusesInTheWallsWords) {
  std::filesystem::create_directories(Outside() / "System32");
  std::filesystem::create_directories(Host("C:\\Windows"));
  // The real folder makes room for a link of the same name that leads outside the machine.
  std::filesystem::remove_all(Host("C:\\Windows\\System32"));
  std::filesystem::create_directory_symlink(Outside() / "System32", Host("C:\\Windows\\System32"));
  // A working program, so that a missed refusal would really start it and reach the failure below,
  // instead of stopping on some other error.
  std::ofstream(Outside() / "System32" / "tool.exe") << "#!/bin/sh\nexit 0\n";
  std::filesystem::permissions(Outside() / "System32" / "tool.exe", std::filesystem::perms::owner_all);
  std::filesystem::create_directories(Host("C:\\Tools"));
  std::filesystem::create_symlink(Outside() / "System32" / "tool.exe", Host("C:\\Tools\\tool.exe"));
  // Its folder leads out, or its own name does.
  const struct {
    const char* program;
    const char* refusal;
  } cases[] = {
      {"C:\\Windows\\System32\\tool.exe",
       "Cannot start a program from \"C:\\Windows\\System32\": it leads out of the machine, to "},
      {"C:\\Tools\\tool.exe", "Cannot start a program from \"C:\\Tools\\tool.exe\": it leads out of the machine, to "},
  };
  win::DWORD exitCode = 0;
  for (const auto& c : cases) {
    try {
      RunProcess(c.program, "", "", 1000, exitCode, true);
      ADD_FAILURE() << "started " << c.program;
    } catch (const EWallRefusal& refusal) {
      EXPECT_TRUE(std::string_view(refusal.what()).starts_with(c.refusal)) << refusal.what();
    }
  }

  // ELOOP is what the host gives when it is told not to follow a link and meets one.
  EXPECT_EQ(win::ErrorFromErrno(ELOOP), win::ERROR_STOPPED_ON_SYMLINK);
  // Must come directly before the call, which builds its message from the last error. No
  // msiexec.exe is made here, so the wording rests on that code alone.
  win::SetLastError(win::ERROR_STOPPED_ON_SYMLINK);
  EXPECT_EQ(MessageOf([] { RaiseProgramStartError("C:\\Tools\\msiexec.exe", ""); }),
            "Cannot start a program from \"C:\\Tools\": msiexec.exe there is a link, which the installer does not "
            "follow. Remove the link \"C:\\Tools\\msiexec.exe\".");
}

TEST_F(FSUtilsTest, ListingSkipsFoldersUnlessAsked) {
  WriteFile("C:\\list\\f.txt", "x");
  WriteFile("C:\\list\\sub\\g.txt", "y");
  TSearchRecLong rec;
  std::vector<std::string> names;
  // A code of 0 means that rec holds a match, and any other code ends the loop. The sub folder
  // matches the mask but is left out, as faArchive does not ask for folders.
  for (auto code = FindFirstLong("C:\\list\\*", faArchive, rec); code == 0; code = FindNextLong(rec))
    names.push_back(rec.Name);
  FindCloseLong(rec);
  EXPECT_EQ(names, std::vector<std::string>{"f.txt"});
  // A mask without a match already fails at the first call, so a loop like the one above would not
  // be entered.
  EXPECT_EQ(FindFirstLong("C:\\list\\*.none", faAnyFile, rec), win::ERROR_FILE_NOT_FOUND);
}

}  // namespace
}  // namespace rt
