/*
 * Drives the HTTP client against a loopback server and checks its progress events, status
 * handling, cancelling, uploads and connection limit. A test registers a handler for a path, calls
 * the client and then looks at the events, the reply or the requests the server recorded. Handlers
 * run on the server's threads, so those that wait on the test share ownership of their data
 * instead of referring to locals.
 */
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>

#include "tests/webservices/LoopbackServer.h"
#include "webservices/http/HttpExceptions.h"
#include "webservices/http/HttpFactory.h"
#include "webservices/http/ServerConnections.h"

namespace ws {
namespace {

using test::LoopbackServer;

// Fills a body whose blocks differ, so that a lost, doubled or swapped block shows in the
// comparison. Each byte moves on by 7 letters, and by one more after every 251 bytes: indexes 0, 1
// and 2 give a, h and o, and index 251 gives q where the plain step would give p. Bytes 16384
// apart differ by 15 or 16 letters.
std::string Pattern(std::size_t size) {
  std::string data(size, '\0');
  for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
  return data;
}

class HttpClientTest : public ::testing::Test {
 protected:
  LoopbackServer server;
  std::unique_ptr<TAbstractHttp> http = THttpFactory::CreateHttp();
};

TEST_F(HttpClientTest, DownloadReportsBeginEveryTenBlocksAndEnd) {
  const std::string body = Pattern(1024 * 1024);
  server.On("/file", [&](const httplib::Request&, httplib::Response& response) {
    response.set_content(body, "application/octet-stream");
    response.set_header("Last-Modified", "Tue, 05 Mar 2024 14:07:09 GMT");
  });
  std::vector<std::string> events;
  http->OnWorkBegin = [&](TAbstractHttp&, TWorkMode mode, std::int64_t max) {
    events.push_back((mode == TWorkMode::wmRead ? "begin read " : "begin write ") + std::to_string(max));
  };
  http->OnWork = [&](TAbstractHttp&, TWorkMode, std::int64_t count) { events.push_back(std::to_string(count)); };
  http->OnWorkEnd = [&](TAbstractHttp&, TWorkMode) { events.push_back("end"); };
  std::stringstream file;
  http->Get(server.Url("/file"), &file);

  EXPECT_EQ(file.str(), body);
  // 1 MiB is 64 blocks of 16384 bytes. A report comes every ten blocks with the running total,
  // from 10 * 16384 = 163840 to 60 * 16384 = 983040; the last four blocks bring no report of their
  // own, only the end.
  EXPECT_EQ(events, (std::vector<std::string>{"begin read 1048576", "163840", "327680", "491520", "655360", "819200",
                                              "983040", "end"}));
  EXPECT_EQ(http->ResponseCode(), 200);
  EXPECT_EQ(http->ResponseText(), "HTTP/1.1 200 OK");
  EXPECT_DOUBLE_EQ(http->Response().UTCLastModified, win::EncodeDateTime(2024, 3, 5, 14, 7, 9, 0));
  ASSERT_FALSE(http->Response().RawHeaders.empty());
  EXPECT_EQ(http->Response().RawHeaders[0], "HTTP/1.1 200 OK");
}

TEST_F(HttpClientTest, StatusCodesAndTheirErrors) {
  server.On("/none", [](const httplib::Request&, httplib::Response& response) { response.status = 204; });
  server.On("/odd", [](const httplib::Request&, httplib::Response& response) { response.status = 599; });
  std::stringstream reply;
  EXPECT_NO_THROW(http->Get(server.Url("/none"), &reply));
  // For 200 the text is the whole status line, HTTP/1.1 200 OK; here the protocol version is
  // absent.
  EXPECT_EQ(http->ResponseText(), "204 No Content");
  // 599 raises nothing, so not every code outside the 200 range counts as an error; the
  // unregistered path below does, with 404.
  EXPECT_NO_THROW(http->Get(server.Url("/odd"), &reply));
  try {
    http->Get(server.Url("/missing"), &reply);
    ADD_FAILURE() << "no error for 404";
  } catch (const EException& error) {
    EXPECT_STREQ(error.what(), "404 Not Found");
  }
  EXPECT_THROW(http->Get(LoopbackServer::RefusingUrl("/x"), &reply), ECannotConnect);
  EXPECT_THROW(http->Get("ftp://127.0.0.1/x", &reply), EUnknownProtocol);
}

TEST_F(HttpClientTest, BodyEndingShortOfItsLengthFails) {
  server.On("/short", [](const httplib::Request&, httplib::Response& response) {
    response.set_content_provider(100000, "application/octet-stream",
                                  [](std::size_t, std::size_t, httplib::DataSink& sink) {
                                    // 5000 of the promised 100000 bytes are sent; returning false
                                    // then ends the body early, and the client must not take the
                                    // short file for a whole one.
                                    sink.write(std::string(5000, 'x').data(), 5000);
                                    return false;
                                  });
  });
  std::stringstream file;
  EXPECT_THROW(http->Get(server.Url("/short"), &file), EException);
}

TEST_F(HttpClientTest, CancelFromAnotherThreadFailsTheDownload) {
  // Ten blocks, up to the client's first progress report (at 160 KiB), then nothing until the test has ended its
  // call: the download cannot end but by the cancel. The server's worker owns what it uses, and the promise's
  // end lets it go however the body ends.
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  server.On("/stalled", [released](const httplib::Request&, httplib::Response& response) {
    response.set_chunked_content_provider("application/octet-stream",
                                          [released](std::size_t offset, httplib::DataSink& sink) {
                                            if (offset >= 10 * 16384) {
                                              // Destroying the promise without a value makes the
                                              // shared state ready with an error. At that point
                                              // wait simply returns, where get would throw in the
                                              // server's thread.
                                              released.wait();
                                              return false;
                                            }
                                            const std::string block(16384, 'y');
                                            return sink.write(block.data(), block.size());
                                          });
  });
  std::stringstream file;
  http->OnWork = [&](TAbstractHttp& sender, TWorkMode, std::int64_t) {
    // The join holds the download inside OnWork until DoCancel has returned, so the cancel is in
    // place before the client waits for more data. DoCancel must not wait for the download itself,
    // or both threads would block.
    std::thread([&sender] { sender.DoCancel(); }).join();
  };
  try {
    http->Get(server.Url("/stalled"), &file);
    ADD_FAILURE() << "a cancelled download succeeded";
  } catch (const EException& error) {
    EXPECT_STREQ(error.what(), "Request canceled");
  }
  // The cancelled state outlasts the failed call.
  EXPECT_TRUE(http->Cancel());
}

TEST_F(HttpClientTest, RequestHeadersAndBodies) {
  server.On("/put", [](const httplib::Request& request, httplib::Response& response) {
    response.set_content("got " + std::to_string(request.body.size()), "text/plain");
  });
  // No user name or password is given, yet the Authorization header is expected.
  http->Request().BasicAuthentication = true;
  http->Request().ContentType = "application/octet-stream";
  http->Request().CustomHeaders.AddValue("X-Kept", "1");
  http->Request().CustomHeaders.AddValue("X-Empty", "x");
  // An empty value takes back the header added just before: X-Empty must not reach the server.
  http->Request().CustomHeaders.AddValue("X-Empty", "");
  std::istringstream source(Pattern(40000));
  EXPECT_EQ(http->Put(server.Url("/put"), source), "got 40000");
  std::istringstream empty;
  EXPECT_EQ(http->Put(server.Url("/put"), empty), "got 0");

  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].Method, "PUT");
  EXPECT_EQ(requests[0].Header("Authorization"), "Basic Og==");
  EXPECT_EQ(requests[0].Header("Content-Type"), "application/octet-stream");
  EXPECT_EQ(requests[0].Header("User-Agent"), "Quenor Http Library");
  EXPECT_EQ(requests[0].Header("X-Kept"), "1");
  EXPECT_FALSE(requests[0].HasHeader("X-Empty"));
  EXPECT_EQ(requests[0].Body, Pattern(40000));
  EXPECT_EQ(requests[1].Body, "");
}

// A request is answered once the limit's worth stand at the server together and every client whose request is
// not there has asked twice whether to stop, as a client kept waiting for its connection does at each step of
// its wait: four meet at the server, and the others are held back by the limit, not by their pace. The
// server's workers own what they use.
struct ClientsMeeting {
  static constexpr int kClients = 8;
  static constexpr int kLimit = 4;
  std::mutex lock;
  std::condition_variable changed;
  int arrived = 0;
  std::array<bool, kClients> there{};
  std::array<int, kClients> asked{};
  // The caller holds the lock. With arrived at 4, each of the four clients not yet there must have
  // asked twice. None of the three fields ever goes back, so once true it stays true and the
  // requests of the second group are answered at once.
  bool Met() const {
    if (arrived < kLimit) return false;
    for (int i = 0; i < kClients; ++i)
      if (!there[i] && asked[i] < 2) return false;
    return true;
  }
};

TEST_F(HttpClientTest, ParallelClientsStayWithinTheConnectionLimit) {
  const auto meeting = std::make_shared<ClientsMeeting>();
  server.On("/held", [meeting](const httplib::Request& request, httplib::Response& response) {
    std::unique_lock guard(meeting->lock);
    meeting->there.at(std::stoul(request.get_header_value("X-Client"))) = true;
    ++meeting->arrived;
    meeting->changed.notify_all();
    meeting->changed.wait(guard, [&] { return meeting->Met(); });
    response.set_content("done", "text/plain");
  });
  SetMaxConnectionsPerServer(ClientsMeeting::kLimit);
  std::vector<std::thread> clients;
  std::atomic<int> succeeded{0};
  for (int i = 0; i < ClientsMeeting::kClients; ++i) {
    clients.emplace_back([&, i] {
      auto client = THttpFactory::CreateHttp();
      client->Request().CustomHeaders.AddValue("X-Client", std::to_string(i));
      client->OnQueryCancel = [&meeting, i] {
        {
          // The lock ends before notify_all, so a woken handler does not run into it.
          std::lock_guard guard(meeting->lock);
          ++meeting->asked[i];
        }
        meeting->changed.notify_all();
        return false;
      };
      std::stringstream reply;
      client->Get(server.Url("/held"), &reply);
      if (reply.str() == "done") ++succeeded;
    });
  }
  // The threads refer to locals of this test, so they are joined before anything is checked or
  // destroyed.
  for (auto& client : clients) client.join();
  // The limit is set through free functions, not on a client, so it is reset for the tests after
  // this one. Zero is accepted here, while SetMaxConnectionsPerServer throws for it.
  SetServerConnectionLimit(0);
  EXPECT_EQ(succeeded, ClientsMeeting::kClients);
  // Equality checks both sides: never more than four at once, and four really did meet.
  EXPECT_EQ(server.MostAtOnce(), ClientsMeeting::kLimit);
  EXPECT_THROW(SetMaxConnectionsPerServer(0), std::exception);
}

}  // namespace
}  // namespace ws
