#pragma once
// A reader that hands every field a value other than its default, by the field's wire type, so that a
// class's own table fills every field it reads: texts, numbers, flags, dates, reals, nested objects,
// arrays (two items), text lists (two texts), polymorphic objects and lists. Enumerations keep theirs.
#include <string>

#include "webservices/serialization/Serializer.h"
#include "webservices/xml/XMLElement.h"

namespace vault::proxy::test {

class TWireFill : public ws::TSerializer {
 public:
  explicit TWireFill(bool Flags) : fFlags(Flags) {}

  void ReadString(std::string_view Name, std::string& S) override {
    const std::string_view element = ws::FieldElementName(Name);
    const std::string_view type = TypeOf(Name);
    if (element == "ParameterRealValue" || element == "ParamRealValue")
      S = "1.5";
    else if (type == "xsd:int" || type == "xsd:integer")
      S = "7";
    else if (type == "xsd:boolean" || type == "xsd:bool")
      S = fFlags ? "true" : "false";
    else if (type == "xsd:dateTime")
      S = "2024-05-06T07:08:09.123Z";
    else if (type == "xsd:double")
      S = "2.5";
    else if (type == "xsd:string")
      S = "v-" + std::string(element);
    else
      S.clear();
  }
  bool ChildExist(std::string_view Name) override {
    const std::string_view element = ws::FieldElementName(Name);
    return element == "URL2" || element == "URL3";
  }
  void ReadObject(std::string_view, ws::TSerializable& O) override {
    if (fDepth >= 3) return;
    ++fDepth;
    O.DeSerialize(*this);
    --fDepth;
  }
  std::unique_ptr<ws::TSerializable> ReadPolyObject(std::string_view Name, ws::TSerializableClass BaseClass) override {
    auto object = BaseClass->Create();
    ReadObject(Name, *object);
    return object;
  }
  void ReadEncodedArray(std::string_view Name, ws::TSerializableList& A) override {
    A.Clear();
    if (fDepth >= 2) return;
    for (int i = 0; i < 2; ++i) ReadObject(Name, *A.AddNewItem());
  }
  void ReadPolyList(std::string_view Name, ws::TSerializableList& A) override { ReadEncodedArray(Name, A); }
  void ReadEncodedStrings(std::string_view, std::vector<std::string>& S) override { S = {"a", "b"}; }
  void ReadStrings(std::string_view, std::vector<std::string>& S) override { S = {"a", "b"}; }

 private:
  static std::string_view TypeOf(std::string_view Name) {
    const std::size_t at = Name.find("xsi:type=\"");
    if (at == std::string_view::npos) return {};
    const std::string_view rest = Name.substr(at + 10);
    return rest.substr(0, rest.find('"'));
  }

  bool fFlags;
  int fDepth = 0;
};

// The object's elements under a root element, as text.
inline std::string XmlOf(const ws::TSerializable& Object) {
  ws::TXMLElement root("Root");
  Object.Serialize(root);
  return root.Value();
}

// Reads Text (as XmlOf gives it) into Object.
inline void ReadXml(ws::TSerializable& Object, const std::string& Text) {
  ws::TXMLElement parsed;
  parsed.SetValue(Text);
  Object.DeSerialize(parsed);
}

}  // namespace vault::proxy::test
