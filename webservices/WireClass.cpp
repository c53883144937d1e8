/*
 * Supplies the default copying of wire objects, where Clone creates a new object of the same class
 * and fills it through AssignTo, and formats element names.
 */
#include "webservices/WireClass.h"

namespace ws {

// Copies nothing, so a class without its own AssignTo gets clones holding only initial values.
void TWireObject::AssignTo(TSerializable&) const {}

std::unique_ptr<TSerializable> TWireObject::Clone() const {
  auto copy = ClassType()->Create();
  AssignTo(*copy);
  return copy;
}

std::string WireText(std::string_view Field) { return Field == NilString ? std::string() : std::string(Field); }

std::string WireFieldName(std::string_view Element, std::string_view WireType) {
  return std::string(Element) + " xsi:type=\"" + std::string(WireType) + "\"";
}

}  // namespace ws
