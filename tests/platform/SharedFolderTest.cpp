// A folder several runs use at once: a run may take it away only while no other live run holds it, and a
// run that comes for its hold as another takes the folder away is told that it is gone, to make it again.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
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

// Another program's exclusive flock on the folder, held for as long as it likes, does not hold the run: the
// hold is given up after the wait, and the run is told why.
TEST_F(SharedFolderTest, AnotherProgramsLockIsWaitedForOnlyAWhile) {
  std::filesystem::create_directories(Host("C:\\Shared"));
  const UniqueFd other(::open(Host("C:\\Shared").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  ASSERT_EQ(::flock(other.Get(), LOCK_EX), 0);
  EXPECT_FALSE(HoldSharedFolder("C:\\Shared", std::chrono::milliseconds(20)));
  EXPECT_EQ(GetLastError(), ERROR_LOCK_VIOLATION);
  ASSERT_EQ(::flock(other.Get(), LOCK_UN), 0);
  EXPECT_TRUE(HoldSharedFolder("C:\\Shared", std::chrono::milliseconds(20)));
}

// What stands at the folder's name that is no folder is neither opened (a FIFO would wait for a writer)
// nor followed.
TEST_F(SharedFolderTest, WhatIsNoFolderIsNotHeld) {
  const auto place = Host("C:\\Shared");
  std::filesystem::create_directories(Host("C:\\Elsewhere"));
  const std::function<void()> plants[] = {
      [&] { ASSERT_EQ(::mkfifo(place.c_str(), 0600), 0); },
      [&] { std::ofstream(place) << "file"; },
      [&] { std::filesystem::create_directory_symlink(Host("C:\\Gone"), place); },
      [&] { std::filesystem::create_directory_symlink(Host("C:\\Elsewhere"), place); },
  };
  for (const auto& plant : plants) {
    plant();
    EXPECT_FALSE(HoldSharedFolder("C:\\Shared"));
    EXPECT_EQ(GetLastError(), ERROR_DIRECTORY);
    std::filesystem::remove(place);
  }
}

}  // namespace
}  // namespace win
