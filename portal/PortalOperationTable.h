#pragma once
// Every portal operation beyond sign-in as one row: what it sends, in order, and what it reads back.
// The client's methods only hand their arguments to the row of their name.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "portal/PortalIdentities.h"

namespace quenor::portal {

enum class TPortalValue : std::uint8_t { Text, DateTime, Flag, Record, Records, Strings };

struct TPortalInput {
  std::string_view Name;
  TPortalValue Kind = TPortalValue::Text;
  // A record or the items of a record list: their XML type, their class and the test that an object
  // is of the operation's kind.
  std::string_view WireType = {};
  ws::TSerializableClass (*ItemClass)() = nullptr;
  bool (*Accepts)(const rt::ComPtr<IPortalObject>& Item) = nullptr;
};

// A plain output after "Message": a text or a flag.
struct TPortalOutput {
  std::string_view Name;
  TPortalValue Kind = TPortalValue::Text;
};

enum class TPortalRead : std::uint8_t { None, InPlace, ByType };

struct TPortalOperation {
  // The SOAP action and the request element.
  std::string Name;
  std::vector<TPortalInput> Inputs;
  std::vector<TPortalOutput> Outputs;
  std::string_view ResultElement = {};
  TPortalRead Read = TPortalRead::None;
  // The result made before the call; read by type, the class the reply gets when its element names no
  // class below ResultBase.
  ws::TSerializableClass (*ResultClass)() = nullptr;
  ws::TSerializableClass (*ResultBase)() = nullptr;
  // Empty: the name followed by "Response".
  std::string_view ResponseElement = {};
  // No out parameters: the reply's "Message" is the function result.
  bool MessageAsResult = false;
  // Asked on the cloud area only, whatever the client's own.
  bool CloudOnly = false;
};

// In the client's slot order: authentication, FIN, PRT, then EPM.
const std::vector<TPortalOperation>& PortalOperations();
// Raises for a name no row has.
const TPortalOperation& PortalOperation(std::string_view Name);

}  // namespace quenor::portal
