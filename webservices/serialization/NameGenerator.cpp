/*
 * Appends the element name of a written field, ignoring its value.
 */
#include "webservices/serialization/NameGenerator.h"

namespace ws {

void TNameGenerator::WriteString(std::string_view Name, std::string_view) {
  Names.emplace_back(FieldElementName(Name));
}

}  // namespace ws
