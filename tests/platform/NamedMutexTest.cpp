/*
 * Checks named mutexes through their Windows-style functions: creation and last error, ownership
 * counts, exclusion between threads, and what happens when an owner ends without releasing.
 * Ownership belongs to a thread, so many checks wait or release from a second thread through
 * OnOtherThread while the test's own thread holds the mutex. A helper program plays the owner in
 * another process. Creation reports through GetLastError whether the mutex existed, so that value
 * is read right after the call.
 */
#include "platform/core/process/NamedMutex.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/core/files/MachineRoot.h"
#include "tests/support/HelperProgram.h"
#include "tests/support/MachineRootTest.h"

namespace win {
namespace {

using quenor::test::MachineRootTest;

constexpr const char* kName = "Quenor Studio.{F6510E19-C651-4B00-8C3E-6FFF1C33C699}";

// Runs the function on a thread of its own and returns what it returned.
template <typename Function>
auto OnOtherThread(Function function) {
  // The result starts as a default value, so the function has to return a type that can be default
  // constructed. The join ends the thread before the result is read, so any mutex the function
  // took and kept has lost its owner by then.
  decltype(function()) result{};
  std::thread([&] { result = function(); }).join();
  return result;
}

class NamedMutexTest : public MachineRootTest {};

TEST_F(NamedMutexTest, CreateTellsWhetherItExisted) {
  EXPECT_EQ(OpenMutex(kName), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  {
    auto first = CreateMutex(kName, false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    auto second = CreateMutex(kName, false);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_NE(OpenMutex(kName), nullptr);
  }
  // Once every handle is closed the mutex is gone.
  EXPECT_EQ(OpenMutex(kName), nullptr);
  // The handle is a temporary that is closed at the end of this statement, and the last error must
  // still be that of the creation.
  ASSERT_NE(CreateMutex(kName, false), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
}

TEST_F(NamedMutexTest, NamesMapToDistinctFilesInOneFolder) {
  // Simple ways of making file names would mix these up: a backslash turned into an underscore
  // makes the first equal the second, and one escaped as %5C makes it equal the third. Others hold
  // path separators or differ only in case. The last two are 300 characters long, over the usual
  // 255-byte limit of a file name, and differ only at the end, so cutting them short would join
  // them.
  const std::string names[] = {"Global\\a", "Global_a", "Global%5Ca", "..\\..\\x", "a/b", "lower", "LOWER",
                               std::string(300, 'n'), std::string(299, 'n') + "m"};
  std::vector<std::unique_ptr<NamedMutex>> mutexes;
  for (const auto& name : names) {
    mutexes.push_back(CreateMutex(name, false));
    ASSERT_NE(mutexes.back(), nullptr) << name;
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS) << name;
  }
  std::size_t files = 0;
  for (const auto& entry : fs::directory_iterator(MachineRoot::StateFolder() / "mutexes")) {
    EXPECT_TRUE(entry.is_regular_file()) << entry.path();
    ++files;
  }
  // Each mutex keeps two files, so the nine names give 18; fewer would mean shared files or some
  // outside the folder.
  EXPECT_EQ(files, 2 * std::size(names));
}

TEST_F(NamedMutexTest, OwnerTakesItAgainAndReleasesAsOften) {
  auto mutex = CreateMutex(kName, true);
  ASSERT_NE(mutex, nullptr);
  // Creating it owned counts as one and this wait as the second, so two releases free it and a
  // third fails.
  EXPECT_EQ(WaitForSingleObject(*mutex, 0), WAIT_OBJECT_0);
  EXPECT_EQ(OnOtherThread([&] { return mutex->Wait(10); }), WAIT_TIMEOUT);
  EXPECT_FALSE(OnOtherThread([&] { return mutex->Release(); }));
  EXPECT_TRUE(ReleaseMutex(*mutex));
  EXPECT_EQ(OnOtherThread([&] { return mutex->Wait(10); }), WAIT_TIMEOUT);  // still owned once
  EXPECT_TRUE(ReleaseMutex(*mutex));
  EXPECT_FALSE(ReleaseMutex(*mutex));
  EXPECT_EQ(GetLastError(), ERROR_NOT_OWNER);
}

TEST_F(NamedMutexTest, ThreadsOfOneProcessExcludeEachOther) {
  auto mutex = CreateMutex(kName, false);
  ASSERT_NE(mutex, nullptr);
  int inside = 0;
  int most = 0;
  int total = 0;
  auto work = [&] {
    // Each thread has its own handle, as separate parts of a program would.
    auto handle = CreateMutex(kName, false);
    for (int i = 0; i < 200; ++i) {
      // A failed assertion only leaves this thread's function, so its remaining rounds are missing
      // from the total of 3 * 200 = 600.
      ASSERT_EQ(handle->Wait(), WAIT_OBJECT_0);
      // The counters are plain integers that the mutex alone protects. The yield below, made while
      // owning, invites the other threads in, and a second one inside would raise the maximum to
      // 2.
      most = std::max(most, ++inside);
      ++total;
      std::this_thread::yield();
      --inside;
      ASSERT_TRUE(handle->Release());
    }
  };
  std::thread a(work), b(work), c(work);
  a.join();
  b.join();
  c.join();
  EXPECT_EQ(total, 600);
  EXPECT_EQ(most, 1);
}

TEST_F(NamedMutexTest, ThreadEndingWhileOwningAbandonsIt) {
  for (const char* name : {kName, ""}) {
    auto mutex = CreateMutex(name, false);
    ASSERT_NE(mutex, nullptr);
    EXPECT_EQ(OnOtherThread([&] { return mutex->Wait(0); }), WAIT_OBJECT_0);
    // An abandoned wait still hands over ownership, which is why the release succeeds. The state
    // is reported once: the next wait is an ordinary one.
    EXPECT_EQ(mutex->Wait(1000), WAIT_ABANDONED) << name;
    EXPECT_TRUE(mutex->Release());
    EXPECT_EQ(mutex->Wait(0), WAIT_OBJECT_0) << name;
    EXPECT_TRUE(mutex->Release());
  }
}

TEST_F(NamedMutexTest, UnnamedMutexesAreSeparate) {
  auto first = CreateMutex("", true);
  auto second = CreateMutex("", false);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Were the two one mutex, this wait would time out as well, since the test's thread owns the
  // first.
  EXPECT_EQ(OnOtherThread([&] { return second->Wait(0); }), WAIT_OBJECT_0);
  EXPECT_EQ(OnOtherThread([&] { return first->Wait(0); }), WAIT_TIMEOUT);
}

TEST_F(NamedMutexTest, MutexOfKilledProcessPassesOnAbandoned) {
  auto holder = quenor::test::StartHelper({"hold-mutex", kName});
  ASSERT_NE(holder, nullptr);
  // The helper's line shows that it owns the mutex; without waiting for it, the creation below
  // could come first and take ownership.
  ASSERT_EQ(quenor::test::ReadLines(*holder, 1), std::vector<std::string>{"held"});

  auto mutex = CreateMutex(kName, true);
  ASSERT_NE(mutex, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_EQ(mutex->Wait(20), WAIT_TIMEOUT);  // not owned although asked: it existed

  holder->Terminate(1);
  EXPECT_EQ(holder->Wait(), WAIT_OBJECT_0);
  EXPECT_EQ(mutex->Wait(5000), WAIT_ABANDONED);
  EXPECT_TRUE(mutex->Release());
  EXPECT_EQ(mutex->Wait(0), WAIT_OBJECT_0);
  EXPECT_TRUE(mutex->Release());
}

}  // namespace
}  // namespace win
