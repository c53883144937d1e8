#pragma once
// Writes an object's simple fields as a list of texts and reads them back in the same order
// (TSerializable::GetData and SetData); dates in the user's locale form.
#include <string>
#include <vector>

#include "webservices/serialization/Serializer.h"

namespace ws {

class TDataSerializer : public Serializable<TDataSerializer, TSerializer> {
 public:
  static constexpr std::string_view ClassName = "TDataSerializer";
  explicit TDataSerializer(std::vector<std::string>& aData) : Data(aData) { XMLDateTimeFormat = false; }

  void WriteString(std::string_view Name, std::string_view S) override;
  // The next text of Data; past its end the list index error.
  void ReadString(std::string_view Name, std::string& S) override;

  std::vector<std::string>& Data;
  int Index = 0;
};

}  // namespace ws
