// Download throughput over loopback: the system's HTTP client against the curl program fetching the
// same file from the same server.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "webservices/http/HttpFactory.h"

// Serves one in-memory file from a thread of this process and times two clients fetching it to the
// same temporary file. The server is started by the first benchmark that asks for its URL and runs
// until the program exits. Wall-clock time is used because much of the work happens in the server
// thread or in the curl process.
extern char** environ;

namespace {

constexpr std::size_t FileSize = 64 * 1024 * 1024;

class FileServer {
 public:
  FileServer() : body_(FileSize, 'q') {
    server_.Get("/file", [this](const httplib::Request&, httplib::Response& response) {
      response.set_content_provider(body_.size(), "application/octet-stream",
                                    [this](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                      // The provider is called again with the next offset until
                                      // the body is complete. At most 1 MiB goes out per call, so
                                      // the 64 MiB take at least 64 calls; a failed write returns
                                      // false and ends the transfer.
                                      return sink.write(body_.data() + offset, std::min<std::size_t>(length, 1 << 20));
                                    });
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    // The port is bound before the thread starts, so it is already known here. The wait that
    // follows keeps clients and the destructor from meeting a server that is not yet running.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~FileServer() {
    // Stopping makes the listening call return; without it the join would wait for ever.
    server_.stop();
    thread_.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/file"; }

 private:
  std::string body_;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

FileServer& Server() {
  static FileServer server;
  return server;
}

std::filesystem::path Target() { return std::filesystem::temp_directory_path() / "quenor-download-bench.bin"; }

void BM_HttpClientDownload(benchmark::State& state) {
  const std::string url = Server().Url();
  for (auto _ : state) {
    std::ofstream file(Target(), std::ios::binary | std::ios::trunc);
    auto http = ws::THttpFactory::CreateHttp();
    http->Get(url, &file);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(FileSize));
  std::filesystem::remove(Target());
}
BENCHMARK(BM_HttpClientDownload)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CurlProgramDownload(benchmark::State& state) {
  const std::string url = Server().Url();
  const std::string target = Target().string();
  for (auto _ : state) {
    // With -f an HTTP error becomes a failing exit status, which the check below relies on.
    const char* argv[] = {"curl", "-s", "-f", "-o", target.c_str(), url.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "curl", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
      state.SkipWithError("curl could not be started");
      break;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("curl failed");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(FileSize));
  std::filesystem::remove(Target());
}
BENCHMARK(BM_CurlProgramDownload)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
