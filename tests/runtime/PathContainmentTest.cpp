// A folder whose real path leads out of the machine is not entered, and the log names the link that
// takes it there, which may lie above it.
#include "runtime/files/PathContainment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/files/Files.h"
#include "runtime/diagnostics/Logger.h"
#include "tests/support/MachineRootTest.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

class PathContainmentTest : public quenor::test::MachineRootTest {
 protected:
  void SetUp() override {
    MachineRootTest::SetUp();
    beyond_ = Root().string() + "-beyond";
    fs::create_directories(beyond_ / "B" / "C");
  }
  void TearDown() override {
    fs::remove_all(beyond_);
    MachineRootTest::TearDown();
  }
  fs::path beyond_;
};

TEST_F(PathContainmentTest, AFolderThatLeadsOutOfTheMachineIsToldByTheLinkThatLeadsOut) {
  const struct {
    const char* name;
    std::function<void()> pose;
    std::string folder, link, logged;
  } cases[] = {
      {"the folder itself", [&] { fs::create_directory_symlink(beyond_, Host("C:\\A")); }, "C:\\A", "C:\\A",
       "Not entering C:\\A: it leads out of the machine"},
      {"a folder above it", [&] { fs::create_directory_symlink(beyond_, Host("C:\\A")); }, "C:\\A\\B\\C", "C:\\A",
       "Not entering C:\\A\\B\\C: the link C:\\A leads out of the machine"},
      {"below a link that stays in the machine",
       [&] {
         fs::create_directories(Host("C:\\In"));
         ASSERT_TRUE(win::CreateSymbolicLink("C:\\A", "C:\\In", true));
         fs::create_directory_symlink(beyond_ / "B", Host("C:\\In\\B"));
       },
       "\\\\?\\C:\\A\\B\\C", "C:\\A\\B", "Not entering C:\\A\\B\\C: the link C:\\A\\B leads out of the machine"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.pose();
    EXPECT_EQ(LinkOutOfMachine(c.folder), c.link);
    std::vector<std::string> logged;
    SetLogCallback([&](std::string_view line) { logged.emplace_back(line); });
    EXPECT_FALSE(MayEnter(c.folder));
    SetLogCallback({});
    EXPECT_EQ(logged, std::vector<std::string>{c.logged});
  }
}

}  // namespace
}  // namespace rt
