/*
 * Turns a proxy operation into request elements and reads the answer back, either step by step
 * through a TSoapOperation or in one go through Run. Constructing an operation opens a call on the
 * client and destroying it closes that call, so a client carries one operation at a time and
 * results must be read while the operation exists. Parameters and reply elements are variants, and
 * a visitor chooses the matching document call for the kind of value held.
 */
#include "webservices/soap/SoapOperation.h"

#include "webservices/serialization/WireClass.h"

namespace ws {
namespace {

std::string NamespaceAttribute(std::string_view Namespace) { return "xmlns=\"" + std::string(Namespace) + "\""; }

// Joins the lambdas into one visitor, and overload resolution picks the one for the held type.
// Keep a lambda per alternative: without its own, a bool would convert silently and be written as
// xsd:int.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
// Clang before 17 does not deduce aggregate arguments by itself.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

// The parameter holds only views and pointers, so the caller's texts, lists and objects must live
// until this has run.
void TSoapParameter::WriteTo(TXMLElement& Body) const {
  std::visit(Overloaded{
                 [&](std::string_view value) { Body.WriteString(WireFieldName(fName, "xsd:string"), value); },
                 [&](std::int32_t value) { Body.WriteInteger(WireFieldName(fName, "xsd:int"), value); },
                 [&](bool value) { Body.WriteBoolean(WireFieldName(fName, "xsd:boolean"), value ? 1 : 0); },
                 [&](Enum value) { Body.WriteEnum(WireFieldName(fName, value.WireType), value.Ordinal, value.Values); },
                 [&](DateTime value) { Body.WriteDateTime(WireFieldName(fName, "xsd:dateTime"), value.Value); },
                 [&](const TSerializable* value) {
                   if (value) Body.WriteObject(WireFieldName(fName, value->ClassType()->ClassName().substr(1)), value);
                 },
                 [&](const std::vector<std::string>* value) {
                   Body.WriteEncodedStrings(WireFieldName(fName, "_StringList"), *value);
                 },
                 [&](Records value) {
                   Body.WriteEncodedArray(value.WireType.empty() ? std::string(fName) : WireFieldName(fName, value.WireType),
                                          *value.List);
                 },
                 [&](Polymorphic value) {
                   if (value.Object) Body.WritePolyObject(WireFieldName(fName, value.WireType), value.Object);
                 },
             },
             fValue);
}

// A const reader: the results go out through the pointers and callbacks held in fTarget.
void TSoapReply::ReadFrom(TXMLElement& Reply) const {
  std::visit(Overloaded{
                 [&](std::string* value) { Reply.ReadString(fName, *value); },
                 [&](std::int32_t* value) { Reply.ReadInteger(fName, *value); },
                 [&](bool* value) {
                   // Starts from the target's present value, so a missing element changes nothing;
                   // after the read only 1 counts as true.
                   BooleanByte flag = *value ? 1 : 0;
                   Reply.ReadBoolean(fName, flag);
                   *value = flag == 1;
                 },
                 [&](TSerializable* value) { Reply.ReadObject(fName, *value); },
                 [&](const Created& make) { Reply.ReadObject(fName, make()); },
                 [&](const Polymorphic& value) {
                   // The reader makes the object itself unless a Default is given and the class
                   // found is Base. In that case Base cannot serve, so an object of Default is
                   // created and filled instead.
                   if (!value.Default || Reply.GetObjectClass(fName, value.Base) != value.Base) {
                     value.Take(Reply.ReadPolyObject(fName, value.Base));
                     return;
                   }
                   auto object = value.Default->Create();
                   Reply.ReadObject(fName, *object);
                   value.Take(std::move(object));
                 },
                 [&](const Array& value) {
                   // The list lives only for this call, so Take must move or copy out whatever is
                   // to be kept.
                   TSerializableList items(value.Item);
                   Reply.ReadEncodedArray(fName, items);
                   value.Take(items);
                 },
             },
             fTarget);
}

// The operation is declared inside the try block, so the call has already ended when Clear runs;
// Clear must not touch the reply. Check runs while the reply is still there, and raising from it
// counts as a failure and triggers Clear.
void TSoapOperation::Run(TSoapHttpClient& Client, std::string_view DefaultURL, std::string_view Namespace,
                         std::string_view Operation, std::string_view SoapAction, const TSoapCall& Call) {
  try {
    // "GetItem" without an element of its own expects "GetItemResponse".
    const std::string response =
        Call.ResponseElement.empty() ? std::string(Operation) + "Response" : std::string(Call.ResponseElement);
    TSoapOperation call(Client, DefaultURL, Namespace, Operation, response, SoapAction, TSOAPStyle::ssDocumentWrapped);
    for (const auto& header : Call.Headers) call.WriteHeader(header.Name, header.Value, header.WithNamespace);
    TXMLElement& body = Client.RequestBody();
    for (const auto& parameter : Call.Parameters) parameter.WriteTo(body);
    if (Call.Areas)
      call.Invoke(*Call.Areas);
    else
      call.Invoke();
    TXMLElement& reply = Client.ReplyBody();
    for (const auto& element : Call.Replies) element.ReadFrom(reply);
    if (Call.Check) Call.Check();
  } catch (...) {
    if (Call.Clear) Call.Clear();
    throw;
  }
}

TSoapOperation::TSoapOperation(TSoapHttpClient& Client, std::string_view DefaultURL, std::string_view Namespace,
                               std::string_view Operation, std::string_view SoapAction)
    : fClient(Client), fOperation(Operation), fNamespace(Namespace) {
  const std::string attribute = " " + NamespaceAttribute(Namespace);
  // If this raises, the destructor does not run; an empty URL raises before any method exists, so
  // nothing is left open.
  fClient.BeginInvoke(DefaultURL, fOperation + attribute, fOperation + "Response" + attribute, SoapAction,
                      TSOAPStyle::ssDocumentWrapped);
}

TSoapOperation::TSoapOperation(TSoapHttpClient& Client, std::string_view DefaultURL, std::string_view Namespace,
                               std::string_view RequestElement, std::string_view ResponseElement,
                               std::string_view SoapAction, TSOAPStyle Style)
    : fClient(Client), fOperation(RequestElement), fNamespace(Namespace) {
  // An empty name stays empty instead of becoming a lone attribute, as the document style has no
  // message element.
  const auto named = [&](std::string_view element) {
    return element.empty() ? std::string() : std::string(element) + " " + NamespaceAttribute(Namespace);
  };
  fClient.BeginInvoke(DefaultURL, named(RequestElement), named(ResponseElement), SoapAction, Style);
}

TSoapOperation::~TSoapOperation() { fClient.EndInvoke(); }

void TSoapOperation::WriteHeader(std::string_view Name, std::string_view Value, bool WithNamespace) {
  std::string name = WireFieldName(Name, "xsd:string");
  if (WithNamespace) name += " " + NamespaceAttribute(fNamespace);
  fClient.RequestHeader().WriteString(name, Value);
}

// Has to come before Invoke, which takes the request text as it starts.
void TSoapOperation::WriteParameters(std::initializer_list<TSoapParameter> Parameters) {
  TXMLElement& body = fClient.RequestBody();
  for (const auto& parameter : Parameters) parameter.WriteTo(body);
}

// "GetItem" gives "GetItemResult". An operation begun with an empty request element has no name to
// build on, so its readers should be given Element.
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
  return result == 1;
}

// A missing element reads as 0; HasResult tells the two apart.
std::int32_t TSoapOperation::ReadInteger(std::string_view Element) {
  std::int32_t result = 0;
  fClient.ReplyBody().ReadInteger(ResultName(Element, "xsd:int"), result);
  return result;
}

bool TSoapOperation::HasResult(std::string_view Element) {
  return fClient.ReplyBody().ChildExist(ResultName(Element, {}));
}

// The annotation comes from the object's own class without its first letter, so a TItem is read as
// "Item".
void TSoapOperation::ReadObject(TSerializable& Result, std::string_view Element) {
  fClient.ReplyBody().ReadObject(ResultName(Element, Result.ClassType()->ClassName().substr(1)), Result);
}

}  // namespace ws
