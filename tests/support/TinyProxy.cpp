/*
 * Runs tinyproxy as a child process with a configuration, log and error output in a folder of its
 * own. Start picks a port, writes the configuration, spawns the proxy and polls until a connection
 * succeeds; only then is pid_ set, and the other methods take a positive pid_ as the sign of a
 * running proxy. A password change rewrites the same configuration and signals the child, then
 * watches the log to learn when it has taken effect.
 */
#include "tests/support/TinyProxy.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

namespace quenor::test {

namespace fs = std::filesystem;

namespace {

sockaddr_in Loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// A port nothing listens on just now; the proxy is started again on another should it be taken meanwhile.
int FreePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // Port 0 lets the system choose a free port at bind, and getsockname reads back which. If either
  // call fails, the result stays 0.
  sockaddr_in address = Loopback(0);
  socklen_t size = sizeof address;
  int port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
    port = ntohs(address.sin_port);
  ::close(fd);
  return port;
}

bool Accepts(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = Loopback(port);
  const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return connected;
}

}  // namespace

bool TinyProxy::Installed() { return ::access(kProgram, X_OK) == 0; }

// The process id keeps test programs running side by side apart, and the object's address keeps
// two live proxies in one program apart.
TinyProxy::TinyProxy(std::string userName, std::string password)
    : folder_(fs::temp_directory_path() / ("quenor-tinyproxy-" + std::to_string(::getpid()) + "-" +
                                           std::to_string(reinterpret_cast<std::uintptr_t>(this)))),
      userName_(std::move(userName)),
      password_(std::move(password)) {
  fs::create_directories(folder_);
  // Up to five tries, each with a port and configuration of its own; the loop ends at the first
  // that succeeds.
  for (int attempt = 0; attempt < 5 && !Start(); ++attempt) {
  }
  EXPECT_TRUE(Running()) << "tinyproxy did not start:\n" << Log();
}

TinyProxy::~TinyProxy() {
  // A pid of 0 must not reach kill, which would signal this whole process group. Waiting for the
  // child reaps it and means it has stopped writing before its folder is removed.
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  std::error_code ec;
  fs::remove_all(folder_, ec);
}

void TinyProxy::WriteConfig() const {
  std::ofstream out(folder_ / "tinyproxy.conf");
  out << "Port " << port_ << "\nListen 127.0.0.1\nTimeout 30\nMaxClients 50\n"
      << "LogFile \"" << (folder_ / "tinyproxy.log").string() << "\"\nLogLevel Connect\n"
      << "PidFile \"" << (folder_ / "tinyproxy.pid").string() << "\"\n"
      << "DisableViaHeader Yes\nBasicAuth " << userName_ << " " << password_ << "\n";
}

bool TinyProxy::Start() {
  port_ = FreePort();
  WriteConfig();
  const std::string configText = (folder_ / "tinyproxy.conf").string();
  // With -d the proxy stays in the foreground, so the spawned pid is the proxy's own and can be
  // signalled and waited for.
  const char* argv[] = {kProgram, "-d", "-c", configText.c_str(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  // Appending keeps the messages of earlier tries, so Log can show why each one failed.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (folder_ / "stderr.txt").c_str(),
                                   O_WRONLY | O_CREAT | O_APPEND, 0600);
  pid_t pid = 0;
  const int spawned = ::posix_spawn(&pid, kProgram, &actions, nullptr, const_cast<char* const*>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  // Ready once it takes connections; gone when the port was taken meanwhile.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    if (Accepts(port_)) {
      pid_ = pid;
      return true;
    }
    int status = 0;
    // A return of pid means the child has ended and is already reaped, so there is nothing left to
    // kill on this path.
    if (::waitpid(pid, &status, WNOHANG) == pid) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(pid, SIGTERM);
  ::waitpid(pid, nullptr, 0);
  return false;
}

void TinyProxy::ChangePassword(std::string password) {
  constexpr std::string_view kReloaded = "Reloading config file finished";
  const auto reloads = [this, kReloaded] {
    const std::string log = Log();
    std::size_t count = 0;
    for (std::size_t at = log.find(kReloaded); at != std::string::npos; at = log.find(kReloaded, at + 1)) ++count;
    return count;
  };
  // The log keeps the notes of earlier reloads, so the count is taken before the signal: after one
  // earlier change it is 1, and the wait ends once it differs. The new configuration has to be on
  // disk before the signal, since the proxy reads it then.
  const std::size_t before = reloads();
  password_ = std::move(password);
  WriteConfig();
  ::kill(pid_, SIGUSR1);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (reloads() == before && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_GT(reloads(), before) << "tinyproxy did not take the new password:\n" << Log();
}

std::string TinyProxy::Log() const {
  std::string text;
  // A file not yet written adds nothing to the text.
  for (const char* name : {"stderr.txt", "tinyproxy.log"}) {
    std::ifstream in(folder_ / name, std::ios::binary);
    text.append(std::istreambuf_iterator<char>(in), {});
  }
  return text;
}

}  // namespace quenor::test
