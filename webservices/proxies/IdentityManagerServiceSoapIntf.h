#pragma once
// The client of the identity web service: sign-in and out, the session's state, the signed-in user
// and account, user and account queries, user maintenance, passwords, event logging and the single
// sign-on settings of a user name. The API version and the session travel as header fields; the
// records it returns are the caller's.
#include <cstdint>
#include <string>
#include <string_view>

#include "webservices/proxies/IdentityManagerService.h"
#include "webservices/soap/SoapHttpClient.h"

namespace ws::identity {

class TIdentityManagerServiceSoapIntf : public TSoapHttpClient {
 public:
  // Used only while URL is empty.
  static constexpr std::string_view DefaultEndpoint = "http://localhost:80/?cls=soap";
  static constexpr std::string_view SAMLSettingsEndpoint = "http://localhost:9999/?cls=soap";

  void AddIDSEvent(std::string_view EventKind);
  // Record parameters must not be null.
  void CreateNewUser(IIDS_User& NewUser);
  void DeleteUser(std::string_view UserID);
  rt::ComPtr<IIDS_LoginResult> GetSessionInfo();
  rt::ComPtr<IIDS_User> GetUserInfo();
  rt::ComPtr<IIDS_LoginResult> Login(std::string_view Username, std::string_view Password, bool SecureLogin);
  void Logout();
  rt::ComPtr<IIDS_QueryAccounts> QueryAccountDetails(IIDS_AccountFilter& Filter, std::int32_t BatchSize,
                                                     std::string_view RecordLocator);
  rt::ComPtr<IIDS_QueryUsers> QueryUsersDetails(IIDS_UserFilter& Filter, std::int32_t BatchSize,
                                                std::string_view RecordLocator);
  rt::ComPtr<IIDS_Account> GetAccountInfo();
  // The address the reset mail went to; empty when the reply names none.
  std::string ResetPassword(std::string_view Username);
  void UpdatePassword(std::string_view NewPassword);
  void UpdateUser(IIDS_User& User);
  rt::ComPtr<IIDS_SSOSettingsResult> QueryUserSAMLSettings(std::string_view UserName);

  // Sent in the header of every operation; every caller sets "2.0".
  std::string APIVersion;
  // Sent in the header of the operations that need a session; may stay empty.
  std::string SessionID;
};

}  // namespace ws::identity
