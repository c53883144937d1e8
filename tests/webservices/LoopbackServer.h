#pragma once
// An HTTP server on 127.0.0.1 inside the test process: each test scripts its replies per path and
// reads back the requests it received.
#include <httplib.h>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ws::test {

struct RecordedRequest {
  std::string Method;
  std::string Path;
  std::string Body;
  httplib::Headers Headers;
  std::string Header(const std::string& name) const;
  bool HasHeader(const std::string& name) const { return Headers.count(name) > 0; }
};

class LoopbackServer {
 public:
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

  LoopbackServer();
  ~LoopbackServer() { Stop(); }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // Stops taking requests and waits for the handlers running; what they use may go after it. Again, nothing.
  void Stop();
  // Replies for one path (any method); unscripted paths answer 404.
  void On(const std::string& path, Handler handler);
  std::string Url(const std::string& path) const;
  std::vector<RecordedRequest> Requests() const;
  // The most requests that were being answered at the same time.
  int MostAtOnce() const { return mostAtOnce_; }

  // Bodies in the two compressed forms.
  static std::string Gzip(const std::string& text);
  static std::string Deflate(const std::string& text);
  // An address on which nothing listens.
  static std::string RefusingUrl(const std::string& path);

 private:
  void Dispatch(const httplib::Request& request, httplib::Response& response);

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex lock_;
  std::map<std::string, Handler> handlers_;
  std::vector<RecordedRequest> requests_;
  std::atomic<int> atOnce_{0};
  std::atomic<int> mostAtOnce_{0};
};

}  // namespace ws::test
