#pragma once
// Debian's tinyproxy on a free loopback port, demanding Basic credentials: its own configuration and log
// in a temporary folder, stopped with the object. Installed by scripts/install-deps.sh.
#include <sys/types.h>

#include <filesystem>
#include <string>

namespace quenor::test {

class TinyProxy {
 public:
  static constexpr const char* kProgram = "/usr/bin/tinyproxy";
  static bool Installed();

  // Starts the proxy and waits until it takes connections; a failure is reported through GoogleTest.
  // The user name and password hold no blanks (its configuration cannot say them).
  TinyProxy(std::string userName, std::string password);
  ~TinyProxy();
  TinyProxy(const TinyProxy&) = delete;
  TinyProxy& operator=(const TinyProxy&) = delete;

  bool Running() const { return pid_ > 0; }
  // "127.0.0.1:<port>", as the Internet options name a proxy.
  std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }
  // Its log: each request it took, and whom it refused.
  std::string Log() const;
  // From now on it takes only this password; returns once it has read it.
  void ChangePassword(std::string password);

 private:
  bool Start();
  void WriteConfig() const;

  std::filesystem::path folder_;
  std::string userName_;
  std::string password_;
  int port_ = 0;
  pid_t pid_ = 0;
};

}  // namespace quenor::test
