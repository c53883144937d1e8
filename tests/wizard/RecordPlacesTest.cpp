// A build's record, which lives in the machine's registry store that any program of the user can write, rewritten
// after the install so that a place it names lies on the host: the real installer's removal is refused before it
// does anything, ending 1 with one ERROR line that names the value and the record's field, and no file is deleted
// or changed, on the host or in the machine.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "platform/core/settings/Registry.h"
#include "platform/core/settings/TRegistry.h"
#include "tests/support/MachineRootTest.h"
#include "tests/support/ProgramRuns.h"
#include "tests/support/RegistryText.h"
#include "tests/wizard/DemoSetup.h"
#include "tests/wizard/ProductPlaces.h"

namespace quenor::wizard::test {
namespace {

namespace fs = std::filesystem;
using quenor::test::RunProgram;
using quenor::test::TProgramRun;
using ::testing::ElementsAre;
using ::testing::StartsWith;

// Every entry below the folder with its bytes.
std::map<std::string, std::string> TreeOf(const fs::path& Folder) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : fs::recursive_directory_iterator(Folder)) {
    std::ostringstream bytes;
    if (entry.is_regular_file()) bytes << std::ifstream(entry.path(), std::ios::binary).rdbuf();
    tree[fs::relative(entry.path(), Folder).string()] = entry.is_directory() ? "folder" : bytes.str();
  }
  return tree;
}

std::vector<std::string> RefusalLines(const std::string& Output) {
  std::vector<std::string> lines;
  std::istringstream in(Output);
  for (std::string line; std::getline(in, line);)
    if (line.starts_with("ERROR: ")) lines.push_back(line);
  return lines;
}

class RecordPlacesTest : public quenor::test::MachineRootTest {
 protected:
  static std::string InstalledID() {
    std::smatch match;
    const std::string builds = quenor::test::ExportedKey("HKEY_LOCAL_MACHINE\\SOFTWARE\\Quenor\\Builds");
    return std::regex_search(builds, match, std::regex("\"UniqueID\"=\"(\\{[0-9A-F-]+\\})\"")) ? std::string(match[1]) : "";
  }
};

TEST_F(RecordPlacesTest, ARemovalWhoseRecordLeadsOutOfTheMachineIsRefusedBeforeItDeletesAnything) {
  ASSERT_EQ(RunProgram({DemoSetup(1), "-UI:None"}).ExitCode, 0);
  const std::string id = InstalledID();
  ASSERT_FALSE(id.empty());
  // The host's folders hold what a removal there would take: the product's files, and a user's beside them.
  const fs::path home = Outside() / "home";
  fs::create_directories(home);
  fs::copy(Host(kDefaultPrograms), home / "programs", fs::copy_options::recursive);
  fs::copy(Host(kDefaultDocuments), home / "documents", fs::copy_options::recursive);
  for (const char* file : {"keep.txt", ".ssh/id_rsa", "Documents/thesis.tex"}) {
    fs::create_directories((home / file).parent_path());
    std::ofstream(home / file) << "the user's " << file;
  }
  const std::string programs = (home / "programs").string(), documents = (home / "documents").string();
  const std::string key = "SOFTWARE\\Quenor\\Builds\\Quenor Studio " + id;
  struct Case {
    const char* field;
    std::string value;
    std::string named;  // the value the refusal names first
  } cases[] = {
      {"ProgramsInstallPath", programs, programs},
      {"ProgramsInstallPath", "\\\\?\\" + programs, "\\\\?\\" + programs},
      {"DocumentsInstallPath", documents, documents},
      {"DocumentsInstallPath", "\\\\?\\" + documents, "\\\\?\\" + documents},
      {"SetupFiles", "Help\\Index.HelpID|" + (home / ".ssh/id_rsa").string() + "|..\\..\\..\\home\\keep.txt",
       (home / ".ssh/id_rsa").string()},
      {"SetupFiles", "..\\..\\..\\..\\home\\keep.txt|C:\\Users\\Public\\Documents\\thesis.tex",
       "..\\..\\..\\..\\home\\keep.txt"},
  };
  const auto hostBefore = TreeOf(home);
  const auto programsBefore = TreeOf(Host(kDefaultPrograms));
  const auto documentsBefore = TreeOf(Host(kDefaultDocuments));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " = " + c.value);
    win::TRegistry record(win::KEY_ALL_ACCESS | win::KEY_WOW64_64KEY);
    record.SetRootKey(win::HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(record.OpenKey(key, false));
    const std::string kept = record.ReadString(c.field);
    record.WriteString(c.field, c.value);
    record.CloseKey();

    const TProgramRun run = RunProgram({DemoSetup(1), "-Uninstall", "-UI:None", "-UniqueID:" + id});
    EXPECT_EQ(run.ExitCode, 1) << run.Output;
    EXPECT_THAT(RefusalLines(run.Output),
                ElementsAre(StartsWith("ERROR: Cannot remove the build's files from \"" + c.named + "\"")))
        << run.Output;
    EXPECT_NE(run.Output.find(c.field), std::string::npos) << run.Output;
    EXPECT_EQ(TreeOf(home), hostBefore);
    EXPECT_EQ(TreeOf(Host(kDefaultPrograms)), programsBefore);
    EXPECT_EQ(TreeOf(Host(kDefaultDocuments)), documentsBefore);

    ASSERT_TRUE(record.OpenKey(key, false));
    if (kept.empty()) record.DeleteValue(c.field);
    else record.WriteString(c.field, kept);
  }
  // The record as the install wrote it still takes the build away.
  const TProgramRun removal = RunProgram({DemoSetup(1), "-Uninstall", "-UI:None", "-UniqueID:" + id});
  EXPECT_EQ(removal.ExitCode, 0) << removal.Output;
  EXPECT_FALSE(fs::exists(Host(std::string(kDefaultPrograms) + "\\QuenorStudio.exe")));
  EXPECT_EQ(TreeOf(home), hostBefore);
}

}  // namespace
}  // namespace quenor::wizard::test
