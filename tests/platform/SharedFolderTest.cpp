// A folder several runs use at once: a run may take it away only while no other live run holds it, and a
// run that comes for its hold as another takes the folder away is told that it is gone, to make it again.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "platform/core/files/Files.h"
#include "platform/core/files/SharedFolder.h"
#include "tests/support/MachineRootTest.h"

namespace win {
namespace {

class SharedFolderTest : public quenor::test::MachineRootTest {};

TEST_F(SharedFolderTest, AFolderGoesOnlyWhileOneRunHoldsIt) {
  std::filesystem::create_directories(Host("C:\\Shared"));
  UniqueFd first = HoldSharedFolder("C:\\Shared");
  UniqueFd second = HoldSharedFolder("C:\\Shared");
  ASSERT_TRUE(first && second);
  EXPECT_FALSE(HoldFolderAlone(first));

  second.Reset();
  first = HoldSharedFolder("C:\\Shared");
  ASSERT_TRUE(first);
  ASSERT_TRUE(HoldFolderAlone(first));
  // A run that starts now either waits for the hold or finds no folder: either way the folder it gets
  // is none, and it is told to make it again.
  DWORD code = ERROR_SUCCESS;
  UniqueFd late;
  std::thread starting([&] {
    late = HoldSharedFolder("C:\\Shared");
    code = GetLastError();
  });
  EXPECT_TRUE(RemoveDirectory("C:\\Shared"));
  first.Reset();
  starting.join();
  EXPECT_FALSE(late);
  EXPECT_EQ(code, ERROR_PATH_NOT_FOUND);

  EXPECT_FALSE(HoldSharedFolder("C:\\Missing"));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

}  // namespace
}  // namespace win
