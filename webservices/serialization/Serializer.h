#pragma once
// The abstract typed writer and reader that serialisable objects talk to. Every typed write turns its
// value into text and hands it to WriteString; every typed read takes text from ReadString. A concrete
// serializer therefore implements those two and the structure operations it supports; the base does
// nothing for the rest.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/text/DateTime.h"
#include "webservices/serialization/Currency.h"
#include "webservices/serialization/NilValues.h"
#include "webservices/serialization/Serializable.h"

namespace ws {

using win::TDateTime;

enum class TDateTimeFormat { dtf_datetime, dtf_date, dtf_time };

class TSerializer : public Serializable<TSerializer> {
 public:
  static constexpr std::string_view ClassName = "TSerializer";

  // Nesting level of a text writer; one level is four blanks.
  int Indent = 0;
  // Dates in ISO form when true, in the user's locale form when false.
  bool XMLDateTimeFormat = true;
  // Opening tags without the attributes that a field name carries.
  bool ShortXMLTag = false;
  // Writers also write the xsi:type attributes that field names carry.
  bool Encoded = false;

  // Text and structure. The base writes nothing and reads nothing.
  virtual void Put(std::string_view S);
  virtual void PutLn(std::string_view S);
  virtual void Get(std::string& S);
  virtual void GetLn(std::string& S);
  virtual std::string Peek();
  // True when there is no more input.
  virtual bool GetLine(std::string& S);
  virtual bool PutLine(std::string_view S);
  virtual bool Write(std::string_view S);
  virtual void ParseError(std::string_view Msg);
  virtual void Flush();
  virtual std::string DTtoStr(TDateTime dt, TDateTimeFormat Format) const;
  // Never raises: text that does not convert gives 0.
  virtual TDateTime StrtoDT(std::string_view S, TDateTimeFormat Format) const;
  virtual bool ChildExist(std::string_view Name);

  // Name is the field's element name, optionally followed by a blank and attributes.
  virtual void ReadString(std::string_view Name, std::string& S);
  virtual void WriteString(std::string_view Name, std::string_view S);

  // Typed fields. An empty text read leaves the field unchanged; text that does not convert gives
  // the type's fallback value; the nil text gives the nil value, and a nil value writes the nil text.
  void ReadInteger(std::string_view Name, std::int32_t& I);
  void WriteInteger(std::string_view Name, std::int32_t I);
  void ReadBoolean(std::string_view Name, BooleanByte& B);
  void WriteBoolean(std::string_view Name, BooleanByte B);
  void ReadFloat(std::string_view Name, float& S);
  void WriteFloat(std::string_view Name, float S);
  void ReadDouble(std::string_view Name, double& D);
  void WriteDouble(std::string_view Name, double D);
  void ReadDateTime(std::string_view Name, TDateTime& DT);
  void WriteDateTime(std::string_view Name, TDateTime DT);
  void ReadDate(std::string_view Name, TDateTime& DT);
  void WriteDate(std::string_view Name, TDateTime DT);
  void ReadTime(std::string_view Name, TDateTime& DT);
  void WriteTime(std::string_view Name, TDateTime DT);
  // EnumValues: the names of the values in ordinal order, joined by "|".
  void ReadEnum(std::string_view Name, std::uint8_t& AEnum, std::string_view EnumValues);
  void WriteEnum(std::string_view Name, std::uint8_t AEnum, std::string_view EnumValues);
  template <class E>
    requires std::is_enum_v<E>
  void ReadEnum(std::string_view Name, E& AEnum, std::string_view EnumValues) {
    auto ordinal = static_cast<std::uint8_t>(AEnum);
    ReadEnum(Name, ordinal, EnumValues);
    AEnum = static_cast<E>(ordinal);
  }
  template <class E>
    requires std::is_enum_v<E>
  void WriteEnum(std::string_view Name, E AEnum, std::string_view EnumValues) {
    WriteEnum(Name, static_cast<std::uint8_t>(AEnum), EnumValues);
  }
  void ReadInt64(std::string_view Name, std::int64_t& I);
  void WriteInt64(std::string_view Name, std::int64_t I);
  void ReadCurrency(std::string_view Name, Currency& I);
  void WriteCurrency(std::string_view Name, Currency I);

  // Objects, lists and string lists.
  virtual void ReadObject(std::string_view Name, TSerializable& O);
  // A null O writes nothing.
  virtual void WriteObject(std::string_view Name, const TSerializable* O);
  // A new object of the class that the data names (BaseClass or a descendant); the base gives null.
  virtual std::unique_ptr<TSerializable> ReadPolyObject(std::string_view Name, TSerializableClass BaseClass);
  virtual void WritePolyObject(std::string_view Name, const TSerializable* O);
  virtual void WriteEncodedArray(std::string_view Name, const TSerializableList& A);
  virtual void ReadEncodedArray(std::string_view Name, TSerializableList& A);
  virtual void ReadList(std::string_view Name, TSerializableList& A);
  virtual void WriteList(std::string_view Name, const TSerializableList& A);
  virtual void ReadPolyList(std::string_view Name, TSerializableList& A);
  virtual void ReadDOTNETPolyList(std::string_view Name, TSerializableList& A);
  virtual void WritePolyList(std::string_view Name, const TSerializableList& A);
  virtual void WriteDOTNetPolyList(std::string_view Name, std::string_view ElementType,
                                   const TSerializableList& A);
  virtual void ReadStrings(std::string_view Name, std::vector<std::string>& S);
  virtual void WriteStrings(std::string_view Name, const std::vector<std::string>& S);
  virtual void WriteEncodedStrings(std::string_view Name, const std::vector<std::string>& S);
  virtual void ReadEncodedStrings(std::string_view Name, std::vector<std::string>& S);

  // The tag text of a field name: without its attributes when ShortXMLTag (StartTag), always without
  // them (EndTag).
  std::string StartTag(std::string_view Name) const;
  std::string EndTag(std::string_view Name) const;

 private:
  // The field's text; none when it is absent or empty, which leaves the field unchanged.
  std::optional<std::string> FieldText(std::string_view Name);
  void ReadDateField(std::string_view Name, TDateTime& DT, TDateTimeFormat Format);
};

// The text of a field name before its first blank.
std::string_view FieldElementName(std::string_view Name);

// Names the wire class whose fields this thread is reading while it lives, so that a field whose text
// is not of its type can be logged with its class (the value read is still the type's fallback).
class TReadingClass {
 public:
  explicit TReadingClass(std::string_view ClassName);
  ~TReadingClass();
  TReadingClass(const TReadingClass&) = delete;
  TReadingClass& operator=(const TReadingClass&) = delete;
  // Empty outside any wire class.
  static std::string_view Current();

 private:
  std::string_view fOuter;
};

}  // namespace ws
