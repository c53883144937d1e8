// The product-level engine's sequences with the stub extension: real setup files, a real offline package
// folder and the emulated registry, checked through the stub's call log and what lands on the machine.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <thread>

#include "engine/product/InstallerExtensionWrapper.h"
#include "engine/product/ProductInstallation.h"
#include "engine/product/RemovalToFinish.h"
#include "engine/product/UnfinishedRun.h"
#include "engine/shared/InstallationTypes.h"
#include "platform/app/EventLoop.h"
#include "platform/core/process/Process.h"
#include "platform/core/settings/RegistryFile.h"
#include "platform/core/settings/TRegistryIniFile.h"
#include "platform/core/files/Files.h"
#include "platform/core/files/WinPath.h"
#include "runtime/files/FSUtils.h"
#include "runtime/files/FileNames.h"
#include "runtime/files/ProductLayout.h"
#include "runtime/diagnostics/Logger.h"
#include "runtime/host/RegistryUtils.h"
#include "tests/engine/ArchiveTestSupport.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/ProductTestSupport.h"
#include "tests/webservices/LoopbackServer.h"
#include "tools/PayloadBuilder.h"

namespace quenor::engine::test {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

constexpr const char* kUninstallRoot = "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
constexpr const char* kBuildsRoot = "HKEY_LOCAL_MACHINE\\Software\\Quenor\\Builds";

FixturePackage Program(const std::string& version) {
  return {"Program", "P" + version, {{"Application\\QTest.exe", "exe " + version, std::nullopt}, {"VornDocs\\Readme.txt", "docs", std::nullopt}}};
}

std::string WithPreferences(std::string xml) {
  xml.replace(xml.find("</Settings>"), 11, "<hasPreferences>true</hasPreferences></Settings>");
  return xml;
}

// Serves the preferences files of the fixture folder, which the offline locator never has.
class FixtureProductManager : public TProductInstallationManager {
 public:
  // The workers call CreateFileLocator: they end before this object stops being a FixtureProductManager.
  ~FixtureProductManager() override { StopWorkers(); }
  rt::ComPtr<IFileLocator> CreateFileLocator() override {
    return rt::CreateInterfaced<FixtureLocator>(GetSchemaAnyNotEmpty().Settings().LocatorParams(), nullptr);
  }
};

class ProductSequencesTest : public quenor::test::MachineRootTest {
 protected:
  void SetUp() override {
    MachineRootTest::SetUp();
    app::EventLoop::Create();
    rt::SetLogCallback([this](std::string_view line) {
      std::lock_guard guard(logLock);
      logged.emplace_back(line);
    });
    stubLog = (Root() / "stub.log").string();
    setenv("QUENOR_STUB_EXTENSION_LOG", stubLog.c_str(), 1);
    unsetenv("QUENOR_STUB_EXTENSION_FAIL");
  }
  void TearDown() override {
    manager.reset();
    app::EventLoop::ProcessMessages();
    unsetenv("QUENOR_STUB_EXTENSION_LOG");
    unsetenv("QUENOR_STUB_EXTENSION_FAIL");
    rt::SetLogCallback({});
    MachineRootTest::TearDown();
  }

  // A setup file whose payload holds the description, the stub extension among decoys and the uninstaller.
  std::string SetupFile(const std::string& version, bool withExtension = true, const std::string& extraXml = {},
                        bool withFeatures = true) {
    const fs::path payload = Root() / ("payload-" + version);
    fs::create_directories(payload / "EULA" / "PDF");
    std::string xml = WithPreferences(ProductXml(version, {Program(version)}));
    if (!extraXml.empty()) xml.replace(xml.find("</Settings>"), 11, extraXml + "</Settings>");
    if (!withFeatures) {
      const auto features = xml.find("<features>");
      xml.erase(features, xml.find("</features>") + 11 - features);
    }
    std::ofstream(payload / "Installation.Release") << xml;
    std::ofstream(payload / "EULA" / "PDF" / "License.pdf") << "pdf";
    std::ofstream(payload / "QuenorInstaller.exe") << "uninstaller " << version;
    if (withExtension) {
      fs::copy_file(QUENOR_XDELTA_LIBRARY, payload / "Aaa.dll", fs::copy_options::overwrite_existing);  // a library without the export
      std::ofstream(payload / "Bad.so") << "not a library";
      fs::copy_file(QUENOR_STUB_EXTENSION, payload / "Quenor.so", fs::copy_options::overwrite_existing);
    }
    const fs::path program = Root() / "program.bin";
    std::ofstream(program) << "program image";
    const fs::path setup = Root() / ("setup-" + version + ".exe");
    // Fast: the stub extension's sanitized code would cost seconds of packing in each of the suite's setups.
    tools::BuildPayloadExecutable(program, payload, setup, tools::TPayloadPacking::Fast);
    return setup.string();
  }

  // A manager on the setup file, in the mode, with the build given by its unique ID selected.
  void NewManager(const std::string& setup, TInstallMode mode, const std::string& uniqueID = {}) {
    manager.reset();
    manager = std::make_unique<FixtureProductManager>();
    connector = rt::CreateInterfaced<FakeConnector>();
    manager->SetGUIConnector(connector);
    manager->SetTargetLocations(TFileBase::Programs, kPrograms);
    manager->SetTargetLocations(TFileBase::Documents, "C:\\Users\\Public\\Documents\\Quenor Test");
    manager->SetInstallMode(mode);
    if (!uniqueID.empty()) {
      auto build = FindInstallationByUniqueID(uniqueID);
      ASSERT_TRUE(build) << uniqueID;
      manager->SetInstallation(build.get());
    }
    manager->ExtractInstallerFiles(setup);
    manager->LoadSchemes();
  }

  bool Run() {
    manager->PrepareInstallation();
    if (manager->InstallMode() != TInstallMode::imUninstall) {
      if (!manager->StartDownload()) return false;
      manager->WaitForDataDownload();
      if (manager->DataDownloadFailed()) return false;
    }
    return manager->StartInstall();
  }

  // Installs the version and gives the new build's unique ID.
  std::string Install(const std::string& version) {
    NewManager(SetupFile(version), TInstallMode::imInstall);
    EXPECT_TRUE(Run());
    return manager->UniqueID();
  }

  std::vector<std::string> StubCalls() {
    auto lines = ReadLines(stubLog);
    fs::remove(stubLog);
    return lines;
  }
  // The first word of each call.
  std::vector<std::string> StubMethods() {
    std::vector<std::string> methods;
    for (const auto& line : StubCalls()) methods.push_back(line.substr(0, line.find(' ')));
    return methods;
  }
  // Empty when no build was ever registered.
  std::string Builds() {
    try {
      return win::ExportRegistry(kBuildsRoot);
    } catch (const std::exception&) {
      return {};
    }
  }
  // Empty when no entry was ever written.
  std::string UninstallEntries() {
    try {
      return win::ExportRegistry(kUninstallRoot);
    } catch (const std::exception&) {
      return {};
    }
  }
  bool Logged(std::string_view text) {
    std::lock_guard guard(logLock);
    return std::find(logged.begin(), logged.end(), text) != logged.end();
  }

  ScopedWizard scoped;
  std::unique_ptr<TProductInstallationManager> manager;
  rt::ComPtr<FakeConnector> connector;
  std::string stubLog;
  std::mutex logLock;
  std::vector<std::string> logged;
};

TEST_F(ProductSequencesTest, InstallCallsTheExtensionAroundTheFiles) {
  NewManager(SetupFile("24.1.0"), TInstallMode::imInstall);
  EXPECT_TRUE(manager->CheckPrerequisites());
  manager->SetJoinProductImprovement(false);
  manager->SetProductLoginUserName("ann");
  manager->SetProductLoginPassword(ScramblePassword("pw"));
  ASSERT_TRUE(Run());
  const std::string id = manager->UniqueID();
  const std::string preferences = win::ExportRegistry("HKEY_CURRENT_USER\\Software\\Quenor\\Quenor Test " + id);
  EXPECT_THAT(preferences, HasSubstr("ProductImprovementProgram\\General]\n\"Enabled\"=\"0\""));
  EXPECT_THAT(preferences, HasSubstr("\"CheckStatus\"=\"0\""));
  EXPECT_THAT(preferences, HasSubstr("\"Suspended\"=\"0\""));
  EXPECT_THAT(preferences, HasSubstr("\"Username\"=\"ann\""));
  // The product reads the password in the scrambled form.
  EXPECT_THAT(preferences, HasSubstr("\"Password\"=\"" + ScramblePassword("pw") + "\""));
  EXPECT_THAT(preferences, HasSubstr("\"IAgree\"=\"1\""));
  EXPECT_THAT(preferences, Not(HasSubstr("SessionID")));
  auto calls = StubCalls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0], "CheckPrerequisites");
  EXPECT_EQ(calls[1], "SetVariables " + id + " QTest.exe " + kPrograms);
  EXPECT_EQ(calls[2], "BeforeInstall");
  EXPECT_EQ(calls[3], "AfterInstall");
  EXPECT_EQ(ReadFile(std::string(kPrograms) + "\\QTest.exe"), "exe 24.1.0");
  EXPECT_EQ(ReadFile(std::string(kPrograms) + "\\License.pdf"), "pdf");
  EXPECT_EQ(ReadFile(std::string(kPrograms) + "\\System\\Installation\\QuenorInstaller.exe"), "uninstaller 24.1.0");
  EXPECT_TRUE(fs::exists(Host(std::string(kPrograms) + "\\System\\Installation\\Installation.Release")));
  EXPECT_THAT(Builds(), HasSubstr("\"UniqueID\"=\"" + id + "\""));
  EXPECT_THAT(UninstallEntries(), HasSubstr("[" + std::string(kUninstallRoot) + "\\Quenor Test " + id + "]"));
  EXPECT_TRUE(Logged("Installation completed"));
  // Aaa.dll comes first by name but has no export; Bad.so is not a library.
  EXPECT_EQ(rt::ExtractFileName(manager->InstallerExtension()->FileName()), "Quenor.so");
}

// The uninstaller the run installs is the one its extraction wrote, whatever another program put at its name in
// the payload folder since: a file renamed over it, or a link to a host file, which keeps its bytes and mode.
TEST_F(ProductSequencesTest, TheUninstallerInstalledIsTheOneTheExtractionWrote) {
  const fs::path host = Outside() / "host-program";
  for (const bool link : {false, true}) {
    std::ofstream(host) << "the host's program";
    fs::permissions(host, fs::perms::owner_read | fs::perms::owner_write);
    NewManager(SetupFile("24.1.0"), TInstallMode::imInstall);
    const fs::path extracted = Host(manager->FilesFolder()) / "QuenorInstaller.exe";
    if (link) {
      fs::remove(extracted);
      fs::create_symlink(host, extracted);
    } else {
      fs::copy_file(host, extracted.string() + ".planted");
      fs::rename(extracted.string() + ".planted", extracted);
    }
    ASSERT_TRUE(Run());
    EXPECT_EQ(ReadFile(std::string(kPrograms) + "\\System\\Installation\\QuenorInstaller.exe"), "uninstaller 24.1.0");
    EXPECT_EQ(fs::status(host).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    std::ifstream in(host);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the host's program");
    const std::string id = manager->UniqueID();
    NewManager(SetupFile("24.1.0"), TInstallMode::imUninstall, id);
    ASSERT_TRUE(Run());
  }
}

// A record marked as a first installation still to complete, by a stopped run or by anyone else, has a run
// write the user's first values only where none stand: an update leaves the user's choices as they were.
TEST_F(ProductSequencesTest, AMarkedRecordLeavesTheUsersValuesAsTheyWere) {
  const auto signIn = [this] {
    manager->SetJoinProductImprovement(true);
    manager->SetProductLoginUserName("ann");
    manager->SetProductLoginPassword(ScramblePassword("pw"));
  };
  NewManager(SetupFile("24.1.0"), TInstallMode::imInstall);
  signIn();
  ASSERT_TRUE(Run());
  const std::string id = manager->UniqueID();
  auto record = FindInstallationByUniqueID(id);
  ASSERT_TRUE(record);
  const std::string key = "Software\\Quenor\\Quenor Test " + id + "\\Corvane\\Preferences\\";
  const win::REGSAM access = win::KEY_ALL_ACCESS | rt::GetRegistryViewFlag(record->IsWin64);
  win::TRegistryIniFile improvement(key + "ProductImprovementProgram", access);
  win::TRegistryIniFile portal(key + "QuenorPortal", access);
  ASSERT_TRUE(improvement.ReadBool("General", "Enabled", false));
  // The user left the program and signed in as someone else; the product has checked the status since. A
  // value taken away is none that stands.
  improvement.WriteBool("General", "Enabled", false);
  improvement.WriteBool("StatusChecker", "CheckStatus", true);
  improvement.WriteFloat("StatusChecker", "NextTimeToCheck", 46000.25);
  improvement.DeleteKey("StatusChecker", "Suspended");
  portal.WriteString("Account", "Username", "bob");
  record->FirstInstallPending = true;
  record->Save();

  NewManager(SetupFile("24.2.0"), TInstallMode::imUpdate, id);
  signIn();
  ASSERT_TRUE(Run());
  EXPECT_FALSE(improvement.ReadBool("General", "Enabled", true));
  EXPECT_TRUE(improvement.ReadBool("StatusChecker", "CheckStatus", false));
  EXPECT_EQ(improvement.ReadFloat("StatusChecker", "NextTimeToCheck", 0), 46000.25);
  EXPECT_TRUE(improvement.ValueExists("StatusChecker", "Suspended"));
  EXPECT_FALSE(improvement.ReadBool("StatusChecker", "Suspended", true));
  EXPECT_EQ(portal.ReadString("Account", "Username", ""), "bob");
  EXPECT_TRUE(portal.ReadBool("Account", "IAgree", false));
  // Written, the mark goes.
  EXPECT_THAT(Builds(), Not(HasSubstr("FirstInstallPending")));
}

// Also for an address the transport will refuse: no scheme, no slash after it, a blank in the password.
TEST_F(ProductSequencesTest, TheLocatorLineShowsNoCredentials) {
  const struct {
    const char* address;
    const char* shown;
  } cases[] = {
      {"https://ann:s3cret@registry.example/AppRegistryWebService.asmx",
       "https://***@registry.example/AppRegistryWebService.asmx"},
      {"http:ann:s3cret@registry.example/x", "***@registry.example/x"},
      {"ann:s3cret@registry.example", "***@registry.example"},
      {"http://ann:s3 cret@registry.example/x", "http://***@registry.example/x"},
      {"http://ann:s3cret/S1@registry.example/x", "http://***@registry.example/x"},
      {"https://registry.example/x?Password=s3cret", "https://registry.example/x?Password=***"},
      {"https://registry.example/x?key=s3cret&private_key=s3cret&authorization=Basic%20s3cret",
       "https://registry.example/x?key=***&private_key=***&authorization=***"},
      {"https://registry.example/x?pass%77ord=s3cret#access_token=s3cret",
       "https://registry.example/x?pass%77ord=***#access_token=***"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    const std::string locator = std::string("<locatorType>AppRegistry</locatorType><locatorParams>AppRegistryUrl=") +
                                c.address +
                                "|UserName=ann|Password = hunter2|pw=hunter2|user[password]=hunter2|card_pin=hunter2"
                                "|spin=30|Timeout=30</locatorParams>";
    NewManager(SetupFile("24.1.0", false, locator), TInstallMode::imInstall);
    EXPECT_TRUE(Logged(std::string("LocatorParams: AppRegistryUrl=") + c.shown +
                       "|UserName=ann|Password =***|pw=***|user[password]=***|card_pin=***|spin=30|Timeout=30"));
    std::lock_guard guard(logLock);
    for (const auto& line : logged) {
      EXPECT_EQ(line.find("cret"), std::string::npos) << line;
      EXPECT_EQ(line.find("hunter2"), std::string::npos) << line;
    }
  }
}

TEST_F(ProductSequencesTest, UpdateAndModifyKeepTheBuild) {
  const std::string id = Install("24.1.0");
  StubCalls();
  win::ImportRegistry("Windows Registry Editor Version 5.00\r\n\r\n[-HKEY_CURRENT_USER\\Software\\Quenor]\r\n");
  NewManager(SetupFile("24.2.0"), TInstallMode::imUpdate, id);
  manager->SetProductLoginSessionId("S-1");
  ASSERT_TRUE(Run());
  EXPECT_THAT(StubMethods(), ElementsAre("SetVariables", "BeforeInstall", "AfterInstall"));
  // Only a new installation seeds the user's preference values.
  const std::string preferences = win::ExportRegistry("HKEY_CURRENT_USER\\Software");
  EXPECT_THAT(preferences, Not(HasSubstr("ProductImprovementProgram")));
  EXPECT_THAT(preferences, Not(HasSubstr("QuenorPortal")));
  EXPECT_EQ(ReadFile(std::string(kPrograms) + "\\QTest.exe"), "exe 24.2.0");
  EXPECT_THAT(Builds(), HasSubstr("\"FullBuild\"=\"24.2.0.1\""));
  EXPECT_THAT(Builds(), Not(HasSubstr("24.1.0.1")));

  NewManager(SetupFile("24.2.0"), TInstallMode::imModify, id);
  ASSERT_TRUE(Run());
  EXPECT_THAT(StubCalls(), IsEmpty());
  EXPECT_THAT(Builds(), HasSubstr("\"FullBuild\"=\"24.2.0.1\""));
}

TEST_F(ProductSequencesTest, RemovalModesCallTheExtensionInOrder) {
  const struct {
    TUninstallMode mode;
    std::vector<std::string> methods;
    bool filesGone;
    const char* stateAfter;  // the record's "Installed" value, or none
  } cases[] = {
      {TUninstallMode::umUninstall, {"SetVariables", "BeforeUninstall", "AfterUninstall", "SetVariables"}, true, "False"},
      {TUninstallMode::umRemovePreferences, {"SetVariables", "SetVariables", "RemovePreferences"}, false, "True"},
      {TUninstallMode::umUninstallCompletely,
       {"SetVariables", "BeforeUninstall", "AfterUninstall", "SetVariables", "RemovePreferences"}, true, nullptr},
  };
  for (const auto& c : cases) {
    const std::string id = Install("24.1.0");
    const std::string setup = SetupFile("24.1.0");
    StubCalls();
    NewManager(setup, TInstallMode::imUninstall, id);
    manager->SetUninstallMode(c.mode);
    ASSERT_TRUE(Run()) << static_cast<int>(c.mode);
    EXPECT_EQ(StubMethods(), c.methods) << static_cast<int>(c.mode);
    EXPECT_EQ(!fs::exists(Host(kPrograms)), c.filesGone);
    const std::string builds = Builds();
    if (c.stateAfter) EXPECT_THAT(builds, HasSubstr(id)) << static_cast<int>(c.mode);
    else EXPECT_THAT(builds, Not(HasSubstr(id)));
    if (c.mode == TUninstallMode::umRemovePreferences)
      EXPECT_THAT(UninstallEntries(), HasSubstr(id));
    else
      EXPECT_THAT(UninstallEntries(), Not(HasSubstr(id)));
    // Start the next case on an empty machine.
    manager.reset();
    win::ImportRegistry("Windows Registry Editor Version 5.00\r\n\r\n[-" + std::string(kBuildsRoot) + "]\r\n");
    fs::remove_all(Host(kPrograms));
    fs::remove_all(Host("C:\\Users\\Public\\Documents\\Quenor Test"));
  }
}

TEST_F(ProductSequencesTest, ABuildWhoseFolderWentIsRemovedWithTheSetupsDescription) {
  const std::string id = Install("24.1.0");
  manager.reset();
  fs::remove_all(Host(kPrograms));
  auto build = FindInstallationByUniqueID(id);
  ASSERT_TRUE(build);
  EXPECT_EQ(build->InstalledState, TInstalledState::Broken);
  EXPECT_TRUE(IsRemovalToFinish(*build));

  StubCalls();
  NewManager(SetupFile("24.1.0"), TInstallMode::imUninstall, id);
  manager->SetUninstallMode(TUninstallMode::umUninstallCompletely);
  ASSERT_TRUE(Run());
  EXPECT_TRUE(Logged("Installed description not found: " + std::string(kPrograms) +
                     "\\System\\Installation\\Installation.Release; removing what is left of the build"));
  EXPECT_EQ(StubMethods(), (std::vector<std::string>{"SetVariables", "BeforeUninstall", "AfterUninstall", "SetVariables",
                                                     "RemovePreferences"}));
  EXPECT_THAT(Builds(), Not(HasSubstr(id)));
  EXPECT_THAT(UninstallEntries(), Not(HasSubstr(id)));
  EXPECT_FALSE(fs::exists(Host("C:\\Users\\Public\\Documents\\Quenor Test\\Readme.txt")));
}

// A removal takes the files the build installed, the setup's own copies and the folders it made, up to
// the one that stood before; whatever else is there keeps its folders.
TEST_F(ProductSequencesTest, ARemovalTakesTheFoldersTheInstallationMadeAndLeavesWhatElseIsThere) {
  const struct {
    const char* name;
    std::string programs;
    std::string kept;  // a file of someone else's, put there after the installation
    std::string gone;  // the topmost folder that must be gone
    std::string stays;  // the folder that must stay
  } cases[] = {
      {"a custom folder ten deep", "C:\\Programme\\A\\B\\C\\D\\E\\F\\G\\H\\Quenor Test", "", "C:\\Programme", "C:\\"},
      {"a user's file in the product folder", kPrograms, std::string(kPrograms) + "\\notes.txt", "", kPrograms},
      {"a user's file above the folders made", "C:\\Work\\Apps\\Quenor Test", "C:\\Work\\notes.txt", "C:\\Work\\Apps",
       "C:\\Work"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewManager(SetupFile("24.1.0"), TInstallMode::imInstall);
    manager->SetTargetLocations(TFileBase::Programs, c.programs);
    ASSERT_TRUE(Run());
    const std::string id = manager->UniqueID();
    ASSERT_EQ(ReadFile(c.programs + "\\License.pdf"), "pdf");
    if (!c.kept.empty()) WriteFile(c.kept, "mine");

    NewManager(SetupFile("24.1.0"), TInstallMode::imUninstall, id);
    manager->SetUninstallMode(TUninstallMode::umUninstallCompletely);
    ASSERT_TRUE(Run());
    EXPECT_FALSE(fs::exists(Host(c.programs + "\\QTest.exe")));
    EXPECT_FALSE(fs::exists(Host(c.programs + "\\License.pdf")));
    EXPECT_FALSE(fs::exists(Host(c.programs + "\\System")));
    if (!c.gone.empty()) {
      EXPECT_FALSE(fs::exists(Host(c.gone)));
    }
    EXPECT_TRUE(fs::is_directory(Host(c.stays)));
    if (!c.kept.empty()) {
      EXPECT_EQ(ReadFile(c.kept), "mine");
    }
    if (c.kept.starts_with(c.programs)) {
      EXPECT_TRUE(Logged("Leaving folder " + c.programs + " in place: it holds files this run did not make"));
    }
    manager.reset();
    fs::remove_all(Host("C:\\Work"));
  }
}

// What others put into the build's folders after the installation stays through its removal, and so do the
// folders that hold it: a user's files, another build's, links planted there (and what they lead to), a
// read-only file. All are planted at once: one installation is the cost of the table.
TEST_F(ProductSequencesTest, ARemovalLeavesWhatOthersPutIntoTheBuildsFolders) {
  const std::string documents = "C:\\Users\\Public\\Documents\\Quenor Test";
  const std::string programs = kPrograms;
  const struct {
    const char* name;
    std::function<void()> plant;
    // Each path and its content; a link's is empty.
    std::map<std::string, std::string> kept;
  } plants[] = {
      {"a user's file and folder in the documents folder",
       [&] {
         WriteFile(documents + "\\notes.txt", "mine");
         WriteFile(documents + "\\My Projects\\plan.txt", "mine");
       },
       {{documents + "\\notes.txt", "mine"}, {documents + "\\My Projects\\plan.txt", "mine"}}},
      {"another build's file in the programs folder", [&] { WriteFile(programs + "\\Beta\\QTest.exe", "theirs"); },
       {{programs + "\\Beta\\QTest.exe", "theirs"}}},
      {"links planted in the documents folder",
       [&] {
         WriteFile("C:\\Outside\\victim.txt", "victim");
         ASSERT_TRUE(win::CreateSymbolicLink(documents + "\\Linked", "C:\\Outside", true));
         ASSERT_TRUE(win::CreateSymbolicLink(documents + "\\Linked.txt", "C:\\Outside\\victim.txt", false));
       },
       {{documents + "\\Linked", ""}, {documents + "\\Linked.txt", ""}, {"C:\\Outside\\victim.txt", "victim"}}},
      {"a user's read-only file",
       [&] {
         WriteFile(documents + "\\Read only.txt", "mine");
         ASSERT_TRUE(win::SetFileAttributes(documents + "\\Read only.txt", win::FILE_ATTRIBUTE_READONLY));
       },
       {{documents + "\\Read only.txt", "mine"}}},
  };
  const std::string id = Install("24.1.0");
  ASSERT_EQ(ReadFile(documents + "\\Readme.txt"), "docs");
  for (const auto& p : plants) p.plant();
  NewManager(SetupFile("24.1.0"), TInstallMode::imUninstall, id);
  manager->SetUninstallMode(TUninstallMode::umUninstallCompletely);
  ASSERT_TRUE(Run());
  EXPECT_FALSE(fs::exists(Host(documents + "\\Readme.txt")));
  EXPECT_FALSE(fs::exists(Host(programs + "\\QTest.exe")));
  for (const auto& p : plants) {
    SCOPED_TRACE(p.name);
    for (const auto& [path, content] : p.kept) {
      EXPECT_TRUE(fs::exists(fs::symlink_status(Host(path)))) << path;
      if (!content.empty()) {
        EXPECT_EQ(ReadFile(path), content) << path;
      }
    }
  }
  EXPECT_TRUE(Logged("Leaving folder " + programs + " in place: it holds files this run did not make"));
}

// A record written before it kept the setup's files and the folders made: its removal goes as it went.
TEST_F(ProductSequencesTest, ARecordWithoutTheRemovalsFactsIsRemovedWithTheSetupsOwnFiles) {
  const std::string id = Install("24.1.0");
  manager.reset();
  auto build = FindInstallationByUniqueID(id);
  ASSERT_TRUE(build);
  EXPECT_EQ(build->SetupFiles, std::vector<std::string>{"License.pdf"});
  // Saved without them, the record holds none of their values, as one written before.
  build->SetupFiles.clear();
  build->ProgramsMadeBelow.clear();
  build->DocumentsMadeBelow.clear();
  build->Save();
  EXPECT_THAT(Builds(), Not(HasSubstr("SetupFiles")));
  build = FindInstallationByUniqueID(id);
  ASSERT_TRUE(build);
  EXPECT_TRUE(build->SetupFiles.empty());
  EXPECT_EQ(build->ProgramsMadeBelow, "");
  EXPECT_EQ(build->InstalledState, TInstalledState::Installed);

  NewManager(SetupFile("24.1.0"), TInstallMode::imUninstall, id);
  manager->SetUninstallMode(TUninstallMode::umUninstallCompletely);
  ASSERT_TRUE(Run());
  EXPECT_FALSE(fs::exists(Host(kPrograms)));
  EXPECT_TRUE(fs::is_directory(Host("C:\\Program Files")));
}

// Removing a build with its preferences kept leaves a record that no later run takes for an unfinished one,
// so what stays in its folder (a user's file) is never removed on its word.
TEST_F(ProductSequencesTest, ABuildRemovedWithItsPreferencesKeptIsNoUnfinishedRun) {
  const std::string id = Install("24.1.0");
  WriteFile(std::string(kPrograms) + "\\notes.txt", "mine");
  NewManager(SetupFile("24.1.0"), TInstallMode::imUninstall, id);
  manager->SetUninstallMode(TUninstallMode::umUninstall);
  ASSERT_TRUE(Run());
  manager.reset();
  auto build = FindInstallationByUniqueID(id);
  ASSERT_TRUE(build);
  EXPECT_EQ(build->InstalledState, TInstalledState::NotInstalled);
  EXPECT_TRUE(build->Removed);
  EXPECT_FALSE(IsUnfinishedRun(*build));
  EXPECT_EQ(ReadFile(std::string(kPrograms) + "\\notes.txt"), "mine");
}

// The removal to finish of a build whose folder went removes what the setup's description lists, never a
// folder whole: not the files of whoever uses the folder now, nor those a forged record points at.
TEST_F(ProductSequencesTest, TheRemovalToFinishTakesOnlyTheDescribedFiles) {
  const std::string documents = "C:\\Users\\Public\\Documents\\Quenor Test";
  const struct {
    const char* name;
    std::string programs;
    std::string documents;
    std::vector<std::string> kept;
  } cases[] = {
      {"the folder used by another program now", kPrograms, "C:\\Users\\Public\\Documents\\Gone",
       {std::string(kPrograms) + "\\Other.exe", std::string(kPrograms) + "\\System\\other.ini"}},
      {"a record naming a user's folder", "C:\\Users\\Public\\Documents\\Work", "C:\\Users\\Public\\Documents\\Work",
       {"C:\\Users\\Public\\Documents\\Work\\Plan.txt", "C:\\Users\\Public\\Documents\\Work\\Old\\Board.PcbDoc"}},
      {"a record naming C:\\Outside", "C:\\Outside", "C:\\Outside", {"C:\\Outside\\victim.txt"}},
      // The installed build's described file in the default documents folder is checked below.
      {"a record without a documents folder", "C:\\Gone", "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A build installed in the default documents folder, whose described file must stay.
    NewManager(SetupFile("24.1.0"), TInstallMode::imInstall);
    manager->SetTargetLocations(TFileBase::Programs, "C:\\Apps\\Installed");
    ASSERT_TRUE(Run());
    const std::string installed = manager->UniqueID();
    ASSERT_EQ(ReadFile(documents + "\\Readme.txt"), "docs");
    manager.reset();
    for (const auto& file : c.kept) WriteFile(file, "mine");
    TQuenorProductInstallation record(true);
    record.ApplicationName = record.DisplayName = "Quenor Test";
    record.UniqueID = "{FORGED}";
    record.Version = record.VersionDisplayString = "24.1.0.1";
    record.ApplicationSettingsLocation = "Quenor\\Quenor Test {FORGED}";
    record.ProgramsInstallPath = c.programs;
    record.DocumentsInstallPath = c.documents;
    record.InstalledState = TInstalledState::Installed;
    record.Save();
    auto build = FindInstallationByUniqueID("{FORGED}");
    ASSERT_TRUE(build);
    ASSERT_TRUE(IsRemovalToFinish(*build));

    NewManager(SetupFile("24.1.0"), TInstallMode::imUninstall, "{FORGED}");
    manager->SetUninstallMode(TUninstallMode::umUninstallCompletely);
    ASSERT_TRUE(Run());
    for (const auto& file : c.kept) EXPECT_EQ(ReadFile(file), "mine") << file;
    EXPECT_EQ(ReadFile(documents + "\\Readme.txt"), "docs");
    EXPECT_THAT(Builds(), Not(HasSubstr("{FORGED}")));
    EXPECT_THAT(Builds(), HasSubstr(installed));

    manager.reset();
    win::ImportRegistry("Windows Registry Editor Version 5.00\r\n\r\n[-" + std::string(kBuildsRoot) + "]\r\n");
    for (const char* folder : {kPrograms, "C:\\Apps", "C:\\Users\\Public\\Documents\\Quenor Test",
                               "C:\\Users\\Public\\Documents\\Work", "C:\\Outside"})
      fs::remove_all(Host(folder));
  }
}

TEST_F(ProductSequencesTest, OnlyABuildWhoseFolderLostItsDescriptionIsARemovalToFinish) {
  const struct {
    const char* name;
    TInstalledState state;
    const char* programs;
    const char* folderOwner;  // the UniqueID in the folder's preference file, if any
    bool description;
    bool finish;
  } cases[] = {
      {"folder gone", TInstalledState::Broken, "C:\\Gone", nullptr, false, true},
      {"folder without its description", TInstalledState::Broken, "C:\\Bare", "{B}", false, true},
      {"description in place", TInstalledState::Broken, "C:\\Whole", nullptr, true, false},
      {"folder of another build", TInstalledState::Broken, "C:\\Taken", "{OTHER}", false, false},
      {"no folder named", TInstalledState::Broken, "", nullptr, false, false},
      {"removed, preferences kept", TInstalledState::NotInstalled, "C:\\Gone", nullptr, false, false},
      {"a host folder beyond the machine", TInstalledState::Broken, "/tmp/quenor-forged", nullptr, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TQuenorProductInstallation record(true);
    record.ApplicationName = record.DisplayName = "Quenor Test";
    record.UniqueID = "{B}";
    record.ProgramsInstallPath = c.programs;
    record.InstalledState = c.state;
    if (c.folderOwner)
      WriteFile(std::string(c.programs) + "\\System\\PrefFolder.ini",
                std::string("[Preference Location]\r\nUniqueID=") + c.folderOwner + "\r\n");
    if (c.description) WriteFile(std::string(c.programs) + "\\System\\Installation\\Installation.Release", "<x/>");
    EXPECT_EQ(IsRemovalToFinish(record), c.finish);
  }
}

TEST_F(ProductSequencesTest, AFailingRemovalStepStopsTheRemovalAndKeepsTheRecord) {
  const struct {
    const char* failing;
    TUninstallMode mode;
    bool filesGone;
  } cases[] = {
      {"BeforeUninstall", TUninstallMode::umUninstall, false},
      {"AfterUninstall", TUninstallMode::umUninstall, true},
      {"RemovePreferences", TUninstallMode::umUninstallCompletely, true},
  };
  for (const auto& c : cases) {
    const std::string id = Install("24.1.0");
    setenv("QUENOR_STUB_EXTENSION_FAIL", c.failing, 1);
    NewManager(SetupFile("24.1.0"), TInstallMode::imUninstall, id);
    manager->SetUninstallMode(c.mode);
    EXPECT_FALSE(Run()) << c.failing;
    unsetenv("QUENOR_STUB_EXTENSION_FAIL");
    EXPECT_EQ(!fs::exists(Host(std::string(kPrograms) + "\\QTest.exe")), c.filesGone) << c.failing;
    // The removal did not end: its record and entry stay for the next attempt...
    EXPECT_THAT(Builds(), HasSubstr(id)) << c.failing;
    EXPECT_THAT(UninstallEntries(), HasSubstr(id)) << c.failing;
    EXPECT_THAT(scoped.wizard.Calls(), Contains(std::string("ShowWarning ") + c.failing + " failed in the stub"));
    // ... and the next attempt completes it.
    manager.reset();
    NewManager(SetupFile("24.1.0"), TInstallMode::imUninstall, id);
    manager->SetUninstallMode(c.mode);
    EXPECT_TRUE(Run()) << c.failing;
    // (A plain removal keeps the record of a build whose preferences stay, as removed.)
    EXPECT_THAT(Builds(), Not(HasSubstr("\"Installed\"=\"True\""))) << c.failing;
    EXPECT_FALSE(fs::exists(Host(kPrograms))) << c.failing;
    manager.reset();
    win::ImportRegistry("Windows Registry Editor Version 5.00\r\n\r\n[-" + std::string(kBuildsRoot) + "]\r\n");
    fs::remove_all(Host(kPrograms));
    fs::remove_all(Host("C:\\Users\\Public\\Documents\\Quenor Test"));
  }
}

TEST_F(ProductSequencesTest, AFailedPreferenceRemovalAsksAndARetryCompletesTheRemoval) {
  const std::string id = Install("24.1.0");
  StubCalls();
  setenv("QUENOR_STUB_EXTENSION_FAIL", "RemovePreferences", 1);
  NewManager(SetupFile("24.1.0"), TInstallMode::imUninstall, id);
  manager->SetUninstallMode(TUninstallMode::umUninstallCompletely);
  connector->Answer = [](std::string_view) {
    unsetenv("QUENOR_STUB_EXTENSION_FAIL");
    return true;
  };
  ASSERT_TRUE(Run());
  EXPECT_THAT(connector->CallsStartingWith("ConfirmRetry"), ElementsAre("ConfirmRetry(0): Removing preferences failed"));
  const auto methods = StubMethods();
  EXPECT_EQ(std::count(methods.begin(), methods.end(), "RemovePreferences"), 2);
  EXPECT_THAT(Builds(), Not(HasSubstr(id)));
  EXPECT_THAT(UninstallEntries(), Not(HasSubstr(id)));
}

TEST_F(ProductSequencesTest, RemovingABuildClearsThePreferencesOfOneRemovedEarlier) {
  const std::string first = Install("24.1.0");
  NewManager(SetupFile("24.1.0"), TInstallMode::imUninstall, first);
  ASSERT_TRUE(Run());  // leaves its record as not installed
  const std::string second = Install("24.1.0");
  StubCalls();
  NewManager(SetupFile("24.1.0"), TInstallMode::imUninstall, second);
  manager->SetUninstallMode(TUninstallMode::umUninstallCompletely);
  ASSERT_TRUE(Run());
  auto calls = StubCalls();
  ASSERT_EQ(calls.size(), 7u);
  EXPECT_THAT(calls[3], HasSubstr("SetVariables " + first));
  EXPECT_EQ(calls[4], "RemovePreferences true");
  EXPECT_THAT(calls[5], HasSubstr("SetVariables " + second));
  EXPECT_EQ(calls[6], "RemovePreferences true");
  EXPECT_THAT(Builds(), Not(HasSubstr(first)));
  EXPECT_THAT(Builds(), Not(HasSubstr(second)));
}

TEST_F(ProductSequencesTest, AFailingExtensionStepRestoresTheReplacedRecord) {
  for (const char* failing : {"SetVariables", "BeforeInstall", "AfterInstall"}) {
    const std::string id = Install("24.1.0");
    // The entry put back keeps the old build's size, not the one measured for the new build.
    win::ImportRegistry("Windows Registry Editor Version 5.00\r\n\r\n[" + std::string(kUninstallRoot) +
                        "\\Quenor Test " + id + "]\r\n\"EstimatedSize\"=dword:000004d2\r\n");
    const std::string before = Builds();
    const std::string entryBefore = UninstallEntries();
    setenv("QUENOR_STUB_EXTENSION_FAIL", failing, 1);
    NewManager(SetupFile("24.2.0"), TInstallMode::imUpdate, id);
    EXPECT_FALSE(Run()) << failing;
    unsetenv("QUENOR_STUB_EXTENSION_FAIL");
    EXPECT_EQ(Builds(), before) << failing;
    EXPECT_EQ(UninstallEntries(), entryBefore) << failing;
    EXPECT_EQ(ReadFile(std::string(kPrograms) + "\\QTest.exe"), "exe 24.1.0") << failing;
    EXPECT_TRUE(Logged("Rollback installation registration"));
    EXPECT_THAT(scoped.wizard.Calls(), Contains(std::string("ShowWarning ") + failing + " failed in the stub"));
    // The extension's own words go with the failure, which whoever ran the setup reads.
    if (std::string_view(failing) == "SetVariables") {
      EXPECT_THAT(connector->Calls(),
                  Contains("ShowError: Installer extension initialization failed. SetVariables failed in the stub"));
    }
    manager.reset();
    win::ImportRegistry("Windows Registry Editor Version 5.00\r\n\r\n[-" + std::string(kBuildsRoot) + "]\r\n");
    fs::remove_all(Host(kPrograms));
    fs::remove_all(Host("C:\\Users\\Public\\Documents\\Quenor Test"));
  }
  // A new installation whose extension fails leaves nothing at all.
  for (const char* failing : {"BeforeInstall", "AfterInstall"}) {
    setenv("QUENOR_STUB_EXTENSION_FAIL", failing, 1);
    NewManager(SetupFile("24.1.0"), TInstallMode::imInstall);
    EXPECT_FALSE(Run()) << failing;
    unsetenv("QUENOR_STUB_EXTENSION_FAIL");
    EXPECT_THAT(Builds(), Not(HasSubstr("UniqueID"))) << failing;
    EXPECT_THAT(UninstallEntries(), Not(HasSubstr(manager->UniqueID()))) << failing;
    EXPECT_FALSE(fs::exists(Host(kPrograms))) << failing;
  }
}

TEST_F(ProductSequencesTest, ALockedMainExecutableDeclinedWritesNothing) {
  WriteFile(std::string(kPrograms) + "\\placeholder", "");
  fs::remove(Host(std::string(kPrograms) + "\\placeholder"));
  fs::copy_file("/bin/sleep", Host(std::string(kPrograms) + "\\QTest.exe"));
  auto running = win::Process::Start({Host(std::string(kPrograms) + "\\QTest.exe").string(), "30"}, {});
  ASSERT_TRUE(running);
  NewManager(SetupFile("24.1.0"), TInstallMode::imInstall);
  manager->SetExtractedPath("C:\\Extracted");  // a non-empty programs folder is accepted there
  manager->SetTargetLocations(TFileBase::Programs, kPrograms);
  EXPECT_FALSE(manager->StartInstall());
  running->Terminate(1);
  running->Wait();
  EXPECT_THAT(connector->Calls(), Contains("ConfirmRetry(0): Please close Quenor Test to continue."));
  EXPECT_THAT(Builds(), Not(HasSubstr("UniqueID")));
  EXPECT_THAT(StubCalls(), IsEmpty());
}

TEST_F(ProductSequencesTest, ExtractedFilesModeRegistersNothing) {
  NewManager(SetupFile("24.1.0"), TInstallMode::imInstall);
  manager->PrepareInstallation();
  ASSERT_TRUE(manager->StartDownload());
  manager->WaitForDataDownload();
  ASSERT_TRUE(manager->ExtractFiles("C:\\Extracted", "{11111111-2222-3333-4444-555555555555}"));
  EXPECT_EQ(ReadFile("C:\\Extracted\\Application\\QTest.exe"), "exe 24.1.0");
  EXPECT_EQ(ReadFile("C:\\Extracted\\Application\\System\\Installation\\QuenorInstaller.exe"), "uninstaller 24.1.0");
  EXPECT_EQ(ReadFile("C:\\Extracted\\VornDocs\\Readme.txt"), "docs");
  EXPECT_THAT(Builds(), Not(HasSubstr("UniqueID")));
  EXPECT_THAT(StubCalls(), IsEmpty());
  EXPECT_TRUE(Logged("Extraction completed"));
}

TEST_F(ProductSequencesTest, ADamagedRecordRemovesNothing) {
  const std::string id = Install("24.1.0");
  for (const char* damaged : {"", "C:\\", "C:\\Program Files"}) {
    NewManager(SetupFile("24.1.0"), TInstallMode::imUninstall, id);
    manager->Installation()->ProgramsInstallPath = damaged;
    if (*damaged) manager->SetTargetLocations(TFileBase::Programs, damaged);
    EXPECT_FALSE(manager->StartInstall()) << damaged;
    EXPECT_THAT(connector->CallsStartingWith("ShowError: "), Contains(HasSubstr("Attempt to delete"))) << damaged;
    EXPECT_TRUE(fs::exists(Host(std::string(kPrograms) + "\\QTest.exe")));
    EXPECT_THAT(Builds(), HasSubstr(id));
    EXPECT_THAT(UninstallEntries(), HasSubstr(id));
  }
}

TEST_F(ProductSequencesTest, WithoutAnExtensionTheStepsAreSkipped) {
  NewManager(SetupFile("24.1.0", false), TInstallMode::imInstall);
  EXPECT_EQ(manager->InstallerExtension(), nullptr);
  EXPECT_TRUE(manager->CheckPrerequisites());
  ASSERT_TRUE(Run());
  EXPECT_THAT(StubCalls(), IsEmpty());
  EXPECT_EQ(manager->GlobalAppRegistryUrl(), kGlobalServiceURL);
}

TEST_F(ProductSequencesTest, TheHelpIndexIsFetchedAndCopied) {
  WriteZip("C:\\Work\\help.zip", {{"Topics.HelpID", "topics"}, {"Sub/Deep.HelpID", "deep"}, {"Notes.txt", "notes"}});
  // Before the server, which stops and waits for its handlers before this goes.
  const std::string archive = ReadFile("C:\\Work\\help.zip");
  ws::test::LoopbackServer server;
  server.On("/help.zip", [&](const httplib::Request&, httplib::Response& response) {
    response.set_content(archive, "application/zip");
  });
  NewManager(SetupFile("24.1.0", false, "<documentationHelpID>" + server.Url("/help.zip") + "</documentationHelpID>"),
             TInstallMode::imInstall);
  manager->PrepareInstallation();
  ASSERT_TRUE(manager->StartDownload());
  manager->WaitForDataDownload();
  manager->WaitForHelpIDDownload();
  EXPECT_TRUE(Logged("HelpID downloaded successfully"));
  ASSERT_TRUE(manager->StartInstall());
  EXPECT_EQ(ReadFile(std::string(kPrograms) + "\\Help\\Topics.HelpID"), "topics");
  EXPECT_FALSE(fs::exists(Host(std::string(kPrograms) + "\\Help\\Notes.txt")));
}

TEST_F(ProductSequencesTest, AManagerDestroyedMidDownloadStopsTheHelpIndexFirst) {
  // Before the server: its worker reads the flag until the server has stopped.
  std::atomic<bool> stop{false};
  ws::test::LoopbackServer server;
  server.On("/help.zip", [&](const httplib::Request&, httplib::Response& response) {
    response.set_chunked_content_provider("application/zip", [&](std::size_t, httplib::DataSink& sink) {
      const std::string chunk(4096, 'x');
      while (!stop && sink.write(chunk.data(), chunk.size())) {
      }
      sink.done();
      return true;
    });
  });
  NewManager(SetupFile("24.1.0", false, "<documentationHelpID>" + server.Url("/help.zip") + "</documentationHelpID>"),
             TInstallMode::imInstall);
  const std::string payload = manager->FilesFolder();
  manager->PrepareInstallation();
  ASSERT_TRUE(manager->StartDownload());
  manager->WaitForDataDownload();
  EXPECT_TRUE(manager->HelpIDDownloadRunning());
  manager.reset();
  stop = true;
  EXPECT_FALSE(fs::exists(win::ToHostPath(payload)));
  EXPECT_FALSE(Logged("HelpID downloaded successfully"));
}

TEST_F(ProductSequencesTest, ABadSetupFileIsRefused) {
  manager = std::make_unique<TProductInstallationManager>();
  const fs::path plain = Root() / "plain.exe";
  std::ofstream(plain) << "a program without a payload";
  quenor::test::ExpectMessage([&] { manager->ExtractInstallerFiles(plain.string()); },
                              "Cannot find installer settings. No payload found in " + plain.string() + ".");
  quenor::test::ExpectMessage([&] { manager->ExtractInstallerFiles((Root() / "absent.exe").string()); },
                "Cannot find setup file " + (Root() / "absent.exe").string());

  // A payload entry that climbs out of the payload folder.
  WriteFile("C:\\Evil\\xx\\evil.txt", "evil");
  const fs::path archive = Root() / "evil.7z";
  quenor::test::Make7zArchive(Host("C:\\Evil"), archive, {"-mhc=off"});
  quenor::test::PatchEntryNames(archive, u"xx", u"..");
  const fs::path setup = Root() / "evil.exe";
  std::ofstream(setup, std::ios::binary) << "program image" << std::ifstream(archive, std::ios::binary).rdbuf();
  quenor::test::ExpectMessage([&] { manager->ExtractInstallerFiles(setup.string()); }, "Cannot extract installer settings.");
  // The same setup cut short, as an interrupted download leaves it.
  fs::resize_file(setup, fs::file_size(setup) - 40);
  quenor::test::ExpectMessage([&] { manager->ExtractInstallerFiles(setup.string()); },
                              "Cannot find installer settings. The payload of " + setup.string() + " is damaged.");
  std::vector<std::string> outside;
  for (const auto& entry : fs::recursive_directory_iterator(Root()))
    if (entry.path().filename() == "evil.txt" && entry.path().parent_path().filename() != "xx")
      outside.push_back(entry.path().string());
  EXPECT_THAT(outside, IsEmpty());
}

// Another program of the user: a second name of source put at name into the first run folder made in temp, as
// soon as it appears (before the payload is written into it).
class RunFolderPlanter {
 public:
  RunFolderPlanter(const fs::path& temp, const fs::path& source, const std::string& name) : temp_(temp) {
    fs::create_directories(temp);
    inotify_ = inotify_init1(IN_CLOEXEC);
    inotify_add_watch(inotify_, temp.c_str(), IN_CREATE);
    thread_ = std::thread([this, source, name] {
      alignas(inotify_event) char events[4096];
      while (!stop_) {
        const ssize_t got = read(inotify_, events, sizeof events);
        for (ssize_t at = 0; at < got;) {
          const auto* event = reinterpret_cast<const inotify_event*>(events + at);
          at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
          if (!event->len || !std::string_view(event->name).ends_with(".ai")) continue;
          std::error_code ec;
          fs::create_hard_link(source, temp_ / event->name / name, ec);
          if (!ec) return;
        }
      }
    });
  }
  ~RunFolderPlanter() {
    stop_ = true;
    std::ofstream(temp_ / "wake");
    thread_.join();
    close(inotify_);
    fs::remove(temp_ / "wake");
  }

 private:
  fs::path temp_;
  int inotify_ = -1;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// The run takes from its own folder only what its extraction wrote: a library another program puts there under a
// new name (first in name order, and exporting the extension's entry) is never loaded, and the description is
// read as extracted, whatever is written at its file since.
TEST_F(ProductSequencesTest, TheExtensionAndTheDescriptionAreWhatTheExtractionWrote) {
  const fs::path planted = Outside() / "host-library.so";
  fs::copy_file(QUENOR_STUB_EXTENSION, planted);
  {
    RunFolderPlanter planter(Host(rt::GetTempFolder()), planted, "Aaa0.so");
    NewManager(SetupFile("24.1.0"), TInstallMode::imInstall);
  }
  const std::string folder = manager->FilesFolder();
  ASSERT_TRUE(fs::exists(Host(folder + "\\Aaa0.so"))) << "the planted library never landed";
  EXPECT_TRUE(Logged("Extension library: " + folder + "\\Quenor.so"));

  const std::string version = manager->SchemaNew().Settings().GetProductFullVersion();
  std::ofstream(Host(folder + "\\Installation.Release")) << ProductXml("99.0.0", {Program("99.0.0")});
  manager->SetInstallMode(TInstallMode::imUpdate);
  manager->SetInstallMode(TInstallMode::imInstall);
  manager->LoadSchemes();
  EXPECT_EQ(manager->SchemaNew().Settings().GetProductFullVersion(), version);
  EXPECT_THAT(version, ::testing::StartsWith("24.1.0"));
}

// The licence agreements and the help index copied into the programs folder are the files the run wrote: one
// another program puts beside them (a second name of a host file) is never copied nor recorded, and one put at
// a written file's name in its place is not copied either, and said once.
class SetupFilesPlantTest : public ProductSequencesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SetupFilesPlantTest, OnlyTheAgreementsAndHelpIndexTheRunWroteAreCopied) {
  const bool renamedOver = GetParam();
  const fs::path secret = Outside() / "secret.txt";
  std::ofstream(secret) << "the user's secret";
  NewManager(SetupFile("24.1.0", false), TInstallMode::imInstall);
  const std::string folder = manager->FilesFolder();
  fs::create_directories(Host(folder + "\\HelpID"));
  fs::create_hard_link(secret, Host(folder + "\\EULA\\PDF\\Secret.pdf"));
  fs::create_hard_link(secret, Host(folder + "\\HelpID\\Secret.HelpID"));
  if (renamedOver) {
    std::ofstream(Host(folder + "\\EULA\\PDF\\Other.tmp")) << "another program's agreement";
    fs::rename(Host(folder + "\\EULA\\PDF\\Other.tmp"), Host(folder + "\\EULA\\PDF\\License.pdf"));
  }
  ASSERT_TRUE(Run());
  EXPECT_FALSE(fs::exists(Host(std::string(kPrograms) + "\\Secret.pdf")));
  EXPECT_FALSE(fs::exists(Host(std::string(kPrograms) + "\\Help\\Secret.HelpID")));
  auto build = FindInstallationByUniqueID(manager->UniqueID());
  ASSERT_TRUE(build);
  if (renamedOver) {
    EXPECT_FALSE(fs::exists(Host(std::string(kPrograms) + "\\License.pdf")));
    EXPECT_TRUE(build->SetupFiles.empty());
    EXPECT_TRUE(Logged("Not copying " + folder + "\\EULA\\PDF\\License.pdf: it is not the file this run wrote there"));
  } else {
    EXPECT_EQ(ReadFile(std::string(kPrograms) + "\\License.pdf"), "pdf");
    EXPECT_EQ(build->SetupFiles, std::vector<std::string>{"License.pdf"});
  }
}

INSTANTIATE_TEST_SUITE_P(PlantedBesideOrRenamedOver, SetupFilesPlantTest, ::testing::Bool());

TEST_F(ProductSequencesTest, TheNativeImageToolsComeFromThePayloadOnlyWithItsConfigurationSource) {
  const struct {
    std::vector<std::string> files;
    bool configSource;
    bool removal;
  } cases[] = {{{}, false, false},
               {{"Plimsar.exe"}, false, false},
               {{"q7info.exe"}, true, false},
               {{"q7info.exe", "Plimsar.exe"}, true, true}};
  std::ofstream(Root() / "program.bin") << "program image";
  int n = 0;
  for (const auto& c : cases) {
    const fs::path payload = Root() / ("ngen-" + std::to_string(++n));
    fs::create_directories(payload);
    std::ofstream(payload / "Installation.Release") << "<installation/>";
    for (const auto& name : c.files) std::ofstream(payload / name) << name;
    const fs::path setup = payload.string() + ".exe";
    tools::BuildPayloadExecutable(Root() / "program.bin", payload, setup, tools::TPayloadPacking::Fast);
    manager = std::make_unique<TProductInstallationManager>();
    manager->ExtractInstallerFiles(setup.string());
    const std::string folder = manager->FilesFolder();
    EXPECT_EQ(manager->NGenExeConfigSource(), c.configSource ? rt::Path::Combine(folder, "q7info.exe") : "") << n;
    EXPECT_EQ(manager->NGenPlimsar(), c.removal ? rt::Path::Combine(folder, "Plimsar.exe") : "") << n;
  }
}

// A downloaded preferences file: its first ".zip" or ".QzvPref" entry (letter case as written), else itself.
struct InitialPreferencesCase {
  std::string name;
  std::vector<std::pair<std::string, std::string>> entries;
  bool wholeFile;
  std::string installed;  // the entry's content when not the whole file
  friend void PrintTo(const InitialPreferencesCase& c, std::ostream* os) { *os << c.name; }
};

class InitialPreferencesTest : public ProductSequencesTest,
                               public ::testing::WithParamInterface<InitialPreferencesCase> {};

TEST_P(InitialPreferencesTest, TheDownloadedFileGivesTheInitialPreferences) {
  const std::string downloaded = "C:\\Setup\\Preferences\\PREF-1.QZVPrf";
  WriteZip(downloaded, GetParam().entries);
  NewManager(SetupFile("24.1.0"), TInstallMode::imInstall);
  manager->SetPreferencesId("PREF-1");
  ASSERT_TRUE(Run());
  const std::string target =
      manager->GetTargetLocations(TFileBase::CommonSettings) + "\\InitialPreferences.QZVPrf";
  EXPECT_EQ(ReadFile(target), GetParam().wholeFile ? ReadFile(downloaded) : GetParam().installed);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, InitialPreferencesTest,
    ::testing::Values(
        InitialPreferencesCase{"FirstPreferencesEntry",
                               {{"readme.txt", "r"}, {"user.QzvPref", "prefs"}, {"later.zip", "z"}}, false, "prefs"},
        InitialPreferencesCase{"ZipInASubfolder", {{"Sub\\bundle.zip", "bundle"}, {"user.QzvPref", "prefs"}}, false,
                               "bundle"},
        InitialPreferencesCase{"OtherLetterCase", {{"user.QZVPREF", "prefs"}, {"bundle.ZIP", "bundle"}}, true, ""},
        InitialPreferencesCase{"NoPreferencesEntry", {{"readme.txt", "r"}}, true, ""}),
    [](const auto& info) { return info.param.name; });

// The Uninstall entry: the major version after the name only above 1; a description with features can be
// modified, one without cannot.
struct UninstallEntryCase {
  std::string version;
  bool withFeatures;
  std::string displayName;
  friend void PrintTo(const UninstallEntryCase& c, std::ostream* os) { *os << c.version; }
};

class UninstallEntryTest : public ProductSequencesTest, public ::testing::WithParamInterface<UninstallEntryCase> {};

TEST_P(UninstallEntryTest, NamesTheBuildAndItsCommands) {
  const auto& c = GetParam();
  NewManager(SetupFile(c.version, true, {}, c.withFeatures), TInstallMode::imInstall);
  ASSERT_TRUE(Run());
  std::string expected = std::string("[") + kUninstallRoot + R"(\Quenor Test <id>]
"DisplayName"="<name>"
"UninstallString"="\"C:\\Program Files\\Quenor Test\\System\\Installation\\QuenorInstaller.exe\" -Uninstall -UniqueID:\"<id>\""
"InstallLocation"="C:\\Program Files\\Quenor Test"
"DisplayIcon"="C:\\Program Files\\Quenor Test\\QTest.exe"
"Publisher"="Quenor"
"URLInfoAbout"="https://www.quenor.com"
"HelpLink"="https://www.quenor.com"
"DisplayVersion"="<version>.1"
"EstimatedSize"=dword:00000000
"NoRepair"=dword:00000001
)" + (c.withFeatures ? R"("ModifyPath"="\"C:\\Program Files\\Quenor Test\\System\\Installation\\QuenorInstaller.exe\" -Modify -UniqueID:\"<id>\""
)" : "\"NoModify\"=dword:00000001\n") + "\n";
  for (const auto& [token, value] : {std::pair<std::string, std::string>{"<id>", manager->UniqueID()},
                                     {"<name>", c.displayName},
                                     {"<version>", c.version}})
    for (auto at = expected.find(token); at != std::string::npos; at = expected.find(token, at + value.size()))
      expected.replace(at, token.size(), value);
  EXPECT_THAT(UninstallEntries(), HasSubstr(expected));
}

INSTANTIATE_TEST_SUITE_P(Versions, UninstallEntryTest,
                         ::testing::Values(UninstallEntryCase{"1.0.0", false, "Quenor Test"},
                                           UninstallEntryCase{"24.1.0", true, "Quenor Test 24"}),
                         [](const auto& info) {
                           return info.param.withFeatures ? "Major24WithFeatures" : "Major1WithoutFeatures";
                         });

}  // namespace
}  // namespace quenor::engine::test
