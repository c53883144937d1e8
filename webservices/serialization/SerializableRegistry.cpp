#include "webservices/serialization/SerializableRegistry.h"

#include <vector>

#include "webservices/xml/XMLVariantSchema.h"

namespace ws {
namespace {

std::vector<TSerializableRegistration>& Registrations() {
  // The XML fragment type is registered here rather than by a static object in its own file, which a
  // static library would leave out of programs that never name it.
  static std::vector<TSerializableRegistration> registrations{{"schema", ClassOf<TXMLVariantSchema>()}};
  return registrations;
}

}  // namespace

void RegisterSerializableClass(std::string_view ExternalName, TSerializableClass Class) {
  Registrations().push_back({std::string(ExternalName), Class});
}

TSerializableClass FindSerializableClass(std::string_view ExternalName, TSerializableClass BaseClass) {
  for (const auto& registration : Registrations()) {
    if (registration.ExternalName != ExternalName) continue;
    return registration._class->InheritsFrom(BaseClass) ? registration._class : BaseClass;
  }
  return BaseClass;
}

std::string GetSerializableTypeName(const TSerializable* Obj) {
  if (!Obj) return {};
  for (const auto& registration : Registrations())
    if (registration._class == Obj->ClassType()) return registration.ExternalName;
  return {};
}

}  // namespace ws
