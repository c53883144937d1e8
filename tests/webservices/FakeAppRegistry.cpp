/*
 * Answers SOAP calls from a table of scripted replies. The constructor puts one handler on the
 * service path; it takes the operation from the SOAPAction header, copies that operation's entry
 * under the lock and sends it as a result or a fault. Answer, AnswerText and Fail each overwrite
 * the whole entry, so the latest script wins, while Operations and Requests read the server's own
 * record instead of the table.
 */
#include "tests/webservices/FakeAppRegistry.h"

#include "webservices/soap/QuenorServices.h"
#include "webservices/xml/XMLElement.h"

namespace ws::test {
namespace {

std::string Envelope(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
         "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>" +
         body + "</soap:Body></soap:Envelope>";
}

}  // namespace

// Cuts off as many characters as the namespace has, without comparing them. The std::min keeps
// substr in range: a header shorter than the namespace gives an empty name instead of
// std::out_of_range.
std::string OperationOf(const RecordedRequest& request) {
  const std::string action = request.Header("SOAPAction");
  return action.substr(std::min(action.size(), QuenorServicesNamespace.size()));
}

FakeAppRegistry::FakeAppRegistry() {
  Server.On(ServicePath, [this](const httplib::Request& request, httplib::Response& response) {
    const std::string operation = OperationOf({request.method, request.path, request.body, request.headers});
    // Starts as a fault, so an operation without an entry needs no branch of its own.
    Reply reply{{}, "Unknown operation " + operation};
    {
      // Tests script replies on their own thread while a server thread runs this handler; the
      // entry is copied so that the lock is not held while the response is built.
      std::lock_guard guard(lock_);
      if (const auto found = replies_.find(operation); found != replies_.end()) reply = found->second;
    }
    if (!reply.Fault.empty()) {
      response.status = 500;
      response.set_content(Envelope("<soap:Fault><faultcode>soap:Server</faultcode><faultstring>" + reply.Fault +
                                    "</faultstring></soap:Fault>"),
                           "text/xml; charset=utf-8");
      return;
    }
    const std::string ns = " xmlns=\"" + std::string(QuenorServicesNamespace) + "\"";
    // For Login scripted with S-42 this gives a LoginResponse element around a LoginResult holding
    // S-42; the default namespace on the outer element covers the inner one too.
    response.set_content(Envelope("<" + operation + "Response" + ns + ">" + reply.ResultXml + "</" + operation +
                                  "Response>"),
                         "text/xml; charset=utf-8");
  });
}

void FakeAppRegistry::Answer(const std::string& operation, const TSerializable& result) {
  TXMLElement element(operation + "Result");
  result.Serialize(element);
  std::lock_guard guard(lock_);
  replies_[operation] = {element.Value(), {}};
}

void FakeAppRegistry::AnswerText(const std::string& operation, const std::string& text) {
  TXMLElement element(operation + "Result", text);
  std::lock_guard guard(lock_);
  replies_[operation] = {text.empty() ? std::string() : element.Value(), {}};
}

void FakeAppRegistry::Fail(const std::string& operation, const std::string& message) {
  std::lock_guard guard(lock_);
  replies_[operation] = {{}, message};
}

void FakeAppRegistry::ServeFile(const std::string& path, const std::string& content) {
  // The content is captured by copy because requests come after this call has returned.
  Server.On(path, [content](const httplib::Request&, httplib::Response& response) {
    response.set_content(content, "application/octet-stream");
  });
}

std::vector<std::string> FakeAppRegistry::Operations() const {
  std::vector<std::string> operations;
  for (const auto& request : Server.Requests())
    if (request.Path == ServicePath) operations.push_back(OperationOf(request));
  return operations;
}

std::vector<std::string> FakeAppRegistry::Requests(const std::string& operation) const {
  std::vector<std::string> bodies;
  for (const auto& request : Server.Requests())
    if (request.Path == ServicePath && OperationOf(request) == operation) bodies.push_back(request.Body);
  return bodies;
}

}  // namespace ws::test
