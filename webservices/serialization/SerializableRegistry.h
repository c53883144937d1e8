#pragma once
// The process-wide registry of external type names, so that polymorphic objects can be created from
// the xsi:type names found in received XML. Filled before threads start; read-only afterwards.
#include <string>
#include <string_view>

#include "webservices/serialization/Serializable.h"

namespace ws {

struct TSerializableRegistration {
  std::string ExternalName;
  TSerializableClass _class;
};

// A second registration of a name stays behind the first and is never consulted.
void RegisterSerializableClass(std::string_view ExternalName, TSerializableClass Class);
// The class registered first under the name (exact case) when it is BaseClass or descends from it;
// BaseClass otherwise.
TSerializableClass FindSerializableClass(std::string_view ExternalName, TSerializableClass BaseClass);
// The name of the first registration of exactly the object's class; empty for none or a null object.
std::string GetSerializableTypeName(const TSerializable* Obj);

}  // namespace ws
