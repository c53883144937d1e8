/*
 * Turns each proxy method into one SOAP call: a Call is built with its header fields, the
 * parameters are written, Invoke sends the request, and the reply is read where there is a result.
 * Send covers operations without a result and Fetch those that return a record. ResetPassword and
 * QueryUserSAMLSettings spell out the steps, one to read a plain string, the other to use another
 * endpoint. No method here copies the session id of a login result into SessionID, so the caller
 * must do that before the operations that send it.
 */
#include "webservices/proxies/IdentityManagerServiceSoapIntf.h"

#include "webservices/soap/QuenorServices.h"
#include "webservices/soap/SoapOperation.h"

namespace ws::identity {
namespace {

using Proxy = TIdentityManagerServiceSoapIntf;
using Parameters = std::initializer_list<TSoapParameter>;

// VersionOnly is for the operations called without a session: CreateNewUser, Login and
// ResetPassword.
enum class Header { VersionOnly, VersionAndSession };

// The SOAP action is the bare operation name; the header fields come first.
class Call : public TSoapOperation {
 public:
  Call(Proxy& proxy, std::string_view operation, Header header,
       std::string_view endpoint = Proxy::DefaultEndpoint)
      : TSoapOperation(proxy, endpoint, QuenorServicesNamespace, operation, operation) {
    WriteHeader("APIVersion", proxy.APIVersion);
    // An empty SessionID is still passed on as a header field; nothing here stops the call.
    if (header == Header::VersionAndSession) WriteHeader("SessionID", proxy.SessionID);
  }
};

// The Call lives for this one request, and no result is read from the reply.
void Send(Proxy& proxy, std::string_view operation, Header header, Parameters parameters) {
  Call call(proxy, operation, header);
  call.WriteParameters(parameters);
  call.Invoke();
}

// The result object is the caller's; a failure on the way releases it.
template <class R, class I>
rt::ComPtr<I> Fetch(Proxy& proxy, std::string_view operation, Header header, Parameters parameters,
                    std::string_view resultElement) {
  // R is the concrete class that ReadObject can fill; the caller sees it only through the
  // interface I.
  auto result = rt::CreateInterfaced<R>();
  Call call(proxy, operation, header);
  call.WriteParameters(parameters);
  call.Invoke();
  // Must follow Invoke, since it reads from the reply.
  call.ReadObject(*result, resultElement);
  return result;
}

}  // namespace

void Proxy::AddIDSEvent(std::string_view EventKind) {
  Send(*this, "AddIDSEvent", Header::VersionAndSession, {{"EventKind", EventKind}});
}

void Proxy::CreateNewUser(IIDS_User& NewUser) {
  Send(*this, "CreateNewUser", Header::VersionOnly, {{"NewUser", NewUser.GetObject()}});
}

void Proxy::DeleteUser(std::string_view UserID) {
  Send(*this, "DeleteUser", Header::VersionAndSession, {{"UserID", UserID}});
}

rt::ComPtr<IIDS_LoginResult> Proxy::GetSessionInfo() {
  return Fetch<TIDS_LoginResult, IIDS_LoginResult>(*this, "GetSessionInfo", Header::VersionAndSession, {},
                                                   "LoginResult");
}

rt::ComPtr<IIDS_User> Proxy::GetUserInfo() {
  return Fetch<TIDS_User, IIDS_User>(*this, "GetUserInfo", Header::VersionAndSession, {}, "UserDetails");
}

// Sends no session because this call is what yields one, in the SessionId of the result.
rt::ComPtr<IIDS_LoginResult> Proxy::Login(std::string_view Username, std::string_view Password, bool SecureLogin) {
  return Fetch<TIDS_LoginResult, IIDS_LoginResult>(
      *this, "Login", Header::VersionOnly,
      {{"Username", Username}, {"Password", Password}, {"SecureLogin", SecureLogin}}, "LoginResult");
}

// SessionID keeps its value, so later calls go on sending it until the caller changes it.
void Proxy::Logout() { Send(*this, "Logout", Header::VersionAndSession, {}); }

rt::ComPtr<IIDS_QueryAccounts> Proxy::QueryAccountDetails(IIDS_AccountFilter& Filter, std::int32_t BatchSize,
                                                          std::string_view RecordLocator) {
  return Fetch<TIDS_QueryAccounts, IIDS_QueryAccounts>(
      *this, "QueryAccountDetails", Header::VersionAndSession,
      {{"Filter", Filter.GetObject()}, {"BatchSize", BatchSize}, {"RecordLocator", RecordLocator}}, "QueryResult");
}

// Fetches a single page. There is no loop here: a caller wanting more records calls again with the
// RecordLocator of its choice.
rt::ComPtr<IIDS_QueryUsers> Proxy::QueryUsersDetails(IIDS_UserFilter& Filter, std::int32_t BatchSize,
                                                     std::string_view RecordLocator) {
  return Fetch<TIDS_QueryUsers, IIDS_QueryUsers>(
      *this, "QueryUsersDetails", Header::VersionAndSession,
      {{"Filter", Filter.GetObject()}, {"BatchSize", BatchSize}, {"RecordLocator", RecordLocator}}, "QueryResult");
}

rt::ComPtr<IIDS_Account> Proxy::GetAccountInfo() {
  return Fetch<TIDS_Account, IIDS_Account>(*this, "GetAccountInfo", Header::VersionAndSession, {}, "AccountDetails");
}

std::string Proxy::ResetPassword(std::string_view Username) {
  // Fetch fills record objects only, so the steps are written out to read one text.
  Call call(*this, "ResetPassword", Header::VersionOnly);
  call.WriteParameters({{"Username", Username}});
  call.Invoke();
  return call.ReadString("Email");
}

void Proxy::UpdatePassword(std::string_view NewPassword) {
  Send(*this, "UpdatePassword", Header::VersionAndSession, {{"NewPassword", NewPassword}});
}

void Proxy::UpdateUser(IIDS_User& User) {
  Send(*this, "UpdateUser", Header::VersionAndSession, {{"User", User.GetObject()}});
}

rt::ComPtr<IIDS_SSOSettingsResult> Proxy::QueryUserSAMLSettings(std::string_view UserName) {
  // The endpoint argument replaces the default one, which Send and Fetch have no parameter for.
  Call call(*this, "QueryUserSAMLSettings", Header::VersionAndSession, SAMLSettingsEndpoint);
  call.WriteParameters({{"UserName", UserName}});
  call.Invoke();
  auto result = rt::CreateInterfaced<TIDS_SSOSettingsResult>();
  call.ReadObject(*result, "Settings");
  return result;
}

}  // namespace ws::identity
