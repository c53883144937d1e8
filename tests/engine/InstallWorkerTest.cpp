/*
 * Runs whole installs, updates and removals through the installation manager on an emulated
 * machine, then compares the file tree, the questions put to the user and the log lines with what
 * is expected. Most tests hand Prepare the installed and the wanted description and then call
 * DownloadAndInstall; an empty first text stands for a machine without the product, an empty
 * second one for its removal. A connector from Connect records the calls the engine makes and can
 * answer its questions. A later run on the same machine usually gets a new engine, so settings
 * made on the engine have to be made again.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <thread>

#include "engine/locators/ExtensionRegistry.h"
#include "engine/archives/MD5.h"
#include "engine/installation/WizardServices.h"
#include "engine/archives/XDelta.h"
#include "platform/app/EventLoop.h"
#include "platform/core/files/EnsureDirectory.h"
#include "platform/core/files/FileHandle.h"
#include "platform/core/files/Files.h"
#include "runtime/text/Format.h"
#include "runtime/diagnostics/Logger.h"
#include "tests/engine/ArchiveTestSupport.h"
#include "tests/engine/EngineTestSupport.h"

namespace quenor::engine::test {
namespace {

namespace fs = std::filesystem;

// The new text is the old one with a tail added, so a delta from one to the other has a long
// common part to refer to. Version1 ships the old text as b.txt, which makes it the original for
// the patch entries below.
const std::string kOldText = "The second file of the product, long enough to be worth a delta: 0123456789";
const std::string kNewText = "The second file of the product, long enough to be worth a delta: 0123456789 and more";

// The layout covers the product folder itself, a subfolder, a nested subfolder and a second base
// folder for documents. Five of the six files lie below "Application"; the test of a removal
// through a linked product folder counts on that number.
FixturePackage Version1() {
  return {"Core", "CORE-1",
          {{"Application\\a.dll", "A1", std::nullopt},
           {"Application\\b.txt", kOldText, std::nullopt},
           {"Application\\Bin\\c.dll", "C1", std::nullopt},
           {"Application\\Lib\\l.dll", "L1", std::nullopt},
           {"Application\\Lib\\Sub\\d.dll", "D1", std::nullopt},
           {"VornDocs\\Readme.txt", "readme", std::nullopt}}};
}

// Records the machine environment variables the install sets; answers No.
class VariableRecordingWizard : public TWizardServices {
 public:
  void ShowWarning(std::string_view) override {}
  bool ConfirmNoYes(std::string_view) override { return false; }
  void ShowMessageForm(std::string_view) override {}
  void HideMessageForm() override {}
  void SetLayoutSuffix(std::string_view) override {}
  void DeleteProtectedValues() override {}
  // Each call is kept as one "name=value" string in the order of arrival, so a test can compare
  // the whole list at once.
  void SetMachineEnvironmentVariable(std::string_view Name, std::string_view Value) override {
    variables.emplace_back(std::string(Name) + "=" + std::string(Value));
  }
  std::vector<std::string> variables;
};

class InstallWorkerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The engine gets a bare pointer to a member of this fixture, so it has to be withdrawn before
    // the fixture goes.
    SetWizardServices(&wizard);
  }
  void TearDown() override {
    // Withdrawn ahead of the base class's teardown, in the reverse order of SetUp.
    SetWizardServices(nullptr);
    EngineTest::TearDown();
  }
  // A fresh engine for the next run on the same machine.
  void NewEngine() {
    // The new engine is built before the assignment destroys the old one, so both exist for a
    // moment.
    manager = std::make_unique<TInstallationManager>();
    // The clock is a counter that grows by 200 at each reading, and the second callback does
    // nothing, so the engine's timing does not follow real time. The counter belongs to the
    // fixture and runs on across engines.
    manager->SetTiming({[this] { return ticks += 200; }, [](int) {}});
  }
  // The encoder works on files, so both texts go through C:\Work and the delta is read back as a
  // string, ready to be the content of a package entry. Each call overwrites the files of the one
  // before.
  std::string Delta(const std::string& from, const std::string& to) {
    WriteFile("C:\\Work\\old", from);
    WriteFile("C:\\Work\\new", to);
    TXDelta(QUENOR_XDELTA_LIBRARY).Encode("C:\\Work\\old", "C:\\Work\\new", "C:\\Work\\delta");
    return ReadFile("C:\\Work\\delta");
  }
  // Everything below a Windows folder: relative path to content ("<dir>" for folders).
  std::map<std::string, std::string> Tree(const std::string& folder) {
    std::map<std::string, std::string> tree;
    fs::path root = Host(folder);
    // A missing folder gives the same empty map as an empty one, so tests that care about the
    // difference check for existence themselves.
    if (!fs::exists(root)) return tree;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      std::string relative = fs::relative(entry.path(), root).string();
      // Folders get an entry too, so a folder left behind empty shows up as a difference. The keys
      // use the host's separator, as in "Lib/l.dll".
      tree[relative] = entry.is_directory() ? "<dir>" : quenor::test::ReadHostFile(entry.path());
    }
    return tree;
  }
  // Returns the description because the next run needs it as the installed state. It ends with a
  // new engine, so calls such as LoadXDelta or SetRollbackEnabled must come after it.
  std::string InstalledV1() {
    std::string v1 = ProductXml("1.0", {Version1()});
    Prepare("", v1);
    // EXPECT and not ASSERT: the latter returns without a value and does not compile in a function
    // that returns a string.
    EXPECT_TRUE(DownloadAndInstall());
    NewEngine();
    return v1;
  }

  VariableRecordingWizard wizard;
};

TEST_F(InstallWorkerTest, AnUpdateInstallsPatchesAndRemovesFilesAndCleansItsBackups) {
  auto connector = Connect();
  std::string v1 = InstalledV1();
  EXPECT_EQ(ReadFile(std::string(kPrograms) + "\\Lib\\Sub\\d.dll"), "D1");
  EXPECT_EQ(ReadFile("C:\\Users\\Public\\Documents\\Quenor Test\\Readme.txt"), "readme");

  // InstalledV1 has replaced the engine that the first connector was made for, so the update needs
  // a connector of its own.
  connector = Connect();
  manager->LoadXDelta(QUENOR_XDELTA_LIBRARY);
  // The described size of a patch entry is that of the patched result, not of the delta. The
  // entries left out, Bin\c.dll and Lib\Sub\d.dll, are the ones the update has to remove, while
  // Lib\l.dll comes again unchanged and keeps its folder.
  FixturePackage v2{"Core", "CORE-2",
                    {{"Application\\a.dll", "A2", std::nullopt},
                     {"Application\\b.txt.$patch$", Delta(kOldText, kNewText), static_cast<std::int64_t>(kNewText.size())},
                     {"Application\\Lib\\l.dll", "L1", std::nullopt},
                     {"Application\\new.txt", "N", std::nullopt},
                     {"VornDocs\\Readme.txt", "readme", std::nullopt}}};
  Prepare(v1, ProductXml("2.0", {v2}));
  ASSERT_TRUE(DownloadAndInstall());
  // Delivers the reports still queued for the main thread, so that the last progress value and the
  // recorded calls are complete when they are checked.
  app::EventLoop::ProcessMessages();

  std::map<std::string, std::string> expected{
      {"a.dll", "A2"}, {"b.txt", kNewText}, {"new.txt", "N"}, {"Lib", "<dir>"}, {"Lib/l.dll", "L1"}};
  EXPECT_EQ(Tree(kPrograms), expected);  // "Bin" and "Lib\Sub" went; "Lib" stays; no backup, no delta left
  // The progress must end exactly at its maximum, although patching, removal and cleaning up all
  // take part in the run.
  EXPECT_EQ(connector->LastInstallProgress, manager->InstallationProgressMax());
  EXPECT_EQ(connector->CallsStartingWith("UpdateInstallStatus: Removing temporary files|").size(), 1u);
}

TEST_F(InstallWorkerTest, AFailureHalfwayRestoresTheTreeByteForByte) {
  std::string v1 = InstalledV1();
  // A file that no package knows. It is written before the snapshot, so the roll-back must leave
  // it as it is.
  WriteFile(std::string(kPrograms) + "\\user.cfg", "kept by the user");
  auto before = Tree(kPrograms);
  auto documentsBefore = Tree("C:\\Users\\Public\\Documents\\Quenor Test");

  auto connector = Connect();
  manager->LoadXDelta(QUENOR_XDELTA_LIBRARY);
  // Brings together the kinds of change a roll-back has to undo: a replaced file, a patched one, a
  // new file two new folders deep and a changed file below the other base folder.
  FixturePackage core{"Core", "CORE-2",
                      {{"Application\\a.dll", "A2", std::nullopt},
                       {"Application\\b.txt.$patch$", Delta(kOldText, kNewText), static_cast<std::int64_t>(kNewText.size())},
                       {"Application\\Fresh\\Deeper\\f.dll", "F", std::nullopt},
                       {"VornDocs\\Readme.txt", "new readme", std::nullopt}}};
  FixturePackage extra{"Extra", "EXTRA-2", {{"Application\\Extra\\x.bin", std::string(5000, 'x'), std::nullopt}}};
  // Lib\l.dll is in neither package, so the update has to remove it.
  Prepare(v1, ProductXml("2.0", {core, extra}));
  // The removal of a file that some process holds open fails after every package was installed.
  auto held = win::CreateFile(std::string(kPrograms) + "\\Lib\\l.dll", win::GENERIC_READ, 0, win::OPEN_EXISTING);
  // The handle is opened with share mode 0, so the removal fails for as long as it is held.
  // Without it the update would succeed and there would be nothing to roll back.
  ASSERT_TRUE(held);
  EXPECT_FALSE(DownloadAndInstall());
  held.reset();
  app::EventLoop::ProcessMessages();

  EXPECT_EQ(Tree(kPrograms), before);
  EXPECT_EQ(Tree("C:\\Users\\Public\\Documents\\Quenor Test"), documentsBefore);
  auto questions = connector->CallsStartingWith("ConfirmRetry");
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0], rt::Format("ConfirmRetry(0): Cannot remove \"%s\\Lib\\l.dll\", it is opened by some process.",
                                     {kPrograms}));
  // The roll-back announces itself once, however many files and packages it undoes.
  EXPECT_EQ(connector->CallsStartingWith("UpdateInstallProgress: Rolling back||0").size(), 1u);
}

// A folder standing at an installed file's name is no file some process holds open: the question says what
// stands there, and once the folder is moved away the retry writes the file.
TEST_F(InstallWorkerTest, AFolderAtAFilesNameIsNamedAsAFolder) {
  std::string v1 = InstalledV1();
  const std::string file = std::string(kPrograms) + "\\a.dll";
  // The file has to go first, since no folder can be made at a name that a file holds. The folder
  // "inside" makes the obstacle a folder that is not empty.
  fs::remove(Host(file));
  fs::create_directories(Host(file + "\\inside"));
  auto connector = Connect();
  // Clears the path and then answers yes, so the second attempt finds the name free. One question
  // in the list below proves that this single retry was enough.
  connector->Answer = [&](std::string_view) {
    fs::rename(Host(file), Host(std::string(kPrograms) + "\\moved"));
    return true;
  };
  Prepare(v1, ProductXml("2.0", {FixturePackage{"Core", "CORE-2", {{"Application\\a.dll", "A2", std::nullopt}}}}));
  EXPECT_TRUE(DownloadAndInstall());
  EXPECT_EQ(connector->CallsStartingWith("ConfirmRetry"),
            std::vector<std::string>{"ConfirmRetry(0): Cannot update \"" + file +
                                     "\": a folder stands in its place. Move the folder elsewhere."});
  EXPECT_EQ(ReadFile(file), "A2");
}

TEST_F(InstallWorkerTest, PatchEntriesNeedTheirOriginalAndRollBack) {
  // The first entry names missing.txt, which Version1 does not install, so there is no original to
  // apply the delta to. The second has its original but runs with roll-back off, and that alone
  // must be enough to refuse it.
  struct Case {
    const char* title;
    std::string entry;
    bool rollback;
    std::string message;
  } cases[] = {
      {"original missing", "Application\\missing.txt.$patch$", true,
       rt::Format("Cannot patch \"\\\\?\\%s\\missing.txt\", original file does not exist. Restart installer with "
                  "-nopatch command line option.",
                  {kPrograms})},
      {"roll-back off", "Application\\b.txt.$patch$", false,
       "File patching feature is not available when rollback is disabled."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    // Each case needs a machine of its own, so the fixture is taken down and set up again by hand.
    // The framework's own SetUp came before the loop and its TearDown follows it, which keeps the
    // calls paired.
    TearDown();
    SetUp();
    std::string v1 = InstalledV1();
    auto connector = Connect();
    manager->LoadXDelta(QUENOR_XDELTA_LIBRARY);
    // Set after InstalledV1, which would otherwise replace the engine and lose the setting.
    manager->SetRollbackEnabled(c.rollback);
    FixturePackage v2{"Core", "CORE-2", {{c.entry, Delta(kOldText, kNewText), static_cast<std::int64_t>(kNewText.size())}}};
    Prepare(v1, ProductXml("2.0", {v2}));
    EXPECT_FALSE(DownloadAndInstall());
    auto questions = connector->CallsStartingWith("ConfirmRetry");
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], "ConfirmRetry(0): " + c.message);
    // A refused patch must leave neither the extracted delta nor the backup folder in the product
    // folder.
    EXPECT_FALSE(fs::exists(Host(std::string(kPrograms) + "\\b.txt.$patch$")));
    EXPECT_FALSE(fs::exists(Host(std::string(kPrograms) + "\\$backup$")));
  }
}

TEST_F(InstallWorkerTest, ADeltaEntryThatFailsToExtractLeavesNothingOfItBehind) {
  std::string v1 = InstalledV1();
  auto before = Tree(kPrograms);
  auto connector = Connect();
  manager->LoadXDelta(QUENOR_XDELTA_LIBRARY);
  FixturePackage v2{"Core", "CORE-2",
                    {{"Application\\b.txt.$patch$", Delta(kOldText, kNewText), static_cast<std::int64_t>(kNewText.size())}}};
  std::string xml = ProductXml("2.0", {v2});
  // The entry's CRC in the central directory no longer matches its data, so its extraction fails once
  // the file is written; the description carries the digest of the damaged archive.
  std::string archive = std::string(kOfflineFolder) + "\\Core_CORE-2.cache";
  // Taken before the damage, since this is the digest that stands in the description and has to be
  // found there. ProductXml has already written the archive, so it can be altered here.
  std::string oldMd5 = FileMD5Hex(archive);
  std::string bytes = ReadFile(archive);
  // In a central directory header the CRC-32 begins at offset 16, lowest byte first. Exclusive-or
  // with a nonzero value is certain to change that byte, so the stored sum no longer fits the
  // data.
  bytes[bytes.rfind("PK\x01\x02") + 16] ^= 0x55;
  WriteFile(archive, bytes);
  xml.replace(xml.find(oldMd5), oldMd5.size(), FileMD5Hex(archive));
  Prepare(v1, xml);
  EXPECT_FALSE(DownloadAndInstall());
  EXPECT_EQ(connector->CallsStartingWith("ConfirmRetry").size(), 1u);
  // Compares the whole tree, so a leftover delta, a half-patched b.txt or a remaining backup
  // folder would each show.
  EXPECT_EQ(Tree(kPrograms), before);
}

TEST_F(InstallWorkerTest, ALinkPlantedBelowTheProductFolderIsNotInstalledThrough) {
  fs::create_directories(Host("C:\\Elsewhere"));
  fs::create_directories(Host(kPrograms));
  // The link takes the name of a folder the package needs, so Bin\c.dll is the entry that meets
  // it.
  ASSERT_TRUE(win::CreateSymbolicLink(std::string(kPrograms) + "\\Bin", "C:\\Elsewhere", true));
  auto connector = Connect();
  Prepare("", ProductXml("1.0", {Version1()}));
  EXPECT_FALSE(DownloadAndInstall());
  auto questions = connector->CallsStartingWith("ConfirmRetry");
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0], rt::Format("ConfirmRetry(0): Cannot install \"%s\\Bin\\c.dll\" through the link \"%s\\Bin\".",
                                     {kPrograms, kPrograms}));
  // An empty target shows that c.dll was not written through the link, not even for a while and
  // left behind.
  EXPECT_TRUE(fs::is_empty(Host("C:\\Elsewhere")));

  // Nor is a file removed through one.
  fs::remove(Host(std::string(kPrograms) + "\\Bin"));
  NewEngine();
  std::string v1 = InstalledV1();
  // The folder is swapped for a link after the install, so the record still lists Lib\l.dll. A
  // file of that very name waits in the target, where a removal that followed the link would
  // delete it.
  fs::remove_all(Host(std::string(kPrograms) + "\\Lib"));
  WriteFile("C:\\Elsewhere\\l.dll", "not the product's");
  ASSERT_TRUE(win::CreateSymbolicLink(std::string(kPrograms) + "\\Lib", "C:\\Elsewhere", true));
  Prepare(v1, "");
  // A file behind a link is skipped and does not count as a failure: the run succeeds and the
  // other files, such as a.dll, are gone.
  EXPECT_TRUE(DownloadAndInstall());
  EXPECT_FALSE(fs::exists(Host(std::string(kPrograms) + "\\a.dll")));
  EXPECT_EQ(ReadFile("C:\\Elsewhere\\l.dll"), "not the product's");
}

// The product folder replaced by a link out of the machine: nothing is removed through it, and each file's
// line names that folder as the link, not the folder of the file below it.
TEST_F(InstallWorkerTest, ARemovalNamesTheProductFolderLinkedOutOfTheMachineAsTheLink) {
  const std::string v1 = InstalledV1();
  // The path is the machine's root with a suffix, so it lies beside the root and not below it.
  // Whatever an earlier run may have left there is cleared first.
  const fs::path beyond = Root().string() + "-beyond";
  fs::remove_all(beyond);
  // Moves the real files out and puts the link in their place, so a removal that followed the link
  // would find something to delete.
  fs::rename(Host(kPrograms), beyond);
  fs::create_directory_symlink(beyond, Host(kPrograms));
  std::vector<std::string> lines;
  rt::SetLogCallback([&](std::string_view line) {
    if (line.starts_with("Not deleting file ")) lines.emplace_back(line);
  });
  Prepare(v1, "");
  // The result is not looked at, since the test is about the lines and about the files behind the
  // link.
  DownloadAndInstall();
  // The callback holds a reference to the local list, so it must be taken back before the list
  // goes.
  rt::SetLogCallback({});
  // One line for each of the five files of Version1 below "Application"; the sixth lies in the
  // documents folder, which is no link.
  EXPECT_EQ(lines.size(), 5u);
  for (const std::string& line : lines) EXPECT_TRUE(line.ends_with(std::string(" through the link ") + kPrograms)) << line;
  EXPECT_TRUE(fs::exists(beyond / "Lib" / "Sub" / "d.dll"));
  // Removes the link itself and leaves its target, which the next line then deletes.
  fs::remove(Host(kPrograms));
  fs::remove_all(beyond);
}

// The product folder replaced by a link out of the machine after the checks before the run (as while it
// goes): each folder is looked at again before its first write, so nothing is written behind the link.
TEST_F(InstallWorkerTest, AProductFolderLinkedOutOfTheMachineIsRefusedAtItsFirstWrite) {
  const fs::path beyond = Root().string() + "-beyond";
  fs::remove_all(beyond);
  fs::create_directories(beyond);
  // Just the parent is made, because the link has to take the product folder's own name.
  fs::create_directories(Host(kPrograms).parent_path());
  fs::create_directory_symlink(beyond, Host(kPrograms));
  auto connector = Connect();
  Prepare("", ProductXml("1.0", {Version1()}));
  EXPECT_FALSE(DownloadAndInstall());
  auto questions = connector->CallsStartingWith("ConfirmRetry");
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0],
            rt::Format("ConfirmRetry(0): Cannot install into \"%s\": it leads out of the machine, to %s. Remove the link \"%s\".",
                       {kPrograms, beyond.string(), kPrograms}));
  // The refusal must come before the first write, so the target is still empty.
  EXPECT_TRUE(fs::is_empty(beyond));
  fs::remove(Host(kPrograms));
  fs::remove_all(beyond);
}

// A link out of the machine planted at a folder between the look at it and its making, as another program
// may: the folder made by whoever came first is no folder of the machine's, so the run is refused as for a
// link that stood before, and nothing is written behind it.
TEST_F(InstallWorkerTest, AFolderLinkedOutOfTheMachineAsItIsMadeIsRefused) {
  const fs::path beyond = Root().string() + "-beyond";
  fs::remove_all(beyond);
  fs::create_directories(beyond);
  const std::string lib = std::string(kPrograms) + "\\Lib";
  // Plants the link at the moment the engine is about to make "Lib". The check for an existing
  // link keeps a second call, such as one during a retry, from trying to make it again, which
  // would throw. "Lib\Sub" does not end with this path and passes untouched.
  win::SetBeforeCreateDirectoryHook([&](std::string_view path) {
    if (path.ends_with(lib) && !fs::is_symlink(Host(lib))) fs::create_directory_symlink(beyond, Host(lib));
  });
  auto connector = Connect();
  Prepare("", ProductXml("1.0", {Version1()}));
  EXPECT_FALSE(DownloadAndInstall());
  // The hook refers to locals of this test and would otherwise stay in place after it.
  win::SetBeforeCreateDirectoryHook({});
  auto questions = connector->CallsStartingWith("ConfirmRetry");
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0],
            rt::Format("ConfirmRetry(0): Cannot install into \"%s\": it leads out of the machine, to %s. Remove the link \"%s\".",
                       {lib, beyond.string(), lib}));
  EXPECT_TRUE(fs::is_empty(beyond));
  // The link goes before its target, so no dangling link stays on the machine.
  fs::remove(Host(lib));
  fs::remove_all(beyond);
}

// Another program moves the product folder away whole, out of the machine, while the run writes in it
// (before the run makes the next folder in it): the folder and nothing in its place, or a folder made
// again there, in which the run goes on. Either way the run fails naming the folder and where it went,
// never reporting success with files missing, and the roll-back takes the run's files out of the folder
// moved away through the folder it holds, leaving the folder itself there.
TEST_F(InstallWorkerTest, AProductFolderMovedAwayWholeWhileTheRunWritesEndsTheRunFailed) {
  const fs::path beyond = Root().string() + "-beyond";
  // The making of "Lib" for the third file sets off the move. The other two lie directly in the
  // product folder, so the run may already have written them when it goes.
  FixturePackage package{"Core", "CORE-1",
                         {{"Application\\a.dll", "A1", std::nullopt},
                          {"Application\\b.dll", "B1", std::nullopt},
                          {"Application\\Lib\\c.dll", "C1", std::nullopt}}};
  for (const bool madeAgain : {false, true}) {
    SCOPED_TRACE(madeAgain ? "made again" : "nothing in its place");
    // Both places are cleared at the start of each pass, since the hook takes an existing target
    // as the sign that the move is done.
    fs::remove_all(beyond);
    fs::remove_all(Host(kPrograms));
    const std::string lib = std::string(kPrograms) + "\\Lib";
    win::SetBeforeCreateDirectoryHook([&](std::string_view path) {
      // Limits the move to once per pass: after the rename the target exists, so later calls
      // return here and the engine can make its folders undisturbed.
      if (!path.ends_with(lib) || fs::exists(beyond)) return;
      fs::rename(Host(kPrograms), beyond);
      if (madeAgain) fs::create_directory(Host(kPrograms));
    });
    auto connector = Connect();
    Prepare("", ProductXml("1.0", {package}));
    EXPECT_FALSE(DownloadAndInstall());
    win::SetBeforeCreateDirectoryHook({});
    // Asked about where a write failed on the way (a writer may meet the folder gone), else told where the
    // end's look found it: once either way.
    const std::string refusal = rt::Format("Cannot install into \"%s\": it was moved away whole while the run wrote "
                                           "in it, to %s. Stop whatever moves it, and run the setup again.",
                                           {kPrograms, beyond.string()});
    // The refusal may arrive as a question or as an error message, depending on where the run
    // notices the move. Both lists are joined and must hold exactly one entry between them.
    auto told = connector->CallsStartingWith("ConfirmRetry(0): ");
    for (const std::string& shown : connector->CallsStartingWith("ShowError: ")) told.push_back(shown);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].ends_with(": " + refusal)) << told[0];
    EXPECT_TRUE(fs::is_directory(beyond));
    EXPECT_TRUE(fs::is_empty(beyond)) << "the run's files taken out through the folder held";
    // Holds for both passes, so the folder made again at the old name is gone after the roll-back
    // too.
    EXPECT_FALSE(fs::exists(Host(kPrograms)));
    NewEngine();
  }
  fs::remove_all(beyond);
}

TEST_F(InstallWorkerTest, ALinkPlantedAtAFileOfAFolderAlreadyMadeIsNotWrittenThrough) {
  WriteFile("C:\\Elsewhere\\target.dll", "not the product's");
  // To a file, and to none: a file made through that link would be made elsewhere.
  for (const char* target : {"C:\\Elsewhere\\target.dll", "C:\\Elsewhere\\missing.dll"}) {
    SCOPED_TRACE(target);
    // Clears the link of the pass before along with its folder; remove_all deletes the link and
    // not its target.
    fs::remove_all(Host(std::string(kPrograms) + "\\Lib"));
    fs::create_directories(Host(std::string(kPrograms) + "\\Lib"));
    // "Lib" is made and checked for its first file; the link lies at the second.
    ASSERT_TRUE(win::CreateSymbolicLink(std::string(kPrograms) + "\\Lib\\l.dll", target, false));
    auto connector = Connect();
    FixturePackage package{"Core", "CORE-1",
                           {{"Application\\Lib\\a.dll", "A1", std::nullopt}, {"Application\\Lib\\l.dll", "L1", std::nullopt}}};
    Prepare("", ProductXml("1.0", {package}));
    EXPECT_FALSE(DownloadAndInstall());
    auto questions = connector->CallsStartingWith("ConfirmRetry");
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], rt::Format("ConfirmRetry(0): Cannot install \"%s\\Lib\\l.dll\" through the link \"%s\\Lib\\l.dll\".",
                                       {kPrograms, kPrograms}));
    // Checked in both passes: the first would overwrite this file by writing through the link, the
    // second would create missing.dll.
    EXPECT_EQ(ReadFile("C:\\Elsewhere\\target.dll"), "not the product's");
    EXPECT_FALSE(fs::exists(Host("C:\\Elsewhere\\missing.dll")));
  }
}

TEST_F(InstallWorkerTest, ARollBackOnAFreshMachineLeavesTheProgramFolderWithoutAsking) {
  // The test rests on a machine without this folder, so that the run itself has to make it.
  ASSERT_FALSE(fs::exists(Host("C:\\Program Files")));
  auto connector = Connect();
  // The described size of the last file does not match, so the installation fails after writing.
  FixturePackage broken{"Core", "CORE-1",
                        {{"Application\\a.dll", "A1", std::nullopt}, {"Application\\z.dll", "Z1", 99}}};
  // The content "Z1" has 2 bytes against a described 99, so the size check fails once z.dll is on
  // disk.
  Prepare("", ProductXml("1.0", {broken}));
  EXPECT_FALSE(DownloadAndInstall());
  auto questions = connector->CallsStartingWith("ConfirmRetry");
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_TRUE(questions[0].starts_with("ConfirmRetry(0): File size does not match: ")) << questions[0];
  // The roll-back removes the product folder but leaves "Program Files", although the run made
  // both. The single question counted above shows that the user was not asked about it.
  EXPECT_FALSE(fs::exists(Host(kPrograms)));
  EXPECT_TRUE(fs::is_directory(Host("C:\\Program Files")));
}

TEST_F(InstallWorkerTest, AFileThatFailsAfterItsWriteIsAskedAboutOnceAndDoneAgainOnRetry) {
  // The failing file among many, asked about once per attempt and removed again by the roll-back.
  FixturePackage broken{"Core", "CORE-1", {}};
  // The files are 100 to 299 bytes long, so each has a size of its own.
  for (int i = 0; i < 200; ++i)
    broken.files.push_back({"Application\\Many\\f" + std::to_string(i) + ".txt", std::string(100 + i, 'f'), std::nullopt});
  // f20.txt has 120 bytes but is described with 7, which makes it the one entry that fails.
  broken.files[20].describedSize = 7;
  for (int retries : {0, 1}) {
    SCOPED_TRACE(retries);
    NewEngine();
    auto connector = Connect();
    int asked = 0;
    // Says yes as often as the pass allows and then no. With 0 retries the first question is
    // refused; with 1 the first is accepted and the second refused, which gives two questions. A
    // retry cannot help, as the described size stays wrong.
    connector->Answer = [&](std::string_view) { return asked++ < retries; };
    Prepare("", ProductXml("1.0", {broken}));
    EXPECT_FALSE(DownloadAndInstall());
    auto questions = connector->CallsStartingWith("ConfirmRetry");
    ASSERT_EQ(questions.size(), static_cast<std::size_t>(retries + 1));
    for (const auto& question : questions)
      EXPECT_EQ(question, rt::Format("ConfirmRetry(0): File size does not match: \\\\?\\%s\\Many\\f20.txt", {kPrograms}));
    EXPECT_FALSE(fs::exists(Host(kPrograms)));
  }
}

TEST_F(InstallWorkerTest, FilesOfManyFoldersWrittenAtOnceRetryInPlaceOrRollBackExactly) {
  // Files of many folders are written beside each other; an old file held open in the middle fails its own
  // entry, whose question comes once per attempt, while the files around it are written or rolled back.
  auto files = [](const std::string& version, int count) {
    // File i goes to folder i % 12, and its content starts with the version, so every file differs
    // between the two versions.
    FixturePackage package{"Many", "MANY-" + version, {}};
    for (int i = 0; i < count; ++i)
      package.files.push_back({"Application\\Folder" + std::to_string(i % 12) + "\\f" + std::to_string(i) + ".txt",
                               version + std::string(50 + i, static_cast<char>('a' + i % 26)), std::nullopt});
    return package;
  };
  // 125 % 12 is 5, so this path is the one the lambda gives to file 125. A change to the number of
  // folders has to be followed here.
  const std::string held = std::string(kPrograms) + "\\Folder5\\f125.txt";
  for (bool retry : {false, true}) {
    SCOPED_TRACE(retry);
    // The second pass starts from an empty place again, since the first one ends with version 1
    // rolled back into it.
    fs::remove_all(Host(kPrograms));
    NewEngine();
    std::string v1 = ProductXml("1.0", {files("1", 300)});
    Prepare("", v1);
    ASSERT_TRUE(DownloadAndInstall());
    WriteFile(std::string(kPrograms) + "\\Folder3\\user.cfg", "kept by the user");
    const auto before = Tree(kPrograms);

    NewEngine();
    auto connector = Connect();
    auto holder = win::CreateFile(held, win::GENERIC_READ, 0, win::OPEN_EXISTING);
    ASSERT_TRUE(holder);
    // Lets go of the file in both passes, so a retry can write it and a roll-back is not hindered
    // by it. The answer then decides which of the two follows.
    connector->Answer = [&](std::string_view) {
      holder.reset();
      return retry;
    };
    // Files 0 to 299 replace installed ones and 300 to 399 are new, so a roll-back has both to
    // restore and to delete.
    const FixturePackage v2 = files("2", 400);
    Prepare(v1, ProductXml("2.0", {v2}));
    EXPECT_EQ(DownloadAndInstall(), retry);
    holder.reset();
    app::EventLoop::ProcessMessages();

    EXPECT_EQ(connector->CallsStartingWith("ConfirmRetry"),
              std::vector<std::string>{"ConfirmRetry(0): Cannot update \"" + held + "\", it is opened by some process."});
    if (!retry) {
      EXPECT_EQ(Tree(kPrograms), before);
      continue;
    }
    // Starting from the old tree keeps user.cfg and the folder entries. The new files fall into
    // the same twelve folders, so just file contents need to be set.
    auto expected = before;
    for (const auto& file : v2.files) {
      // Turns an entry name into a key of Tree: "Application\Folder5\f125.txt" becomes
      // "Folder5/f125.txt".
      std::string relative = file.entry.substr(std::string("Application\\").size());
      std::replace(relative.begin(), relative.end(), '\\', '/');
      expected[relative] = file.content;
    }
    EXPECT_EQ(Tree(kPrograms), expected);
    EXPECT_EQ(connector->LastInstallProgress, manager->InstallationProgressMax());
  }
}

TEST_F(InstallWorkerTest, TheFilesOfALargeFolderAreRemovedInTheOrderTheyLieOnDisk) {
  FixturePackage many{"Many", "MANY-1", {}};
  // 37 and 80 have no common factor, so (i * 37) % 80 gives each number from 0 to 79 once, but out
  // of order: 0, 37, 74, 31 and so on. The order of the package thus differs from the order of the
  // names.
  for (int i = 0; i < 80; ++i)
    many.files.push_back({rt::Format("Application\\Many\\f%d.txt", {(i * 37) % 80}), "x", std::nullopt});
  std::string installed = ProductXml("1.0", {many});
  Prepare("", installed);
  ASSERT_TRUE(DownloadAndInstall());
  // Where each file's record lies: its inode number.
  std::vector<std::pair<ino_t, std::string>> onDisk;
  // Read after the install and before the removal, the one time when the files exist and their
  // inode numbers can be asked for.
  for (const auto& entry : fs::directory_iterator(Host(std::string(kPrograms) + "\\Many"))) {
    struct stat st {};
    ASSERT_EQ(::lstat(entry.path().c_str(), &st), 0);
    onDisk.emplace_back(st.st_ino, entry.path().filename().string());
  }
  NewEngine();
  std::vector<std::string> deleted;
  rt::SetLogCallback([&](std::string_view line) {
    // Keeps the bare file name, to match the names gathered from the folder.
    if (line.starts_with("Deleting file ")) deleted.emplace_back(line.substr(line.rfind('\\') + 1));
  });
  Prepare(installed, "");
  EXPECT_TRUE(DownloadAndInstall());
  rt::SetLogCallback({});
  // Pairs compare by their first member, so this sorts by inode number.
  std::sort(onDisk.begin(), onDisk.end());
  std::vector<std::string> expected;
  for (const auto& entry : onDisk) expected.push_back(entry.second);
  EXPECT_EQ(deleted, expected);
  EXPECT_FALSE(fs::exists(Host(std::string(kPrograms) + "\\Many")));
}

TEST_F(InstallWorkerTest, WithoutRollBackFilesGoAheadOfTheWalkAndWhatIsHeldOrPlantedTakesTheCarefulWay) {
  FixturePackage many{"Many", "MANY-1", {}};
  // Six folders with two levels of 40 files each make 480 files, so every folder has a good number
  // to remove and the nested ones test the order of folders.
  for (int folder = 0; folder < 6; ++folder)
    for (const char* below : {"", "\\Deep"})
      for (int i = 0; i < 40; ++i)
        many.files.push_back({rt::Format("Application\\F%d%s\\f%d.txt", {folder, below, i}), "x", std::nullopt});
  std::string installed = ProductXml("1.0", {many});
  Prepare("", installed);
  ASSERT_TRUE(DownloadAndInstall());
  const std::string programs = kPrograms;
  // Three obstacles are set up in different folders: a file held open, a read-only file and a link
  // in place of a file. The question expected below concerns the first alone, so the other two
  // must go without asking.
  auto held = win::CreateFile(programs + "\\F1\\f3.txt", win::GENERIC_WRITE, 0, win::OPEN_EXISTING);
  ASSERT_TRUE(held);
  ASSERT_TRUE(win::SetFileAttributes(programs + "\\F2\\Deep\\f5.txt", win::FILE_ATTRIBUTE_READONLY));
  WriteFile("C:\\Elsewhere\\keep.txt", "not the product's");
  fs::remove(Host(programs + "\\F3\\f7.txt"));
  ASSERT_TRUE(win::CreateSymbolicLink(programs + "\\F3\\f7.txt", "C:\\Elsewhere\\keep.txt", false));

  NewEngine();
  // Set on the new engine, because the install before it ran on another one with its default
  // setting.
  manager->SetRollbackEnabled(false);
  auto connector = Connect();
  // The program holding the file ends while the user is asked.
  connector->Answer = [&](std::string_view) {
    held.reset();
    return true;
  };
  std::vector<std::string> lines;
  rt::SetLogCallback([&](std::string_view line) {
    if (line.starts_with("Deleting ")) lines.emplace_back(line);
  });
  Prepare(installed, "");
  EXPECT_TRUE(DownloadAndInstall());
  rt::SetLogCallback({});

  EXPECT_EQ(connector->CallsStartingWith("ConfirmRetry"),
            std::vector<std::string>{rt::Format("ConfirmRetry(0): Cannot remove \"%s\\F1\\f3.txt\", it is opened by some process.",
                                                {programs})});
  // Every file is told once, each folder after its files and after the folders below it.
  std::map<std::string, int> told;
  std::map<std::string, std::size_t> folderGone;
  // Counts the lines per file, and for each folder notes the position of its line, so the order
  // can be checked in a second pass.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].starts_with("Deleting file ")) ++told[lines[i].substr(std::string_view("Deleting file ").size())];
    else folderGone[lines[i].substr(std::string_view("Deleting directory ").size())] = i;
  }
  EXPECT_EQ(told.size(), many.files.size());
  for (const auto& [file, times] : told) EXPECT_EQ(times, 1) << file;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i].starts_with("Deleting file ")) continue;
    const std::string file = lines[i].substr(std::string_view("Deleting file ").size());
    const std::string folder = file.substr(0, file.rfind('\\'));
    // Stops here if the folder was not reported, because the lookup below would otherwise insert
    // it with position 0 and compare with that.
    ASSERT_TRUE(folderGone.contains(folder)) << file;
    EXPECT_LT(i, folderGone[folder]) << file;
    // For "F2\Deep" the parent is "F2"; the nested folder's line must come before the parent's.
    if (folder.ends_with("\\Deep")) {
      EXPECT_LT(folderGone[folder], folderGone[folder.substr(0, folder.rfind('\\'))]);
    }
  }
  for (int folder = 0; folder < 6; ++folder) EXPECT_FALSE(fs::exists(Host(rt::Format("%s\\F%d", {programs, folder}))));
  // The link went together with its folder, while the file it pointed to is untouched.
  EXPECT_EQ(ReadFile("C:\\Elsewhere\\keep.txt"), "not the product's");
}

TEST_F(InstallWorkerTest, AnInstalledRecordWithAnInvalidDirectoryPackageIsStillUninstalled) {
  // The returned description is dropped, since the record used for the removal is put together
  // below.
  InstalledV1();
  // An older build recorded a directory package whose folder is not below its base.
  std::string record = ProductXml("1.0", {Version1()},
                                  "<feature name=\"Samples\" selected=\"true\"><components><component name=\"S\"/>"
                                  "</components></feature>");
  // Puts the text in front of the first place where the mark occurs. A mark that is not found
  // makes std::string::insert throw, so a changed layout of the description cannot pass unnoticed.
  auto insert = [&](const std::string& before, const std::string& text) {
    record.insert(record.find(before), text);
  };
  // Completes the chain from the feature added above to its component "S" and on to a package "S".
  // The package is then given an absolute path outside its base.
  insert("</components><packages>", "<component name=\"S\"><packages><package name=\"S\"/></packages></component>");
  insert("</packages></installation>",
         "<package name=\"S\" fileid=\"F-S\" base=\"Programs\" path=\"C:\\Windows\\System32\"/>");
  // A file in that folder shows whether the removal went near it.
  WriteFile("C:\\Windows\\System32\\kernel32.dll", "system");
  std::vector<std::string> lines;
  rt::SetLogCallback([&](std::string_view line) { lines.emplace_back(line); });
  Prepare(record, "");
  EXPECT_TRUE(DownloadAndInstall());
  rt::SetLogCallback({});
  EXPECT_FALSE(fs::exists(Host(std::string(kPrograms) + "\\a.dll")));
  EXPECT_FALSE(fs::exists(Host("C:\\Users\\Public\\Documents\\Quenor Test\\Readme.txt")));
  EXPECT_EQ(ReadFile("C:\\Windows\\System32\\kernel32.dll"), "system");
  // The odd package is reported in the log and passed over, while the files of the other package
  // are removed as usual.
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "Package \"S\" has the invalid path \"C:\\Windows\\System32\", its folder is left in place"),
            lines.end());
}

TEST_F(InstallWorkerTest, APackageOfFoldersOnlyInstallsNothingAndSucceeds) {
  // Both names end with a slash and carry no content, so the archive holds folders and not a
  // single file.
  WriteZip(std::string(kOfflineFolder) + "\\Dirs_DIRS.cache", {{"Application/Empty/", ""}, {"Application/Other/", ""}});
  // Digest and size are taken from the archive as written, so the description matches it and the
  // run gets as far as the extraction.
  std::string md5 = FileMD5Hex(std::string(kOfflineFolder) + "\\Dirs_DIRS.cache");
  auto size = fs::file_size(Host(std::string(kOfflineFolder) + "\\Dirs_DIRS.cache"));
  std::string package = rt::Format(
      "<package name=\"Dirs\" fileid=\"DIRS\" compressedFilesSize=\"%d\" uncompressedFilesSize=\"1\" md5=\"%s\"/>",
      {static_cast<std::int64_t>(size), md5});
  Prepare("", DescriptionXml("1.0",
                             "<features><feature name=\"Main\" selected=\"true\"><components><component name=\"D\"/>"
                             "</components></feature></features><components><component name=\"D\"><packages>"
                             "<package name=\"Dirs\"/></packages></component></components><packages>" +
                                 package + "</packages>"));
  EXPECT_TRUE(DownloadAndInstall());
  EXPECT_FALSE(fs::exists(Host(std::string(kPrograms) + "\\Empty")));
}

TEST_F(InstallWorkerTest, CancellingBeforeTheFirstFileFailsTheInstallation) {
  auto connector = Connect();
  Prepare("", ProductXml("1.0", {Version1()}));
  manager->StartDataDownload();
  manager->WaitForDataDownload();
  // Suspending before the start keeps the worker from writing a file before the cancel arrives.
  // With start and cancel alone, the outcome would depend on which thread is quicker.
  manager->SuspendInstallation();
  manager->StartInstallation();
  manager->CancelInstallation();
  manager->WaitForInstallation();
  EXPECT_TRUE(manager->InstallationFailed());
  EXPECT_FALSE(fs::exists(Host(kPrograms)));
}

TEST_F(InstallWorkerTest, AnEngineDestroyedDuringItsInstallationLeavesNoQueuedCallBehind) {
  auto connector = Connect();
  Prepare("", ProductXml("1.0", {Version1()}));
  manager->StartDataDownload();
  manager->WaitForDataDownload();
  manager->SuspendInstallation();
  manager->StartInstallation();
  // Keeps the main thread busy while the destructor waits, until the cancelled worker has queued its
  // roll-back report and ended.
  TInstallationManager* engine = manager.get();
  app::EventLoop::Queue([engine] {
    while (!engine->WorkersEnded()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  });
  manager.reset();
  // Counted after the destructor has returned. Handling the remaining messages must then add no
  // call, or one would have come from an engine that is gone.
  std::size_t callsWhileAlive = connector->Calls().size();
  app::EventLoop::ProcessMessages();
  EXPECT_EQ(connector->Calls().size(), callsWhileAlive);
}

TEST_F(InstallWorkerTest, ExtensionsAreInstalledRegisteredAndRemoved) {
  // The section maps the extension's identifier to a folder name, and the build's description and
  // archive are placed in the folder of that name below C:\Setup.
  WriteFile("C:\\Setup\\Extensions.ini", "[Extensions]\r\nq.ext=Ext\r\n");
  WriteFile("C:\\Setup\\Ext\\Build_3.info",
            "<Extensions><Item HRID=\"q.ext\" Guid=\"{G}\"><Version>1.3</Version></Item></Extensions>");
  // The plain entry ends up below the extension's own folder, while the one that starts with
  // %DocumentTemplates% goes to the templates folder in the public documents.
  WriteZip("C:\\Setup\\Ext\\Build_3.zip", {{"bin/ext.dll", "extension"}, {"%DocumentTemplates%/t.dot", "template"}});
  const std::string feature =
      "<feature name=\"Ext\" selected=\"true\"><extensions><extension hrid=\"q.ext\"/></extensions></feature>";
  std::string v1 = ProductXml("1.0", {Version1()}, feature);
  Prepare("", v1);
  ASSERT_TRUE(DownloadAndInstall());
  const std::string settings = "C:\\ProgramData\\Quenor Test";
  EXPECT_EQ(ReadFile(settings + "\\Extensions\\q.ext\\bin\\ext.dll"), "extension");
  EXPECT_EQ(ReadFile("C:\\Users\\Public\\Documents\\Quenor Test\\Templates\\t.dot"), "template");
  TExtensionRegistry registry;
  registry.LoadFromFile(settings + "\\Extensions\\ExtensionsRegistry.xml");
  // ASSERT, because the next lines use the pointer.
  ASSERT_NE(registry.FindExtension("q.ext"), nullptr);
  EXPECT_EQ(registry.FindExtension("q.ext")->Status, "0");
  EXPECT_EQ(registry.FindExtension("q.ext")->Path, settings + "\\Extensions\\q.ext");

  NewEngine();
  // Version 1.1 has the same package but no longer the feature with the extension, which is what
  // makes the update remove it.
  Prepare(v1, ProductXml("1.1", {Version1()}));
  ASSERT_TRUE(DownloadAndInstall());
  // Read again from disk, since the object still holds the state after the first install.
  registry.LoadFromFile(settings + "\\Extensions\\ExtensionsRegistry.xml");
  EXPECT_EQ(registry.FindExtension("q.ext"), nullptr);
  // Only the folders of removed files go: the extension's own folder held none of them.
  EXPECT_FALSE(fs::exists(Host(settings + "\\Extensions\\q.ext\\bin")));
  EXPECT_FALSE(fs::exists(Host(settings + "\\$backup$")));
}

TEST_F(InstallWorkerTest, ExtractedFilesModeJoinsTheUsualFoldersToTheExtractedOnes) {
  Prepare("", ProductXml("1.0", {Version1()}));
  // The top folders carry the same names as the base folders in package entries, and their files
  // must turn up in the matching places of the installed product.
  WriteFile("C:\\Extracted\\Application\\QTest.exe", "exe");
  WriteFile("C:\\Extracted\\VornDocs\\d.txt", "d");
  WriteFile("C:\\Extracted\\VornSettings\\s.ini", "s");
  manager->SetExtractedPath("C:\\Extracted");
  manager->PrepareExtractedFilesMode();
  // Started without a download, as the files are already there in extracted form.
  manager->StartInstallation();
  manager->WaitForInstallation();
  EXPECT_FALSE(manager->InstallationFailed());
  EXPECT_EQ(ReadFile(std::string(kPrograms) + "\\QTest.exe"), "exe");
  EXPECT_EQ(ReadFile("C:\\ProgramData\\Quenor Test\\s.ini"), "s");
  // The variable names the extracted folder itself and not the usual product folder.
  EXPECT_EQ(wizard.variables, std::vector<std::string>{"QUENOR_HOME=C:\\Extracted\\Application"});

  // A second run finds the folders there already.
  NewEngine();
  auto connector = Connect();
  Prepare("", ProductXml("1.0", {Version1()}));
  manager->SetExtractedPath("C:\\Extracted");
  manager->PrepareExtractedFilesMode();
  manager->StartInstallation();
  manager->WaitForInstallation();
  // The folders of the first run are still in place, so the second stops with an error message,
  // and the existing product folder is named in it.
  EXPECT_TRUE(manager->InstallationFailed());
  EXPECT_EQ(connector->CallsStartingWith("ShowError"),
            std::vector<std::string>{rt::Format("ShowError: Directory already exists: %s", {kPrograms})});
}

}  // namespace
}  // namespace quenor::engine::test
