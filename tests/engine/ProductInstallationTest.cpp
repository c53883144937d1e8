// The product-level engine's checks and registry values, on descriptions loaded directly.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/product/ProductInstallation.h"
#include "platform/app/EventLoop.h"
#include "platform/core/settings/RegistryFile.h"
#include "runtime/diagnostics/Logger.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/ProductFolders.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/ProductTestSupport.h"
#include "tests/support/FakeProgram.h"

namespace quenor::engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Adds the header and blank line that the .reg format demands, so a body starts directly with its
// key. Values are merged into an existing key; "=-" after a name deletes that value and a minus
// before the key deletes the whole key.
void Import(const std::string& body) { win::ImportRegistry("Windows Registry Editor Version 5.00\r\n\r\n" + body); }

// Gives each test a fresh machine, an event loop, a manager and a record of the log. Descriptions
// go straight into the manager's new schema and builds are posed as registry records, so the
// checks can be asked without running an installation.
class ProductInstallationTest : public quenor::test::MachineRootTest {
 protected:
  void SetUp() override {
    MachineRootTest::SetUp();
    app::EventLoop::Create();
    // The callback holds a pointer to this fixture and is registered outside it, so TearDown has
    // to clear it before the fixture is destroyed.
    rt::SetLogCallback([this](std::string_view line) { logged.emplace_back(line); });
    manager = std::make_unique<TProductInstallationManager>();
  }
  void TearDown() override {
    // The manager goes first, while the log callback and the machine it worked on are still in
    // place.
    manager.reset();
    rt::SetLogCallback({});
    MachineRootTest::TearDown();
  }
  void Load(const std::string& xml) { LoadDescription(manager->SchemaNew(), xml); }
  // A build record in the 64-bit view; an installed one has its programs folder and description.
  void PoseBuild(const std::string& id, const std::string& name, const std::string& fullBuild, const char* installed) {
    Import("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quenor\\Builds\\" + name + " " + id + "]\r\n\"Name\"=\"" + name +
           "\"\r\n\"FullBuild\"=\"" + fullBuild + "\"\r\n\"Build\"=\"24\"\r\n\"UniqueID\"=\"" + id +
           "\"\r\n\"Application\"=\"Quenor\\\\" + name + " " + id + "\"\r\n\"ProgramsInstallPath\"=\"C:\\\\Q\\\\" + id +
           "\"\r\n\"Installed\"=\"" + installed + "\"\r\n\"Win64\"=\"1\"\r\n");
    // Written whatever "installed" says, so a record posed with "False" differs from an installed
    // one in that value alone.
    WriteFile("C:\\Q\\" + id + "\\System\\Installation\\Installation.Release", "<installation/>");
  }
  // Returns copies in the order they were logged, so they stay valid when a test clears the log.
  std::vector<std::string> LoggedStartingWith(std::string_view prefix) const {
    std::vector<std::string> lines;
    for (const auto& line : logged)
      if (line.starts_with(prefix)) lines.push_back(line);
    return lines;
  }

  // Holds the wizard whose recorded calls a test can read back. Being declared before the manager,
  // it is created earlier and destroyed later.
  ScopedWizard scoped;
  std::unique_ptr<TProductInstallationManager> manager;
  // Lines collect over the whole test. A test with several steps clears them in between, or it
  // would find the lines of an earlier step.
  std::vector<std::string> logged;
};

// Exact halves go to the even neighbour: 512 bytes are 0.5 KB and give 0, 1536 are 1.5 and give 2,
// 2560 are 2.5 and give 2, 3584 are 3.5 and give 4. One byte past a half rounds up, as 513 and
// 2561 show. Sizes beyond 32 bits stop at 0xFFFFFFFF instead of wrapping to a small number.
TEST(EstimatedSizeTest, KilobytesRoundHalfToEvenWithinADword) {
  const struct {
    std::int64_t bytes;
    std::uint32_t kb;
  } cases[] = {{0, 0}, {511, 0}, {512, 0}, {513, 1}, {1536, 2}, {2560, 2}, {2561, 3}, {3584, 4},
               {0xFFFFFFFFLL * 1024, 0xFFFFFFFFu}, {0x7FFFFFFFFFFFFFFFLL, 0xFFFFFFFFu}};
  for (const auto& c : cases) EXPECT_EQ(EstimatedSizeInKB(c.bytes), c.kb) << c.bytes;
}

TEST_F(ProductInstallationTest, LoadInstallationsKeepsOnlyOlderCompatibleBuildsOfTheProduct) {
  std::string xml = DescriptionXml("24.2.0", "");
  // 11 is the length of "</Settings>", so the closing tag is replaced by the new element and the
  // same tag again.
  xml.replace(xml.find("</Settings>"), 11, "<updateMinVersion>24.0.0.0</updateMinVersion></Settings>");
  Load(xml);
  PoseBuild("{A}", "Quenor Test", "24.1.0.5", "True");
  PoseBuild("{B}", "Quenor Test", "24.2.0.1", "True");   // not older than this installer
  PoseBuild("{C}", "Quenor Test", "23.9.0.1", "True");   // older than the minimum
  PoseBuild("{D}", "Other Product", "24.1.0.1", "True");
  // Fits by name and version, but is not installed.
  PoseBuild("{E}", "Quenor Test", "24.1.0.9", "False");
  manager->LoadInstallations();
  ASSERT_EQ(manager->Installations().Count(), 1);
  EXPECT_EQ(manager->Installations()[0]->UniqueID, "{A}");
  auto found = LoggedStartingWith("Installation found: ");
  // Sorted so that the test does not depend on the order in which the registry yields the builds.
  // The rejected ones are logged too, with the reason in words.
  std::sort(found.begin(), found.end());
  EXPECT_THAT(found, ElementsAre("Installation found: Other Product, version 24.1.0.1 (Installed) - incompatible, skipping",
                                 "Installation found: Quenor Test, version 23.9.0.1 (Installed) - incompatible, skipping",
                                 "Installation found: Quenor Test, version 24.1.0.5 (Installed)",
                                 "Installation found: Quenor Test, version 24.1.0.9 (Not Installed) - incompatible, skipping",
                                 "Installation found: Quenor Test, version 24.2.0.1 (Installed) - incompatible, skipping"));
  // Counts the builds that were kept, not the five that were found.
  EXPECT_THAT(logged, testing::Contains("Installations loaded: 1"));
}

// The builds a run does not update are "incompatible, skipping", but for the one the run was started on: a
// stopped first installation it completes, its own version run again, a too old build a setup run over it
// replaces, a newer one it replaces only when the person chooses that, the build it modifies or removes. The line about that one says what the run does with it,
// and the build a run updates stays on the list the install-mode page offers, whatever its version.
TEST_F(ProductInstallationTest, TheBuildARunWorksOnIsNotCalledIncompatible) {
  std::string xml = DescriptionXml("24.1.0", "");
  xml.replace(xml.find("</Settings>"), 11, "<updateMinVersion>24.0.0.0</updateMinVersion></Settings>");
  Load(xml);
  const std::pair<const char*, const char*> builds[] = {
      {"{A}", "24.1.0.1"}, {"{N}", "24.1.0.2"}, {"{O}", "23.9.0.1"}, {"{S}", "24.1.0.1"}};
  for (const auto& [id, version] : builds) PoseBuild(id, "Quenor Test", version, "True");
  // Merged into the record posed above. This value is all that tells {A} from {S}, which has the
  // same version, and it changes the message from an update in place to the completion of a
  // stopped run.
  Import("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quenor\\Builds\\Quenor Test {A}]\r\n\"FirstInstallPending\"=\"True\"\r\n");
  const struct {
    TInstallMode mode;
    std::string selected;
    std::string said;
  } cases[] = {
      {TInstallMode::imUpdate, "{A}", " - its first installation was stopped; this run completes it"},
      {TInstallMode::imUpdate, "{S}", " - already this version; this run updates it in place"},
      {TInstallMode::imUpdate, "{N}",
       " - newer than this setup; only an update chosen puts version 24.1.0.1 in its place"},
      {TInstallMode::imUpdate, "{O}", " - this run puts version 24.1.0.1 in its place"},
      {TInstallMode::imModify, "{S}", " - this run modifies it"},
      {TInstallMode::imUninstall, "{A}", " - this run removes it"},
      {TInstallMode::imUninstall, "{N}", " - this run removes it"},
      {TInstallMode::imInstall, "", ""},
  };
  for (const auto& c : cases) {
    // Mode and selected build must both be set before LoadInstallations, since the text of the log
    // line and the list depend on them.
    manager->SetInstallMode(c.mode);
    // The last row selects nothing. The manager then gets a null installation, and all four builds
    // are logged as incompatible.
    const auto build = c.selected.empty() ? nullptr : FindInstallationByUniqueID(c.selected);
    ASSERT_EQ(build == nullptr, c.selected.empty());
    manager->SetInstallation(build.get());
    if (build) {
      EXPECT_EQ(manager->IsNewerThanThisSetup(*build), c.selected == "{N}") << c.selected;
    }
    logged.clear();
    manager->LoadInstallations();
    std::vector<std::string> expected;
    // Every build must be logged in every row, but just the selected one with its own text. A
    // message that strayed to a second build would fail the comparison.
    for (const auto& [id, version] : builds)
      expected.push_back(std::string("Installation found: Quenor Test, version ") + version + " (Installed)" +
                         (id == c.selected ? c.said : " - incompatible, skipping"));
    auto found = LoggedStartingWith("Installation found: ");
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected) << c.selected;
    // In update mode the selected build is on the list even when it is newer, as {N}, or too old,
    // as {O}. Modifying, removing and installing anew leave the list empty here, because no build
    // is older than this setup and yet within its minimum.
    const bool offered = c.mode == TInstallMode::imUpdate;
    ASSERT_EQ(manager->Installations().Count(), offered ? 1 : 0) << c.selected;
    if (offered) {
      EXPECT_EQ(manager->Installations()[0]->UniqueID, c.selected);
    }
  }
}

TEST_F(ProductInstallationTest, TheExtensionManagerPreferenceChoosesThePackageSource) {
  Load(DescriptionXml("24.2.0", "", "AppRegistryUrl=http://old|UserName=ann"));
  PoseBuild("{A}", "Quenor Test", "24.1.0.5", "True");
  auto build = FindInstallationByUniqueID("{A}");
  ASSERT_TRUE(build);
  manager->SetInstallation(build.get());
  // Ends inside the key name on purpose: each row's text starts with the rest of the key and its
  // closing bracket.
  const std::string prefs = "[HKEY_CURRENT_USER\\Software\\Quenor\\Quenor Test {A}\\Corvane\\Preferences\\";
  // A missing or unknown source, such as 7, leaves the description's locator as it was. Source 0
  // switches to the standard registry address without secure login, source 1 to the address stored
  // in the preferences with it; both keep the user name and add a timeout. Source 2 takes a folder
  // and appends "Quenor Cache" unless the path already ends so in any case: D:\Share gains it,
  // D:\Share\QUENOR CACHE stays as it is.
  const struct {
    std::string values;
    TLocatorType type;
    const char* params;
  } cases[] = {
      {"", TLocatorType::Offline, "AppRegistryUrl=http://old|UserName=ann"},
      {"ExtensionManager\\AutoUpdatePrefs]\r\n\"UpdatesSource\"=dword:00000007\r\n", TLocatorType::Offline,
       "AppRegistryUrl=http://old|UserName=ann"},
      {"ExtensionManager\\AutoUpdatePrefs]\r\n\"UpdatesSource\"=dword:00000000\r\n", TLocatorType::AppRegistry,
       "AppRegistryUrl=https://appregistry.quenor.com/AppRegistryWebService.asmx|UserName=ann|SecureLogin=False|Timeout=600"},
      {"ExtensionManager\\AutoUpdatePrefs]\r\n\"UpdatesSource\"=dword:00000001\r\n\r\n" + std::string() +
           "[HKEY_CURRENT_USER\\Software\\Quenor\\Quenor Test {A}\\Corvane\\Preferences\\Tarnwell\\QZVServerManager]\r\n"
           "\"LastAppRegistryUrl\"=\"http://registry.example/AppRegistryWebService.asmx\"\r\n",
       TLocatorType::AppRegistry,
       "AppRegistryUrl=http://registry.example/AppRegistryWebService.asmx|UserName=ann|SecureLogin=True|Timeout=600"},
      // Source 1 without an address, missing or empty, leaves the description alone.
      {"ExtensionManager\\AutoUpdatePrefs]\r\n\"UpdatesSource\"=dword:00000001\r\n", TLocatorType::Offline,
       "AppRegistryUrl=http://old|UserName=ann"},
      {"ExtensionManager\\AutoUpdatePrefs]\r\n\"UpdatesSource\"=dword:00000001\r\n\r\n" + std::string() +
           "[HKEY_CURRENT_USER\\Software\\Quenor\\Quenor Test {A}\\Corvane\\Preferences\\Tarnwell\\QZVServerManager]\r\n"
           "\"LastAppRegistryUrl\"=\"\"\r\n",
       TLocatorType::Offline, "AppRegistryUrl=http://old|UserName=ann"},
      {"ExtensionManager\\AutoUpdatePrefs]\r\n\"UpdatesSource\"=dword:00000002\r\n\"OfflineInstallationFolder\"=\"D:\\\\Share\"\r\n",
       TLocatorType::Offline, "D:\\Share\\Quenor Cache"},
      {"ExtensionManager\\AutoUpdatePrefs]\r\n\"UpdatesSource\"=dword:00000002\r\n\"OfflineInstallationFolder\"=\"D:\\\\Share\\\\QUENOR CACHE\"\r\n",
       TLocatorType::Offline, "D:\\Share\\QUENOR CACHE"},
  };
  for (const auto& c : cases) {
    // Clears the preferences of the row before, as an import merges and old values would otherwise
    // live on.
    Import("[-HKEY_CURRENT_USER\\Software\\Quenor]\r\n");
    if (!c.values.empty()) Import(prefs + c.values);
    auto& settings = manager->SchemaNew().Settings();
    // The call under test overwrites these two settings, so each row has to start again from the
    // description's values.
    settings.SetLocatorType(TLocatorType::Offline);
    settings.SetLocatorParams("AppRegistryUrl=http://old|UserName=ann");
    manager->ApplyExtensionManagerLocator(manager->SchemaNew());
    EXPECT_EQ(settings.LocatorType(), c.type) << c.values;
    EXPECT_EQ(settings.LocatorParams(), c.params) << c.values;
  }
}

TEST_F(ProductInstallationTest, CanInstallNeedsEmptyFoldersOnlyForANewInstallation) {
  Load(ProductXml("24.1.0", {{"Program", "P1", {{"Application\\QTest.exe", "exe", std::nullopt}}}}));
  manager->SetTargetLocations(TFileBase::Programs, "C:\\P");
  manager->SetTargetLocations(TFileBase::Documents, "C:\\D");
  std::string error;
  // Neither folder has been created yet; a missing folder counts as empty.
  EXPECT_TRUE(manager->CanInstall(error));
  // One file is enough to refuse the documents folder, and the programs folder, still empty, is
  // not mentioned.
  WriteFile("C:\\D\\a.txt", "a");
  EXPECT_FALSE(manager->CanInstall(error));
  EXPECT_EQ(error,
            "Selected documents install location is not empty. Modify the path to install this product.\r\n"
            "It holds a.txt: choose another folder for the product's documents.");
  WriteFile("C:\\P\\b.txt", "b");
  EXPECT_FALSE(manager->CanInstall(error));
  // Both are named, so that a person mends them at once.
  EXPECT_EQ(error,
            "Program files location is not empty. Modify the path to install this product.\r\n"
            "It holds b.txt: remove it, or choose another folder.\r\n"
            "Selected documents install location is not empty. Modify the path to install this product.\r\n"
            "It holds a.txt: choose another folder for the product's documents.");
  manager->SetInstallMode(TInstallMode::imUpdate);
  // An update expects a filled folder, so the same files no longer matter. The message left by the
  // refusal above must be cleared as well.
  EXPECT_TRUE(manager->CanInstall(error));
  EXPECT_EQ(error, "");
  manager->SetInstallMode(TInstallMode::imInstall);
  // With an extracted path set, even a new installation accepts the filled folders.
  manager->SetExtractedPath("C:\\X");
  EXPECT_TRUE(manager->CanInstall(error));
  // The wizard's record spans the whole test, so this shows that some step above asked for the
  // suffix, not which one.
  EXPECT_THAT(scoped.wizard.Calls(), testing::Contains("SetLayoutSuffix .Update"));
}

// What a stopped run leaves where the recovery cannot prove it its own is named, so that a person can
// clear it: the first files depth first (and folders that hold nothing), by their paths in the folder, in
// the number they come in. What the documents folder holds may be the person's own: another folder is
// offered, never their removal. Names that would drive a terminal or forge a line are shown escaped.
TEST_F(ProductInstallationTest, TheRefusalOfAFolderThatHoldsAnythingNamesWhatItHolds) {
  Load(ProductXml("24.1.0", {{"Program", "P1", {{"Application\\QTest.exe", "exe", std::nullopt}}}}));
  const std::string programsRefused = "Program files location is not empty. Modify the path to install this product.";
  const std::string documentsRefused =
      "Selected documents install location is not empty. Modify the path to install this product.";
  const struct {
    const char* name;
    TFileBase base;
    std::vector<std::string> files;  // a name ending in "\\" is an empty folder
    std::string refusal;
  } cases[] = {
      {"one file", TFileBase::Programs, {"a.txt"}, "It holds a.txt: remove it, or choose another folder."},
      {"an empty folder", TFileBase::Programs, {"System\\Installation\\"},
       "It holds System\\Installation\\: remove it, or choose another folder."},
      {"two files", TFileBase::Programs, {"a.txt", "b.txt"}, "It holds a.txt, b.txt: remove them, or choose another folder."},
      {"a tree", TFileBase::Programs, {"Bin\\Plugins\\Tools.dll", "z.exe", "Bin\\Core.dll", "Docs\\", "y.txt"},
       "It holds y.txt, z.exe, Bin\\Core.dll and more: remove them, or choose another folder."},
      {"a person's document", TFileBase::Documents, {"Letter.txt"},
       "It holds Letter.txt: choose another folder for the product's documents."},
      {"many documents", TFileBase::Documents, {"a.txt", "b.txt", "c.txt", "d.txt"},
       "It holds a.txt, b.txt, c.txt and more: choose another folder for the product's documents."},
      {"names that drive a terminal", TFileBase::Programs, {"\x1b[2J\x1b[31mred.txt", "x\r\nERROR: forged.txt"},
       "It holds \\x1B[2J\\x1B[31mred.txt, x\\x0D\\x0AERROR: forged.txt: remove them, or choose another folder."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const bool programs = c.base == TFileBase::Programs;
    // The row's name is part of the path, so each row has a folder to itself and the files of
    // earlier rows need no removal.
    const std::string folder = std::string("C:\\") + (programs ? "P\\" : "D\\") + c.name;
    // The location not under test points to a folder that was never made, so the message holds a
    // single refusal.
    manager->SetTargetLocations(TFileBase::Programs, programs ? folder : "C:\\P\\empty");
    manager->SetTargetLocations(TFileBase::Documents, programs ? "C:\\D\\empty" : folder);
    for (const std::string& file : c.files) {
      // ForceFolders also creates the parents, which gives an empty folder at any depth.
      if (file.ends_with('\\')) rt::ForceFolders(folder + "\\" + file);
      else WriteFile(folder + "\\" + file, "x");
    }
    std::string error;
    EXPECT_FALSE(manager->CanInstall(error));
    EXPECT_EQ(error, (programs ? programsRefused : documentsRefused) + "\r\n" + c.refusal);
  }
}

// An installed build in the folder, or the installer's own Temp folder and cache, are no person's to delete by hand
// (a build's record and uninstall entry would stay): they are named in words, never by their files, and another
// folder is offered, or the update of a build this run offers to update. A record that is no installed build
// names nothing: its files are a stranger's.
TEST_F(ProductInstallationTest, TheRefusalNamesInstalledBuildsAndTheInstallersOwnFilesInWords) {
  Load(ProductXml("24.1.0", {{"Program", "P1", {{"Application\\QTest.exe", "exe", std::nullopt}}}}));
  PoseBuild("{S}", "Quenor Test", "24.1.0.1", "True");   // this version: not offered
  PoseBuild("{B}", "Quenor Test", "23.5.0.1", "True");   // older: offered for update
  PoseBuild("{R}", "Quenor Test", "23.4.0.1", "False");  // no build
  // Needed before the refusals: the advice to update is given for a build on this list. Of the
  // three builds just {B} gets there, as {S} is not older than this setup and {R} is not
  // installed.
  manager->LoadInstallations();
  ASSERT_EQ(manager->Installations().Count(), 1);
  // Puts the installer's own folders inside two of the locations tried below: Temp under the
  // user's AppData and the cache under C:\ProgramData.
  rt::ForceFolders(rt::Path::Combine(rt::GetTempFolder(), "{0A}.ai"));
  rt::ForceFolders(rt::GetPortalTableCachePath());
  // A file that is not the installer's, next to the cache. It is still named by its path, after
  // the cache in words, but the advice to remove anything is dropped.
  WriteFile("C:\\ProgramData\\Other\\x.txt", "x");
  const std::string programsRefused = "Program files location is not empty. Modify the path to install this product.";
  const std::string documentsRefused =
      "Selected documents install location is not empty. Modify the path to install this product.";
  // A folder inside a build, like {B}\System, is named as the build itself. The same build in the
  // place of the documents gets no offer to update, since only the programs location can lead to
  // that. {R} is a record without an installed build, so its file is listed like a stranger's.
  const struct {
    const char* folder;
    TFileBase base;
    std::string refusal;
  } cases[] = {
      {"C:\\Q\\{S}", TFileBase::Programs, "It holds the installed Quenor Test 24.1.0.1: choose another folder."},
      {"C:\\Q\\{B}", TFileBase::Programs,
       "It holds the installed Quenor Test 23.5.0.1: update it from the Installation Mode page, or choose another folder."},
      {"C:\\Q\\{B}\\System", TFileBase::Programs,
       "It holds the installed Quenor Test 23.5.0.1: update it from the Installation Mode page, or choose another folder."},
      {"C:\\Q\\{B}", TFileBase::Documents,
       "It holds the installed Quenor Test 23.5.0.1: choose another folder for the product's documents."},
      {"C:\\Q\\{R}", TFileBase::Programs,
       "It holds System\\Installation\\Installation.Release: remove it, or choose another folder."},
      {"C:\\Users\\User\\AppData", TFileBase::Programs, "It holds the installer's Temp folder: choose another folder."},
      {"C:\\ProgramData", TFileBase::Programs, "It holds the installer's cache, Other\\x.txt: choose another folder."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    const bool programs = c.base == TFileBase::Programs;
    // As in the test before, the other location is an unused folder and adds no refusal of its
    // own.
    manager->SetTargetLocations(TFileBase::Programs, programs ? c.folder : "C:\\P\\empty");
    manager->SetTargetLocations(TFileBase::Documents, programs ? "C:\\D\\empty" : c.folder);
    std::string error;
    EXPECT_FALSE(manager->CanInstall(error));
    EXPECT_EQ(error, (programs ? programsRefused : documentsRefused) + "\r\n" + c.refusal);
  }
}

TEST_F(ProductInstallationTest, WindowsVersionAndProcessorDecideSupport) {
  std::string xml = ProductXml("24.1.0", {{"Program", "P1", {{"Application\\QTest.exe", "exe", std::nullopt}}}});
  // Sets the minimum to 6.1.7601, so the build number decides between two systems of version 6.1:
  // 7601 is accepted, 7600 is not.
  xml.replace(xml.find("</Settings>"), 11, "<windowsMinVersion>6.1.7601</windowsMinVersion></Settings>");
  Load(xml);
  // The last row has a version that is new enough, so its refusal comes from the processor alone.
  const struct {
    const char* version;
    const char* build;
    const char* architecture;
    bool supported;
  } cases[] = {
      {"10.0", "19045", "AMD64", true}, {"6.1", "7601", "AMD64", true}, {"6.1", "7600", "AMD64", false},
      {"10.0", "19045", "x86", false},
  };
  for (const auto& c : cases) {
    // The two numeric version values are deleted with "=-", so nothing left in the key can
    // contradict the version text that the row sets. Each row writes all its values again and
    // therefore does not depend on the one before.
    Import(std::string("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion]\r\n\"CurrentVersion\"=\"") +
           c.version + "\"\r\n\"CurrentMajorVersionNumber\"=-\r\n\"CurrentMinorVersionNumber\"=-\r\n\"CurrentBuildNumber\"=\"" +
           c.build + "\"\r\n\r\n[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment]\r\n"
           "\"PROCESSOR_ARCHITECTURE\"=\"" + c.architecture + "\"\r\n");
    EXPECT_EQ(manager->IsWindowsVersionSupported(), c.supported) << c.version << "." << c.build << " " << c.architecture;
  }
}

TEST_F(ProductInstallationTest, AnyInstallationRegisteredIgnoresBrokenRecords) {
  // A machine without any record.
  EXPECT_FALSE(manager->AnyInstallationRegistered());
  // Installed, but without its programs folder: broken.
  Import("[HKEY_LOCAL_MACHINE\\SOFTWARE\\WOW6432Node\\Quenor\\Builds\\Q {B}]\r\n\"Name\"=\"Q\"\r\n\"UniqueID\"=\"{B}\"\r\n"
         "\"Installed\"=\"True\"\r\n");
  // The record says "True" but has no ProgramsInstallPath, so it does not count.
  EXPECT_FALSE(manager->AnyInstallationRegistered());
  PoseBuild("{A}", "Quenor Test", "24.1.0.5", "False");
  // A sound record is enough here, even one that is not installed. LoadInstallations is stricter
  // and leaves such a build off its list.
  EXPECT_TRUE(manager->AnyInstallationRegistered());
}

TEST_F(ProductInstallationTest, LaunchStartsTheInstalledProgramUnlessRemovedOrRestarting) {
  Load(ProductXml("24.1.0", {{"Program", "P1", {{"Application\\QTest.exe", "exe", std::nullopt}}}}));
  manager->SetTargetLocations(TFileBase::Programs, "C:\\P");
  // Nothing has been put in C:\P yet. The start is logged, the missing program is logged after it,
  // and no exception reaches the caller.
  manager->LaunchInstalledApplication();
  EXPECT_THAT(logged, testing::Contains("Run application: C:\\P\\QTest.exe"));
  EXPECT_THAT(logged, testing::Contains("Application not found"));

  // Places a program at the path the first attempt looked for, so the second one succeeds.
  quenor::test::FakeProgram program("QTest.exe", 0, {}, "C:\\P");
  logged.clear();
  manager->LaunchInstalledApplication();
  EXPECT_THAT(logged, Not(testing::Contains("Application not found")));
  // The program is started without waiting; give it time to record its start.
  EXPECT_EQ(program.AwaitCalls(1).size(), 1u);

  // Without this the "Run application" lines of the two starts above would still be found at the
  // end.
  logged.clear();
  manager->SetNeedReboot(true);
  manager->LaunchInstalledApplication();
  // Taken back before the mode changes, so the second refusal rests on the removal alone. With
  // both conditions set, one of them could stop working unnoticed.
  manager->SetNeedReboot(false);
  manager->SetInstallMode(TInstallMode::imUninstall);
  manager->LaunchInstalledApplication();
  EXPECT_THAT(LoggedStartingWith("Run application"), testing::IsEmpty());
}

}  // namespace
}  // namespace quenor::engine::test
