/*
 * Turns typed values into named elements of a SOAP request and reads typed results back from the
 * reply. An operation holds only a reference to its client, which must outlive it, and the request
 * and reply bodies belong to that client. Element names are passed on as text that already
 * contains their attributes, such as the xsi:type added by WireFieldName.
 */
#include "webservices/SoapOperation.h"

#include "webservices/WireClass.h"

namespace ws {
namespace {

std::string NamespaceAttribute(std::string_view Namespace) { return "xmlns=\"" + std::string(Namespace) + "\""; }

// Inherits the call operator of each lambda, so that std::visit chooses among them by ordinary
// overload resolution.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
// Clang before 17 does not deduce aggregate arguments by itself.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

void TSoapParameter::WriteTo(TXMLElement& Body) const {
  // Each alternative has a handler of exactly its own type. Without the pointer handler the code
  // would still compile, because a pointer converts to bool, and an object would be written as a
  // boolean.
  std::visit(Overloaded{
                 [&](std::string_view value) { Body.WriteString(WireFieldName(fName, "xsd:string"), value); },
                 [&](std::int32_t value) { Body.WriteInteger(WireFieldName(fName, "xsd:int"), value); },
                 [&](bool value) { Body.WriteBoolean(WireFieldName(fName, "xsd:boolean"), value ? 1 : 0); },
                 [&](Enum value) { Body.WriteEnum(WireFieldName(fName, value.WireType), value.Ordinal, value.Values); },
                 [&](const TSerializable* value) {
                   // substr(1) drops the first character whatever it is, so class names must begin
                   // with a one-letter prefix.
                   if (value) Body.WriteObject(WireFieldName(fName, value->ClassType()->ClassName().substr(1)), value);
                 },
             },
             fValue);
}

TSoapOperation::TSoapOperation(TSoapHttpClient& Client, std::string_view DefaultURL, std::string_view Namespace,
                               std::string_view Operation, std::string_view SoapAction)
    : fClient(Client), fOperation(Operation), fNamespace(Namespace) {
  // The leading space separates the element name from the attribute. Operation "GetX" gives the
  // request element GetX xmlns="..." and the reply element GetXResponse xmlns="...".
  const std::string attribute = " " + NamespaceAttribute(Namespace);
  fClient.BeginInvoke(DefaultURL, fOperation + attribute, fOperation + "Response" + attribute, SoapAction,
                      TSOAPStyle::ssDocumentWrapped);
}

// Also runs when Invoke or a reader throws, but not when BeginInvoke throws inside the
// constructor, since the object was then never completed.
TSoapOperation::~TSoapOperation() { fClient.EndInvoke(); }

void TSoapOperation::WriteHeader(std::string_view Name, std::string_view Value) {
  fClient.RequestHeader().WriteString(WireFieldName(Name, "xsd:string") + " " + NamespaceAttribute(fNamespace), Value);
}

void TSoapOperation::WriteParameters(std::initializer_list<TSoapParameter> Parameters) {
  TXMLElement& body = fClient.RequestBody();
  for (const auto& parameter : Parameters) parameter.WriteTo(body);
}

// With no element given, operation "GetX" and type "xsd:int" produce GetXResult
// xsi:type="xsd:int".
std::string TSoapOperation::ResultName(std::string_view Element, std::string_view WireType) const {
  return WireFieldName(Element.empty() ? fOperation + "Result" : std::string(Element), WireType);
}

std::string TSoapOperation::ReadString(std::string_view Element) {
  std::string result;
  fClient.ReplyBody().ReadString(ResultName(Element, "xsd:string"), result);
  return result;
}

bool TSoapOperation::ReadBoolean(std::string_view Element) {
  BooleanByte result = 0;
  fClient.ReplyBody().ReadBoolean(ResultName(Element, "xsd:boolean"), result);
  // Only the byte value 1 counts as true; the initial 0 gives false if the reader stores nothing.
  return result == 1;
}

std::int32_t TSoapOperation::ReadInteger(std::string_view Element) {
  std::int32_t result = 0;
  fClient.ReplyBody().ReadInteger(ResultName(Element, "xsd:int"), result);
  return result;
}

bool TSoapOperation::HasResult(std::string_view Element) {
  return fClient.ReplyBody().ChildExist(ResultName(Element, {}));
}

void TSoapOperation::ReadObject(TSerializable& Result, std::string_view Element) {
  fClient.ReplyBody().ReadObject(ResultName(Element, Result.ClassType()->ClassName().substr(1)), Result);
}

}  // namespace ws
