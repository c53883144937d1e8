/*
 * Sends broadcast queries to sockets on the loopback and checks which replies reach the callback
 * and when the waiting ends. A responder plays the answering side with a fixed list of replies,
 * and ToLoopback gives the port and the time window. The flag passed last ends a query early;
 * callbacks set it once they have what they need, so the long windows are only used up when
 * something fails.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/core/system/UdpSocket.h"
#include "runtime/host/HostBinding.h"
#include "tests/vault/client/UdpResponder.h"
#include "vault/client/BroadcastUtilities.h"

namespace quenor::vault {
namespace {

using test::Reply;
using test::Responder;
using test::TBytes;
using test::ToLoopback;

// Appends a byte and a four-byte length, lowest byte first, with no content behind it. For -3 the
// length bytes are FD FF FF FF, for 0x7FFFFFF0 they are F0 FF FF 7F: one negative, one far beyond
// the message's end.
TBytes WithLength(std::int32_t length) {
  TUDPOutMessage reply("QueryQuenorVault");
  TBytes bytes = reply.Bytes();
  bytes.push_back(0x06);
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(length) >> (8 * i)));
  return bytes;
}

TEST(BroadcastQueryTest, OnlyTheWholeRepliesToTheQueryArriveInOrder) {
  TBytes oversized = Reply("QueryQuenorVault", "big", true);
  oversized.resize(600, 0);
  // Five replies to be passed over stand between "first" and "second". Accepting one would change
  // the list, and giving up at one would lose "second".
  Responder responder({Reply("QueryQuenorVault", "first", true), Reply("QueryOther", "other", true),
                       Reply("QueryQuenorVault", "short", false), oversized, WithLength(-3), WithLength(0x7FFFFFF0),
                       Reply("QueryQuenorVault", "second", true)});
  std::vector<std::string> hosts;
  std::atomic<bool> done{false};
  QueryBroadcast(
      "QueryQuenorVault", false,
      [&](const TConnectionParameters& params) {
        hosts.push_back(params.HostName);
        if (hosts.size() == 2) done = true;
      },
      ToLoopback(responder.Port(), std::chrono::seconds(10)), &done);
  EXPECT_EQ(hosts, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(responder.Command(), "QueryQuenorVault");
}

TEST(BroadcastQueryTest, ASilentNetworkEndsWithTheWindowAndAStopEndsAtOnce) {
  win::TUdpSocket silent;
  silent.Bind("127.0.0.1", 0);
  int calls = 0;
  QueryBroadcast("QueryQuenorVault", true, [&](const TConnectionParameters&) { ++calls; },
                 ToLoopback(silent.LocalPort(), std::chrono::milliseconds(30)));
  EXPECT_EQ(calls, 0);
  // The query did go out, so the zero calls come from the silence and not from a failure to send.
  EXPECT_TRUE(silent.Readable(std::chrono::milliseconds(0)));

  std::atomic<bool> stop{true};
  // With the flag already set, the hour must not be waited for.
  QueryBroadcast("QueryQuenorVault", true, [&](const TConnectionParameters&) { ++calls; },
                 ToLoopback(silent.LocalPort(), std::chrono::hours(1)), &stop);
  EXPECT_EQ(calls, 0);
}

TEST(BroadcastQueryTest, TwoQueriesAtOnceAndARefusedAreaSendsNothing) {
  Responder first({Reply("QueryQuenorVault", "a", true)});
  Responder second({Reply("QueryQuenorVaultInternal", "b", true)});
  std::atomic<bool> doneA{false}, doneB{false};
  std::string hostA, hostB;
  // Each query has its own port, flag and host, so a reply that crossed over would show. hostB may
  // be read only after the join.
  std::thread other([&] {
    QueryBroadcast("QueryQuenorVaultInternal", false,
                   [&](const TConnectionParameters& params) {
                     hostB = params.HostName;
                     doneB = true;
                   },
                   ToLoopback(second.Port(), std::chrono::seconds(10)), &doneB);
  });
  QueryBroadcast("QueryQuenorVault", false,
                 [&](const TConnectionParameters& params) {
                   hostA = params.HostName;
                   doneA = true;
                 },
                 ToLoopback(first.Port(), std::chrono::seconds(10)), &doneA);
  other.join();
  EXPECT_EQ(hostA, "a");
  EXPECT_EQ(hostB, "b");

  win::TUdpSocket watcher;
  watcher.Bind("127.0.0.1", 0);
  const auto areas = rt::GetCurrentAllowedNetworkAreas();
  rt::SetCurrentAllowedNetworkAreas(static_cast<std::uint16_t>(areas & ~(1u << 2)));
  QueryBroadcast("QueryQuenorVault", false, nullptr, ToLoopback(watcher.LocalPort(), std::chrono::milliseconds(10)));
  // The allowed areas outlive this test, so the saved value goes back before the check.
  rt::SetCurrentAllowedNetworkAreas(areas);
  EXPECT_FALSE(watcher.Readable(std::chrono::milliseconds(50)));
}

}  // namespace
}  // namespace quenor::vault
