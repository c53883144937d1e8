// The installer's switches and the configuration files, applied to a run's installation data.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/installation/WizardServices.h"
#include "platform/core/process/CommandLine.h"
#include "tests/wizard/WizardTestSupport.h"
#include "wizard/mainwindow/CommandLineSwitches.h"
#include "wizard/forms/InstallerWizardServices.h"

namespace quenor::wizard::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

class SwitchesTest : public WizardTest {
 protected:
  void SetUp() override {
    WizardTest::SetUp();
    engine::SetWizardServices(&services_);
    data_ = std::make_unique<TInstallationData>();
    data_->SetSetupFile("C:\\Setup\\QuenorInstaller.exe");
  }
  void TearDown() override {
    data_.reset();
    engine::SetWizardServices(nullptr);
    WizardTest::TearDown();
  }
  void Process(const std::vector<std::string>& arguments) { ProcessCommandLine(*data_, arguments, "setup.exe"); }
  // A configuration file at a Windows path.
  std::string Config(std::string_view name, std::string_view settings, std::string_view features = {}) {
    const std::string file = "C:\\Config\\" + std::string(name);
    WriteFile(file, "<?xml version=\"1.0\"?><installationConfiguration><settings>" + std::string(settings) +
                        "</settings><features>" + std::string(features) + "</features></installationConfiguration>");
    return file;
  }
  TInstallationData& Data() { return *data_; }
  engine::TProductInstallationManager& Engine() { return data_->InstallManager(); }

 private:
  TInstallerWizardServices services_;
  std::unique_ptr<TInstallationData> data_;
};

struct TSwitchCase {
  const char* Name;
  std::vector<std::string> Arguments;
  std::function<void(TInstallationData&)> Check;
};

TEST_F(SwitchesTest, EverySwitchInAnyLetterCase) {
  using M = TInstallMode;
  const std::vector<TSwitchCase> cases = {
      {"AutoInstall", {"-autoinstall"}, [](auto& d) { EXPECT_TRUE(d.AutoInstall()); }},
      {"NoPatch", {"-NOPATCH"}, [](auto& d) { EXPECT_TRUE(d.NoPatch()); }},
      {"InstallAll", {"-InstallAll"}, [](auto& d) { EXPECT_TRUE(d.InstallAll()); }},
      {"SelfRemove", {"-selfremove"}, [](auto& d) { EXPECT_TRUE(d.SelfRemove()); }},
      {"NGenDisable", {"-NGenDisable"}, [](auto& d) { EXPECT_FALSE(d.InstallManager().NGenEnabled()); }},
      {"NGenWait", {"-ngenwait"}, [](auto& d) { EXPECT_TRUE(d.InstallManager().WaitForNGenUpdate()); }},
      {"SessionID", {"-SessionID:abc"}, [](auto& d) {
         EXPECT_EQ(d.SessionID(), "abc");
         EXPECT_TRUE(d.ExternalCredentialsDefined());
       }},
      {"DebugSetup", {"-debugsetup:C:\\Other\\setup.exe"}, [](auto& d) { EXPECT_EQ(d.SetupFile(), "C:\\Other\\setup.exe"); }},
      {"Schema", {"-Schema:C:\\s.xml"}, [](auto& d) { EXPECT_EQ(d.InstallManager().SchemaExternal(), "C:\\s.xml"); }},
      {"UISimple", {"-UI:Simple"}, [](auto& d) { EXPECT_EQ(d.UIType(), TUIType::uiSimple); }},
      {"UINoneLowerCaseIsUnattended", {"-UI:none"}, [](auto& d) {
         EXPECT_EQ(d.UIType(), TUIType::uiNone);
         EXPECT_TRUE(d.AutoInstall());
       }},
      {"LaterUIWins", {"-UI:None", "-UI:Full"}, [](auto& d) {
         EXPECT_EQ(d.UIType(), TUIType::uiFull);
         EXPECT_FALSE(d.AutoInstall());
       }},
      {"ProcessID", {"-ProcessID:4321"}, [](auto& d) { EXPECT_EQ(d.QZVProcessID(), 4321u); }},
      {"ProcessIDNotANumber", {"-ProcessID:abc"}, [](auto& d) { EXPECT_EQ(d.QZVProcessID(), 0u); }},
      {"ProgramsNormalised", {"-Programs:D:/Apps//Quenor Studio/"}, [](auto& d) {
         EXPECT_EQ(d.InstallManager().GetTargetLocations(engine::TFileBase::Programs), "D:\\Apps\\Quenor Studio");
       }},
      {"DocumentsNormalised", {"-Documents:D:\\Docs\\\\Q\\"}, [](auto& d) {
         EXPECT_EQ(d.InstallManager().GetTargetLocations(engine::TFileBase::Documents), "D:\\Docs\\Q");
       }},
      {"UserAndPassword", {"-User:ann", "-Password:secret"}, [](auto& d) {
         EXPECT_EQ(d.UserName(), "ann");
         EXPECT_EQ(d.Password(), "secret");
         EXPECT_TRUE(d.ExternalCredentialsDefined());
       }},
      {"UnknownIgnored", {"-Whatever", "-RunAsInvoker", "TestMode"}, [](auto& d) {
         EXPECT_EQ(d.UIType(), TUIType::uiFull);
         EXPECT_FALSE(d.AutoInstall());
       }},
      {"InstallModeStays", {}, [](auto& d) { EXPECT_EQ(d.InstallMode(), M::imInstall); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TearDown();
    SetUp();
    Process(c.Arguments);
    c.Check(Data());
  }
}

TEST_F(SwitchesTest, ExtractedFilesModeIsUnattended) {
  Process({"-Extracted:C:/Extracted/"});
  EXPECT_EQ(Engine().ExtractedPath(), "C:\\Extracted");
  EXPECT_TRUE(Data().AutoInstall());
}

TEST_F(SwitchesTest, AWrongUITypeNamesTheValue) {
  try {
    Process({"-UI:Fancy"});
    FAIL() << "no error";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Wrong UI type value: Fancy");
  }
}

TEST_F(SwitchesTest, ModeSwitchesWithoutAnInstalledBuildAreProductNotFound) {
  for (const char* mode : {"-Modify", "-update", "-UNINSTALL"}) {
    TearDown();
    SetUp();
    EXPECT_THROW(Process({mode, "-UniqueID:{00000000-0000-0000-0000-000000000001}"}), EProductNotFound) << mode;
    EXPECT_EQ(Data().ExitCode(), 2) << mode;
  }
  // The last mode switch is the one that counts.
  TearDown();
  SetUp();
  EXPECT_THROW(Process({"-Uninstall", "-Modify", "-Update"}), EProductNotFound);
  EXPECT_EQ(Data().InstallMode(), TInstallMode::imUpdate);
}

TEST_F(SwitchesTest, OnlyTheFirstConfigIsReadEvenWhenItComesLast) {
  const std::string first = Config("first.xml", "<ProgramsPath>D:\\First</ProgramsPath><UIType>None</UIType>",
                                   "<feature name=\"Examples\"/>");
  const std::string second = Config("second.xml", "<ProgramsPath>D:\\Second</ProgramsPath>");
  Process({"-UI:Simple", "-Config:" + first, "-Config:" + second});
  EXPECT_EQ(Engine().GetTargetLocations(engine::TFileBase::Programs), "D:\\First");
  // "-UI:" beats the file; the file's unattended run stays.
  EXPECT_EQ(Data().UIType(), TUIType::uiSimple);
  EXPECT_TRUE(Data().AutoInstall());
  EXPECT_THAT(std::vector<std::string>(Data().FeaturesToSelect().begin(), Data().FeaturesToSelect().end()),
              ElementsAre("Examples"));
}

TEST_F(SwitchesTest, PrecedenceOfTheSources) {
  // The file beside the program, then "-Config:", then the switches.
  Data().LoadConfiguration(Config("beside.cfg", "<UIType>Simple</UIType><ProgramsPath>D:\\Beside</ProgramsPath>"
                                                "<UserName>ann</UserName><UserPassword>one</UserPassword>",
                                  "<feature name=\"A\"/>"));
  EXPECT_EQ(Data().UIType(), TUIType::uiSimple);
  Process({"-Config:" + Config("run.xml", "<UIType>Full</UIType><UserName>bob</UserName>", "<feature name=\"b\"/>"),
           "-Programs:D:\\Switch"});
  EXPECT_EQ(Data().UIType(), TUIType::uiFull);
  EXPECT_EQ(Engine().GetTargetLocations(engine::TFileBase::Programs), "D:\\Switch");
  // The second file's settings merge into the first's: its user name goes with the first password.
  EXPECT_EQ(Data().UserName(), "bob");
  EXPECT_EQ(Data().Password(), "one");
  // Both files' features, each once.
  EXPECT_EQ(Data().FeaturesToSelect().size(), 2u);
  EXPECT_TRUE(Data().FeaturesToSelect().contains("B"));
}

TEST_F(SwitchesTest, ConfigurationFileEdgeCases) {
  Data().LoadConfiguration("C:\\Nowhere\\setup.cfg");
  EXPECT_FALSE(Data().InstallConfig().Loaded());
  EXPECT_THAT(Logged(), Contains(HasSubstr("Configuration file not found")));
  Data().LoadConfiguration(Config("half.cfg", "<UserName>ann</UserName>"));
  EXPECT_TRUE(Data().InstallConfig().Loaded());
  EXPECT_FALSE(Data().ExternalCredentialsDefined());
  EXPECT_EQ(Data().UserName(), "");
  Data().LoadConfiguration(Config("none.cfg", "<UIType>None</UIType>"));
  EXPECT_TRUE(Data().AutoInstall());
}

// A configuration that stands at its name but cannot be read ends the start with its own error, which names
// the file and what is wrong, whether it came with "-Config:" or lies beside the program; one that is not there
// at all is said on the console too when "-Config:" named it.
TEST_F(SwitchesTest, AConfigurationThatCannotBeReadIsItsOwnErrorNamingTheFile) {
  std::filesystem::create_directories(Host("C:\\Config\\folder.xml"));
  const std::string quiet = Config("quiet.xml", "<uiType>Quiet</uiType>");
  const struct {
    std::function<void()> load;
    std::string message;
  } cases[] = {
      {[&] { Process({"-Config:C:\\Config\\folder.xml"}); },
       "Cannot load config from C:\\Config\\folder.xml: not a regular file: it is a folder"},
      {[&] { Process({"-Config:" + quiet}); }, "Cannot load config from " + quiet + ": Wrong UI type value: Quiet"},
      {[&] { Data().LoadConfiguration("C:\\Config\\folder.xml"); },
       "Cannot load config from C:\\Config\\folder.xml: not a regular file: it is a folder"},
  };
  for (const auto& c : cases) {
    try {
      c.load();
      ADD_FAILURE() << "no error: " << c.message;
    } catch (const EConfigurationUnreadable& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
  Process({"-Config:C:\\Nowhere\\run.xml"});
  EXPECT_THAT(Logged(), Contains("WARNING: Configuration file not found: C:\\Nowhere\\run.xml"));
}

// Arguments that are no switch stay ignored, and each is named once in a warning, the value of a switch
// nobody knows left out however it is joined to its name, and an argument that is no switch at all, which may
// be the value of the one before it, named by its place; the program entry's and the runtime's own switches
// are no strangers.
TEST_F(SwitchesTest, AnArgumentThatIsNoSwitchIsNamedInAWarning) {
  Process({"-Unistall", "-UI:Full", "-Bogus", "-Pasword:hunter2", "stray.cfg", "/Uninstall", "-RunAsInvoker",
           "/RunAsAdmin", "-TestMode", "/IgnoreGlobalTestMode", "-AutoInstall", "/Password:hunter2",
           "-Password=hunter2", "-Password", "hunter2"});
  std::vector<std::string> warnings;
  for (const auto& line : Logged()) {
    EXPECT_THAT(line, Not(HasSubstr("hunter2")));
    if (line.starts_with("WARNING: ")) warnings.push_back(line);
  }
  const std::string tail = " is no switch of the installer and is ignored.";
  const std::string leftOut = " (its text left out: it may be a secret)";
  EXPECT_THAT(warnings,
              ElementsAre("WARNING: The argument \"-Unistall\"" + tail, "WARNING: The argument \"-Bogus\"" + tail,
                          "WARNING: The argument \"-Pasword:***\"" + tail,
                          "WARNING: The argument number 5" + leftOut + tail,
                          "WARNING: The argument \"/Uninstall\"" + tail,
                          "WARNING: The argument \"/Password:***\"" + tail,
                          "WARNING: The argument \"-Password=***\"" + tail,
                          "WARNING: The argument \"-Password\"" + tail,
                          "WARNING: The argument number 15" + leftOut + tail));
  EXPECT_EQ(Data().InstallMode(), TInstallMode::imInstall);
  EXPECT_TRUE(Data().AutoInstall());
}

TEST_F(SwitchesTest, AnEmptyCacheFolderKeepsTheDescriptionsLocator) {
  std::filesystem::create_directories(Host("C:\\Setup\\Quenor Cache"));
  Process({});
  EXPECT_EQ(Engine().CacheFolder(), "");
  EXPECT_NE(Engine().LocatorType(), engine::TLocatorType::Offline);
  WriteFile("C:\\Setup\\Quenor Cache\\Program.cache", "x");
  Process({});
  EXPECT_EQ(Engine().LocatorType(), engine::TLocatorType::Offline);
}

// The removal's copy runs in a folder of its own in Temp: a configuration found beside it was put there by
// another program, and would choose its mode, folders or credentials.
TEST(ConfigurationBesideProgramTest, TheRemovalsCopyTakesNoneFromItsFolder) {
  EXPECT_THAT(ConfigurationBesideProgram({"-Uninstall", "-UI:None"}), ::testing::EndsWith(".cfg"));
  for (const char* copy : {"-SelfRemove", "-selfremove"})
    EXPECT_EQ(ConfigurationBesideProgram({"-Uninstall", copy, "-UI:None"}), "") << copy;
}

TEST(MaskCommandLineTest, SecretsAreMaskedHoweverQuoted) {
  struct Case {
    const char* commandLine;
    const char* logged;
  } cases[] = {
      {R"(setup.exe -User:ann -Password:p@ss -SessionID:{1-2} -UI:None)",
       R"(setup.exe -User:ann -Password:*** -SessionID:*** -UI:None)"},
      {R"(setup.exe "-password:with blank" -x)", R"(setup.exe "-password:***" -x)"},
      {R"(setup.exe -Password:"with blank" -x)", R"(setup.exe -Password:*** -x)"},
      {R"(setup.exe "-Password:ab\"cd ef" -x)", R"(setup.exe "-Password:***" -x)"},
      {R"(setup.exe -Password:ab\"cd -x)", R"(setup.exe -Password:*** -x)"},
      {R"(setup.exe "-SessionID:a b\\" -x)", R"(setup.exe "-SessionID:***" -x)"},
      {R"(setup.exe -Password:ab\ -x)", R"(setup.exe -Password:*** -x)"},
      // An escaped closing quote keeps the group open to the end, as the program reads it too.
      {R"(setup.exe "-Password:a b\" -UI:None)", R"(setup.exe "-Password:***")"},
      {R"(setup.exe -Password: -x)", R"(setup.exe -Password:*** -x)"},
      {R"(setup.exe "-Password:" -x)", R"(setup.exe "-Password:***" -x)"},
      {"setup.exe\t-sessionid:{1}\t-UI:None", "setup.exe\t-sessionid:***\t-UI:None"},
      // Every value but those of the known switches that carry none, however the switch is spelt and its
      // value joined to it; an argument that is no switch may be the value of the one before it.
      {R"(setup.exe -Access_Token:abc -user_pin:1234 -Programs:C:\pass -UniqueID:{1})",
       R"(setup.exe -Access_Token:*** -user_pin:*** -Programs:C:\pass -UniqueID:{1})"},
      {R"(setup.exe -Pasword:X /Password:X -Password=X -Password X "-Password" "X Y" -AutoInstall)",
       R"(setup.exe -Pasword:*** /Password:*** -Password=*** -Password *** "-Password" "***" -AutoInstall)"},
      {R"(setup.exe -UI:None -Documents:C:\D -Config:C:\a.xml -DebugSetup:C:\s.exe -RunAsInvoker /TestMode)",
       R"(setup.exe -UI:None -Documents:C:\D -Config:C:\a.xml -DebugSetup:C:\s.exe -RunAsInvoker /TestMode)"},
      {R"(setup.exe /UI:None -Schema=C:\x.xml -Unknown: stray)", R"(setup.exe /UI:*** -Schema=*** -Unknown:*** ***)"},
      {R"("C:\Setup Files\-Password:x.exe" -Programs:"C:\a b")",
       R"("C:\Setup Files\-Password:x.exe" -Programs:"C:\a b")"},
  };
  for (const auto& test : cases) EXPECT_EQ(MaskCommandLine(test.commandLine), test.logged) << test.commandLine;
}

TEST(MaskCommandLineTest, TheProgramsOwnCommandLineKeepsNoSecret) {
  // The argument that came to light logged as "-Password:***"cd ef".
  const std::vector<std::string> arguments = {R"(C:\Setup\setup.exe)", R"(-Password:ab"cd ef\)", "-SessionID:",
                                              "-UI:None"};
  EXPECT_EQ(MaskCommandLine(win::JoinCommandLine(arguments)),
            R"(C:\Setup\setup.exe "-Password:***" -SessionID:*** -UI:None)");
}

}  // namespace
}  // namespace quenor::wizard::test
