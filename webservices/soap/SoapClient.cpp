/*
 * Posts one serialized request to the listed addresses in turn and parses the first reply without
 * a fault into the caller's reply document. Inside the loop a failed address shows up as an
 * EPortalServiceError, which is caught there so that its texts can be gathered before the next
 * address is tried. After the last address the user may be offered a retry of the whole list;
 * otherwise the gathered texts are raised as one error. The cancel flag is shared with the
 * transport and ends the loop at once.
 */
#include "webservices/soap/SoapClient.h"

#include <new>
#include <vector>

#include "platform/core/text/Text.h"
#include "runtime/host/MessageBoxes.h"
#include "runtime/text/UrlHelpers.h"
#include "webservices/soap/PortalServiceError.h"
#include "webservices/http/ReplySizeLimit.h"
#include "webservices/http/ReplyText.h"
#include "webservices/soap/SoapReply.h"
#include "webservices/soap/SoapTransport.h"
#include "webservices/xml/XmlNesting.h"

namespace ws {
namespace {

constexpr std::size_t ServiceErrorTextLimit = 300;
constexpr const char* CanceledText = "Request canceled";

// Cuts at either character and skips empty pieces, so "a\r\nb" yields "a" and "b" and blank lines
// yield nothing.
std::vector<std::string> AddressLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find_first_of("\r\n");
    std::string_view line = text.substr(0, end);
    if (!line.empty()) lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// Drops leading white space and then a byte-order mark.
std::string_view ReplyStart(std::string_view reply) {
  while (!reply.empty() && static_cast<unsigned char>(reply.front()) <= ' ') reply.remove_prefix(1);
  // The unsigned comparison above keeps the mark's first byte, 0xEF, at 239; as a negative char it
  // would count as white space.
  if (reply.starts_with("\xEF\xBB\xBF")) reply.remove_prefix(3);
  return reply;
}

bool LooksLikeSoap(std::string_view reply) {
  return reply.starts_with("<?xml") || win::StartsText("<soap", reply) || win::StartsText("<s:Envelope", reply);
}

// Erases every occurrence, minding letter case: "soap:Server" becomes "Server".
std::string WithoutSoapPrefixes(std::string code) {
  for (const std::string_view prefix : {"soap-env:", "soap:"})
    for (std::size_t at; (at = code.find(prefix)) != std::string::npos;) code.erase(at, prefix.size());
  return code;
}

// Raises the fault the reply holds, or, for a failed HTTP status, the status.
void RaiseReplyError(std::string_view address, TSoapDocument& reply, int status, std::string_view statusText,
                     bool httpFailure) {
  // A fault with an empty text counts as no fault. A real one goes first, even after a failed
  // status, because it says more than the status text.
  if (const TXMLElement* faultString = reply.FaultString(); faultString && !faultString->ElementData().empty()) {
    const TXMLElement* faultCode = reply.FaultCode();
    const std::string code = faultCode ? WithoutSoapPrefixes(faultCode->ElementData()) : std::string();
    throw EPortalServiceError(FormatServiceError(address, faultString->ElementData()), faultString->ElementData(),
                              code, 0);
  }
  if (httpFailure) throw EPortalServiceError(FormatServiceError(address, statusText), statusText, "", status);
}

}  // namespace

std::string FormatServiceError(std::string_view Address, std::string_view Text) {
  const std::string masked = rt::MaskAddressCredentials(Address);
  std::string_view host = masked;
  if (const std::size_t scheme = host.find("://"); scheme != std::string_view::npos) host.remove_prefix(scheme + 3);
  host = host.substr(0, host.find('/'));
  std::string text = LeftUtf16(Text, ServiceErrorTextLimit);
  if (text.size() < Text.size()) text += "...";
  return "Error from " + std::string(host) + " : " + text;
}

bool TSoapClient::Execute(std::string_view ServiceURL, std::string_view SoapAction, TPortalServiceFlags Flags) {
  // Makes the message element if nothing was written, so a call without parameters still names its
  // operation. The text is taken once, and a retry sends it again unchanged.
  Request->ValidateSoapMessage();
  const std::string requestText = Request->Value();
  const std::vector<std::string> addresses = AddressLines(ServiceURL);
  for (;;) {
    std::string messages;
    std::string serviceMessages;
    std::string errorCode;
    int replyCode = 0;
    for (const auto& address : addresses) {
      if (FCanceled) throw EPortalServiceError(CanceledText, "", "", 0);
      try {
        std::string statusText;
        std::string replyText;
        const int status = PostSoapRequest(address, SoapAction, requestText, ConnectTimeout, SendTimeout,
                                           ReceiveTimeout, CompressResponse, statusText, replyText, &FCanceled);
        // A cancelled call is not tried at the next address nor offered again.
        if (FCanceled) throw EPortalServiceError(CanceledText, "", "", 0);
        const std::string_view reply = ReplyStart(replyText);
        const bool soap = LooksLikeSoap(reply);
        // A reply never reads through the parts of an earlier address's reply.
        Reply->ClearContent();
        // Turns these two failures into the error the loop gathers, so an oversized reply moves on
        // to the next address instead of ending the call.
        const auto parse = [&] {
          try {
            ParseSoapReply(reply, *Reply);
          } catch (const EXmlLimitError& error) {
            throw EPortalServiceError(FormatServiceError(address, error.what()), error.what(), "", 0);
          } catch (const std::bad_alloc&) {
            throw EPortalServiceError(FormatServiceError(address, NoMemoryForReplyText), NoMemoryForReplyText, "", 0);
          }
        };
        // SOAP 1.1 sends faults with HTTP status 500, so the body is parsed before the status is
        // reported. RaiseReplyError does not return from here.
        if (status != 200) {
          if (soap) parse();
          RaiseReplyError(address, *Reply, status, statusText, true);
        }
        if (!soap) throw EPortalServiceError(FormatServiceError(address, reply), reply, "", 0);
        parse();
        RaiseReplyError(address, *Reply, status, statusText, false);
        return true;
      } catch (const EPortalServiceError& error) {
        // Once the flag is set, whatever failed leaves directly, without a dialog.
        if (FCanceled) throw;
        messages += std::string(error.what()) + "\r\n";
        serviceMessages += error.ServiceMessage + "\r\n";
        // The texts add up over the addresses, but the code and status kept are those of the last
        // one.
        errorCode = error.ErrorCode;
        replyCode = error.ReplyCode;
      }
    }
    bool retry = false;
    if (!Flags.Contains(TPortalServiceFlag::ePortalService_NoDialogs) && rt::CreateMessageDialogProc) {
      rt::TMessageDialogRequest box;
      box.caption = "Error";
      box.message = messages;
      box.dlgType = rt::TMsgDlgType::mtError;
      box.buttons = {rt::TMsgDlgBtn::mbRetry, rt::TMsgDlgBtn::mbCancel};
      box.stayOnTop = true;
      retry = rt::CreateMessageDialogProc(box) == rt::mrRetry;
    }
    if (!retry) throw EPortalServiceError(messages, serviceMessages, errorCode, replyCode);
  }
}

}  // namespace ws
