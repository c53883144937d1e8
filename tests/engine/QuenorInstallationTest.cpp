/*
 * Checks the registry record of an installed product: how it is written, read back, judged,
 * listed, found and deleted. Each test runs on the machine root of the base fixture, poses build
 * keys as .reg text, and lets TQuenorProductInstallation or the list and look-up functions read
 * them. Results are compared as record fields, as the exported text of the key, or as the log
 * lines the fixture collects. The state of a record depends on files as well as values, so many
 * tests write a description file under the programs folder before they load.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/shared/QuenorInstallation.h"
#include "platform/core/files/MachineRoot.h"
#include "platform/core/settings/Registry.h"
#include "platform/core/settings/RegistryFile.h"
#include "platform/core/settings/TRegistry.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/diagnostics/Logger.h"
#include "tests/engine/FormatTestSupport.h"
#include "tests/support/MachineRootTest.h"

namespace quenor::engine {
namespace {

// Where a 64-bit Windows keeps HKLM\SOFTWARE for 32-bit programs. Records with IsWin64 false are
// saved here, those with IsWin64 true under Builds64.
constexpr const char* Builds32 = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Quenor\\Builds";
constexpr const char* Builds64 = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Quenor\\Builds";

class QuenorInstallationTest : public quenor::test::MachineRootTest {
 protected:
  void SetUp() override {
    MachineRootTest::SetUp();
    // The callback holds this fixture's pointer, so TearDown has to take it away before the
    // fixture is destroyed.
    rt::SetLogCallback([this](std::string_view line) { logged.emplace_back(line); });
  }
  void TearDown() override {
    rt::SetLogCallback({});
    MachineRootTest::TearDown();
  }

  // A build key with the given value lines in .reg form.
  void Pose(const std::string& builds, const std::string& section, const std::string& values) {
    // A .reg text needs its header line and an empty line before the first key. Importing merges
    // into a key that is already there: values not named in the new text stay. The section may
    // also be a path, as in "Quenor Sub\\Child", which makes a subkey.
    win::ImportRegistry("Windows Registry Editor Version 5.00\r\n\r\n[" + builds + "\\" + section + "]\r\n" + values);
  }
  // An installed build whose programs folder holds its description.
  void PoseInstalledBuild(const std::string& builds, const std::string& id, const std::string& fullBuild) {
    // Without this file the record would load as Broken, whatever its values say.
    WriteFile("C:\\Q\\" + id + "\\System\\Installation\\Installation.Release", "<installation/>");
    // The key is named after the product and its id, "Quenor A" for id A. Paths are escaped twice,
    // once for C++ and once for .reg: four backslashes in the source are two in the .reg text and
    // one in the stored value, giving C:\Q\A.
    Pose(builds, "Quenor " + id,
         "\"Name\"=\"Quenor\"\r\n\"Build\"=\"24.1\"\r\n\"FullBuild\"=\"" + fullBuild + "\"\r\n\"UniqueID\"=\"" + id +
             "\"\r\n\"ProgramsInstallPath\"=\"C:\\\\Q\\\\" + id + "\"\r\n\"Installed\"=\"True\"\r\n\"Win64\"=\"" +
             (builds == Builds64 ? "1" : "0") + "\"\r\n");
  }
  std::string Export(const std::string& key) { return win::ExportRegistry(key); }

  // Filled by the log callback for the whole test; a test that counts lines for several cases
  // clears it before each.
  std::vector<std::string> logged;
};

// A record with every value that Save writes as text. Fields and value names do not match one to
// one: ApplicationVersion is stored as "Version", Version as "Build", and VersionDisplayString as
// "FullBuild". UniqueID and ApplicationName together give the key name, here "Quenor Studio U1".
TQuenorProductInstallation FullRecord(bool isWin64) {
  TQuenorProductInstallation record(isWin64);
  record.UniqueID = "U1";
  record.ApplicationName = "Quenor Studio";
  record.DisplayName = "Quenor Studio 24";
  record.ApplicationVersion = "24.1.44";
  record.ApplicationSettingsLocation = "Quenor\\Quenor Studio U1";
  record.SecuritySettingsLocation = "Quenor\\Quenor Studio U1_Security";
  record.Version = "24.1";
  record.VersionDisplayString = "24.1.0.44";
  record.InstalledState = TInstalledState::Installed;
  record.ReleaseDate = 45000.5;
  record.ProgramsInstallPath = "C:\\Program Files\\Quenor\\Studio";
  record.DocumentsInstallPath = "C:\\Users\\Public\\Documents\\Quenor";
  record.AccountID = "A-7";
  return record;
}

TEST_F(QuenorInstallationTest, SaveWritesTheLayoutAndLoadReadsItBack) {
  WriteFile("C:\\Program Files\\Quenor\\Studio\\System\\Installation\\Installation.Release", "<installation/>");
  // Leaves the mark of a running installation in the key, so that the export below can show that
  // Save removes it.
  Pose(Builds64, "Quenor Studio U1", "\"InstallationInProgress\"=\"True\"\r\n");
  TQuenorProductInstallation record = FullRecord(true);
  record.Save();

  // The whole export is compared, so the order of the values counts too. "ReleaseDate" is the
  // eight bytes of the double, lowest byte first, in hexadecimal: 45000.5 is 40E5F91000000000 as a
  // number and so 0000000010F9E540 as stored.
  EXPECT_EQ(Export(std::string(Builds64) + "\\Quenor Studio U1"),
            "Windows Registry Editor Version 5.00\n\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quenor\\Builds\\Quenor Studio U1]\n"
            "\"Name\"=\"Quenor Studio\"\n\"Display Name\"=\"Quenor Studio 24\"\n"
            "\"Application\"=\"Quenor\\\\Quenor Studio U1\"\n\"Security\"=\"Quenor\\\\Quenor Studio U1_Security\"\n"
            "\"Version\"=\"24.1.44\"\n\"Build\"=\"24.1\"\n\"FullBuild\"=\"24.1.0.44\"\n\"UniqueID\"=\"U1\"\n"
            "\"DocumentsInstallPath\"=\"C:\\\\Users\\\\Public\\\\Documents\\\\Quenor\"\n"
            "\"ProgramsInstallPath\"=\"C:\\\\Program Files\\\\Quenor\\\\Studio\"\n\"AccountID\"=\"A-7\"\n"
            "\"Win64\"=\"1\"\n\"ReleaseDate\"=\"0000000010F9E540\"\n\"Installed\"=\"True\"\n\n")
      << "\"InstallationInProgress\" is gone after a save";

  // Built for the 32-bit view and switched before loading: the record is found under Builds64, so
  // the field as it stands at the call counts, not the constructor's argument.
  TQuenorProductInstallation loaded(false);
  loaded.IsWin64 = true;
  ASSERT_TRUE(loaded.Load("Quenor Studio U1"));
  EXPECT_EQ(loaded.InstalledState, TInstalledState::Installed);
  EXPECT_EQ(loaded.DisplayName, "Quenor Studio 24");
  EXPECT_EQ(loaded.ApplicationSettingsLocation, record.ApplicationSettingsLocation);
  EXPECT_EQ(loaded.VersionMajor, 24);
  EXPECT_EQ(loaded.Build, 44);
  EXPECT_DOUBLE_EQ(loaded.ReleaseDate, 45000.5);
  // Neither date is among the exported values, and both depend on when the test runs, so only a
  // lower bound is checked.
  EXPECT_GT(loaded.InstallDate, 40000);
  EXPECT_GT(loaded.LastChangedDate, 40000);
  loaded.Save();
  EXPECT_NE(Export(std::string(Builds64) + "\\Quenor Studio U1").find("\"Win64\"=\"1\""), std::string::npos);

  // An unfinished first installation's mark is stored only while it is set.
  loaded.FirstInstallPending = true;
  // Set, saved and loaded by a second record, then cleared and saved again: the value has to leave
  // the key, not stay there as false.
  loaded.Save();
  TQuenorProductInstallation pending(true);
  ASSERT_TRUE(pending.Load("Quenor Studio U1"));
  EXPECT_TRUE(pending.FirstInstallPending);
  pending.FirstInstallPending = false;
  pending.Save();
  EXPECT_EQ(Export(std::string(Builds64) + "\\Quenor Studio U1").find("FirstInstallPending"), std::string::npos);
}

// Only an "Installed" value of true, in any letter case, makes a record more than NotInstalled.
// Such a record is Broken if an installation is in progress, the programs folder or its
// description is missing, or there is no "FullBuild"; otherwise it is Installed.
TEST_F(QuenorInstallationTest, StateRules) {
  WriteFile("C:\\Q\\Complete\\System\\Installation\\Installation.Release", "x");
  // The folder exists and is not empty, so the missing description is the only thing wrong with
  // it.
  WriteFile("C:\\Q\\NoDescription\\readme.txt", "x");
  // Has neither a programs path nor an "Installed" value; by itself it serves as the "no state"
  // case.
  const std::string base =
      "\"Name\"=\"Q\"\r\n\"Build\"=\"24.1\"\r\n\"FullBuild\"=\"24.1.0.44\"\r\n\"UniqueID\"=\"U\"\r\n";
  struct Case {
    const char* what;
    std::string values;
    TInstalledState state;
  } cases[] = {
      {"complete", base + "\"ProgramsInstallPath\"=\"C:\\\\Q\\\\Complete\"\r\n\"Installed\"=\"TRUE\"\r\n",
       TInstalledState::Installed},
      {"in progress",
       base + "\"ProgramsInstallPath\"=\"C:\\\\Q\\\\Complete\"\r\n\"Installed\"=\"True\"\r\n\"InstallationInProgress\"="
              "\"true\"\r\n",
       TInstalledState::Broken},
      {"folder gone", base + "\"ProgramsInstallPath\"=\"C:\\\\Q\\\\Gone\"\r\n\"Installed\"=\"True\"\r\n",
       TInstalledState::Broken},
      {"no description", base + "\"ProgramsInstallPath\"=\"C:\\\\Q\\\\NoDescription\"\r\n\"Installed\"=\"True\"\r\n",
       TInstalledState::Broken},
      {"no build number",
       "\"Name\"=\"Q\"\r\n\"Build\"=\"24.1\"\r\n\"UniqueID\"=\"U\"\r\n\"ProgramsInstallPath\"=\"C:"
       "\\\\Q\\\\Complete\"\r\n"
       "\"Installed\"=\"True\"\r\n",
       TInstalledState::Broken},
      {"not installed", base + "\"ProgramsInstallPath\"=\"C:\\\\Q\\\\Complete\"\r\n\"Installed\"=\"False\"\r\n",
       TInstalledState::NotInstalled},
      {"no state", base, TInstalledState::NotInstalled},
  };
  for (const auto& test : cases) {
    // The minus sign before the key name deletes the key with all below it. As an import merges,
    // the "InstallationInProgress" of one case would otherwise remain and make the next ones
    // Broken for the wrong reason.
    win::ImportRegistry("Windows Registry Editor Version 5.00\r\n\r\n[-" + std::string(Builds32) + "]\r\n");
    Pose(Builds32, "Q U", test.values);
    TQuenorProductInstallation record(false);
    // Load succeeds for broken and absent installations too; the caller has to look at
    // InstalledState.
    ASSERT_TRUE(record.Load("Q U")) << test.what;
    EXPECT_EQ(record.InstalledState, test.state) << test.what;
    // An install date is given only to an installed record; the others keep zero.
    if (test.state != TInstalledState::Installed) {
      EXPECT_EQ(record.InstallDate, 0) << test.what;
    }
  }
}

TEST_F(QuenorInstallationTest, MissingValuesTakeTheirDefaults) {
  // "Build" is the only version value here. It stands in for the missing "Version" and "FullBuild"
  // with its spaces kept, while the spaces do not disturb the numbers read from it: 24 and 44. The
  // display name falls back to "Name".
  Pose(Builds32, "Q U", "\"Name\"=\"Quenor\"\r\n\"Build\"=\" 24.1.2.44 \"\r\n\"Win64\"=dword:00000001\r\n");
  TQuenorProductInstallation record(false);
  ASSERT_TRUE(record.Load("Q U"));
  EXPECT_EQ(record.DisplayName, "Quenor");
  EXPECT_EQ(record.ApplicationVersion, " 24.1.2.44 ");
  EXPECT_EQ(record.VersionDisplayString, " 24.1.2.44 ");
  EXPECT_EQ(record.VersionMajor, 24);
  EXPECT_EQ(record.Build, 44);
  EXPECT_TRUE(record.IsWin64) << "a DWORD Win64 counts as a number";
  EXPECT_EQ(record.ReleaseDate, 0);
  EXPECT_FALSE(record.FirstInstallPending) << "an earlier build's record is a finished one";

  // A key that does not exist is no failure: Load returns true with empty defaults. IsWin64 turns
  // false although the record was made with true, since Load sets it from the stored value.
  TQuenorProductInstallation nothing(true);
  ASSERT_TRUE(nothing.Load("No Such Build"));
  EXPECT_EQ(nothing.InstalledState, TInstalledState::NotInstalled);
  EXPECT_EQ(nothing.ApplicationName, "");
  EXPECT_FALSE(nothing.IsWin64);
}

// A release date needs exactly sixteen hexadecimal digits. The first sample has only eight, the
// second has sixteen characters but ends in ZZ.
TEST_F(QuenorInstallationTest, MalformedReleaseDateFailsTheLoadWithALogLine) {
  for (const char* date : {"10F9E540", "0000000010F9E5ZZ"}) {
    Pose(Builds32, "Q U", std::string("\"Name\"=\"Q\"\r\n\"ReleaseDate\"=\"") + date + "\"\r\n");
    TQuenorProductInstallation record(false);
    // Each sample must log one line of its own, so the line of the sample before is dropped.
    logged.clear();
    EXPECT_FALSE(record.Load("Q U")) << date;
    ASSERT_EQ(logged.size(), 1u);
    // The log line has the method, the exception class and the message between colour marks. Load
    // catches the conversion error itself and reports it by returning false.
    EXPECT_EQ(logged[0], "TQuenorProductInstallation.Load|EConvertError|<clRed>'" + std::string(date) +
                             "' is not a valid release date<endcolor>");
  }
  // Overwrites the bad date in the same key, after which the record loads again.
  Pose(Builds32, "Q U", "\"ReleaseDate\"=\"0000000010f9e540\"\r\n");
  TQuenorProductInstallation record(false);
  ASSERT_TRUE(record.Load("Q U"));
  EXPECT_DOUBLE_EQ(record.ReleaseDate, 45000.5) << "hexadecimal digits in either case";
}

TEST_F(QuenorInstallationTest, BrokenRecordsAndMissingNamesAreNotSaved) {
  TQuenorProductInstallation record = FullRecord(false);
  record.InstalledState = TInstalledState::Broken;
  // The refusal comes before anything is written: exporting a key that does not exist throws,
  // which the next check relies on.
  EXPECT_EQ(test::MessageOf([&] { record.Save(); }), "Cannot save broken installation");
  EXPECT_THROW(Export(Builds32), std::exception) << "nothing was written";

  // Both names are needed to form the key name. The record lacks first one and then the other, and
  // each call names the one that is missing.
  TQuenorProductInstallation unnamed(false);
  unnamed.UniqueID = "U";
  EXPECT_EQ(test::MessageOf([&] { unnamed.Save(); }), "ApplicationName is not defined");
  unnamed.ApplicationName = "Q";
  unnamed.UniqueID.clear();
  EXPECT_EQ(test::MessageOf([&] { unnamed.Delete(); }), "UniqueID is not defined");

  // The same record is accepted once it is no longer Broken; NotInstalled is saved as
  // "Installed"="False".
  record.InstalledState = TInstalledState::NotInstalled;
  record.Save();
  EXPECT_NE(Export(Builds32).find("\"Installed\"=\"False\""), std::string::npos);
}

// The id A is used in both views on purpose, with build 44 in the 32-bit view and build 1 in the
// 64-bit one. The list has to keep both, while the look-up has to choose.
TEST_F(QuenorInstallationTest, ListsAndFind) {
  PoseInstalledBuild(Builds32, "A", "24.1.0.44");
  PoseInstalledBuild(Builds32, "B", "24.1.0.120");
  PoseInstalledBuild(Builds64, "C", "25.0.0.7");
  PoseInstalledBuild(Builds64, "A", "26.0.0.1");
  Pose(Builds32, "Bad", "\"ReleaseDate\"=\"x\"\r\n");

  TQuenorProductInstallations list;
  list.LoadView(false);
  ASSERT_EQ(list.Count(), 2) << "a record that does not load is left out";
  // Loading replaces what the list held: four records, not the two from before plus four. The
  // 32-bit view comes first, and within a view the keys come by name, so C follows A although it
  // was posed earlier.
  list.LoadAllViews();
  ASSERT_EQ(list.Count(), 4);
  EXPECT_EQ(list[0]->UniqueID + list[1]->UniqueID + list[2]->UniqueID + list[3]->UniqueID, "ABAC");
  list.Sort();
  std::vector<int> builds;
  for (const TQuenorProductInstallation* record : list) builds.push_back(record->Build);
  EXPECT_EQ(builds, (std::vector<int>{120, 44, 7, 1}));

  auto found = FindInstallationByUniqueID("A");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->Build, 44) << "the 32-bit view first";
}

// A store that cannot be read is no store without builds: the list and the look-up say why, where a run
// would otherwise take an installed build for none and install over it.
TEST_F(QuenorInstallationTest, AStoreThatCannotBeReadIsNotTakenForOneWithoutBuilds) {
  // A second machine root whose system folder is a link to a place outside that root, which makes
  // its registry store unreadable.
  const std::filesystem::path other = Root() / "other";
  std::filesystem::create_directories(other);
  std::filesystem::create_directories(Outside() / "state");
  std::filesystem::create_directory_symlink(Outside() / "state", other / "system");
  win::MachineRoot::Set(other);
  TQuenorProductInstallations list;
  std::string refused;
  try {
    list.LoadAllViews();
    // Does not return from the test as FAIL would, so the machine root is still set back below.
    ADD_FAILURE() << "a store that cannot be read listed no builds";
  } catch (const rt::Exception& e) {
    refused = e.what();
  }
  EXPECT_FALSE(refused.empty());
  // The exception carries the text of the store's own failure, so the user learns the reason.
  EXPECT_EQ(refused, win::RegistryStoreFailure());
  EXPECT_THROW(FindInstallationByUniqueID("A"), rt::Exception);
  // Back to the usual root, where the store can be read; the build posed below is then found as
  // normal.
  win::MachineRoot::Set(Root());
  // Nothing was created through the link either: the refused reads left the outside folder empty.
  EXPECT_TRUE(std::filesystem::is_empty(Outside() / "state"));

  PoseInstalledBuild(Builds32, "A", "24.1.0.44");
  EXPECT_NE(FindInstallationByUniqueID("A"), nullptr);
}

TEST_F(QuenorInstallationTest, FindIsCaseSensitiveAndDeleteKeepsKeysWithSubkeys) {
  PoseInstalledBuild(Builds64, "Up", "25.0.0.7");
  EXPECT_EQ(FindInstallationByUniqueID("up"), nullptr);
  auto found = FindInstallationByUniqueID("Up");
  ASSERT_NE(found, nullptr);
  EXPECT_TRUE(found->IsWin64);
  // Two null pointers count as the same installation, a null and a record do not.
  EXPECT_TRUE(SameInstallation(found.get(), found.get()));
  EXPECT_FALSE(SameInstallation(nullptr, found.get()));
  EXPECT_TRUE(SameInstallation(nullptr, nullptr));

  found->Delete();
  EXPECT_EQ(FindInstallationByUniqueID("Up"), nullptr);

  PoseInstalledBuild(Builds64, "Sub", "25.0.0.8");
  // Gives the build's key a subkey, which Delete must not take away along with the record.
  Pose(Builds64, "Quenor Sub\\Child", "\"x\"=\"y\"\r\n");
  auto withChild = FindInstallationByUniqueID("Sub");
  ASSERT_NE(withChild, nullptr);
  withChild->Delete();
  // The values stay with the key, as the look-up still finds the id; a caller cannot take a return
  // from Delete as proof that the record is gone.
  EXPECT_NE(FindInstallationByUniqueID("Sub"), nullptr) << "a key with subkeys stays";
}

// The id comes from PrefFolder.ini in the System folder under the programs path. A missing file
// gives an empty id, but a path with a character Windows does not allow, here the bar, throws
// instead.
TEST_F(QuenorInstallationTest, ReadInstallationUniqueID) {
  WriteFile("C:\\Q\\Studio\\System\\PrefFolder.ini", "[Preference Location]\r\nUniqueID=U-42\r\n");
  EXPECT_EQ(ReadInstallationUniqueID("C:\\Q\\Studio"), "U-42");
  EXPECT_EQ(ReadInstallationUniqueID("C:\\Q\\Other"), "");
  EXPECT_THROW(ReadInstallationUniqueID("C:\\Q\\St|udio"), std::invalid_argument);
}

}  // namespace
}  // namespace quenor::engine
