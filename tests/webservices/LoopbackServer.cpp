/*
 * Requests of the three registered methods go through Dispatch, which records each one, looks up
 * the handler for its path and runs it on a pool thread. lock_ guards the handlers and the
 * records, so a test may script paths and read requests while others are being answered. The
 * constructor waits until the listener runs, so Url() works from then on. The static helpers need
 * no server.
 */
#include "tests/webservices/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <stdexcept>

namespace ws::test {
namespace {

// windowBits also picks the wrapper: 15 gives the zlib form, 31 the gzip form.
std::string Compress(const std::string& text, int windowBits) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("deflateInit2");
  // deflateBound gives the room needed to finish in one deflate call; the output is then cut to
  // the bytes written.
  std::string output(deflateBound(&stream, text.size()) + 32, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(output.data());
  stream.avail_out = static_cast<uInt>(output.size());
  deflate(&stream, Z_FINISH);
  output.resize(stream.total_out);
  deflateEnd(&stream);
  return output;
}

}  // namespace

// A missing header and an empty one both give ""; HasHeader tells them apart.
std::string RecordedRequest::Header(const std::string& name) const {
  const auto found = Headers.find(name);
  return found == Headers.end() ? std::string() : found->second;
}

LoopbackServer::LoopbackServer() {
  server_.new_task_queue = [] { return new httplib::ThreadPool(16); };
  const auto dispatch = [this](const httplib::Request& request, httplib::Response& response) {
    Dispatch(request, response);
  };
  server_.Get(".*", dispatch);
  server_.Post(".*", dispatch);
  server_.Put(".*", dispatch);
  port_ = server_.bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("The loopback server could not bind");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void LoopbackServer::Stop() {
  // After the first stop the thread is no longer joinable, so the destructor may follow an
  // explicit Stop.
  if (!thread_.joinable()) return;
  server_.stop();
  thread_.join();
}

void LoopbackServer::On(const std::string& path, Handler handler) {
  std::lock_guard guard(lock_);
  // A second handler for the same path replaces the first.
  handlers_[path] = std::move(handler);
}

std::string LoopbackServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<RecordedRequest> LoopbackServer::Requests() const {
  std::lock_guard guard(lock_);
  return requests_;
}

void LoopbackServer::Dispatch(const httplib::Request& request, httplib::Response& response) {
  const int now = ++atOnce_;
  // Raises the maximum without a lock. A failed exchange reloads most, so with now at 3 and
  // another thread storing 4 the loop ends and keeps 4.
  for (int most = mostAtOnce_; now > most && !mostAtOnce_.compare_exchange_weak(most, now);) {
  }
  Handler handler;
  {
    // The request is recorded before its handler runs. The handler is copied out and called
    // without the lock, so slow handlers overlap and may themselves call On or Requests.
    std::lock_guard guard(lock_);
    requests_.push_back({request.method, request.path, request.body, request.headers});
    const auto found = handlers_.find(request.path);
    if (found != handlers_.end()) handler = found->second;
  }
  if (handler)
    handler(request, response);
  else
    response.status = 404;
  --atOnce_;
}

std::string LoopbackServer::Gzip(const std::string& text) { return Compress(text, 15 + 16); }

std::string LoopbackServer::Deflate(const std::string& text) { return Compress(text, 15); }

std::string LoopbackServer::RefusingUrl(const std::string& path) {
  // A port that was just free: bound and released again, nothing listens there now.
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // The port is still zero here, which lets the system choose a free one; getsockname reads it
  // back.
  bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
  getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  close(probe);
  return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + path;
}

}  // namespace ws::test
