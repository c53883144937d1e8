// The folders a run makes in the temporary folder: a killed run's goes at the next clean-up, with what it
// holds and without following its links, also one it left empty and unmarked; a live run's, a user's
// folder of the same form or a similar name, a link and a file of such a name stay.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <thread>

#include "platform/core/files/BeneathError.h"
#include "platform/core/files/EnsureDirectory.h"
#include "platform/core/files/FileHandle.h"
#include "platform/core/files/Files.h"
#include "platform/core/files/FindFiles.h"
#include "platform/core/files/RunFolder.h"
#include "platform/core/process/Job.h"
#include "platform/core/process/Process.h"
#include "platform/core/settings/TMemIniFile.h"
#include "platform/core/system/DynamicLibrary.h"
#include "tests/support/HelperProgram.h"
#include "tests/support/MachineRootTest.h"

namespace win {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTemp = "C:\\Users\\User\\AppData\\Local\\Temp";
constexpr const char* kKilled = "{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}";
constexpr const char* kLive = "{11111111-2222-3333-4444-555555555555}";
constexpr const char* kOther = "{ABCDEF01-2345-6789-ABCD-EF0123456789}";

class RunFolderTest : public quenor::test::MachineRootTest {
 protected:
  // Each entry below the folder, with a file's content, a link's target or "folder".
  static std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      std::string& seen = found[fs::relative(entry.path(), folder).string()];
      if (entry.is_symlink()) seen = "-> " + fs::read_symlink(entry.path()).string();
      else if (entry.is_directory()) seen = "folder";
      else seen = std::string(std::istreambuf_iterator<char>(std::ifstream(entry.path()).rdbuf()), {});
    }
    return found;
  }
  void SetUp() override {
    MachineRootTest::SetUp();
    fs::create_directories(Host(kTemp));
  }
  fs::path Temp(const std::string& name) const { return Host(kTemp) / name; }
  // Where Temp stands once swapped.
  fs::path RealTemp() const { return Host(std::string(kTemp) + ".real"); }
  // Another program swaps Temp for a link to a host folder, keeping the real one beside it.
  void SwapTempForLinkTo(const fs::path& outside) const {
    fs::rename(Host(kTemp), RealTemp());
    fs::create_directory_symlink(outside, Host(kTemp));
  }
  // A folder of a run started in another process, which says it holds it; the run ends with the test.
  std::unique_ptr<Process> StartRun(const std::string& name) {
    auto run = quenor::test::StartHelper({"hold-run-folder", std::string(kTemp) + "\\" + name}, &runs_);
    EXPECT_NE(run, nullptr);
    if (run) {
      EXPECT_EQ(quenor::test::ReadLines(*run, 1), std::vector<std::string>{"held"});
    }
    return run;
  }

 private:
  Job runs_{JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE};
};

TEST(RunFolderNames, OnlyABracedUpperCaseGuidWithItsEnding) {
  const struct {
    const char* name;
    bool matches;
  } cases[] = {
      {"{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}.ai", true},
      {"{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}.tmp", true},
      {"{0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0}.ai", false},
      {"{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}.ai.old", false},
      {"{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}.AI", false},
      {"{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}", false},
      {"x{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}.ai", false},
      {"{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F}.ai", false},
      {"{0F1E2D3C4B5A-6978-8796-A5B4C3D2E1F0-}.ai", false},
      {"{0G1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}.tmp", false},
      {"XqvA1B2.tmp", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsRunFolderName(c.name), c.matches) << c.name;
}

TEST_F(RunFolderTest, OnlyAKilledRunsFolderGoesWithWhatItHolds) {
  const std::string killedName = std::string(kKilled) + ".ai";
  const std::string liveName = std::string(kLive) + ".tmp";
  auto killed = StartRun(killedName);
  auto live = StartRun(liveName);
  ASSERT_TRUE(killed && live);

  // What the killed run left inside: a read-only folder, and links to a user's folder and file.
  WriteFile("C:\\Users\\User\\Documents\\Mine\\plan.txt", "mine");
  fs::create_directories(Temp(killedName) / "Theme" / "Locked");
  std::ofstream(Temp(killedName) / "Theme" / "Locked" / "skin.ini") << "x";
  fs::permissions(Temp(killedName) / "Theme" / "Locked", fs::perms::owner_read | fs::perms::owner_exec);
  fs::create_directory_symlink(Host("C:\\Users\\User\\Documents\\Mine"), Temp(killedName) / "Mine");
  fs::create_symlink(Host("C:\\Users\\User\\Documents\\Mine\\plan.txt"), Temp(killedName) / "plan.txt");
  ASSERT_TRUE(killed->Terminate(9));
  ASSERT_EQ(killed->Wait(), WAIT_OBJECT_0);

  // Look-alikes: a user's folder of the same form but never a run's, a copy of a run's folder under a similar
  // name, a link of the form to a run's folder, a file of the form.
  const std::string usersName = std::string(kOther) + ".ai";
  WriteFile(std::string(kTemp) + "\\" + usersName + "\\notes.txt", "mine");
  fs::copy(Temp(liveName), Temp(killedName + ".old"), fs::copy_options::recursive);
  fs::copy(Temp(liveName), Host("C:\\Users\\User\\Documents\\Copy"), fs::copy_options::recursive);
  fs::create_directory_symlink(Host("C:\\Users\\User\\Documents\\Copy"), Temp(std::string(kOther) + ".tmp"));
  const std::string fileName = std::string(kKilled) + ".tmp";
  WriteFile(std::string(kTemp) + "\\" + fileName, "a file");

  EXPECT_EQ(RemoveAbandonedRunFolders(kTemp), std::vector<std::string>{std::string(kTemp) + "\\" + killedName});
  EXPECT_FALSE(fs::exists(fs::symlink_status(Temp(killedName))));
  EXPECT_EQ(ReadFile("C:\\Users\\User\\Documents\\Mine\\plan.txt"), "mine");
  EXPECT_TRUE(fs::exists(Temp(liveName) / "data.bin"));
  EXPECT_EQ(ReadFile(std::string(kTemp) + "\\" + usersName + "\\notes.txt"), "mine");
  EXPECT_TRUE(fs::exists(Temp(killedName + ".old") / "data.bin"));
  EXPECT_TRUE(fs::is_symlink(Temp(std::string(kOther) + ".tmp")));
  EXPECT_TRUE(fs::exists(Host("C:\\Users\\User\\Documents\\Copy\\data.bin")));
  EXPECT_EQ(ReadFile(std::string(kTemp) + "\\" + fileName), "a file");

  // Once its run is killed too, the live one's goes as well; the rest stays still.
  ASSERT_TRUE(live->Terminate(9));
  ASSERT_EQ(live->Wait(), WAIT_OBJECT_0);
  EXPECT_EQ(RemoveAbandonedRunFolders(std::string(kTemp) + "\\"),
            std::vector<std::string>{std::string(kTemp) + "\\" + liveName});
  EXPECT_FALSE(fs::exists(Temp(liveName)));
  EXPECT_EQ(ReadFile(std::string(kTemp) + "\\" + usersName + "\\notes.txt"), "mine");
  EXPECT_TRUE(fs::exists(Temp(killedName + ".old") / "data.bin"));
}

// A run killed after making its folder and before marking it leaves it empty: the next clean-up takes it,
// while a folder of the same form that holds anything stays.
TEST_F(RunFolderTest, AnEmptyFolderARunLeftBeforeItsMarkGoes) {
  const std::string empty = std::string(kKilled) + ".ai";
  const std::string users = std::string(kOther) + ".tmp";
  fs::create_directory(Temp(empty));
  fs::permissions(Temp(empty), fs::perms::owner_all);
  fs::create_directories(Temp(users) / "Empty");
  EXPECT_EQ(RemoveAbandonedRunFolders(kTemp), std::vector<std::string>{std::string(kTemp) + "\\" + empty});
  EXPECT_FALSE(fs::exists(Temp(empty)));
  EXPECT_TRUE(fs::exists(Temp(users) / "Empty"));
}

TEST_F(RunFolderTest, ARunFolderIsNewPrivateAndHeldByItsMaker) {
  const std::string folder = std::string(kTemp) + "\\" + kKilled + ".tmp";
  {
    const HeldFolder held = CreateRunFolder(folder);
    ASSERT_TRUE(held);
    EXPECT_EQ(fs::status(Host(folder)).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_FALSE(CreateRunFolder(folder)) << "a name that exists is not made again";
    EXPECT_TRUE(RemoveAbandonedRunFolders(kTemp).empty()) << "the maker's own folder stays while it holds it";
  }
  EXPECT_EQ(RemoveAbandonedRunFolders(kTemp).size(), 1u);
  EXPECT_FALSE(fs::exists(Host(folder)));
}

// Another run sweeping all the while may hold a new folder before its maker does, while it is still
// unmarked: it must leave it, every time. Posed at will: a sweep while a maker holds the temporary folder
// (as it does from making its folder to marking it) finds that maker's folder made and not yet marked; and
// posed as it comes: a thread sweeping throughout.
TEST_F(RunFolderTest, ASweepNeverTakesAFolderBeingMade) {
  const std::string unmarked = std::string(kOther) + ".tmp";
  {
    const UniqueFd maker(::open(Host(kTemp).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    ASSERT_TRUE(maker && ::flock(maker.Get(), LOCK_SH) == 0);
    fs::create_directory(Temp(unmarked));
    EXPECT_TRUE(RemoveAbandonedRunFolders(kTemp).empty());
  }
  EXPECT_EQ(RemoveAbandonedRunFolders(kTemp), std::vector<std::string>{std::string(kTemp) + "\\" + unmarked})
      << "once no maker is between making and marking";

  constexpr int kMakes = 100;
  std::atomic<bool> sweeping = true;
  std::jthread sweeper([&] {
    while (sweeping) RemoveAbandonedRunFolders(kTemp);
  });
  int lost = 0;
  for (int i = 0; i < kMakes; ++i) {
    char name[128];
    std::snprintf(name, sizeof name, "%s\\{%08X-0000-0000-0000-000000000000}.tmp", kTemp, i);
    const HeldFolder folder = CreateRunFolder(name);
    if (!folder) ++lost;
    else EXPECT_TRUE(RemoveRunFolder(name, folder));
  }
  sweeping = false;
  EXPECT_EQ(lost, 0) << "of " << kMakes << " folders made";
}

// A stop during a run's own clean-up must leave the mark while anything else is left, or no later run
// would take what is left: the mark goes once all else has gone, whatever the listing order.
TEST_F(RunFolderTest, ARunsOwnCleanUpTakesItsMarkLast) {
  const std::string folder = std::string(kTemp) + "\\" + kKilled + ".ai";
  const HeldFolder held = CreateRunFolder(folder);
  ASSERT_TRUE(held);
  for (const char* name : {"a.dll", "Theme\\skin.ini", "z.bin", "-.txt", "Help\\Locked\\index.txt"})
    WriteFile(folder + "\\" + name, "payload");
  fs::permissions(Temp(std::string(kKilled) + ".ai") / "Help" / "Locked", fs::perms::owner_read | fs::perms::owner_exec);
  std::vector<std::string> leftWithTheMark;
  EXPECT_TRUE(RemoveRunFolder(folder, held, [&] {
    for (const auto& entry : fs::directory_iterator(Host(folder))) leftWithTheMark.push_back(entry.path().filename());
  }));
  EXPECT_EQ(leftWithTheMark, std::vector<std::string>{".quenor-run"});
  EXPECT_FALSE(fs::exists(Host(folder)));
  EXPECT_TRUE(RemoveRunFolder(folder, held)) << "a folder already gone";
}

// Temp replaced by a link to a host folder, before a run or while it goes: the host folder's run-shaped
// folders stay, a killed run's with its mark and an empty one, and so does one at the run's own folder's
// name, since it is not the folder the run holds; the one it holds goes where the real Temp went.
TEST_F(RunFolderTest, ATempThatIsALinkIsNotSweptNorItsNamesakeEmptied) {
  const std::string own = std::string(kLive) + ".ai";
  const HeldFolder held = CreateRunFolder(std::string(kTemp) + "\\" + own);
  ASSERT_TRUE(held);
  const fs::path outside = Outside();
  for (const std::string& name : {std::string(kKilled) + ".ai", own}) {
    fs::create_directories(outside / name);
    std::ofstream(outside / name / ".quenor-run");
    std::ofstream(outside / name / "kept.txt") << "host";
  }
  fs::create_directories(outside / (std::string(kOther) + ".tmp"));
  SwapTempForLinkTo(outside);

  EXPECT_TRUE(RemoveAbandonedRunFolders(kTemp).empty());
  // The run's own goes from where Temp went, through its hold.
  EXPECT_TRUE(RemoveRunFolder(std::string(kTemp) + "\\" + own, held));
  EXPECT_FALSE(fs::exists(RealTemp() / own));
  for (const std::string& name : {std::string(kKilled) + ".ai", own})
    EXPECT_TRUE(fs::exists(outside / name / "kept.txt")) << name;
  EXPECT_TRUE(fs::exists(outside / (std::string(kOther) + ".tmp")));
}

// Temp swapped for a link to a host folder right after the run made its folder, the host folder holding
// a folder of the same name: what the run then makes below its folder's path, folders and files, lands in
// the folder it made, and the library it loads from there is the one it put there.
TEST_F(RunFolderTest, BelowItsFolderARunWritesAndLoadsInTheFolderItMadeWhateverTempBecomes) {
  const std::string name = std::string(kLive) + ".ai";
  const std::string folder = std::string(kTemp) + "\\" + name;
  const HeldFolder held = CreateRunFolder(folder);
  ASSERT_TRUE(held);
  fs::copy_file(QUENOR_TEST_LIBRARY, Temp(name) / "QuenorStudio.dll");
  const fs::path outside = Outside();
  fs::create_directories(outside / name);
  std::ofstream(outside / name / "QuenorStudio.dll") << "not the run's";
  const auto before = Snapshot(outside);
  SwapTempForLinkTo(outside);
  const fs::path real = RealTemp();

  const fs::path host = real.parent_path() / "Temp" / name;
  EXPECT_TRUE(OpenBeneath(host / "Setup.ini", O_WRONLY | O_CREAT | O_EXCL, 0600));
  const PlaceBeneath theme = OpenPlaceBeneath(host / "Theme");
  ASSERT_TRUE(theme);
  EXPECT_EQ(::mkdirat(theme.folder.Get(), theme.name.c_str(), 0700), 0);
  EXPECT_TRUE(OpenBeneath(host / "Theme" / "skin.ini", O_WRONLY | O_CREAT | O_EXCL, 0600));
  const auto library = DynamicLibrary::Load(folder + "\\QuenorStudio.dll");
  ASSERT_NE(library, nullptr) << LibraryErrorText();
  EXPECT_NE(library->Symbol("QuenorTestAdd"), nullptr);
  // The file API's looks see the run's folder too, so a payload's extraction, which looks before it makes a
  // folder or a file, goes on there rather than taking the host's same-named folder for its own.
  EXPECT_TRUE(DirectoryExists(folder));
  FileAttributeData libraryData;
  ASSERT_TRUE(GetFileAttributesEx(folder + "\\QuenorStudio.dll", libraryData));
  EXPECT_EQ(libraryData.size, fs::file_size(real / name / "QuenorStudio.dll"));
  EXPECT_FALSE(FileExists(folder + "\\Missing.txt"));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_TRUE(EnsureDirectory(folder + "\\Bin"));
  EXPECT_TRUE(DirectoryExists(folder + "\\Bin"));
  EXPECT_NE(CreateFile(folder + "\\Bin\\Core.dll", GENERIC_WRITE, 0, CREATE_NEW), nullptr);

  EXPECT_TRUE(fs::exists(real / name / "Bin" / "Core.dll"));
  EXPECT_TRUE(fs::exists(real / name / "Setup.ini"));
  EXPECT_TRUE(fs::exists(real / name / "Theme" / "skin.ini"));
  EXPECT_EQ(Snapshot(outside), before);
}

// Temp swapped for a link to a host folder after the run made its folder and wrote into it, the host folder
// holding a folder of the same name with planted files, one at the name of the run's and one the run never
// wrote: each reader reads the run's bytes, and none reads a planted file.
TEST_F(RunFolderTest, BelowItsFolderARunReadsWhatItWroteWhateverTempBecomes) {
  const std::string name = std::string(kLive) + ".ai";
  const std::string folder = std::string(kTemp) + "\\" + name;
  const HeldFolder held = CreateRunFolder(folder);
  ASSERT_TRUE(held);
  const std::string ran = "[Setup]\r\nFrom=run\r\n";
  WriteFile(folder + "\\Setup.ini", ran);
  const fs::path outside = Outside();
  fs::create_directories(outside / name);
  for (const char* planted : {"Setup.ini", "Planted.ini"})
    std::ofstream(outside / name / planted) << "[Setup]\r\nFrom=planted, longer\r\n";
  const auto before = Snapshot(outside);
  SwapTempForLinkTo(outside);

  // What each reader takes from the file, empty when it reads nothing.
  const struct {
    const char* reader;
    std::function<std::string(const std::string& file)> read;
    std::string fromTheRun;
  } cases[] = {
      {"CreateFile",
       [](const std::string& file) {
         const HFILE handle = CreateFile(file, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
         std::string text(64, '\0');
         std::uint64_t got = 0;
         if (!handle || !handle->Read(text.data(), text.size(), got)) return std::string();
         return text.substr(0, got);
       },
       ran},
      {"CopyFile",
       [this](const std::string& file) {
         const std::string copy = "C:\\Work\\Copy.ini";
         DeleteFile(copy);
         return CopyFile(file, copy, false) ? ReadFile(copy) : std::string();
       },
       ran},
      {"FindFirstFile",
       [](const std::string& file) {
         FindData found;
         return FindFirstFile(file, found) ? found.fileName + " " + std::to_string(found.size) : std::string();
       },
       "Setup.ini " + std::to_string(ran.size())},
      {"TMemIniFile", [](const std::string& file) { return TMemIniFile(file).ReadString("Setup", "From", ""); }, "run"},
  };
  ASSERT_TRUE(EnsureDirectory("C:\\Work"));
  for (const auto& c : cases) {
    EXPECT_EQ(c.read(folder + "\\Setup.ini"), c.fromTheRun) << c.reader;
    EXPECT_EQ(c.read(folder + "\\Planted.ini"), "") << c.reader;
  }
  FindData listed;
  const HFIND listing = FindFirstFile(folder + "\\*.ini", listed);
  ASSERT_NE(listing, nullptr);
  EXPECT_EQ(listed.fileName, "Setup.ini");
  EXPECT_FALSE(FindNextFile(*listing, listed)) << listed.fileName;
  EXPECT_FALSE(CreateFile(folder + "\\Planted.ini", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  // Nor does a planted name stand in the run's way: a new file takes it, in the run's folder.
  EXPECT_TRUE(CreateFile(folder + "\\Planted.ini", GENERIC_WRITE, 0, CREATE_NEW));
  EXPECT_TRUE(fs::exists(RealTemp() / name / "Planted.ini"));
  EXPECT_EQ(Snapshot(outside), before);
}

// A payload's tool started after Temp was swapped for a link to a folder with a planted namesake: the
// run's own program runs, and a program found only there does not.
TEST_F(RunFolderTest, BelowItsFolderARunStartsTheProgramItUnpackedWhateverTempBecomes) {
  const std::string name = std::string(kLive) + ".ai";
  const std::string folder = std::string(kTemp) + "\\" + name;
  const HeldFolder held = CreateRunFolder(folder);
  ASSERT_TRUE(held);
  const auto writeProgram = [](const fs::path& file, std::string_view says) {
    std::ofstream(file) << "#!/bin/sh\necho " << says << "\n";
    fs::permissions(file, fs::perms::owner_all);
  };
  writeProgram(Host(folder + "\\Tool.exe"), "run");
  const fs::path outside = Outside();
  fs::create_directories(outside / name);
  for (const char* planted : {"Tool.exe", "Planted.exe"}) writeProgram(outside / name / planted, "planted");
  SwapTempForLinkTo(outside);

  const ProcessOptions capture{.output = StreamTarget::Capture};
  const auto tool = Process::Start({folder + "\\Tool.exe"}, capture);
  ASSERT_TRUE(tool) << GetLastError();
  tool->Wait();
  EXPECT_EQ(tool->Output(), "run\n");
  EXPECT_FALSE(Process::Start({folder + "\\Planted.exe"}, capture));
}

// A held folder, for a copy of the program that outlives its maker: new and private as a run's, but unmarked,
// so it stays for the copy to remove; made only on the machine.
TEST_F(RunFolderTest, AHeldFolderIsNewPrivateUnmarkedAndMadeOnlyOnTheMachine) {
  const std::string folder = std::string(kTemp) + "\\QuenorInstaller";
  {
    const HeldFolder held = CreateHeldFolder(folder);
    ASSERT_TRUE(held);
    EXPECT_EQ(fs::status(Host(folder)).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_TRUE(fs::is_empty(Host(folder)));
    EXPECT_FALSE(CreateHeldFolder(folder));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  }
  RemoveAbandonedRunFolders(kTemp);
  EXPECT_TRUE(fs::is_directory(Host(folder)));

  EXPECT_FALSE(CreateHeldFolder(std::string(kTemp) + "\\Missing\\QuenorInstaller"));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  const fs::path outside = Outside();
  SwapTempForLinkTo(outside);
  EXPECT_FALSE(CreateHeldFolder(std::string(kTemp) + "\\QuenorInstaller1"));
  EXPECT_EQ(GetLastError(), kLeadsOutError);
  EXPECT_TRUE(fs::is_empty(outside));
}

// A program copied into a held folder, then Temp swapped for a link to a host folder holding a planted program
// of the same name: the copy started is the one made, and it starts in the folder made.
TEST_F(RunFolderTest, ACopyStartedFromAHeldFolderIsTheOneMadeThereWhateverTempBecomes) {
  const std::string folder = std::string(kTemp) + "\\QuenorInstaller";
  const HeldFolder held = CreateHeldFolder(folder);
  ASSERT_TRUE(held);
  const auto writeProgram = [](const fs::path& file, std::string_view says) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "#!/bin/sh\necho " << says << "\npwd\n";
    fs::permissions(file, fs::perms::owner_all);
  };
  const std::string program = "C:\\Program Files\\Quenor Studio\\QuenorInstaller.exe";
  writeProgram(Host(program), "copy");
  ASSERT_TRUE(CopyFile(program, folder + "\\QuenorInstaller.exe", true));
  const fs::path outside = Outside();
  writeProgram(outside / "QuenorInstaller" / "QuenorInstaller.exe", "planted");
  SwapTempForLinkTo(outside);

  const auto copy = Process::Start({Host(folder + "\\QuenorInstaller.exe").string()},
                                   {.workFolder = folder, .output = StreamTarget::Capture});
  ASSERT_TRUE(copy) << GetLastError();
  copy->Wait();
  EXPECT_EQ(copy->Output(), "copy\n" + fs::canonical(RealTemp() / "QuenorInstaller").string() + "\n");
}

// Temp's parent swapped for a link to a host folder that holds a Temp with a killed run's folder and an
// empty run-shaped one: the sweep takes neither, and no run folder is made there.
TEST_F(RunFolderTest, ATempReachedThroughALinkOutIsNeitherSweptNorMadeIn) {
  const fs::path outside = Outside();
  const std::string killed = std::string(kKilled) + ".ai";
  fs::create_directories(outside / "Temp" / killed);
  std::ofstream(outside / "Temp" / killed / ".quenor-run");
  std::ofstream(outside / "Temp" / killed / "kept.txt") << "host";
  fs::create_directories(outside / "Temp" / (std::string(kOther) + ".tmp"));
  const auto before = Snapshot(outside);
  const fs::path local = Host(kTemp).parent_path();
  fs::rename(local, local.string() + ".real");
  fs::create_directory_symlink(outside, local);

  EXPECT_TRUE(RemoveAbandonedRunFolders(kTemp).empty());
  EXPECT_FALSE(CreateRunFolder(std::string(kTemp) + "\\" + kLive + ".ai"));
  EXPECT_EQ(GetLastError(), kLeadsOutError) << "the wall's refusal, which the caller words as one";
  EXPECT_EQ(Snapshot(outside), before);
}

// Temp moved away whole after a run wrote in its folder, out of the machine or within it: the run's own
// folder goes through its hold wherever it went, with what it holds, while what else the moved Temp holds
// stays; moved and renamed as well, it is emptied and stays, since its name there is no longer its own.
TEST_F(RunFolderTest, ARunsOwnFolderGoesThroughItsHoldWhereverTempWasMoved) {
  const std::string own = std::string(kLive) + ".ai";
  const std::string folder = std::string(kTemp) + "\\" + own;
  const struct {
    const char* name;
    bool outOfTheMachine;
    bool renamed;
  } cases[] = {
      {"out of the machine", true, false},
      {"within the machine", false, false},
      {"out, the run's folder renamed too", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(Host(kTemp));
    fs::create_directories(Host(kTemp));
    const HeldFolder held = CreateRunFolder(folder);
    ASSERT_TRUE(held);
    for (const char* name : {"a.dll", "Theme\\skin.ini"}) WriteFile(folder + "\\" + name, "payload");
    WriteFile(std::string(kTemp) + "\\notes.txt", "another's");
    const fs::path moved = c.outOfTheMachine ? Outside() / "Temp" : RealTemp();
    fs::remove_all(moved);
    fs::rename(Host(kTemp), moved);
    if (c.renamed) fs::rename(moved / own, moved / "renamed");
    const fs::path went = moved / (c.renamed ? "renamed" : own);

    EXPECT_EQ(RemoveRunFolder(folder, held), !c.renamed);
    EXPECT_EQ(fs::exists(went), c.renamed);
    if (c.renamed) {
      EXPECT_TRUE(fs::is_empty(went));
    }
    EXPECT_EQ(Snapshot(moved)["notes.txt"], "another's");
    fs::remove_all(moved);
  }
}

}  // namespace
}  // namespace win
