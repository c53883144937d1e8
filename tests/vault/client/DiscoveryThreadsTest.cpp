/*
 * Runs the directory search and the LAN query against a scripted directory and a loopback UDP
 * responder, and checks what reaches the main thread. The callbacks made by the fixture only
 * record: one adds host and port to hosts, the other sets ended. Each test starts a thread, lets
 * the event loop run until a condition holds and then reads both fields without a lock, which
 * works because the callbacks are to run on the main thread.
 */
#include "vault/client/DiscoveryThreads.h"

#include <gtest/gtest.h>

#include "platform/app/EventLoop.h"
#include "tests/vault/client/UdpResponder.h"
#include "vault/client/ServiceControlPointSupport.h"

namespace quenor::vault {
namespace {

// Gives the same results for any query. The hook runs inside Search, on the calling thread, so a
// test can act while a search is under way.
class HookedDirectory : public IDirectorySearcher {
 public:
  explicit HookedDirectory(std::vector<TSearchResult> results) : results_(std::move(results)) {}
  std::vector<TSearchResult> Search(std::string_view) override {
    if (beforeAnswer) beforeAnswer();
    return results_;
  }
  std::function<void()> beforeAnswer;

 private:
  std::vector<TSearchResult> results_;
};

class DiscoveryThreadsTest : public ::testing::Test {
 protected:
  void SetUp() override { app::EventLoop::Create(); }
  // The searcher is set through a free function and outlives the fixture, so it is taken back
  // before the next test.
  void TearDown() override { SetDirectorySearcher(nullptr); }

  // Handles the main thread's events until the thread's end was announced there.
  void WaitForEnd() {
    app::EventLoop::RunUntil([this] { return ended; });
  }
  std::function<void()> OnEnd() {
    return [this] { ended = true; };
  }
  TBroadcastResponseHandler Collect() {
    return [this](const TConnectionParameters& params) {
      EXPECT_TRUE(app::EventLoop::IsMainThread());
      // The port goes through HttpsPort for both kinds of search: a directory entry with "8080" is
      // recorded as "v1.corp:8080".
      hosts.push_back(params.HostName + ":" + std::to_string(params.HttpsPort));
    };
  }

  bool ended = false;
  std::vector<std::string> hosts;
};

TEST_F(DiscoveryThreadsTest, DirectoryAnswersArriveInOrderOnTheMainThreadUntilABadPort) {
  struct Case {
    const char* name;
    std::vector<TSearchResult> results;
    std::vector<std::string> delivered;
    bool fails;
  };
  // In the last case "web" is no number: v1 has already been delivered, and v3 is not, although
  // its own port is valid.
  const std::vector<Case> cases{
      {"nothing found", {}, {}, false},
      {"two in order", {{"v1.corp", "8080"}, {"v2.corp", "9780"}}, {"v1.corp:8080", "v2.corp:9780"}, false},
      {"a bad port ends it", {{"v1.corp", "8080"}, {"v2.corp", "web"}, {"v3.corp", "1"}}, {"v1.corp:8080"}, true},
  };
  for (const Case& c : cases) {
    SetDirectorySearcher(std::make_shared<HookedDirectory>(c.results));
    // Left true from the case before, ended would let WaitForEnd return at once.
    ended = false;
    hosts.clear();
    auto thread = StartDirectorySearch("VaultServer", OnEnd(), Collect());
    WaitForEnd();
    EXPECT_EQ(hosts, c.delivered) << c.name;
    EXPECT_EQ(thread->FatalMessage().empty(), !c.fails) << c.name;
  }
}

TEST_F(DiscoveryThreadsTest, ATerminationOrAClosedOwnerStopsDelivery) {
  auto directory = std::make_shared<HookedDirectory>(std::vector<TSearchResult>{{"v1.corp", "8080"}});
  SetDirectorySearcher(directory);
  std::unique_ptr<TActiveDirectorySearchThread> thread;
  std::atomic<bool> started{false};
  // The hook may run before StartDirectorySearch has returned and filled thread, so it spins until
  // started says the pointer can be used. Terminate then comes before the answer is handed back.
  directory->beforeAnswer = [&] {
    while (!started) std::this_thread::yield();
    thread->Terminate();
  };
  thread = StartDirectorySearch("VaultServer", OnEnd(), Collect());
  started = true;
  WaitForEnd();
  EXPECT_TRUE(hosts.empty());

  // The owner goes before the main thread heard anything: neither an answer nor the end arrives.
  directory->beforeAnswer = nullptr;
  ended = false;
  thread = StartDirectorySearch("VaultServer", OnEnd(), Collect());
  thread.reset();
  // Gives a callback still queued for the destroyed owner its chance to run, so that the checks
  // below would notice it.
  app::EventLoop::ProcessMessages();
  EXPECT_TRUE(hosts.empty());
  EXPECT_FALSE(ended);
}

TEST_F(DiscoveryThreadsTest, TheLanQueryHandsItsRepliesToTheMainThread) {
  test::Responder responder({test::Reply("QueryQuenorVault", "first", true), test::Reply("QueryOther", "x", true),
                             test::Reply("QueryQuenorVault", "second", true)});
  auto thread = StartBroadcastQuery("QueryQuenorVault", rt::TAllowedNetworkArea::anaQuenorVault, true, OnEnd(),
                                    Collect(), test::ToLoopback(responder.Port(), std::chrono::seconds(10)));
  // Waits for the two replies that carry the queried command, not for the end; Terminate then
  // brings the end about.
  app::EventLoop::RunUntil([this] { return hosts.size() == 2; });
  thread->Terminate();
  WaitForEnd();
  EXPECT_EQ(hosts, (std::vector<std::string>{"first:9443", "second:9443"}));
}

}  // namespace
}  // namespace quenor::vault
