#pragma once
// What every generated proxy operation does, written once: begin the call, write the header fields
// and the parameters (one element each, in order), invoke, read the result, and end the call
// whichever way it ends.
//
//   TSoapOperation call(*this, DefaultEndpoint, Namespace, "GetProductByHRID", Namespace + op);
//   call.WriteParameters({{"SessionID", SessionID}, {"HRID", HRID}});
//   call.Invoke();
//   call.ReadObject(result, "ASR_Product");
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "webservices/SoapHttpClient.h"

namespace ws {

// One request element: its name and value; the wire type follows from the value's type (an object's
// is its class name without the "T"). A null object is left out.
class TSoapParameter {
 public:
  struct Enum {
    std::uint8_t Ordinal;
    std::string_view Values;
    std::string_view WireType;
  };

  TSoapParameter(std::string_view Name, std::string_view Value) : fName(Name), fValue(Value) {}
  TSoapParameter(std::string_view Name, const std::string& Value) : fName(Name), fValue(std::string_view(Value)) {}
  TSoapParameter(std::string_view Name, const char* Value) : fName(Name), fValue(std::string_view(Value)) {}
  TSoapParameter(std::string_view Name, std::int32_t Value) : fName(Name), fValue(Value) {}
  TSoapParameter(std::string_view Name, bool Value) : fName(Name), fValue(Value) {}
  TSoapParameter(std::string_view Name, Enum Value) : fName(Name), fValue(Value) {}
  TSoapParameter(std::string_view Name, const TSerializable* Value) : fName(Name), fValue(Value) {}

  void WriteTo(TXMLElement& Body) const;

 private:
  std::string_view fName;
  std::variant<std::string_view, std::int32_t, bool, Enum, const TSerializable*> fValue;
};

class TSoapOperation {
 public:
  // Request element: Operation with the xmlns attribute Namespace; reply element: Operation followed
  // by "Response" with the same attribute; document-wrapped style.
  TSoapOperation(TSoapHttpClient& Client, std::string_view DefaultURL, std::string_view Namespace,
                 std::string_view Operation, std::string_view SoapAction);
  // Request and response elements of their own; in the document style both are empty and the SOAP body
  // is the message itself.
  TSoapOperation(TSoapHttpClient& Client, std::string_view DefaultURL, std::string_view Namespace,
                 std::string_view RequestElement, std::string_view ResponseElement, std::string_view SoapAction,
                 TSOAPStyle Style);
  ~TSoapOperation();
  TSoapOperation(const TSoapOperation&) = delete;
  TSoapOperation& operator=(const TSoapOperation&) = delete;

  // A header field carrying the service's namespace.
  void WriteHeader(std::string_view Name, std::string_view Value);
  void WriteParameters(std::initializer_list<TSoapParameter> Parameters);
  void Invoke() { fClient.Invoke(); }
  // The operation asks the gate for these areas instead of the client's own.
  void Invoke(rt::TAllowedNetworkAreas Areas) { fClient.Invoke(Areas); }
  // For parts the parameters and readers cannot say (string arrays, lists read by hand).
  TXMLElement& RequestBody() { return fClient.RequestBody(); }
  TXMLElement& ReplyBody() { return fClient.ReplyBody(); }

  // The result elements: Operation followed by "Result", or another name the operation gives.
  std::string ReadString(std::string_view Element = {});
  bool ReadBoolean(std::string_view Element = {});
  std::int32_t ReadInteger(std::string_view Element);
  bool HasResult(std::string_view Element = {});
  // Fills Result from the result element; a missing element leaves it as it is.
  void ReadObject(TSerializable& Result, std::string_view Element = {});

 private:
  std::string ResultName(std::string_view Element, std::string_view WireType) const;

  TSoapHttpClient& fClient;
  std::string fOperation;
  std::string fNamespace;
};

}  // namespace ws
