#pragma once
// A vault installation on the loopback server: the vault service under "/vault", the identity service
// under "/ids" and released files under "/files", with replies written by hand as the servers send
// them. Each test changes the replies it needs; every request is recorded.
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "tests/support/MachineRootTest.h"
#include "tests/webservices/LoopbackServer.h"
#include "vault/client/VaultInstanceInterfaces.h"

namespace quenor::vault::test {

class FakeVault {
 public:
  using TReply = std::function<std::string(const ws::test::RecordedRequest&)>;

  FakeVault();

  // "http://127.0.0.1:<port>/vault".
  std::string VaultUrl() const;
  // The reply element's content of an operation, the same for every request.
  void Reply(const std::string& operation, const std::string& content);
  // The reply element's content made per request.
  void ReplyWith(const std::string& operation, TReply reply);
  // A SOAP fault for the operation.
  void Fail(const std::string& operation, const std::string& message);
  void ServeFile(const std::string& path, const std::string& content);
  // The requests of one operation, in order.
  std::vector<ws::test::RecordedRequest> Requests(const std::string& operation) const;
  std::vector<std::string> Operations() const;

 private:
  void Answer(const std::string& path, const httplib::Request& request, httplib::Response& response);

  mutable std::mutex lock_;
  std::map<std::string, TReply> replies_;
  std::map<std::string, std::string> faults_;

 public:
  // Last: it stops, and waits for its handlers, before anything they use is gone.
  ws::test::LoopbackServer Server;
};

// A SOAP reply whose body holds Body.
std::string Envelope(const std::string& Body);

// The message of the exception the action raises; empty when it raises none.
std::string MessageOf(const std::function<void()>& Action);

// The file names in a ZIP archive's bytes, "/" between folders, folders left out; HostFile is written
// on the way.
std::set<std::string> ZipNames(const std::string& HostFile, const std::string& Bytes);

// The road's replies: a sign-in as ann of ACC-7, vault "Main" of version 1.4.2, the identity service at
// "/ids", two pages of revisions for any filter (REV-1 first), and the addresses of REV-1 (blanks around
// the first, an empty second, a third).
void AnswerTheRoad(FakeVault& Vault);

// A machine root with the vault client started, the road's replies on a fake vault and a releaser
// session for it (created with "SID-1", not signed in yet).
class VaultSessionTest : public quenor::test::MachineRootTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  FakeVault vault;
  rt::ComPtr<IEDMS_VaultInstance> session;
};

}  // namespace quenor::vault::test
