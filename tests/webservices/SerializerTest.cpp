/*
 * Pins down how wire values turn into text and back: typed reads and writes on an XML element,
 * date formats, the field order of serializable objects, the class registry and list ownership.
 * Most reads start from a variable with a known value, which shows whether the read replaced it or
 * left it alone. Bad text gives a fallback and a log line instead of an exception, while a wrong
 * number of values in SetData throws.
 */
#include <gtest/gtest.h>

#include "platform/core/text/DateTime.h"
#include "runtime/diagnostics/Logger.h"
#include "webservices/serialization/SerializableRegistry.h"
#include "webservices/serialization/Serializer.h"
#include "webservices/xml/XMLElement.h"
#include "tests/webservices/TestWireClasses.h"

namespace ws {
namespace {

// Reads one text through a typed read, as an element holding a child "v" with that text.
struct ReadCase {
  // One text and what each of the four typed reads must make of it.
  const char* text;
  std::int32_t integer;
  BooleanByte boolean;
  double real;
  std::int64_t int64;
};

TEST(SerializerTest, TypedReadsConvertTextOrFallBack) {
  // The reads differ in strictness. "12abc" is no integer and gives 0, but the 64-bit read keeps
  // the leading 12; likewise "1.5E3" is 1500 as a double and 1 as a 64-bit number. "$1F" is
  // hexadecimal, 16 + 15 = 31. Only lower case "true" counts as true. The nil text gives each
  // type's nil value, but 0 for 64 bits.
  const ReadCase cases[] = {
      {"12", 12, 0, 12, 12},
      {"TRUE", 0, 0, 0, 0},
      {"true", 0, 1, 0, 0},
      {"1", 1, 1, 1, 1},
      {"12abc", 0, 0, 0, 12},
      {"$1F", 31, 0, 0, 31},
      {"1.5E3", 0, 0, 1500, 1},
      {"-7", -7, 0, -7, -7},
      {"\xC3\xBFNIL\xC3\xBF", NilInteger, NilBoolean, NilDouble, 0},
  };
  for (const auto& c : cases) {
    TXMLElement element("e");
    element.AddChild("v", c.text);
    // No row with plain numbers expects 99, so a read that left its variable alone would fail.
    std::int32_t integer = 99;
    BooleanByte boolean = 99;
    double real = 99;
    std::int64_t int64 = 99;
    element.ReadInteger("v", integer);
    element.ReadBoolean("v", boolean);
    element.ReadDouble("v", real);
    element.ReadInt64("v", int64);
    EXPECT_EQ(integer, c.integer) << c.text;
    EXPECT_EQ(boolean, c.boolean) << c.text;
    EXPECT_EQ(real, c.real) << c.text;
    EXPECT_EQ(int64, c.int64) << c.text;
  }
}

TEST(SerializerTest, MissingOrEmptyTextLeavesFieldsUnchanged) {
  TXMLElement element("e");
  // This child exists without text, while "missing" has no child at all; a field keeps its value
  // in both cases.
  element.AddChild("empty");
  std::int32_t integer = 5;
  double real = 2.5;
  TDateTime date = 3;
  std::string text = "kept";
  element.ReadInteger("missing", integer);
  element.ReadDouble("empty", real);
  element.ReadDateTime("missing", date);
  element.ReadString("missing", text);
  EXPECT_EQ(integer, 5);
  EXPECT_EQ(real, 2.5);
  EXPECT_EQ(date, 3);
  EXPECT_EQ(text, "");  // strings take the empty text
}

TEST(SerializerTest, NilValuesWriteNothingAndOtherValuesTheirText) {
  TXMLElement element("e");
  element.WriteInteger("i", NilInteger);
  element.WriteBoolean("b", NilBoolean);
  element.WriteFloat("f", NilSingle);
  element.WriteDouble("d", NilDouble);
  // A zero date counts as nil, so it is left out like the others.
  element.WriteDateTime("t", 0);
  element.WriteString("s", NilString);
  EXPECT_EQ(element.ChildCount(), 0);

  // A value other than 0 and nil is written as true.
  element.WriteBoolean("yes", 7);
  element.WriteBoolean("no", 0);
  element.WriteDouble("half", 0.5);
  element.WriteDouble("big", 1e20);
  // Currency counts ten-thousandths: 125000 / 10000 is 12.5.
  element.WriteCurrency("price", Currency{125000});
  // Too large for 32 bits, so a narrowing on the way would show.
  element.WriteInt64("size", 5'000'000'000);
  EXPECT_EQ(element.ChildData("yes"), "true");
  EXPECT_EQ(element.ChildData("no"), "false");
  EXPECT_EQ(element.ChildData("half"), "0.5");
  EXPECT_EQ(element.ChildData("big"), "1E20");
  EXPECT_EQ(element.ChildData("price"), "12.5");
  EXPECT_EQ(element.ChildData("size"), "5000000000");
}

TEST(SerializerTest, EnumerationsByNameInOrdinalOrder) {
  TXMLElement element("e");
  // The names have the ordinals 0 and 1; 5 lies past the end and is written as the last name.
  element.WriteEnum("high", std::uint8_t{5}, "pA|pB");
  EXPECT_EQ(element.ChildData("high"), "pB");
  element.AddChild("unknown", "pC");
  element.AddChild("known", "pB");
  element.AddChild("wrongCase", "pb");
  std::uint8_t value = 9;
  // An unknown name gives ordinal 0, the same as the first name, so the value alone does not tell
  // them apart.
  element.ReadEnum("unknown", value, "pA|pB");
  EXPECT_EQ(value, 0);
  element.ReadEnum("known", value, "pA|pB");
  EXPECT_EQ(value, 1);
  // Names are case-sensitive. The value was 1 before this read, so the 0 comes from the read
  // itself.
  element.ReadEnum("wrongCase", value, "pA|pB");
  EXPECT_EQ(value, 0);
}

// A server's mistake is found in the log: the field, the wire class being read and the text; nil texts and
// values of the right type are not logged.
TEST(SerializerTest, TextOfTheWrongTypeIsLoggedWithItsFieldAndClass) {
  std::vector<std::string> logged;
  rt::SetLogCallback([&](std::string_view line) { logged.emplace_back(line); });
  TXMLElement element("e");
  element.SetValue("<e><n>twelve</n><k>pC</k><b>yes</b><ok>7</ok><nil>\xC3\xBFNIL\xC3\xBF</nil></e>");
  std::int32_t number = 5;
  std::uint8_t kind = 1;
  BooleanByte flag = 1;
  {
    // Names the class for the log lines while it is in scope; afterwards no class is current, as
    // the last check shows.
    const TReadingClass reading("TSample");
    element.ReadInteger("n", number);
    element.ReadEnum("k", kind, "pA|pB");
    element.ReadBoolean("b", flag);
    element.ReadInteger("ok", number);
    element.ReadInteger("nil", number);
    element.ReadEnum("nil", kind, "pA|pB");
  }
  // The callback refers to the local vector, so it is removed before an assertion can leave the
  // test.
  rt::SetLogCallback(nullptr);
  // Six reads give three lines: "ok" and the two nil reads stay silent.
  ASSERT_EQ(logged.size(), 3u);
  EXPECT_NE(logged[0].find("SOAP field \"n\" of TSample is not an integer: \"twelve\""), std::string::npos) << logged[0];
  EXPECT_NE(logged[1].find("\"k\" of TSample is not one of pA|pB: \"pC\""), std::string::npos) << logged[1];
  EXPECT_NE(logged[2].find("\"b\" of TSample is not a Boolean: \"yes\""), std::string::npos) << logged[2];
  // The reads of number ran in order, so the nil text, read last, decides its value.
  EXPECT_EQ(number, NilInteger);
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(flag, 0);
  EXPECT_TRUE(TReadingClass::Current().empty());
}

TEST(SerializerTest, XmlDatesKeepTheWallClockWithALiteralZ) {
  TSerializer serializer;
  const TDateTime value = win::EncodeDateTime(2024, 3, 5, 14, 7, 9, 120);
  // The hour stays 14: the Z is appended without converting to UTC.
  EXPECT_EQ(serializer.DTtoStr(value, TDateTimeFormat::dtf_datetime), "2024-03-05T14:07:09.120Z");
  EXPECT_EQ(serializer.DTtoStr(value, TDateTimeFormat::dtf_date), "2024-03-05");
  EXPECT_EQ(serializer.DTtoStr(value, TDateTimeFormat::dtf_time), "14:07:09.120Z");

  struct Case {
    const char* text;
    TDateTime expected;
  };
  // The fraction is read as a decimal part, so .5 is 500 ms, and digits past the third are
  // dropped. A time alone has no date part. An offset such as +01:00 costs the time and leaves
  // only the date. Month 13, other text and nil all give 0.
  const Case cases[] = {
      {"2024-01-02T10:20:30.5Z", win::EncodeDateTime(2024, 1, 2, 10, 20, 30, 500)},
      {"2024-01-02T10:20:30.123456", win::EncodeDateTime(2024, 1, 2, 10, 20, 30, 123)},
      {"10:20:30", win::EncodeTime(10, 20, 30, 0)},
      {"2024-01-02T10:20:30+01:00", win::EncodeDate(2024, 1, 2)},
      {"2024-01-02", win::EncodeDate(2024, 1, 2)},
      {"2024-13-02", 0},
      {"garbage", 0},
      {"\xC3\xBFNIL\xC3\xBF", 0},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(serializer.StrtoDT(c.text, TDateTimeFormat::dtf_datetime), c.expected) << c.text;
}

TEST(SerializerTest, NamesAndDataFollowTheWriteOrder) {
  test::TTestItem item;
  item.Name = "first";
  item.Count = 3;
  EXPECT_EQ(item.GetNames(), (std::vector<std::string>{"Name", "Count"}));
  EXPECT_EQ(item.GetData(), (std::vector<std::string>{"first", "3"}));

  test::TTestItem copy;
  // SetData assigns by position, in the order GetNames reports, and converts "8" to the number.
  copy.SetData({"second", "8"});
  EXPECT_EQ(copy.Name, "second");
  EXPECT_EQ(copy.Count, 8);
  // The item has two fields, so a single value is refused.
  EXPECT_THROW(copy.SetData({"only one"}), std::exception);
  EXPECT_EQ(item.TagName(), "XMLTTestItem");
}

TEST(SerializerTest, RegistryFindsFirstRegistrationOfDescendantsOnly) {
  test::RegisterTestClasses();
  EXPECT_EQ(FindSerializableClass("TestSpecial", ClassOf<test::TTestItem>()), ClassOf<test::TTestSpecialItem>());
  // Names are case-sensitive, and a name that is not found gives the base class asked for.
  EXPECT_EQ(FindSerializableClass("testspecial", ClassOf<test::TTestItem>()), ClassOf<test::TTestItem>());
  // A registered class that does not descend from the asked base gives the base.
  EXPECT_EQ(FindSerializableClass("TestSpecial", ClassOf<test::TTestRecord>()), ClassOf<test::TTestRecord>());
  test::TTestSpecialItem special;
  test::TTestItem plain;
  EXPECT_EQ(GetSerializableTypeName(&special), "TestSpecial");
  EXPECT_EQ(GetSerializableTypeName(&plain), "");
  // Null is allowed and gives an empty name, as the plain item does.
  EXPECT_EQ(GetSerializableTypeName(nullptr), "");
}

TEST(SerializerTest, ListOwnsWhatItCreatesAndBorrowsWhatItIsLent) {
  test::TTestItem lent;
  bool lentDestroyed = false;
  lent.OnDestroy = [&](TSerializable&) { lentDestroyed = true; };
  bool ownedDestroyed = false;
  {
    // The inner scope destroys the list while both flags and the lent item are still alive.
    TSerializableList list(ClassOf<test::TTestItem>());
    auto* created = list.AddNewItem();
    ASSERT_NE(created, nullptr);
    created->OnDestroy = [&](TSerializable&) { ownedDestroyed = true; };
    list.Add(lent);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(&list.Items(1), &lent);
    // Remove returns the index the item had, 1 after the created item at 0, or -1 when it is not
    // in the list.
    EXPECT_EQ(list.Remove(lent), 1);
    EXPECT_EQ(list.Remove(lent), -1);
    EXPECT_THROW(list.Items(1), std::exception);
    // Lent again so that the list's destructor meets a borrowed item and has to leave it alone.
    list.Add(lent);
  }
  EXPECT_TRUE(ownedDestroyed);
  EXPECT_FALSE(lentDestroyed);
  // lentDestroyed was declared after lent and goes first, so the hook must be gone before lent is
  // destroyed.
  lent.OnDestroy = nullptr;
}

}  // namespace
}  // namespace ws
