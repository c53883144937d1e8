#include <gtest/gtest.h>

#include "engine/schema/InstallationConfig.h"
#include "tests/engine/FormatTestSupport.h"
#include "tests/support/MachineRootTest.h"

namespace quenor::engine {
namespace {

class InstallationConfigTest : public quenor::test::MachineRootTest {
 protected:
  std::string LoadError(const std::string& text) {
    WriteFile("C:\\cfg\\x.cfg", text);
    return test::MessageOf([&] { config.LoadFromFile("C:\\cfg\\x.cfg"); });
  }
  TInstallationConfiguration config;
};

TEST_F(InstallationConfigTest, TwoFilesMergeTheLaterWinning) {
  WriteFile("C:\\Setup\\QuenorInstaller.cfg",
            "<installationConfiguration><settings><programsPath>C:\\Q</programsPath><uiType>None</uiType>"
            "<userName>ann</userName><preferencesId>P1</preferencesId></settings>"
            "<features><feature name=\"Core\"/><feature name=\"Help\"/></features>"
            "<extensions><extension hrid=\"old\"/></extensions></installationConfiguration>");
  WriteFile("C:\\Setup\\unattended.xml",
            "<?xml version=\"1.0\"?><installationConfiguration><SETTINGS><DocumentsPath>D:\\Docs</DocumentsPath>"
            "<preferencesId>P2</preferencesId><preferencesId>P3</preferencesId><unknown>x</unknown></SETTINGS>"
            "<Features><Feature name=\"Examples\"/></Features>"
            "<extensions><extension hrid=\"quenor.router\" versionGuid=\"{1}\"/><extension hrid=\"quenor.sim\"/>"
            "</extensions><other/></installationConfiguration>");
  config.LoadFromFile("C:\\Setup\\QuenorInstaller.cfg");
  config.LoadFromFile("C:\\Setup\\unattended.xml");
  ASSERT_TRUE(config.Loaded());
  const TConfigurationSettings& settings = config.Settings();
  EXPECT_EQ(settings.ProgramsPath(), "C:\\Q");
  EXPECT_EQ(settings.DocumentsPath(), "D:\\Docs");
  EXPECT_EQ(settings.UIType(), TUIType::uiNone) << "the run stays unattended";
  EXPECT_EQ(settings.UserName(), "ann");
  EXPECT_EQ(settings.UserPassword(), "");
  EXPECT_EQ(settings.PreferencesId(), "P3");
  ASSERT_EQ(config.Features().size(), 1u) << "the features of the last file only";
  EXPECT_EQ(config.Features()[0]->Name(), "Examples");
  ASSERT_EQ(config.Extensions().size(), 2u);
  EXPECT_EQ(config.Extensions()[0]->VersionGuid(), "{1}");
  EXPECT_EQ(config.Extensions()[1]->HRID(), "quenor.sim");
  EXPECT_EQ(config.Extensions()[1]->VersionGuid(), "");
}

TEST_F(InstallationConfigTest, SettingValuesAreTheWholeTextContent) {
  ASSERT_EQ(LoadError("<installationConfiguration><settings><UITYPE>simple</UITYPE>"
                      "<userPassword>a<![CDATA[<b>]]>c<!-- not text --></userPassword></settings>"
                      "</installationConfiguration>"),
            "");
  EXPECT_EQ(config.Settings().UIType(), TUIType::uiSimple);
  EXPECT_EQ(config.Settings().UserPassword(), "a<b>c");
}

TEST_F(InstallationConfigTest, FailuresGiveTheirMessages) {
  struct Case {
    std::string document;
    std::string message;
  } cases[] = {
      {"<installationConfiguration", "Cannot load config from C:\\cfg\\x.cfg"},
      {"<InstallationConfiguration/>", "Cannot find \"installationConfiguration\" node"},
      {"<installationConfiguration><Features><!-- all --></Features></installationConfiguration>",
       "Invalid node name \"#comment\" in parent node \"Features\""},
      {"<installationConfiguration><extensions><feature name=\"x\"/></extensions></installationConfiguration>",
       "Invalid node name \"feature\" in parent node \"extensions\""},
      {"<installationConfiguration><features><feature/></features></installationConfiguration>",
       "Missing attribute \"name\" in node \"feature\""},
      {"<installationConfiguration><extensions><extension versionGuid=\"g\"/></extensions></installationConfiguration>",
       "Missing attribute \"hrid\" in node \"extension\""},
      {"<installationConfiguration><settings><uiType>Quiet</uiType></settings></installationConfiguration>",
       "Wrong UI type value: Quiet"},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(LoadError(test.document), test.message) << test.document;
    EXPECT_FALSE(config.Loaded());
  }
  EXPECT_EQ(test::MessageOf([&] { config.LoadFromFile("C:\\cfg\\missing.cfg"); }),
            "Cannot find config file C:\\cfg\\missing.cfg");
}

TEST_F(InstallationConfigTest, FailedLoadKeepsWhatWasReadBefore) {
  EXPECT_NE(LoadError("<installationConfiguration><settings><userName>bob</userName></settings>"
                      "<features><feature name=\"A\"/><bad/></features></installationConfiguration>"),
            "");
  EXPECT_EQ(config.Settings().UserName(), "bob");
  EXPECT_EQ(config.Features().size(), 1u);
  EXPECT_FALSE(config.Loaded());
}

}  // namespace
}  // namespace quenor::engine
