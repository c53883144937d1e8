#pragma once
// The application-registry web service on the loopback server: each test scripts the results of the
// operations it needs; any other operation answers a SOAP fault. The same server serves files for
// downloads on other paths.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "tests/webservices/LoopbackServer.h"
#include "webservices/serialization/Serializable.h"

namespace ws::test {

class FakeAppRegistry {
 public:
  static constexpr const char* ServicePath = "/AppRegistryWebService.asmx";

  FakeAppRegistry();

  std::string Url() const { return Server.Url(ServicePath); }
  // The operation's reply holds this object as its result element.
  void Answer(const std::string& operation, const TSerializable& result);
  // The operation's reply holds a text result (an empty text: no result element at all).
  void AnswerText(const std::string& operation, const std::string& text);
  // The operation's reply is a fault with this text.
  void Fail(const std::string& operation, const std::string& message);
  // A file at a path of the server.
  void ServeFile(const std::string& path, const std::string& content);

  // The operations called, in order, and the request texts of one operation.
  std::vector<std::string> Operations() const;
  std::vector<std::string> Requests(const std::string& operation) const;

 private:
  struct Reply {
    std::string ResultXml;
    std::string Fault;
  };
  mutable std::mutex lock_;
  std::map<std::string, Reply> replies_;

 public:
  // Last: it stops, and waits for its handlers, before anything they use is gone.
  LoopbackServer Server;
};

// The text of a request's SOAPAction header without the namespace.
std::string OperationOf(const RecordedRequest& request);

}  // namespace ws::test
