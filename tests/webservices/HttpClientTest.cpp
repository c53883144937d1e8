#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "tests/webservices/LoopbackServer.h"
#include "webservices/http/HttpExceptions.h"
#include "webservices/http/HttpFactory.h"
#include "webservices/http/ServerConnections.h"

namespace ws {
namespace {

using test::LoopbackServer;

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
  EXPECT_EQ(http->ResponseText(), "204 No Content");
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
                                    sink.write(std::string(5000, 'x').data(), 5000);
                                    return false;
                                  });
  });
  std::stringstream file;
  EXPECT_THROW(http->Get(server.Url("/short"), &file), EException);
}

TEST_F(HttpClientTest, CancelFromAnotherThreadFailsTheDownload) {
  server.On("/slow", [](const httplib::Request&, httplib::Response& response) {
    response.set_chunked_content_provider("application/octet-stream", [](std::size_t offset, httplib::DataSink& sink) {
      if (offset >= 50 * 16384) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      const std::string block(16384, 'y');
      sink.write(block.data(), block.size());
      return true;
    });
  });
  std::stringstream file;
  http->OnWork = [&](TAbstractHttp& sender, TWorkMode, std::int64_t) {
    std::thread([&sender] { sender.DoCancel(); }).join();
  };
  try {
    http->Get(server.Url("/slow"), &file);
    ADD_FAILURE() << "a cancelled download succeeded";
  } catch (const EException& error) {
    EXPECT_STREQ(error.what(), "Request canceled");
  }
  EXPECT_TRUE(http->Cancel());
}

TEST_F(HttpClientTest, RequestHeadersAndBodies) {
  server.On("/put", [](const httplib::Request& request, httplib::Response& response) {
    response.set_content("got " + std::to_string(request.body.size()), "text/plain");
  });
  http->Request().BasicAuthentication = true;
  http->Request().ContentType = "application/octet-stream";
  http->Request().CustomHeaders.AddValue("X-Kept", "1");
  http->Request().CustomHeaders.AddValue("X-Empty", "x");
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

TEST_F(HttpClientTest, ParallelClientsStayWithinTheConnectionLimit) {
  server.On("/slow", [](const httplib::Request&, httplib::Response& response) {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    response.set_content("done", "text/plain");
  });
  SetMaxConnectionsPerServer(4);
  std::vector<std::thread> clients;
  std::atomic<int> succeeded{0};
  for (int i = 0; i < 8; ++i) {
    clients.emplace_back([&] {
      auto client = THttpFactory::CreateHttp();
      std::stringstream reply;
      client->Get(server.Url("/slow"), &reply);
      if (reply.str() == "done") ++succeeded;
    });
  }
  for (auto& client : clients) client.join();
  SetServerConnectionLimit(0);
  EXPECT_EQ(succeeded, 8);
  EXPECT_EQ(server.MostAtOnce(), 4);
  EXPECT_THROW(SetMaxConnectionsPerServer(0), std::exception);
}

}  // namespace
}  // namespace ws
