#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>

#include "engine/locators/HttpDownloadFile.h"
#include "tests/support/MachineRootTest.h"
#include "tests/webservices/LoopbackServer.h"

namespace quenor::engine {
namespace {

class HttpDownloadFileTest : public quenor::test::MachineRootTest {
 protected:
  bool Download(const std::string& path, std::string& error, const TDownloadProgressProc& progress = nullptr,
                const TDownloadCancelQuery& cancelled = {}) {
    return HttpDownloadFile(server.Url(path), "C:\\Cache\\file.bin", error, progress, cancelled);
  }
  bool FileLeft() const { return std::filesystem::exists(Host("C:\\Cache\\file.bin")); }

  ws::test::LoopbackServer server;
};

TEST_F(HttpDownloadFileTest, CompleteDownloadOverwritesTheFile) {
  WriteFile("C:\\Cache\\file.bin", "old content that is longer");
  const std::string body(400000, 'x');
  server.On("/f", [&](const httplib::Request&, httplib::Response& response) {
    response.set_content(body, "application/octet-stream");
  });
  std::vector<std::int64_t> totals;
  std::string error;
  EXPECT_TRUE(Download("/f", error, [&](bool&, std::int64_t, std::int64_t total) { totals.push_back(total); }));
  EXPECT_EQ(error, "");
  EXPECT_EQ(ReadFile("C:\\Cache\\file.bin"), body);
  ASSERT_FALSE(totals.empty());
  EXPECT_EQ(totals.front(), 400000);
}

// The client reports at whole multiples of its step only; what lies after the last one still counts.
TEST_F(HttpDownloadFileTest, TheLastReportIsTheWholeLength) {
  WriteFile("C:\\Cache\\file.bin", "");
  for (std::size_t size : {std::size_t{3332}, std::size_t{163840}, std::size_t{644100}}) {
    SCOPED_TRACE(size);
    const std::string path = "/f" + std::to_string(size);
    server.On(path, [size](const httplib::Request&, httplib::Response& response) {
      response.set_content(std::string(size, 'z'), "application/octet-stream");
    });
    std::vector<std::int64_t> positions;
    std::string error;
    const auto record = [&](bool&, std::int64_t position, std::int64_t) { positions.push_back(position); };
    ASSERT_TRUE(Download(path, error, record));
    ASSERT_FALSE(positions.empty());
    EXPECT_EQ(positions.back(), static_cast<std::int64_t>(size));
    // Told once: the whole length is not reported again.
    EXPECT_EQ(std::count(positions.begin(), positions.end(), positions.back()), 1);
  }
}

TEST_F(HttpDownloadFileTest, FailedShortAndCancelledDownloadsLeaveNoFile) {
  server.On("/short", [](const httplib::Request&, httplib::Response& response) {
    response.set_content_provider(1000, "application/octet-stream",
                                  [](std::size_t, std::size_t, httplib::DataSink& sink) {
                                    sink.write("abc", 3);
                                    return false;
                                  });
  });
  server.On("/big", [](const httplib::Request&, httplib::Response& response) {
    response.set_content(std::string(400000, 'y'), "application/octet-stream");
  });
  struct Case {
    const char* path;
    TDownloadProgressProc progress;
  };
  const Case cases[] = {
      {"/missing", nullptr},
      {"/short", nullptr},
      {"/big", [](bool& cancel, std::int64_t, std::int64_t) { cancel = true; }},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(Download(c.path, error, c.progress)) << c.path;
    EXPECT_NE(error, "") << c.path;
    EXPECT_FALSE(FileLeft()) << c.path;
  }
}

// A cancel asked while the server sends nothing stops the transfer at once, and what came is not kept.
TEST_F(HttpDownloadFileTest, ACancelStopsATransferThatReceivesNothing) {
  std::mutex lock;
  std::condition_variable changed;
  bool released = false;
  const std::string part(200000, 's');
  server.On("/stalled", [&](const httplib::Request&, httplib::Response& response) {
    response.set_content_provider(2 * part.size(), "application/octet-stream",
                                  [&](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                    if (offset == 0) return sink.write(part.data(), part.size());
                                    std::unique_lock guard(lock);
                                    changed.wait(guard, [&] { return released; });
                                    return false;
                                  });
  });
  // The progress never asks to cancel: only the query does, once the first part is in.
  std::atomic<bool> cancelled{false};
  const auto progress = [&](bool&, std::int64_t position, std::int64_t) {
    if (position > 0) cancelled = true;
  };
  std::string error;
  const bool downloaded = Download("/stalled", error, progress, [&] { return cancelled.load(); });
  {
    std::lock_guard guard(lock);
    released = true;
  }
  changed.notify_all();
  EXPECT_FALSE(downloaded);
  EXPECT_NE(error, "");
  EXPECT_FALSE(FileLeft());
}

}  // namespace
}  // namespace quenor::engine
