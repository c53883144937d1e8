/*
 * Searches a fake directory and checks the filter sent to it and how its results become connection
 * parameters. The searcher is set globally before a search and removed after each test.
 */
#include <gtest/gtest.h>

#include "vault/client/ServiceControlPointSupport.h"

namespace quenor::vault {
namespace {

// Returns the same results whatever the filter, and keeps the last filter for the test to read.
class FilterRecordingDirectory : public IDirectorySearcher {
 public:
  explicit FilterRecordingDirectory(std::vector<TSearchResult> results) : results_(std::move(results)) {}
  std::vector<TSearchResult> Search(std::string_view Filter) override {
    filter = Filter;
    return results_;
  }
  std::string filter;

 private:
  std::vector<TSearchResult> results_;
};

class DirectorySearchTest : public ::testing::Test {
 protected:
  // A searcher left in place would be found by the test that expects none.
  void TearDown() override { SetDirectorySearcher(nullptr); }
};

TEST_F(DirectorySearchTest, ResultsArriveInOrderUntilABadPortOrAStop) {
  auto directory = std::make_shared<FilterRecordingDirectory>(std::vector<TSearchResult>{
      {"vault1.corp", "8080"}, {"vault2.corp", "9780"}, {"vault3.corp", "web"}, {"vault4.corp", "1"}});
  SetDirectorySearcher(directory);
  std::vector<TConnectionParameters> found;
  const auto collect = [&](const TConnectionParameters& params) { found.push_back(params); };
  // The port "web" is no number and raises, but the two results before it have already been
  // delivered; the fourth is never reached.
  EXPECT_THROW(SearchDirectory("Vault(*)Server", collect), rt::Exception);
  // Brackets and the asterisk are escaped as hex codes, so "(*)" becomes \28\2a\29 and is matched
  // literally instead of as a wildcard.
  EXPECT_EQ(directory->filter, "(&(objectClass=serviceConnectionPoint)(cn=Vault\\28\\2a\\29Server))");
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].HostName, "vault1.corp");
  EXPECT_EQ(found[0].HostAddr, "vault1.corp");
  EXPECT_EQ(found[0].HttpPort, 8080);
  EXPECT_EQ(found[0].HttpsPort, 8080);
  EXPECT_EQ(found[1].HostName, "vault2.corp");

  found.clear();
  std::atomic<bool> stop{false};
  SearchDirectory("VaultServer", [&](const TConnectionParameters& params) {
    found.push_back(params);
    stop = true;
  }, &stop);
  EXPECT_EQ(found.size(), 1u);
}

TEST_F(DirectorySearchTest, WithoutADirectoryNothingIsFound) {
  int calls = 0;
  SearchDirectory("VaultServer", [&](const TConnectionParameters&) { ++calls; });
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace quenor::vault
