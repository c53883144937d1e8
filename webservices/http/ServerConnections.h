#pragma once
// The process-wide limit of simultaneous connections to one server, shared by the SOAP transport and
// the HTTP clients.
#include <functional>
#include <string>
#include <string_view>

namespace ws {

// 0: no limit (the start value).
void SetServerConnectionLimit(int count);
int ServerConnectionLimit();

// Holds one of the server's connections while it lives. Waiting for a free one ends with
// EInternetError(ERROR_INTERNET_OPERATION_CANCELLED) once cancelled answers true.
class ServerConnectionSlot {
 public:
  ServerConnectionSlot(std::string_view server, const std::function<bool()>& cancelled);
  ~ServerConnectionSlot();
  ServerConnectionSlot(const ServerConnectionSlot&) = delete;
  ServerConnectionSlot& operator=(const ServerConnectionSlot&) = delete;

 private:
  std::string server_;
};

}  // namespace ws
