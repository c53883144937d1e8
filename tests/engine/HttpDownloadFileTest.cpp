#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <memory>

#include "engine/locators/HttpDownloadFile.h"
#include "platform/core/files/RunFolder.h"
#include "tests/support/MachineRootTest.h"
#include "tests/webservices/LoopbackServer.h"

namespace quenor::engine {
namespace {

class HttpDownloadFileTest : public quenor::test::MachineRootTest {
 protected:
  void SetUp() override {
    MachineRootTest::SetUp();
    std::filesystem::create_directories(Host("C:\\Cache"));
  }
  bool Download(const std::string& path, std::string& error, const TDownloadProgressProc& progress = nullptr,
                const TDownloadCancelQuery& cancelled = {}) {
    return HttpDownloadFile(server.Url(path), "C:\\Cache\\file.bin", error, progress, cancelled);
  }
  bool FileLeft() const { return std::filesystem::exists(Host("C:\\Cache\\file.bin")); }
  // A host file out of the machine, which no download may change.
  std::filesystem::path HostFile() const {
    const auto file = Outside() / "host.txt";
    if (!std::filesystem::exists(file)) std::ofstream(file) << "the host's own";
    return file;
  }
  std::string HostFileContent() const { return std::string(std::istreambuf_iterator<char>(std::ifstream(HostFile()).rdbuf()), {}); }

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
  // The server's worker may still be sending the first part, or waiting to send the second, when the download
  // has given up and the body ends: it owns what it uses, and the promise's end lets it go however the body ends.
  const auto part = std::make_shared<const std::string>(200000, 's');
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  server.On("/stalled", [part, released](const httplib::Request&, httplib::Response& response) {
    response.set_content_provider(2 * part->size(), "application/octet-stream",
                                  [part, released](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                    if (offset == 0) return sink.write(part->data(), part->size());
                                    released.wait();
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
  release.set_value();
  EXPECT_FALSE(downloaded);
  EXPECT_NE(error, "");
  EXPECT_FALSE(FileLeft());
}

// Another program's link at the download's name, to a host file: the download replaces the link and never
// writes through it, whether it stood before the download or was planted once.
TEST_F(HttpDownloadFileTest, ALinkAtTheNameIsReplacedNeverWrittenThrough) {
  namespace fs = std::filesystem;
  const std::string body(300000, 'd');
  server.On("/f", [&](const httplib::Request&, httplib::Response& response) {
    response.set_content(body, "application/octet-stream");
  });
  const struct {
    const char* kind;
    std::function<void(const fs::path& host, const fs::path& name)> plant;
  } cases[] = {
      {"symbolic link", [](const fs::path& host, const fs::path& name) { fs::create_symlink(host, name); }},
      {"hard link", [](const fs::path& host, const fs::path& name) { fs::create_hard_link(host, name); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    fs::remove(Host("C:\\Cache\\file.bin"));
    c.plant(HostFile(), Host("C:\\Cache\\file.bin"));
    std::string error;
    EXPECT_TRUE(Download("/f", error)) << error;
    EXPECT_EQ(HostFileContent(), "the host's own");
    EXPECT_EQ(fs::hard_link_count(HostFile()), 1u);
    struct stat st {};
    ASSERT_EQ(::lstat(Host("C:\\Cache\\file.bin").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_nlink, 1u);
    EXPECT_EQ(ReadFile("C:\\Cache\\file.bin"), body);
  }
}

// Temp swapped for a link to a host folder once the run made its folder there, the host folder holding a
// folder of that name with a file at the download's name: the download lands in the folder the run holds.
TEST_F(HttpDownloadFileTest, ADownloadIntoARunsFolderLandsThereWhateverTempBecomes) {
  namespace fs = std::filesystem;
  const std::string temp = "C:\\Users\\User\\AppData\\Local\\Temp";
  const std::string name = "{11111111-2222-3333-4444-555555555555}.tmp";
  fs::create_directories(Host(temp));
  const win::HeldFolder held = win::CreateRunFolder(temp + "\\" + name);
  ASSERT_TRUE(held);
  fs::create_directories(Outside() / "swapped" / name);
  std::ofstream(Outside() / "swapped" / name / "Program.zip") << "the host's own";
  fs::rename(Host(temp), Host(temp + ".real"));
  fs::create_directory_symlink(Outside() / "swapped", Host(temp));
  server.On("/f", [](const httplib::Request&, httplib::Response& response) {
    response.set_content("the download", "application/octet-stream");
  });
  std::string error;
  EXPECT_TRUE(HttpDownloadFile(server.Url("/f"), temp + "\\" + name + "\\Program.zip", error, nullptr)) << error;
  EXPECT_EQ(ReadFile(temp + ".real\\" + name + "\\Program.zip"), "the download");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(std::ifstream(Outside() / "swapped" / name / "Program.zip").rdbuf()), {}),
            "the host's own");
}

// A folder that leads out of the machine: the wall refuses the file, and the refusal says where the folder
// leads and what to remove, raised as the file's failure rather than told as a failed connection.
TEST_F(HttpDownloadFileTest, AFolderLeadingOutIsRefusedWithWhereItLeads) {
  namespace fs = std::filesystem;
  fs::create_directories(Outside() / "cache");
  fs::remove(Host("C:\\Cache"));
  fs::create_directory_symlink(Outside() / "cache", Host("C:\\Cache"));
  int requests = 0;
  server.On("/f", [&](const httplib::Request&, httplib::Response& response) {
    ++requests;
    response.set_content("the download", "application/octet-stream");
  });
  std::string error;
  try {
    Download("/f", error);
    ADD_FAILURE() << "downloaded through a link out of the machine";
  } catch (const EDownloadFileError& refused) {
    const std::string text = refused.what();
    EXPECT_TRUE(text.starts_with("Cannot download into \"C:\\Cache\": it leads out of the machine, to ")) << text;
    EXPECT_NE(text.find("Remove the link \"C:\\Cache\"."), std::string::npos) << text;
  }
  EXPECT_TRUE(fs::is_empty(Outside() / "cache"));
  EXPECT_EQ(requests, 0);
}

}  // namespace
}  // namespace quenor::engine
