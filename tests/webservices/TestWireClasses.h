#pragma once
// Small serialisable classes shaped like the generated wire classes, for the tests.
#include <memory>
#include <string>

#include "webservices/serialization/SerializableRegistry.h"
#include "webservices/serialization/Serializer.h"

namespace ws::test {

class TTestItem : public Serializable<TTestItem> {
 public:
  static constexpr std::string_view ClassName = "TTestItem";
  void Serialize(TSerializer& S) const override {
    inherited::Serialize(S);
    S.WriteString("Name", Name);
    S.WriteInteger("Count", Count);
  }
  void DeSerialize(TSerializer& S) override {
    inherited::DeSerialize(S);
    S.ReadString("Name", Name);
    S.ReadInteger("Count", Count);
  }
  std::string Name = std::string(NilString);
  std::int32_t Count = NilInteger;
};

// A descendant that a registry entry can name.
class TTestSpecialItem : public Serializable<TTestSpecialItem, TTestItem> {
 public:
  static constexpr std::string_view ClassName = "TTestSpecialItem";
  void Serialize(TSerializer& S) const override {
    inherited::Serialize(S);
    S.WriteString("Extra", Extra);
  }
  void DeSerialize(TSerializer& S) override {
    inherited::DeSerialize(S);
    S.ReadString("Extra", Extra);
  }
  std::string Extra = std::string(NilString);
};

enum class TTestKind : std::uint8_t { tkFirst, tkSecond, tkThird };

class TTestRecord : public Serializable<TTestRecord> {
 public:
  static constexpr std::string_view ClassName = "TTestRecord";
  void Serialize(TSerializer& S) const override {
    inherited::Serialize(S);
    S.WriteString("Title xsi:type=\"xsd:string\"", Title);
    S.WriteBoolean("Enabled", Enabled);
    S.WriteDouble("Ratio", Ratio);
    S.WriteDateTime("Created", Created);
    S.WriteEnum("Kind", Kind, "tkFirst|tkSecond|tkThird");
    S.WriteInt64("Size", Size);
    S.WriteObject("Main", Main.get());
    S.WriteList("Item", Items);
  }
  void DeSerialize(TSerializer& S) override {
    inherited::DeSerialize(S);
    S.ReadString("Title xsi:type=\"xsd:string\"", Title);
    S.ReadBoolean("Enabled", Enabled);
    S.ReadDouble("Ratio", Ratio);
    S.ReadDateTime("Created", Created);
    S.ReadEnum("Kind", Kind, "tkFirst|tkSecond|tkThird");
    S.ReadInt64("Size", Size);
    S.ReadObject("Main", *Main);
    S.ReadList("Item", Items);
  }
  std::string Title = std::string(NilString);
  BooleanByte Enabled = NilBoolean;
  double Ratio = NilDouble;
  TDateTime Created = 0;
  TTestKind Kind = TTestKind::tkFirst;
  std::int64_t Size = 0;
  std::unique_ptr<TTestItem> Main = std::make_unique<TTestItem>();
  TSerializableList Items{ClassOf<TTestItem>()};
};

// Registers TTestSpecialItem as "TestSpecial", once.
inline void RegisterTestClasses() {
  static const bool registered = [] {
    RegisterSerializableClass("TestSpecial", ClassOf<TTestSpecialItem>());
    return true;
  }();
  (void)registered;
}

}  // namespace ws::test
