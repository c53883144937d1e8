#include "platform/core/settings/RegistryBatch.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/core/settings/Registry.h"
#include "platform/core/settings/RegistryData.h"
#include "platform/core/system/WindowsVersion.h"
#include "tests/platform/MachineRegRun.h"
#include "tests/platform/RegistryTestSupport.h"
#include "tests/support/MachineRootTest.h"

namespace win {
namespace {

constexpr const char* kTypes = "SOFTWARE\\Quenor\\Types";
constexpr REGSAM kAll64 = KEY_ALL_ACCESS | KEY_WOW64_64KEY;

class RegistryBatchTest : public quenor::test::MachineRootTest {
 protected:
  void SetUp() override {
    MachineRootTest::SetUp();
    quenor::test::SetString(HKEY_LOCAL_MACHINE, std::string(kTypes) + "\\Old", "", "before", kAll64);
    quenor::test::SetString(HKEY_LOCAL_MACHINE, std::string(kTypes) + "\\Gone", "", "before", kAll64);
  }

  static std::string Get(const std::string& sub) {
    return quenor::test::GetString(HKEY_LOCAL_MACHINE, std::string(kTypes) + "\\" + sub, "",
                                   KEY_READ | KEY_WOW64_64KEY);
  }
  static void Set(const std::string& sub, const std::string& value) {
    quenor::test::SetString(HKEY_LOCAL_MACHINE, std::string(kTypes) + "\\" + sub, "", value, kAll64);
  }

  // A new key, an overwritten value and a deleted key: everything a batch must be able to undo.
  static void Change(const std::string& tag) {
    Set("New" + tag, "made");
    Set("Old", "changed by " + tag);
    auto types = quenor::test::OpenKey(HKEY_LOCAL_MACHINE, kTypes, kAll64);
    RegDeleteTree(types.get(), "Gone");
  }

  static void ExpectUnchanged(const std::string& tag) {
    EXPECT_EQ(Get("New" + tag), "<missing>");
    EXPECT_EQ(Get("Old"), "before");
    EXPECT_EQ(Get("Gone"), "before");
  }
};

TEST_F(RegistryBatchTest, OtherProcessesSeeTheBatchWhole) {
  {
    RegistryBatch batch;
    Change("A");
    EXPECT_EQ(Get("NewA"), "made") << "the batch's own thread reads its changes";
    auto during = quenor::test::RunMachineReg({"export", "HKEY_LOCAL_MACHINE\\SOFTWARE\\Quenor"}, Root() / "during");
    ASSERT_EQ(during.exitCode, 0) << during.err;
    EXPECT_EQ(during.out.find("NewA"), std::string::npos) << during.out;
    EXPECT_NE(during.out.find("Gone"), std::string::npos) << during.out;
    batch.Commit();
  }
  auto after = quenor::test::RunMachineReg({"export", "HKEY_LOCAL_MACHINE\\SOFTWARE\\Quenor"}, Root() / "after");
  EXPECT_NE(after.out.find("NewA"), std::string::npos) << after.out;
  EXPECT_EQ(after.out.find("Gone"), std::string::npos) << after.out;
  EXPECT_EQ(Get("Old"), "changed by A");
}

TEST_F(RegistryBatchTest, AThrowInsideTheBatchLeavesTheRegistryAsBefore) {
  EXPECT_THROW(
      {
        RegistryBatch batch;
        Change("A");
        throw std::runtime_error("part-way");
      },
      std::runtime_error);
  ExpectUnchanged("A");
  // The store takes single calls again after the undone batch.
  Set("Later", "kept");
  EXPECT_EQ(Get("Later"), "kept");
}

TEST_F(RegistryBatchTest, InnerBatchesKeepOrUndoTheirOwnPart) {
  struct Case {
    const char* name;
    bool commitInner;
    bool commitOuter;
    bool innerKept;
    bool outerKept;
  };
  const Case cases[] = {
      {"both committed", true, true, true, true},
      {"inner undone", false, true, false, true},
      {"outer undone takes the committed inner with it", true, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string tag = c.name;
    {
      RegistryBatch outer;
      Set("Outer " + tag, "made");
      {
        RegistryBatch inner;
        Set("Inner " + tag, "made");
        if (c.commitInner) inner.Commit();
      }
      EXPECT_EQ(Get("Inner " + tag), c.commitInner ? "made" : "<missing>");
      if (c.commitOuter) outer.Commit();
    }
    EXPECT_EQ(Get("Inner " + tag), c.innerKept ? "made" : "<missing>");
    EXPECT_EQ(Get("Outer " + tag), c.outerKept ? "made" : "<missing>");
  }
}

TEST_F(RegistryBatchTest, AFailingCallInsideTheBatchUndoesOnlyItsOwnPart) {
  quenor::test::PlantKeyFault("Doomed", "ABORT");
  {
    RegistryBatch batch;
    Set("First", "made");
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, std::string(kTypes) + "\\Parent\\Doomed", 0, kAll64, &key),
              ERROR_CANTWRITE);
    auto types = quenor::test::OpenKey(HKEY_LOCAL_MACHINE, kTypes, kAll64);
    EXPECT_EQ(RegDeleteKeyEx(types.get(), "", KEY_WOW64_64KEY, 0), ERROR_ACCESS_DENIED) << "it has subkeys";
    Set("Second", "made");
    batch.Commit();
  }
  EXPECT_EQ(Get("First"), "made");
  EXPECT_EQ(Get("Second"), "made");
  EXPECT_FALSE(quenor::test::KeyExists(HKEY_LOCAL_MACHINE, std::string(kTypes) + "\\Parent", KEY_READ | KEY_WOW64_64KEY))
      << "the failed call's parent key";
}

TEST_F(RegistryBatchTest, AFailureThatEndsTheTransactionFailsTheWholeBatch) {
  quenor::test::PlantKeyFault("Doomed", "ROLLBACK");
  {
    RegistryBatch batch;
    Change("A");
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, std::string(kTypes) + "\\Doomed", 0, kAll64, &key),
              ERROR_CANTWRITE);
    EXPECT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, std::string(kTypes) + "\\After", 0, kAll64, &key),
              ERROR_CANTWRITE)
        << "outside the transaction it would be kept on its own";
    EXPECT_THROW(batch.Commit(), RegistryStoreError);
  }
  ExpectUnchanged("A");
  EXPECT_EQ(Get("After"), "<missing>");
  Set("Later", "kept");
  EXPECT_EQ(Get("Later"), "kept");
}

// The batch remembers the keys it looked up; each of these makes a remembered key wrong, and a stale id
// would send the later writes to a key that is gone (or to another key that took its id).
TEST_F(RegistryBatchTest, KeysMadeAgainAfterADeletionOrAnUndoKeepTheirWrites) {
  quenor::test::PlantKeyFault("Doomed", "ABORT");
  const auto deleteTree = [](const std::string& sub) {
    auto types = quenor::test::OpenKey(HKEY_LOCAL_MACHINE, kTypes, kAll64);
    EXPECT_EQ(RegDeleteTree(types.get(), sub), ERROR_SUCCESS);
  };
  struct Case {
    const char* name;
    std::function<void()> before;  // leaves "Again\\Child" looked up but no longer there
  };
  const Case cases[] = {
      {"deleted", [&] {
         Set("Again\\Child", "first");
         deleteTree("Again");
       }},
      {"deleted with its parent's contents", [&] {
         Set("Again\\Child", "first");
         auto again = quenor::test::OpenKey(HKEY_LOCAL_MACHINE, std::string(kTypes) + "\\Again", kAll64);
         EXPECT_EQ(RegDeleteTree(again.get(), ""), ERROR_SUCCESS);
       }},
      {"made in an inner batch that was undone", [&] {
         RegistryBatch inner;
         Set("Again\\Child", "first");
       }},
      {"made by a call that failed", [&] {
         HKEY key = nullptr;
         EXPECT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, std::string(kTypes) + "\\Again\\Child\\Doomed", 0, kAll64,
                                  &key),
                   ERROR_CANTWRITE);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    {
      RegistryBatch batch;
      c.before();
      EXPECT_EQ(Get("Again\\Child"), "<missing>");
      // After an undo the freed ids are handed out again, here to a key that has no Child.
      Set("Other", "made");
      EXPECT_FALSE(quenor::test::KeyExists(HKEY_LOCAL_MACHINE, std::string(kTypes) + "\\Other\\Child", kAll64));
      Set("Again\\Child", "second");
      batch.Commit();
    }
    EXPECT_EQ(Get("Again\\Child"), "second");
    deleteTree("Again");
    deleteTree("Other");
  }
}

TEST_F(RegistryBatchTest, AnotherThreadsWriteWaitsAndIsNotUndoneWithTheBatch) {
  std::thread other;
  {
    RegistryBatch batch;
    Set("Batch", "made");
    other = std::thread([] { Set("Thread", "made"); });
  }
  other.join();
  EXPECT_EQ(Get("Batch"), "<missing>");
  EXPECT_EQ(Get("Thread"), "made");
}

TEST_F(RegistryBatchTest, ViewRedirectionFollowsTheBatchsOwnChanges) {
  // On a 32-bit Windows the 32-bit view is the real key; the batch's reads must notice the change at once.
  quenor::test::SetString(HKEY_LOCAL_MACHINE, kSystemEnvironmentKey,
                          "PROCESSOR_ARCHITECTURE", "AMD64");
  quenor::test::CreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Probe");  // caches the 64-bit answer
  RegistryBatch batch;
  quenor::test::SetString(HKEY_LOCAL_MACHINE, kSystemEnvironmentKey,
                          "PROCESSOR_ARCHITECTURE", "x86");
  quenor::test::SetString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Plain", "", "32-bit machine");
  EXPECT_EQ(quenor::test::GetString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Plain", "", KEY_READ | KEY_WOW64_64KEY),
            "32-bit machine");
  EXPECT_FALSE(quenor::test::KeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Wow6432Node\\Plain", KEY_READ | KEY_WOW64_64KEY));
  batch.Commit();
}

}  // namespace
}  // namespace win
