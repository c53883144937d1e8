#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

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
      {"<installationConfiguration",
       "Cannot load config from C:\\cfg\\x.cfg: not XML at line 1, column 26: Error parsing start element tag"},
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

// What stands at the name but cannot be read as a configuration is named, with what is wrong with it: never
// a wait on a pipe nobody writes, never a folder taken for a missing file.
TEST_F(InstallationConfigTest, WhatCannotBeReadIsNamedWithWhatIsWrong) {
  const std::string broken = "<installationConfiguration>\r\n  <settings>\n  </setings>\n</installationConfiguration>";
  std::string wide = "\xFF\xFE";
  for (char c : broken) wide += std::string{c, '\0'};
  std::filesystem::create_directories(Host("C:\\cfg\\folder.cfg"));
  WriteFile("C:\\cfg\\broken.cfg", broken);
  WriteFile("C:\\cfg\\wide.cfg", wide);
  WriteFile("C:\\cfg\\declared.cfg", "<?xml version=\"1.0\" encoding='utf-16' ?>\n<installationConfiguration/>");
  WriteFile("C:\\cfg\\bom.cfg", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UCS-2\"?><installationConfiguration/>");
  ASSERT_EQ(::mkfifo(Host("C:\\cfg\\pipe.cfg").c_str(), 0600), 0);
  // Larger than any configuration: refused before it is read (a gigabyte took minutes, read twice).
  WriteFile("C:\\cfg\\huge.cfg", "<installationConfiguration/>");
  std::filesystem::resize_file(Host("C:\\cfg\\huge.cfg"), 1024 * 1024 + 1);
  // A host path that the system joined a Windows name onto is named in one style.
  const std::string host = Host("C:\\cfg").string();
  struct Case {
    std::string file;
    std::string message;
  } cases[] = {
      {"C:\\cfg\\folder.cfg", "Cannot load config from C:\\cfg\\folder.cfg: not a regular file: it is a folder"},
      {"C:\\cfg\\pipe.cfg", "Cannot load config from C:\\cfg\\pipe.cfg: not a regular file"},
      {"C:\\cfg\\huge.cfg", "Cannot load config from C:\\cfg\\huge.cfg: it holds 1048577 bytes, more than such a "
                              "file ever does (at most 1048576)"},
      {"C:\\cfg\\broken.cfg",
       "Cannot load config from C:\\cfg\\broken.cfg: not XML at line 3, column 5: Start-end tags mismatch"},
      {"C:\\cfg\\wide.cfg",
       "Cannot load config from C:\\cfg\\wide.cfg: not XML at line 3, column 5: Start-end tags mismatch"},
      {"C:\\cfg\\declared.cfg",
       "Cannot load config from C:\\cfg\\declared.cfg: wrong encoding: it declares \"utf-16\" but holds 8-bit text"},
      {"C:\\cfg\\bom.cfg",
       "Cannot load config from C:\\cfg\\bom.cfg: wrong encoding: it declares \"UCS-2\" but holds 8-bit text"},
      {host + "\\broken.cfg",
       "Cannot load config from " + host + "/broken.cfg: not XML at line 3, column 5: Start-end tags mismatch"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(test::MessageOf([&] { config.LoadFromFile(c.file); }), c.message) << c.file;
    EXPECT_FALSE(config.Loaded());
  }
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
