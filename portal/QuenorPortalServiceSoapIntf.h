#pragma once
// The client of the maker's account portal: sign-in, the authentication mode, service addresses and
// settings. A caller makes a client per call, sets URL (the portal address with "/?cls=soap"), the API
// version and the time-outs, makes one call and frees it. The client never judges a reply's Message or
// Success: a refusal in them is a successful call.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/text/TStringList.h"
#include "portal/PortalObjects.h"
#include "webservices/soap/SoapHttpClient.h"

namespace quenor::portal {

// The one XML namespace of every portal operation.
inline constexpr std::string_view PortalNamespace = "http://portal.quenor.com/";

class TQuenorPortalServiceSoapIntf : public ws::TNetworkAreaClient {
 public:
  // Used only while URL is empty, which every caller avoids.
  static constexpr std::string_view DefaultEndpoint = "http://localhost:80/?cls=soap";

  explicit TQuenorPortalServiceSoapIntf(rt::TAllowedNetworkArea ANetworkArea) : TNetworkAreaClient(ANetworkArea) {}

  // LoginResult is a new result before the call and null after any failure; Message keeps what it
  // had when the call fails.
  virtual void Login(std::string_view Username, std::string_view Password, std::string& Message,
                     rt::ComPtr<IResult_Login>& LoginResult);
  virtual void LoginBySessionID(std::string_view SessionID, std::string& Message,
                                rt::ComPtr<IResult_Login>& LoginResult);
  // As Login, under the SOAP action "SimpleLogin".
  virtual void SimpleLogin(std::string_view Username, std::string_view Password, std::string& Message,
                           rt::ComPtr<IResult_Login>& LoginResult);
  // Sends no header; Mode is unchanged when the call fails.
  virtual void GetAuthenticationMode(std::string& Mode);
  // Passes the gate on the vault and global-update areas too.
  virtual void GetPRT_GlobalServiceUrl(std::string_view Handle, std::string_view ServiceName, std::string_view SetName,
                                       std::string& Message, std::string& ServiceURL);
  // Null lists are neither sent nor read; the settings replies set name=value lines of the targets.
  void GetPRT_Settings(std::string_view AHandle, const std::vector<std::string>* AServiceNames,
                       std::string_view SetName, win::TStrings* AServices,
                       const std::vector<std::string>* ASettingNames, win::TStrings* ASettings, std::string& AMessage);

  // Sent in the header of every operation but GetAuthenticationMode; the sign-in dialog sets "2.0".
  std::string APIVersion;
};

// The settings reader: every Key/Value entry of the element sets the name=value line of Key in Target
// (an empty Value deletes it); Target is not emptied first.
void ReadPortalSettings(ws::TSerializer& Reply, std::string_view Element, win::TStrings& Target);

}  // namespace quenor::portal
