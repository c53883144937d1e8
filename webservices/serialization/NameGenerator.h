#pragma once
// Collects the names of an object's simple fields, in write order (TSerializable::GetNames).
#include <string>
#include <vector>

#include "webservices/serialization/Serializer.h"

namespace ws {

class TNameGenerator : public Serializable<TNameGenerator, TSerializer> {
 public:
  static constexpr std::string_view ClassName = "TNameGenerator";
  explicit TNameGenerator(std::vector<std::string>& aNames) : Names(aNames) {}

  void WriteString(std::string_view Name, std::string_view S) override;

  std::vector<std::string>& Names;
};

}  // namespace ws
