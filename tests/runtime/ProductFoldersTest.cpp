#include "runtime/files/ProductFolders.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/files/Files.h"
#include "platform/core/settings/TRegistryIniFile.h"
#include "runtime/files/FSUtils.h"
#include "runtime/host/HostBridges.h"
#include "runtime/files/ProductLayout.h"
#include "tests/support/MachineRootTest.h"

namespace rt {
namespace {

class ProductFoldersTest : public quenor::test::MachineRootTest {
 protected:
  void PoseAs(std::string_view executable) {
    SetModulePathForTesting(executable);
    ResetProductFoldersForTesting();
  }
  void TearDown() override {
    PoseAs("C:\\Setup\\QuenorInstaller.exe");
    MachineRootTest::TearDown();
  }
};

TEST_F(ProductFoldersTest, StandAloneLayoutUsesTheDefaultPreferenceLocation) {
  PoseAs("C:\\Setup\\QuenorInstaller.exe");
  EXPECT_FALSE(IsInstalledProductLayout());
  EXPECT_EQ(GetApplicationPath(), "C:\\Setup\\");
  EXPECT_EQ(GetApplicationFileName(), "QuenorInstaller.exe");
  EXPECT_EQ(GetSystemPath(), "C:\\Setup\\System\\");
  EXPECT_EQ(GetResourcesPath(), "C:\\Setup\\System\\Resources\\");
  EXPECT_EQ(GetApplicationHelpPath(), "C:\\Setup\\Help\\");
  EXPECT_EQ(GetHelpPath(), "C:\\Setup\\System\\Help\\");
  EXPECT_EQ(GetApplicationPreferencesKey(), "Software\\Quenor2004\\Corvane");
  EXPECT_EQ(GetProductPreferencesKey(), "Software\\Quenor\\Quenor2004\\Corvane");
  EXPECT_EQ(GetApplicationDataPath(), "C:\\ProgramData\\Quenor2004");
  EXPECT_TRUE(FolderExists("C:\\ProgramData\\Quenor2004"));
  EXPECT_EQ(GetExtensionsPath(), "C:\\ProgramData\\Quenor2004\\Extensions\\");
}

TEST_F(ProductFoldersTest, InstalledLayoutReadsPrefFolderIniOnce) {
  WriteFile("C:\\Product\\System\\PrefFolder.ini",
            "[Preference Location]\r\nApplication=Foo\r\nName=Studio 5\r\nBuild=5.1.2\r\n");
  PoseAs("C:\\Product\\System\\Studio.exe");
  EXPECT_TRUE(IsInstalledProductLayout());
  EXPECT_EQ(GetSystemPath(), "C:\\Product\\System\\");
  EXPECT_EQ(GetApplicationPreferencesKey(), "Software\\Foo\\Corvane");
  EXPECT_EQ(GetPreferenceName(), "Studio 5");
  EXPECT_EQ(GetPreferenceBuild(), "5.1.2");
  EXPECT_EQ(GetProductRegistryKey(), "Software\\Quenor\\Studio 5");

  std::filesystem::remove(Host("C:\\Product\\System\\PrefFolder.ini"));
  EXPECT_TRUE(IsInstalledProductLayout()) << "tested once";
  EXPECT_EQ(GetApplicationPreferencesKey(), "Software\\Foo\\Corvane") << "computed once";
}

TEST_F(ProductFoldersTest, AnExecutableInAHostFolderFindsTheProductAroundIt) {
  auto product = Root() / "opt" / "Product";
  std::filesystem::create_directories(product / "System");
  std::ofstream(product / "System" / "PrefFolder.ini") << "[Preference Location]\r\nApplication=Foo\r\n";
  PoseAs((product / "Bin" / "Studio").string());
  EXPECT_TRUE(IsInstalledProductLayout());
  EXPECT_EQ(GetApplicationPreferencesKey(), "Software\\Foo\\Corvane");
}

TEST_F(ProductFoldersTest, TheRegistryPreferenceLocationWinsOverTheFile) {
  WriteFile("C:\\Setup\\System\\PrefFolder.ini", "[Preference Location]\r\nApplication=FromFile\r\n");
  win::TRegistryIniFile("Software\\Quenor2004").WriteString("Preference Location", "Application", "FromRegistry");
  PoseAs("C:\\Setup\\QuenorInstaller.exe");
  EXPECT_EQ(GetApplicationRegistryKey(), "Software\\FromRegistry");
}

TEST_F(ProductFoldersTest, TheClientWrapperKeepsASystemFolderAndMovesTheExtensions) {
  WriteFile("C:\\Product\\System\\Bin\\Kalvenor.dll", "");
  PoseAs("C:\\Product\\System\\Bin\\Host.exe");
  EXPECT_TRUE(IsClientWrapperPresent());
  EXPECT_EQ(GetSystemPath(), "C:\\Product\\System\\Bin\\");
  EXPECT_EQ(GetExtensionsPath(), "C:\\Product\\System\\Bin\\Extensions\\");
  PoseAs("C:\\Product\\Bin\\Host.exe");
  WriteFile("C:\\Product\\Bin\\Kalvenor.dll", "");
  EXPECT_EQ(GetSystemPath(), "C:\\Product\\Bin\\System\\");
}

TEST_F(ProductFoldersTest, TheCaseOfTheExecutablePathIsKept) {
  PoseAs("C:\\Program Files\\Quenor\\Setup.exe");
  EXPECT_EQ(GetApplicationPath(), "C:\\Program Files\\Quenor\\");
  // A program run from a host folder outside the machine root.
  PoseAs("/opt/quenor/QuenorInstaller");
  EXPECT_EQ(GetApplicationPath(), "/opt/quenor/");
  EXPECT_EQ(GetApplicationFileName(), "QuenorInstaller");
}

TEST_F(ProductFoldersTest, SpecialFoldersAndTemporaryFiles) {
  EXPECT_EQ(GetCommonAppDataPath(), "C:\\ProgramData");
  EXPECT_EQ(GetCommonDocumentsPath(), "C:\\Users\\Public\\Documents");
  EXPECT_EQ(GetWindowsPath(), "C:\\Windows");
  std::string name = NewTemporaryFileName();
  ASSERT_TRUE(name.starts_with(GetTemporaryPath() + "Pro")) << name;
  EXPECT_TRUE(name.ends_with(".tmp"));
  EXPECT_TRUE(win::FileExists(name));
  EXPECT_NE(NewTemporaryFileName(), name);
}

TEST_F(ProductFoldersTest, LanguageMappingsMapTheSystemLocale) {
  PoseAs("C:\\Setup\\QuenorInstaller.exe");
  EXPECT_EQ(GetHelpLanguageLCID(), 0x0809);
  EXPECT_EQ(GetSystemPrimaryLanguage(), 9);
  WriteFile("C:\\Setup\\System\\Resources\\LanguageMappings.dat", "bad line\r\n2057=1033\r\n2057=7\r\n");
  ResetProductFoldersForTesting();
  EXPECT_EQ(GetHelpLanguageLCID(), 1033);
}

TEST_F(ProductFoldersTest, ProductMacros) {
  PoseAs("C:\\Setup\\QuenorInstaller.exe");
  EXPECT_EQ(ExpandProductMacros("%productname%[%AppName%]"), "[QuenorInstaller.exe]");
}

}  // namespace
}  // namespace rt
