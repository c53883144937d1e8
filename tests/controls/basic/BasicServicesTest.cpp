/*
 * Checks the Windows version tests, the string splitter, the counted GDI+ start and the start-up
 * values of three global variables. The version tests alone need a fixture, because they pose as
 * other Windows versions; the rest call free functions or read the variables directly.
 */
#include <gtest/gtest.h>

#include "controls/basic/drawing/GdiPlusStartup.h"
#include "controls/basic/core/LinkRoutines.h"
#include "controls/basic/core/StringHelpers.h"
#include "controls/basic/core/WindowsVersionTests.h"
#include "controls/basic/core/XPLook.h"
#include "platform/core/settings/Registry.h"
#include "platform/core/settings/RegistryData.h"
#include "platform/core/system/WindowsVersion.h"
#include "tests/controls/basic/ControlsTestSupport.h"
#include "tests/support/MachineRootTest.h"

namespace xp {
namespace {

class WindowsVersionTestsTest : public quenor::test::MachineRootTest {
 protected:
  void PoseAs(std::string_view version) { test::PoseAsWindows(version); }
};

TEST_F(WindowsVersionTestsTest, VersionBoundaries) {
  struct Case {
    const char* version;
    bool xp, vista, seven, ten;
  };
  // 5.0 lies below every threshold. The 10.0 row also shows that versions compare as numbers,
  // since as text "10.0" would sort before "5.1".
  const Case cases[] = {{"5.0", false, false, false, false}, {"5.1", true, false, false, false},
                        {"6.0", true, true, false, false},   {"6.1", true, true, true, false},
                        {"6.3", true, true, true, false},    {"10.0", true, true, true, true}};
  for (const auto& c : cases) {
    PoseAs(c.version);
    EXPECT_EQ(IsWindowsXPOrLater(), c.xp) << c.version;
    EXPECT_EQ(IsWindowsVistaOrLater(), c.vista) << c.version;
    EXPECT_EQ(IsWindows7OrLater(), c.seven) << c.version;
    EXPECT_EQ(IsWindows10OrLater(), c.ten) << c.version;
  }
}

TEST(SplitFirstTest, SplitsAtTheFirstSeparator) {
  std::string s = "a,b,c";
  std::string head;
  SplitFirst(s, ",", head);
  EXPECT_EQ(head, "a");
  EXPECT_EQ(s, "b,c");
  s = "abc";
  // Without a separator the whole string moves to head and s ends up empty.
  SplitFirst(s, ",", head);
  EXPECT_EQ(head, "abc");
  EXPECT_EQ(s, "");
  s = "key::value";
  SplitFirst(s, "::", head);
  EXPECT_EQ(head, "key");
  EXPECT_EQ(s, "value");
}

TEST(GdiPlusStartupTest, TheLastStopShutsItDown) {
  EXPECT_FALSE(IsGdiPlusStarted());
  StartGdiPlus();
  // Starts are counted: after two of them the first stop leaves GDI+ running and the second shuts
  // it down.
  StartGdiPlus();
  StopGdiPlus();
  EXPECT_TRUE(IsGdiPlusStarted());
  StopGdiPlus();
  EXPECT_FALSE(IsGdiPlusStarted());
}

TEST(StartUpVariablesTest, StartAsTheControlsExpect) {
  EXPECT_TRUE(UseXPLook);
  EXPECT_FALSE(NavigateLinkProc);
  EXPECT_FALSE(NavigateLinkInNewWindowProc);
}

}  // namespace
}  // namespace xp
