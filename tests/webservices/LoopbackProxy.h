#pragma once
// A forward proxy on 127.0.0.1 inside the test process that asks for Basic credentials the way most proxies
// do: 407 with a Proxy-Authenticate challenge, for credentials missing and wrong alike (tinyproxy answers a
// wrong password with 401). What it lets through it fetches from the server the request names.
#include <httplib.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

namespace ws::test {

class LoopbackProxy {
 public:
  LoopbackProxy(std::string userName, std::string password);
  ~LoopbackProxy();
  LoopbackProxy(const LoopbackProxy&) = delete;
  LoopbackProxy& operator=(const LoopbackProxy&) = delete;

  // "127.0.0.1:<port>", as the Internet options name a proxy.
  std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }
  // From now on it takes only this password.
  void ChangePassword(std::string password);
  // It takes only this password from the first request whose address holds addressPart on, that one too.
  void ChangePasswordAt(std::string addressPart, std::string password);
  // The requests it turned down, and those it let through.
  int Refused() const { return refused_; }
  int Passed() const { return passed_; }

 private:
  void Serve(const httplib::Request& request, httplib::Response& response);

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex lock_;
  std::string userName_;
  std::string password_;
  std::string changeAt_;
  std::string changeTo_;
  std::atomic<int> refused_{0};
  std::atomic<int> passed_{0};
};

}  // namespace ws::test
