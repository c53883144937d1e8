/*
 * Answers SOAP requests on two paths of a loopback HTTP server and picks the reply by the
 * SOAPAction header. Tests fill a table of replies and a table of faults; Answer looks in both
 * under one lock, a fault hides a reply, and an operation found in neither gets a fault that names
 * it. Requests and Operations read back what the server recorded. AnswerTheRoad loads the replies
 * from sign-in to download addresses, and VaultSessionTest opens a session on top of them.
 */
#include "tests/vault/client/FakeVault.h"

#include <fstream>

#include "engine/archives/ZipFile.h"
#include "engine/locators/VaultInstance.h"
#include "vault/client/ReleaseClient.h"

namespace quenor::vault::test {

// The body goes in as it is, without escaping, so callers pass finished XML. The xsi prefix is
// declared here, which lets a reply use xsi attributes without declaring it again.
std::string Envelope(const std::string& body) {
  return "<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><soap:Body>" +
         body + "</soap:Body></soap:Envelope>";
}

FakeVault::FakeVault() {
  // The handler keeps its own copy of path, because the loop variable is gone long before a
  // request arrives. It also keeps this, so the object must stay in place while the server runs.
  for (const std::string path : {"/vault/", "/ids/"})
    Server.On(path, [this, path](const httplib::Request& request, httplib::Response& response) {
      Answer(path, request, response);
    });
}

std::string FakeVault::VaultUrl() const { return Server.Url("/vault"); }

void FakeVault::Reply(const std::string& operation, const std::string& content) {
  ReplyWith(operation, [content](const ws::test::RecordedRequest&) { return content; });
}

// The later call wins: a reply set after Fail removes the fault, while Fail after a reply leaves
// the reply stored but hidden.
void FakeVault::ReplyWith(const std::string& operation, TReply reply) {
  std::lock_guard guard(lock_);
  faults_.erase(operation);
  replies_[operation] = std::move(reply);
}

void FakeVault::Fail(const std::string& operation, const std::string& message) {
  std::lock_guard guard(lock_);
  faults_[operation] = message;
}

void FakeVault::ServeFile(const std::string& path, const std::string& content) {
  // The content is copied into the handler, so the caller's string may go before the download.
  Server.On(path, [content](const httplib::Request&, httplib::Response& response) {
    response.set_content(content, "application/octet-stream");
  });
}

void FakeVault::Answer(const std::string& path, const httplib::Request& request, httplib::Response& response) {
  const std::string operation = request.get_header_value("SOAPAction");
  ws::test::RecordedRequest recorded{request.method, path, request.body, request.headers};
  // The reply function is copied out under the lock and called after its release. It may therefore
  // call Reply or Fail itself without blocking on the mutex, which is not recursive.
  TReply reply;
  std::string fault = "No reply for " + operation;
  {
    std::lock_guard guard(lock_);
    if (auto found = replies_.find(operation); found != replies_.end() && !faults_.count(operation))
      reply = found->second;
    if (auto found = faults_.find(operation); found != faults_.end()) fault = found->second;
  }
  // Still empty when the operation has a fault or was never given a reply; both end as a SOAP
  // fault with status 500.
  if (!reply) {
    response.status = 500;
    response.set_content(
        Envelope("<soap:Fault><faultcode>soap:Server</faultcode><faultstring>" + fault + "</faultstring></soap:Fault>"),
        "text/xml");
    return;
  }
  // The two services use different XML namespaces, and the path alone tells which one was asked.
  const std::string ns = path == "/ids/" ? "http://services.quenor.com/" : "http://vault.services.quenor.com/";
  // Replies hold only the inner content: what is set for ISVaultLogin is sent inside an
  // ISVaultLoginResponse element.
  response.set_content(
      Envelope("<" + operation + "Response xmlns=\"" + ns + "\">" + reply(recorded) + "</" + operation + "Response>"),
      "text/xml");
}

std::vector<ws::test::RecordedRequest> FakeVault::Requests(const std::string& operation) const {
  std::vector<ws::test::RecordedRequest> found;
  for (const auto& request : Server.Requests())
    if (request.Header("SOAPAction") == operation) found.push_back(request);
  return found;
}

std::vector<std::string> FakeVault::Operations() const {
  std::vector<std::string> operations;
  // Requests without the header, such as plain file downloads, are left out.
  for (const auto& request : Server.Requests())
    if (request.HasHeader("SOAPAction")) operations.push_back(request.Header("SOAPAction"));
  return operations;
}

// Catches what derives from std::exception; anything else passes through to the caller.
std::string MessageOf(const std::function<void()>& Action) {
  try {
    Action();
  } catch (const std::exception& error) {
    return error.what();
  }
  return {};
}

std::set<std::string> ZipNames(const std::string& HostFile, const std::string& Bytes) {
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the archive is opened from it.
  std::ofstream(HostFile, std::ios::binary) << Bytes;
  engine::TZipFile zip;
  zip.Open(HostFile, engine::TZipMode::zmRead);
  std::set<std::string> names;
  for (int i = 0; i < zip.FileCount(); ++i) {
    std::string name = zip.GetFileName(i);
    // Separators are unified before the folder test, so an entry "a\b\" becomes "a/b/" and is
    // dropped as a folder.
    for (char& c : name)
      if (c == '\\') c = '/';
    if (!name.ends_with('/')) names.insert(name);
  }
  return names;
}

void AnswerTheRoad(FakeVault& Vault) {
  Vault.Reply("ISVaultLogin",
              "<UserAccount><SessionID>S-2</SessionID><UserID>U-1</UserID><AccountID>ACC-7</AccountID>"
              "<Username>ann</Username><Password>pw-from-server</Password><AllowedFeatures>Install</AllowedFeatures>"
              "</UserAccount><ErrorMsg></ErrorMsg>");
  Vault.Reply("GetVQZ_VaultRecord",
              "<Vault><GUID>V-1</GUID><HRID>Main</HRID><VersionId>QuenorVault-1.4.2</VersionId>"
              "<DisplayVersion>1.4</DisplayVersion><AccessRights>3</AccessRights></Vault>"
              "<MethodResult><Success>true</Success></MethodResult>");
  Vault.Reply("GetIdentityServiceURL", "<MethodResult><Success>true</Success><IdentityServiceURL>" +
                                           Vault.Server.Url("/ids") + "</IdentityServiceURL></MethodResult>");
  Vault.ReplyWith("GetVQZ_ItemRevisions", [](const ws::test::RecordedRequest& request) -> std::string {
    // The first page announces more data under cursor C-1, and a request that brings this cursor
    // back gets the second and last page. Without the check the client would receive the first
    // page again and again.
    if (request.Body.find("<InputCursor>C-1</InputCursor>") != std::string::npos)
      return "<Records><item><GUID>REV-2</GUID><HRID>Pkg'1-A.2</HRID></item></Records>"
             "<MethodResult><Success>true</Success><MoreDataAvailable>false</MoreDataAvailable></MethodResult>";
    return "<Records><item><GUID>REV-1</GUID><HRID>Pkg'1-A.1</HRID><ItemHRID>Pkg'1</ItemHRID>"
           "<AccessRights>5</AccessRights><RevisionParameters><item><HRID>Size</HRID>"
           "<ParameterValue>7</ParameterValue></item></RevisionParameters></item></Records>"
           "<MethodResult><Success>true</Success><MoreDataAvailable>true</MoreDataAvailable>"
           "<OutputCursor>C-1</OutputCursor></MethodResult>";
  });
  Vault.Reply("GetVQZ_ItemRevisionDownloadURLs",
              "<MethodResult><Success>true</Success><Results><item><Success>true</Success>"
              "<URL> " +
                  Vault.Server.Url("/files/pkg.zip") + " </URL><URL2> </URL2><URL3>" +
                  Vault.Server.Url("/files/mirror.zip") + "</URL3><Size>7</Size></item></Results></MethodResult>");
}

void VaultSessionTest::SetUp() {
  MachineRootTest::SetUp();
  StartVaultClient();
  // The replies are in place before the session exists, so they are there for its first request.
  AnswerTheRoad(vault);
  session = CreateReleaserVault(vault.VaultUrl(), "SID-1");
}

void VaultSessionTest::TearDown() {
  // The handlers that derived tests add read their own members, which go before this fixture's.
  vault.Server.Stop();
  session.Reset();
  // The connector is set through a free function and would otherwise still be there for the next
  // test.
  engine::SetReleaserVaultConnector(nullptr);
  MachineRootTest::TearDown();
}

}  // namespace quenor::vault::test
