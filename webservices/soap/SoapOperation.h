#pragma once
// What every generated proxy operation does, written once: begin the call, write the header fields
// and the parameters (one element each, in order), invoke, read the result, and end the call
// whichever way it ends.
//
//   TSoapOperation call(*this, DefaultEndpoint, Namespace, "GetProductByHRID", Namespace + op);
//   call.WriteParameters({{"SessionID", SessionID}, {"HRID", HRID}});
//   call.Invoke();
//   call.ReadObject(result, "ASR_Product");
//
// An operation described as data (headers, parameters, reply elements, what to empty on failure and
// the check after the reply) runs in one call: TSoapOperation::Run.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "webservices/soap/SoapHttpClient.h"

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
  // Objects written one "item" child each under the element (the list need not own them).
  struct Records {
    const TSerializableList* List;
    std::string_view WireType = {};
  };
  // Written as an XML date-time; zero, the nil date, leaves the element out.
  struct DateTime {
    TDateTime Value;
  };
  // An object whose element names its registered class (xsi:type); WireType names an unregistered one.
  struct Polymorphic {
    const TSerializable* Object;
    std::string_view WireType;
  };

  TSoapParameter(std::string_view Name, std::string_view Value) : fName(Name), fValue(Value) {}
  TSoapParameter(std::string_view Name, const std::string& Value) : fName(Name), fValue(std::string_view(Value)) {}
  TSoapParameter(std::string_view Name, const char* Value) : fName(Name), fValue(std::string_view(Value)) {}
  TSoapParameter(std::string_view Name, std::int32_t Value) : fName(Name), fValue(Value) {}
  TSoapParameter(std::string_view Name, bool Value) : fName(Name), fValue(Value) {}
  TSoapParameter(std::string_view Name, Enum Value) : fName(Name), fValue(Value) {}
  TSoapParameter(std::string_view Name, DateTime Value) : fName(Name), fValue(Value) {}
  TSoapParameter(std::string_view Name, const TSerializable* Value) : fName(Name), fValue(Value) {}
  // One "item" child per text under the element, an empty list as an empty element.
  TSoapParameter(std::string_view Name, const std::vector<std::string>& Value) : fName(Name), fValue(&Value) {}
  TSoapParameter(std::string_view Name, Records Value) : fName(Name), fValue(Value) {}
  TSoapParameter(std::string_view Name, Polymorphic Value) : fName(Name), fValue(Value) {}

  void WriteTo(TXMLElement& Body) const;

 private:
  std::string_view fName;
  std::variant<std::string_view, std::int32_t, bool, Enum, DateTime, const TSerializable*,
               const std::vector<std::string>*, Records, Polymorphic>
      fValue;
};

// A header element: with the service's namespace attribute unless told otherwise.
struct TSoapHeader {
  std::string_view Name;
  std::string_view Value;
  bool WithNamespace = true;
};

// One element of the reply, found by its name (letter case aside) and read into its target.
class TSoapReply {
 public:
  // The object whose element it is, made when the reply is read.
  using Created = std::function<TSerializable&()>;
  // A new object of the class the element names (or Base); handed over also when the element is missing.
  // With a Default, an object of Default stands in for a Base object (a Base that is only a shape).
  struct Polymorphic {
    TSerializableClass Base;
    std::function<void(std::unique_ptr<TSerializable>)> Take;
    TSerializableClass Default = nullptr;
  };
  // One new Item object per child of the element, whatever the child is called; an absent element
  // hands over an empty list.
  struct Array {
    TSerializableClass Item;
    std::function<void(TSerializableList&)> Take;
  };

  // NameText is the element name followed by its annotation, as the reader is given it.
  TSoapReply(std::string_view NameText, std::string* Value) : fName(NameText), fTarget(Value) {}
  // An integer or Boolean keeps its value when the element is missing or empty.
  TSoapReply(std::string_view NameText, std::int32_t* Value) : fName(NameText), fTarget(Value) {}
  TSoapReply(std::string_view NameText, bool* Value) : fName(NameText), fTarget(Value) {}
  // Read in place; a missing element leaves the object as it is.
  TSoapReply(std::string_view NameText, TSerializable* Value) : fName(NameText), fTarget(Value) {}
  TSoapReply(std::string_view NameText, Created Value) : fName(NameText), fTarget(std::move(Value)) {}
  TSoapReply(std::string_view NameText, Polymorphic Value) : fName(NameText), fTarget(std::move(Value)) {}
  TSoapReply(std::string_view NameText, Array Value) : fName(NameText), fTarget(std::move(Value)) {}

  void ReadFrom(TXMLElement& Reply) const;

 private:
  std::string fName;
  std::variant<std::string*, std::int32_t*, bool*, TSerializable*, Created, Polymorphic, Array> fTarget;
};

// What Run does besides the elements: Clear empties what the operation handed out when anything on the
// way raises (left empty, nothing is emptied); Check looks at the reply after it was read. A response
// element of its own replaces the operation's name followed by "Response"; Areas, when given, are
// asked of the gate instead of the client's own.
struct TSoapCall {
  std::vector<TSoapHeader> Headers = {};
  std::vector<TSoapParameter> Parameters = {};
  std::vector<TSoapReply> Replies = {};
  std::function<void()> Check = {};
  std::function<void()> Clear = {};
  std::string_view ResponseElement = {};
  std::optional<rt::TAllowedNetworkAreas> Areas = {};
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

  // The whole call: headers, parameters, invoke, replies in order, then Check; Clear when it raises.
  static void Run(TSoapHttpClient& Client, std::string_view DefaultURL, std::string_view Namespace,
                  std::string_view Operation, std::string_view SoapAction, const TSoapCall& Call);

  // A header field, carrying the service's namespace unless WithNamespace is false.
  void WriteHeader(std::string_view Name, std::string_view Value, bool WithNamespace = true);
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
