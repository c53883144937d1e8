/*
 * Runs a portal operation from its row, the description that names its inputs, outputs and result.
 * Run and RunForMessage look the row up by name; RunRow checks the call against it, turns
 * arguments into SOAP parameters and targets into reply slots, and sends the request. Replies are
 * written straight into the caller's variables, and a result object goes to the caller through
 * Hand.
 */
#include <stdexcept>

#include "portal/QuenorPortalServiceSoapIntf.h"

namespace quenor::portal {

using Proxy = TQuenorPortalServiceSoapIntf;

ws::TSoapParameter TPortalArgument::Parameter(const TPortalInput& Input,
                                              std::deque<ws::TSerializableList>& Lists) const {
  // The name comes from the row and the value from the argument; the type held in the variant
  // decides the form sent.
  if (const auto* text = std::get_if<std::string_view>(&fValue)) return {Input.Name, *text};
  if (const auto* date = std::get_if<TDateTime>(&fValue)) return {Input.Name, ws::TSoapParameter::DateTime{*date}};
  if (const auto* flag = std::get_if<bool>(&fValue)) return {Input.Name, *flag};
  if (const auto* record = std::get_if<rt::ComPtr<IPortalObject>>(&fValue))
    return {Input.Name, *record ? static_cast<const ws::TSerializable*>((*record)->GetObject()) : nullptr};
  if (const auto* strings = std::get_if<const std::vector<std::string>*>(&fValue)) return {Input.Name, **strings};
  // The returned parameter keeps this list's address. A deque leaves existing elements in place
  // when it grows at the end, so earlier addresses stay valid; a vector could move them.
  auto& list = Lists.emplace_back(Input.ItemClass());
  for (const auto& item : *std::get<const TPortalObjectList*>(fValue)) {
    // Parameters are built before the request goes out, so a wrong item stops the call with
    // nothing sent.
    if (!Input.Accepts(item)) throw rt::EIntfCastError();
    list.Add(*item->GetObject());
  }
  return {Input.Name, ws::TSoapParameter::Records{&list, Input.WireType}};
}

ws::TSoapReply TPortalTarget::Reply(const TPortalOutput& Output) const {
  if (const auto* text = std::get_if<std::string*>(&fTarget))
    return {ws::WireFieldName(Output.Name, "xsd:string"), *text};
  return {ws::WireFieldName(Output.Name, "xsd:boolean"), std::get<bool*>(fTarget)};
}

void Proxy::Run(std::string_view Operation, std::initializer_list<TPortalArgument> Inputs, std::string& Message,
                std::initializer_list<TPortalTarget> Outputs) {
  // The empty Hand means a row with a result class is refused by RunRow.
  RunRow(PortalOperation(Operation), Inputs, Message, Outputs, {});
}

std::string Proxy::RunForMessage(std::string_view Operation, std::initializer_list<TPortalArgument> Inputs) {
  std::string message;
  RunRow(PortalOperation(Operation), Inputs, message, {}, {});
  return message;
}

void Proxy::RunRow(const TPortalOperation& Row, std::initializer_list<TPortalArgument> Inputs, std::string& Message,
                   std::initializer_list<TPortalTarget> Outputs, const TResultHand& Hand) {
  // The loops below step through the row without an end test, so the counts must match: three
  // arguments for a two-input row would read past its end. Hand and result class must be both
  // present or both absent.
  if (Inputs.size() != Row.Inputs.size() || Outputs.size() != Row.Outputs.size() || !Hand != !Row.ResultClass)
    throw std::logic_error("The arguments of " + Row.Name + " do not match its row");
  rt::ComPtr<IPortalObject> result;
  const auto take = [&](rt::ComPtr<IPortalObject> object) {
    result = std::move(object);
    Hand(result);
  };
  // The caller gets an empty object before the request; InPlace fills that same one, while a
  // polymorphic reply replaces it.
  if (Row.ResultClass) take(ws::AdoptInterface<IPortalObject>(Row.ResultClass()->Create()));
  try {
    // The record lists the body writes; they hold the caller's objects without owning them.
    std::deque<ws::TSerializableList> lists;
    std::vector<ws::TSoapParameter> parameters;
    auto input = Row.Inputs.begin();
    for (const auto& argument : Inputs) parameters.push_back(argument.Parameter(*input++, lists));

    std::vector<ws::TSoapReply> replies{{ws::WireFieldName("Message", "xsd:string"), &Message}};
    auto output = Row.Outputs.begin();
    for (const auto& target : Outputs) replies.push_back(target.Reply(*output++));
    if (Row.Read != TPortalRead::None) {
      // Dropping the first letter turns a class name such as TResult_Login into Result_Login.
      const std::string element = ws::WireFieldName(Row.ResultElement, Row.ResultClass()->ClassName().substr(1));
      if (Row.Read == TPortalRead::InPlace)
        replies.emplace_back(element, result->GetObject());
      else
        replies.emplace_back(element,
                             ws::TSoapReply::Polymorphic{Row.ResultBase(),
                                                         [&](std::unique_ptr<ws::TSerializable> object) {
                                                           take(ws::AdoptInterface<IPortalObject>(std::move(object)));
                                                         },
                                                         Row.ResultClass()});
    }
    std::optional<rt::TAllowedNetworkAreas> areas;
    if (Row.CloudOnly) areas = rt::TAllowedNetworkAreas{rt::TAllowedNetworkArea::anaQuenorCloud};
    ws::TSoapOperation::Run(*this, DefaultEndpoint, PortalNamespace, Row.Name, Row.Name,
                            {.Headers = {{"APIVersion", APIVersion}},
                             .Parameters = std::move(parameters),
                             .Replies = std::move(replies),
                             .ResponseElement = Row.ResponseElement,
                             .Areas = areas});
  } catch (...) {
    // Takes the result back from the caller, then passes on the same exception. Message and the
    // outputs are not reset.
    if (Hand) Hand(nullptr);
    throw;
  }
}

}  // namespace quenor::portal
