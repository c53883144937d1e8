/*
 * Checks that a batch of registry changes acts as one unit: other processes see it after Commit,
 * and it is undone when the batch is destroyed without one. The fixture plants two keys below a
 * test key, and its helpers change them and compare the result with the starting state. From there
 * the tests cover nested batches, calls that fail inside a batch, a write from a second thread and
 * the 32-bit and 64-bit views. Two further tests aim at the keys a batch remembers, by deleting
 * and remaking them and by comparing logged answers with and without a batch.
 */
#include "platform/core/settings/RegistryBatch.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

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
    // Old is there to be overwritten and Gone to be deleted, so an undo has to bring back both a
    // value and a key.
    quenor::test::SetString(HKEY_LOCAL_MACHINE, std::string(kTypes) + "\\Old", "", "before", kAll64);
    quenor::test::SetString(HKEY_LOCAL_MACHINE, std::string(kTypes) + "\\Gone", "", "before", kAll64);
  }

  // Reads the key's default value; an absent key gives "<missing>", which the tests compare
  // against instead of checking for existence separately. The 64-bit view is named here and in Set
  // so that both reach the same key.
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
    // The export runs in its own process while the batch is open, so it must still show the state
    // before Change: no NewA, and Gone in place.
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
  // The throw leaves the block before any Commit, so the batch's destructor runs during unwinding
  // and has to undo the three changes.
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
    // The case name becomes part of the key names, because the first case leaves its keys behind
    // and a shared name would make a later "<missing>" check fail.
    const std::string tag = c.name;
    {
      RegistryBatch outer;
      Set("Outer " + tag, "made");
      {
        RegistryBatch inner;
        Set("Inner " + tag, "made");
        if (c.commitInner) inner.Commit();
      }
      // Before the outer batch ends, only the inner commit decides what is seen. In the third case
      // the inner key reads "made" here and "<missing>" after the outer batch is undone.
      EXPECT_EQ(Get("Inner " + tag), c.commitInner ? "made" : "<missing>");
      if (c.commitOuter) outer.Commit();
    }
    EXPECT_EQ(Get("Inner " + tag), c.innerKept ? "made" : "<missing>");
    EXPECT_EQ(Get("Outer " + tag), c.outerKept ? "made" : "<missing>");
  }
}

TEST_F(RegistryBatchTest, AFailingCallInsideTheBatchUndoesOnlyItsOwnPart) {
  // With "ABORT" the planted fault fails the call that makes the key but leaves the batch usable,
  // unlike "ROLLBACK" in the next test.
  quenor::test::PlantKeyFault("Doomed", "ABORT");
  // A call that would make one key fails in its only statement; one that would make two has made one.
  for (const char* doomed : {"Doomed", "Parent\\Doomed"}) {
    SCOPED_TRACE(doomed);
    {
      RegistryBatch batch;
      Set("First", "made");
      HKEY key = nullptr;
      EXPECT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, std::string(kTypes) + "\\" + doomed, 0, kAll64, &key),
                ERROR_CANTWRITE);
      auto types = quenor::test::OpenKey(HKEY_LOCAL_MACHINE, kTypes, kAll64);
      // An empty subkey name addresses the opened key itself, which holds Old and Gone, so this is
      // a second refused call that must not disturb the batch.
      EXPECT_EQ(RegDeleteKeyEx(types.get(), "", KEY_WOW64_64KEY, 0), ERROR_ACCESS_DENIED) << "it has subkeys";
      Set("Second", "made");
      batch.Commit();
    }
    EXPECT_EQ(Get("First"), "made");
    EXPECT_EQ(Get("Second"), "made");
    // For "Parent\\Doomed" the call makes Parent before it fails on Doomed, so Parent must be
    // undone with it even though the batch commits.
    EXPECT_FALSE(quenor::test::KeyExists(HKEY_LOCAL_MACHINE, std::string(kTypes) + "\\Parent", KEY_READ | KEY_WOW64_64KEY))
        << "the failed call's parent key";
    auto types = quenor::test::OpenKey(HKEY_LOCAL_MACHINE, kTypes, kAll64);
    // Clears both keys for the next round, where leftovers would hide a write that got lost.
    EXPECT_EQ(RegDeleteTree(types.get(), "First"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteTree(types.get(), "Second"), ERROR_SUCCESS);
  }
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
    // Both creations failed after the transaction had ended, so there is nothing left to commit;
    // the batch must report that instead of seeming to succeed.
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
         // The handle is for Again itself, and an empty subkey name deletes what is below that key
         // but keeps the key. Child goes while its parent stays.
         auto again = quenor::test::OpenKey(HKEY_LOCAL_MACHINE, std::string(kTypes) + "\\Again", kAll64);
         EXPECT_EQ(RegDeleteTree(again.get(), ""), ERROR_SUCCESS);
       }},
      {"made in an inner batch that was undone", [&] {
         // The inner batch ends with the lambda and has no Commit, so Child is undone while the
         // outer batch in the loop stays open.
         RegistryBatch inner;
         Set("Again\\Child", "first");
       }},
      {"made by a call that failed", [&] {
         HKEY key = nullptr;
         // This single call makes Again and Child on its way to Doomed, and its failure has to
         // take both away again.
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
    // The helper expects success, so this also confirms that Again and Other were really
    // committed, besides clearing them for the next case.
    deleteTree("Again");
    deleteTree("Other");
  }
}

// Keys and values below a key, one line each, for comparing two trees.
std::string Dump(HKEY key, const std::string& indent = "") {
  std::string text;
  std::string name, data;
  // Values come before subkeys and start with "@", so a default value of "top" reads "@=top". The
  // loops stop at the first index the call refuses.
  for (DWORD i = 0; RegEnumValue(key, i, name, nullptr, nullptr, nullptr) == ERROR_SUCCESS; ++i)
    text += indent + "@" + name + "=" + (RegQueryStringValue(key, name, data) == ERROR_SUCCESS ? data : "?") + "\n";
  for (DWORD i = 0; RegEnumKeyEx(key, i, name) == ERROR_SUCCESS; ++i) {
    text += indent + name + "\n";
    if (auto sub = quenor::test::OpenKey(key, name, KEY_READ)) text += Dump(sub.get(), indent + "  ");
  }
  return text;
}

// Deletions, contents-only deletions, keys made again and handles of deleted keys, in a plain key and in
// the classes root: what each call answers, one line each.
std::vector<std::string> DeleteAndMakeAgain(const std::string& tag) {
  std::vector<std::string> log;
  // Keeps the result code beside the step's name, so "delete a 0" is a successful deletion and a
  // mismatch between two runs shows which step differed.
  const auto note = [&](const std::string& what, LONG code) { log.push_back(what + " " + std::to_string(code)); };
  const auto base = quenor::test::CreateKey(HKEY_LOCAL_MACHINE, std::string(kTypes) + "\\" + tag, kAll64);
  for (HKEY root : {base.get(), HKEY_CLASSES_ROOT}) {
    // The tag is in the key names but not in the log, so runs with different tags can be compared
    // line by line.
    const std::string top = root == HKEY_CLASSES_ROOT ? "Quenor.Test" + tag : "Top";
    quenor::test::SetString(root, top, "", "top");
    quenor::test::SetString(root, top + "\\a\\b\\c", "", "first");
    // This handle stays open while its key is deleted below; the next steps use it to see what a
    // handle to a deleted key answers.
    auto b = quenor::test::OpenKey(root, top + "\\a\\b", KEY_ALL_ACCESS);
    log.push_back(quenor::test::GetString(root, top + "\\a\\b\\c", ""));
    note("delete a", RegDeleteTree(root, top + "\\a"));
    log.push_back(quenor::test::GetString(root, top + "\\a\\b\\c", ""));
    HKEY sub = nullptr;
    note("open below a deleted key", RegOpenKeyEx(b.get(), "c", 0, KEY_READ, &sub));
    note("make below a deleted key", RegCreateKeyEx(b.get(), "d", 0, KEY_ALL_ACCESS, &sub));
    note("set in a deleted key", RegSetStringValue(b.get(), "v", "x"));
    // Only a\b is made again, not c, so the next open must not find the c that was deleted with
    // the old tree.
    quenor::test::CreateKey(root, top + "\\a\\b");
    note("open the old child of a key made again", RegOpenKeyEx(root, top + "\\a\\b\\c", 0, KEY_READ, &sub));
    quenor::test::SetString(root, top + "\\a\\b\\c", "", "second");
    auto topKey = quenor::test::OpenKey(root, top, KEY_ALL_ACCESS);
    note("empty the top", RegDeleteTree(topKey.get(), ""));
    log.push_back(quenor::test::GetString(root, top, ""));
    note("open a child of the emptied key", RegOpenKeyEx(root, top + "\\a", 0, KEY_READ, &sub));
    quenor::test::SetString(root, top, "", "top");
    quenor::test::SetString(root, top + "\\a\\x", "", "after emptying");
    note("delete a made key's child", RegDeleteKey(root, top + "\\a\\x"));
    log.push_back(quenor::test::GetString(root, top + "\\a\\x", ""));
    quenor::test::SetString(root, top + "\\a\\x", "", "made again");
  }
  return log;
}

// The batch remembers the keys it looked up and made; a remembered key that a deletion made wrong would
// answer differently than the same call alone.
TEST_F(RegistryBatchTest, CallsInsideTheBatchAnswerAsTheyWouldAlone) {
  // Without a batch around them these calls give the reference answers. The log is compared as a
  // whole, so error codes count as much as the values read.
  const auto alone = DeleteAndMakeAgain("Alone");
  std::vector<std::string> batched;
  {
    RegistryBatch batch;
    batched = DeleteAndMakeAgain("Batched");
    batch.Commit();
  }
  EXPECT_EQ(batched, alone);
  for (const char* tag : {"Alone", "Batched"}) {
    auto classes = quenor::test::OpenKey(HKEY_CLASSES_ROOT, std::string("Quenor.Test") + tag);
    auto plain = quenor::test::OpenKey(HKEY_LOCAL_MACHINE, std::string(kTypes) + "\\" + tag + "\\Top",
                                       KEY_READ | KEY_WOW64_64KEY);
    ASSERT_TRUE(classes && plain) << tag;
    // What is left of Top is its rewritten default value and a\x, made once more after its
    // deletion; x is two levels down, so its value is indented by four spaces.
    EXPECT_EQ(Dump(classes.get()), "@=top\na\n  x\n    @=made again\n") << tag;
    EXPECT_EQ(Dump(plain.get()), Dump(classes.get())) << tag;
  }
}

TEST_F(RegistryBatchTest, AnotherThreadsWriteWaitsAndIsNotUndoneWithTheBatch) {
  // Declared outside the block so that it can be joined after the batch is gone. Joining inside
  // would never return if the thread's write is waiting for the batch to end.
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
  // No view is named here. With the architecture now x86 the write must land in the real key,
  // where the 64-bit read finds it, and not under Wow6432Node.
  quenor::test::SetString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Plain", "", "32-bit machine");
  EXPECT_EQ(quenor::test::GetString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Plain", "", KEY_READ | KEY_WOW64_64KEY),
            "32-bit machine");
  EXPECT_FALSE(quenor::test::KeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Wow6432Node\\Plain", KEY_READ | KEY_WOW64_64KEY));
  batch.Commit();
}

}  // namespace
}  // namespace win
