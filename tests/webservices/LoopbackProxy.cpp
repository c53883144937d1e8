/*
 * GET, POST and PUT requests for any address reach Serve on a pool thread, which checks the
 * credentials and then answers 407 or fetches the target with a client of its own and copies the
 * reply back. The constructor returns only once the listener runs, so Address() can be used at
 * once. lock_ guards the password and its pending change, which tests may set while requests are
 * served.
 */
#include "tests/webservices/LoopbackProxy.h"

#include <chrono>
#include <stdexcept>

namespace ws::test {

LoopbackProxy::LoopbackProxy(std::string userName, std::string password)
    : userName_(std::move(userName)), password_(std::move(password)) {
  server_.new_task_queue = [] { return new httplib::ThreadPool(8); };
  const auto serve = [this](const httplib::Request& request, httplib::Response& response) { Serve(request, response); };
  server_.Get(".*", serve);
  server_.Post(".*", serve);
  server_.Put(".*", serve);
  port_ = server_.bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("The loopback proxy could not bind");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackProxy::~LoopbackProxy() {
  // listen_after_bind returns only after stop, so joining first would wait forever.
  server_.stop();
  thread_.join();
}

void LoopbackProxy::ChangePassword(std::string password) {
  std::lock_guard guard(lock_);
  password_ = std::move(password);
}

void LoopbackProxy::ChangePasswordAt(std::string addressPart, std::string password) {
  std::lock_guard guard(lock_);
  changeAt_ = std::move(addressPart);
  changeTo_ = std::move(password);
}

void LoopbackProxy::Serve(const httplib::Request& request, httplib::Response& response) {
  std::pair<std::string, std::string> expected;
  {
    std::lock_guard guard(lock_);
    // The change comes before the comparison, so the request that triggers it already needs the
    // new password. Clearing changeAt_ makes it happen once; empty means no change is pending.
    if (!changeAt_.empty() && request.target.find(changeAt_) != std::string::npos) {
      password_ = changeTo_;
      changeAt_.clear();
    }
    // The last argument selects Proxy-Authorization instead of Authorization. The pair is a copy,
    // so comparing and forwarding need no lock.
    expected = httplib::make_basic_authentication_header(userName_, password_, true);
  }
  if (request.get_header_value(expected.first) != expected.second) {
    ++refused_;
    response.status = 407;
    response.set_header("Proxy-Authenticate", "Basic realm=\"Loopback\"");
    response.set_content("Proxy Authentication Required", "text/plain");
    return;
  }
  // The target is the whole address: "http://127.0.0.1:<port>/path?query".
  const std::string& target = request.target;
  const std::size_t path = target.find('/', target.find("://") + 3);
  httplib::Client server(target.substr(0, path));
  httplib::Request forwarded;
  forwarded.method = request.method;
  forwarded.path = path == std::string::npos ? "/" : target.substr(path);
  forwarded.body = request.body;
  // The proxy's credentials stop here. The client sets its own Host and Content-Length, and the
  // REMOTE_ and LOCAL_ entries are added by httplib's server, not sent by the caller.
  for (const auto& [name, value] : request.headers)
    if (name != expected.first && name != "Proxy-Connection" && name != "Host" && name != "Content-Length" &&
        name != "Accept-Encoding" && !name.starts_with("REMOTE_") && !name.starts_with("LOCAL_"))
      forwarded.headers.emplace(name, value);
  const httplib::Result answer = server.send(forwarded);
  // A server that cannot be reached counts neither as refused nor as passed.
  if (!answer) {
    response.status = 502;
    return;
  }
  ++passed_;
  response.status = answer->status;
  // These headers describe the transfer from the server; the body is sent on as a new one with its
  // own framing.
  for (const auto& [name, value] : answer->headers)
    if (name != "Content-Length" && name != "Transfer-Encoding" && name != "Content-Encoding" && name != "Connection")
      response.headers.emplace(name, value);
  response.body = answer->body;
}

}  // namespace ws::test
