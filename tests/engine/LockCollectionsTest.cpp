/*
 * Puts the shared collections under four threads of a thousand steps each and compares the totals,
 * so a lost or doubled item shows as a wrong count. The queue is called without a lock here, while
 * the dictionaries and the extension list are changed under a guard on their own Lock(). The text
 * comparer is checked on its own, without threads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "engine/installation/LockCollections.h"
#include "engine/schema/TextEqualityComparer.h"

namespace quenor::engine {
namespace {

constexpr int Threads = 4;
constexpr int PerThread = 1000;

TEST(LockCollectionsTest, QueueHandsEachItemToExactlyOneWorker) {
  TLockQueue<std::string> queue;
  std::string value = "left over";
  // A failed TryDequeue must also empty the caller's string, so no stale item is left in it.
  EXPECT_FALSE(queue.TryDequeue(value));
  EXPECT_EQ(value, "");

  for (int i = 0; i < Threads * PerThread; ++i) queue.push(std::to_string(i));
  std::vector<std::vector<int>> taken(Threads);
  std::vector<std::thread> workers;
  for (int t = 0; t < Threads; ++t)
    workers.emplace_back([&, t] {
      // Each worker appends to its own taken[t], so the results need no lock.
      std::string item;
      while (queue.TryDequeue(item)) taken[t].push_back(std::stoi(item));
    });
  for (auto& worker : workers) worker.join();
  std::vector<int> all;
  for (const auto& part : taken) all.insert(all.end(), part.begin(), part.end());
  std::sort(all.begin(), all.end());
  ASSERT_EQ(all.size(), static_cast<std::size_t>(Threads * PerThread));
  // After sorting, item i must equal i; a duplicate or a gap would shift the values.
  for (int i = 0; i < Threads * PerThread; ++i) EXPECT_EQ(all[i], i);
}

TEST(LockCollectionsTest, DictionariesAndListsUnderTheirLocks) {
  TLockDictionary<std::string, int, win::TextHashNoCase, win::TextEqualNoCase> counts;
  TLockObjectDictionary<std::string, std::string> names;
  TLockProductExtensions extensions;
  std::vector<std::thread> workers;
  for (int t = 0; t < Threads; ++t)
    workers.emplace_back([&, t] {
      for (int i = 0; i < PerThread; ++i) {
        {
          std::lock_guard lock(counts.Lock());
          // Both spellings fold to one key, so the four threads bring a single entry to 4000.
          ++counts[i % 2 ? "KEY" : "key"];
        }
        {
          std::lock_guard lock(names.Lock());
          names[std::to_string(t) + ":" + std::to_string(i)] = std::make_unique<std::string>("x");
        }
        // The two locks above end with their blocks, so no thread holds locks of two collections
        // at once.
        std::lock_guard lock(extensions.Lock());
        std::lock_guard again(extensions.Lock());  // re-entrant, as a critical section
        extensions.Add(std::make_unique<TProductExtension>());
      }
    });
  for (auto& worker : workers) worker.join();
  EXPECT_EQ(counts.size(), 1u);
  EXPECT_EQ(counts["Key"], Threads * PerThread);
  EXPECT_EQ(names.size(), static_cast<std::size_t>(Threads * PerThread));
  EXPECT_EQ(extensions.Count(), Threads * PerThread);
}

TEST(LockCollectionsTest, TextComparerFoldsAsciiOnly) {
  const TTextEqualityComparer& comparer = TTextEqualityComparer::Current();
  EXPECT_EQ(&comparer, &TTextEqualityComparer::Current());
  EXPECT_TRUE(comparer.EqualityComparerEquals("[Programs]\\Bin\\A.DLL", "[programs]\\bin\\a.dll"));
  EXPECT_EQ(comparer.EqualityComparerGetHashCode("[Programs]\\Bin\\A.DLL"),
            comparer.EqualityComparerGetHashCode("[programs]\\bin\\a.dll"));
  // These are the UTF-8 bytes of a small and a capital a-umlaut, which must stay different.
  EXPECT_FALSE(comparer.EqualityComparerEquals("\xC3\xA4", "\xC3\x84"));
}

}  // namespace
}  // namespace quenor::engine
