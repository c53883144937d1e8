// The host seam: what the runtime answers while a test poses a host, and that it forgets the host after.
#include <gtest/gtest.h>

#include "runtime/diagnostics/Exception.h"
#include "runtime/host/HostBinding.h"
#include "runtime/host/HostBridges.h"
#include "tests/support/FakeHost.h"
#include "tests/support/MachineRootTest.h"

namespace rt {
namespace {

class HostSeamTest : public quenor::test::MachineRootTest {};

TEST_F(HostSeamTest, APosedHostAnswersThroughTheRuntimeAndIsGoneAfterwards) {
  {
    // The host is posed for as long as this object lives. The closing brace of the block ends it,
    // and the checks after that see the runtime without a host.
    quenor::test::FakeHost host;
    host.GUIManager().MainWindow = 0x1234;
    host.StringOptions["URLs/Documentation"] = "https://docs.example/";
    host.BooleanOptions["ThemedDialogs"] = true;
    host.HelpTopics["Dialog.Server"] = "server.htm";
    host.ServerNames["Module"] = "HelpServer";

    ASSERT_TRUE(GetClient());
    EXPECT_FALSE(GetUIThemeManager() == nullptr);
    EXPECT_EQ(GetClientMainWindow(), 0x1234u);
    host.Client().ProductName = "Board Studio";
    EXPECT_EQ(GetClientProductName(), "Board Studio");
    EXPECT_EQ(ExpandProductMacros("Please upgrade %PRODUCTNAME%."), "Please upgrade Board Studio.");
    EXPECT_EQ(GetInternalOptionString("URLs", "Documentation"), "https://docs.example/");
    EXPECT_EQ(GetInternalOptionString("URLs", "Other"), "");
    EXPECT_TRUE(GetInternalOptionBoolean("ThemedDialogs", false));
    // This option was not set on the host, so the default passed in comes back.
    EXPECT_TRUE(GetInternalOptionBoolean("DocumentationScene", true));
    std::string text;
    EXPECT_TRUE(GetHelpTopic("Dialog.Server", text));
    EXPECT_EQ(text, "server.htm");
    // A failed lookup also clears the output: text still held "server.htm" from the call before.
    EXPECT_FALSE(GetHelpTopic("Unknown", text));
    EXPECT_EQ(text, "");
    EXPECT_TRUE(GetServerName("Module", text));
    EXPECT_EQ(text, "HelpServer");
    EXPECT_TRUE(GetUseExternalWebBrowser());
    host.UseExternalWebBrowser = false;
    EXPECT_FALSE(GetUseExternalWebBrowser());
    WriteFile("C:\\Boards\\Main.qzb", "board");
    EXPECT_TRUE(VFS_FileExists("C:\\Boards\\Main.qzb"));
    EXPECT_EQ(VFS_ExpandRelativePath(VFS_ExtractFilePath("C:\\Boards\\Main.qzb"), "..\\Library\\Parts.lib"),
              "C:\\Library\\Parts.lib");

    // Declared after the host, so its reference is released before the host goes.
    ComPtr<IUITheme> theme;
    OleCheck(GetUIThemeManager()->GetCurrentTheme(theme));
    // Without a theme in use the call still succeeds and hands back an empty pointer.
    EXPECT_FALSE(theme);
    host.UseTheme("dark.theme");
    OleCheck(GetUIThemeManager()->GetCurrentTheme(theme));
    ASSERT_TRUE(theme);
    std::string name;
    OleCheck(theme->GetName(name));
    EXPECT_EQ(name, "Dark");
  }
  EXPECT_FALSE(GetClient());
  EXPECT_FALSE(GetUIThemeManager());
  EXPECT_EQ(GetClientMainWindow(), 0u);
  EXPECT_EQ(GetClientProductName(), "");
  // The host had set this to true; getting the passed false back shows that the option is
  // forgotten.
  EXPECT_FALSE(GetInternalOptionBoolean("ThemedDialogs", false));
  // Back to true, although the host's last answer was false.
  EXPECT_TRUE(GetUseExternalWebBrowser());
  // The file written above was not deleted, but without a host the answer is false.
  EXPECT_FALSE(VFS_FileExists("C:\\Boards\\Main.qzb"));
  EXPECT_EQ(VFS_ExtractFilePath("C:\\Boards\\Main.qzb"), "");
}

TEST(OleCheckTest, RaisesForFailureStatusesOnly) {
  EXPECT_NO_THROW(OleCheck(S_OK));
  // S_FALSE is a success code, although it is not S_OK.
  EXPECT_NO_THROW(OleCheck(S_FALSE));
  try {
    OleCheck(E_FAIL);
    FAIL();
  } catch (const EOleSysError& error) {
    EXPECT_EQ(error.ErrorCode, E_FAIL);
  }
}

}  // namespace
}  // namespace rt
