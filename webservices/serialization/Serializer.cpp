/*
 * Turns typed field values into text and back, on top of the ReadString and WriteString that a
 * concrete serializer supplies. A typed read takes its text through FieldText, keeps the field
 * when that text is empty, and otherwise converts it, with a zero value as the fallback.
 * LogWrongType reports many of the failed conversions together with the class that TReadingClass
 * names for the current thread. Dates go through DTtoStr and StrtoDT, which choose the ISO or the
 * locale form by XMLDateTimeFormat.
 */
#include "webservices/serialization/Serializer.h"

#include <cfloat>
#include <cmath>
#include <optional>

#include "platform/core/text/DateTimeFormat.h"
#include "platform/core/text/Text.h"
#include "runtime/diagnostics/Logger.h"
#include "runtime/text/Format.h"
#include "webservices/serialization/NumberText.h"

namespace ws {
namespace {

// The nil double is recognised by its text, as the writer compares them.
const std::string& NilDoubleText() {
  // Built once, on first use, so WriteDouble does not format the constant again for each value.
  static const std::string text = rt::FloatToStr(-1.17e38);
  return text;
}

// The name at a position of a "|"-separated list; past the end, the last name.
std::string_view EnumName(std::string_view values, unsigned position) {
  std::string_view name;
  for (unsigned index = 0;; ++index) {
    const std::size_t bar = values.find('|');
    name = values.substr(0, bar);
    // With "red|green", position 1 gives "green" and so does position 5, so WriteEnum has a name
    // to write for any ordinal.
    if (index == position || bar == std::string_view::npos) return name;
    values.remove_prefix(bar + 1);
  }
}

std::optional<std::uint8_t> EnumPosition(std::string_view values, std::string_view text) {
  // A one-byte ordinal can number no more than 256 names. In "red|green" the text "green" matches
  // on the second pass and gives 1; case must match.
  for (unsigned index = 0; index < 256; ++index) {
    const std::size_t bar = values.find('|');
    if (values.substr(0, bar) == text) return static_cast<std::uint8_t>(index);
    if (bar == std::string_view::npos) break;
    values.remove_prefix(bar + 1);
  }
  return std::nullopt;
}

std::optional<unsigned> TextToUnsigned(std::string_view text) {
  const auto value = TextToInt32(text);
  // Refusing negatives here keeps "-1" from turning into a huge unsigned number in the cast below.
  if (!value || *value < 0) return std::nullopt;
  return static_cast<unsigned>(*value);
}

// Cuts text at the first separator: gives what stands before it and leaves the rest in text (all of
// it when there is no separator).
std::string_view CutAt(std::string_view& text, char separator) {
  const std::size_t at = text.find(separator);
  // Without a separator, at is npos and substr takes the whole text. "10:20" cut at ':' gives "10"
  // and leaves "20"; a second cut gives "20" and leaves nothing.
  const std::string_view head = text.substr(0, at);
  text = at == std::string_view::npos ? std::string_view() : text.substr(at + 1);
  return head;
}

TDateTime XmlDate(std::string_view text) {
  if (text.empty()) return 0;
  // Each cut shortens text, so these three lines must keep their order: "2024-03-15" gives 2024,
  // then 3, then 15.
  const auto year = TextToUnsigned(CutAt(text, '-'));
  const auto month = TextToUnsigned(CutAt(text, '-'));
  const auto day = TextToUnsigned(text);
  if (!year || !month || !day) return 0;
  // A date that cannot be encoded becomes 0, the same value that stands for no date.
  return win::TryEncodeDate(*year, *month, *day).value_or(0);
}

TDateTime XmlTime(std::string_view text) {
  if (text.empty()) return 0;
  const auto hour = TextToUnsigned(CutAt(text, ':'));
  const auto minute = TextToUnsigned(CutAt(text, ':'));
  // Tested before the cut below, which removes the point and with it the sign that a fraction
  // followed.
  const bool hasFraction = text.find('.') != std::string_view::npos;
  std::string_view secondText = CutAt(text, '.');
  // Without a fraction the "Z" ends the seconds and would make their conversion fail. With one it
  // stands in the rest, where the digit count stops at it.
  if (!secondText.empty() && secondText.back() == 'Z') secondText.remove_suffix(1);
  const auto second = TextToUnsigned(secondText);
  unsigned millisecond = 0;
  if (hasFraction) {
    // More than three digits lose the extra ones, fewer are filled up: the result is milliseconds.
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
    unsigned fraction = 0;
    // "5Z" has one digit and builds up 5, 50, 500; "1239" builds up 1, 12, 123, cut and not
    // rounded.
    for (std::size_t i = 0; i < 3; ++i) fraction = fraction * 10 + (i < digits ? text[i] - '0' : 0);
    millisecond = static_cast<unsigned>(fraction);
  }
  if (!hour || !minute || !second) return 0;
  return win::TryEncodeTime(*hour, *minute, *second, millisecond).value_or(0);
}

// The locale forms the class library's StrToDateTime and StrToTime read: a date of three numbers
// separated by the locale's date separator (year first when the first number has more than two
// digits, otherwise in the order of the short date form), then optionally a time of hours, minutes
// and seconds separated by its time separator.
std::optional<TDateTime> LocaleTime(std::string_view text) {
  const auto& settings = win::FormatSettings();
  const auto hour = TextToUnsigned(CutAt(text, settings.TimeSeparator));
  // Empty text means that the hour was the last part, so "10" reads as 10:00:00 and, by the same
  // test below, "10:20" as 10:20:00.
  const auto minute = text.empty() ? std::optional<unsigned>(0) : TextToUnsigned(CutAt(text, settings.TimeSeparator));
  const auto second = text.empty() ? std::optional<unsigned>(0) : TextToUnsigned(text);
  if (!hour || !minute || !second) return std::nullopt;
  return win::TryEncodeTime(*hour, *minute, *second, 0);
}

std::optional<TDateTime> LocaleDateTime(std::string_view text) {
  const auto& settings = win::FormatSettings();
  // From here on text holds only the time, or nothing when the value is a bare date.
  std::string_view datePart = CutAt(text, ' ');
  const std::string_view first = CutAt(datePart, settings.DateSeparator);
  const std::string_view second = CutAt(datePart, settings.DateSeparator);
  const auto a = TextToUnsigned(first);
  const auto b = TextToUnsigned(second);
  const auto c = TextToUnsigned(datePart);
  if (!a || !b || !c) return std::nullopt;
  std::optional<TDateTime> date;
  // With "/" as separator, "2024/03/04" is year first because of its four-digit start.
  // "03/04/2024" is 4 March when the short date form starts with "m" and 3 April otherwise.
  if (first.size() > 2)
    date = win::TryEncodeDate(*a, *b, *c);
  else if (win::AsciiLowerCase(settings.ShortDateFormat).starts_with("m"))
    date = win::TryEncodeDate(*c, *a, *b);
  else
    date = win::TryEncodeDate(*c, *b, *a);
  if (!date) return std::nullopt;
  if (text.empty()) return date;
  const auto time = LocaleTime(text);
  if (!time) return std::nullopt;
  return *date + *time;
}

}  // namespace

// A name without a blank comes back whole, because find then gives npos. The result is a view into
// Name and lasts no longer than its text.
std::string_view FieldElementName(std::string_view Name) { return Name.substr(0, Name.find(' ')); }

namespace {
// One per thread, so replies read in parallel do not mix up their class names. It is a view, so
// the text given to TReadingClass must outlive that object.
thread_local std::string_view readingClass;

// A server's mistake made findable: the field keeps the type's fallback value.
void LogWrongType(std::string_view Name, std::string_view Type, std::string_view Text) {
  // ReadEnum and ReadCurrency have no nil branch of their own, so the nil text can get this far.
  // It is a legitimate value and stays out of the log.
  if (Text == NilString) return;
  constexpr std::size_t shown = 120;
  // Keeps a huge wrong value from flooding the log; text longer than the limit is marked with
  // dots.
  const std::string_view value = Text.substr(0, shown);
  const std::string_view className = TReadingClass::Current();
  rt::Log("SOAP field \"" + std::string(FieldElementName(Name)) + "\" of " +
              std::string(className.empty() ? std::string_view("the reply") : className) + " is not " +
              std::string(Type) + ": \"" + std::string(value) + (Text.size() > shown ? "...\"" : "\""),
          rt::kLogLevelError);
}
}  // namespace

// Saving the previous name lets these objects nest: while a TLine inside a TOrder is read, Current
// gives TLine, and afterwards TOrder again. They must end in reverse order of creation, as local
// objects do.
TReadingClass::TReadingClass(std::string_view ClassName) : fOuter(readingClass) { readingClass = ClassName; }
TReadingClass::~TReadingClass() { readingClass = fOuter; }
std::string_view TReadingClass::Current() { return readingClass; }

void TSerializer::Put(std::string_view) {}
void TSerializer::PutLn(std::string_view) {}
void TSerializer::Get(std::string&) {}
void TSerializer::GetLn(std::string&) {}
std::string TSerializer::Peek() { return {}; }
// True means the end of input, so a loop that reads lines from the base stops at once.
bool TSerializer::GetLine(std::string&) { return true; }
bool TSerializer::PutLine(std::string_view) { return false; }
bool TSerializer::Write(std::string_view) { return false; }
void TSerializer::ParseError(std::string_view) {}
void TSerializer::Flush() {}
bool TSerializer::ChildExist(std::string_view) { return true; }
void TSerializer::ReadString(std::string_view, std::string&) {}
void TSerializer::WriteString(std::string_view, std::string_view) {}

std::string TSerializer::DTtoStr(TDateTime dt, TDateTimeFormat Format) const {
  // 0 stands for no date, and StrtoDT turns the nil text back into 0, so the two agree in both
  // directions.
  if (dt == 0) return std::string(NilString);
  if (XMLDateTimeFormat) {
    // "yyyy-mm-ddThh:nn:ss.zzzZ": the value as it stands, the "Z" a literal.
    const std::string iso = win::DateTimeToIso8601(dt);
    // The cuts rely on the fixed width: "2024-03-15T10:20:30.500Z" has its date in the first 10
    // characters and its time from position 11, just after the "T".
    switch (Format) {
      case TDateTimeFormat::dtf_datetime: return iso;
      case TDateTimeFormat::dtf_date: return iso.substr(0, 10);
      case TDateTimeFormat::dtf_time: return iso.substr(11);
    }
  }
  if (Format == TDateTimeFormat::dtf_time) return win::FormatDateTime("tt", dt);
  return win::FormatDateTime("yyyy/mm/dd hh:mm:ss", dt);
}

TDateTime TSerializer::StrtoDT(std::string_view S, TDateTimeFormat Format) const {
  if (S == NilString) return 0;
  if (!XMLDateTimeFormat) {
    const auto value = Format == TDateTimeFormat::dtf_time ? LocaleTime(S) : LocaleDateTime(S);
    return value.value_or(0);
  }
  switch (Format) {
    case TDateTimeFormat::dtf_date: return XmlDate(S);
    case TDateTimeFormat::dtf_time: return XmlTime(S);
    case TDateTimeFormat::dtf_datetime: break;
  }
  const std::size_t t = S.find('T');
  const std::string_view datePart = S.substr(0, t);
  const std::string_view timePart = t == std::string_view::npos ? std::string_view() : S.substr(t + 1);
  // Without a "-" the text is a bare time: "10:20:30" has no "T", so all of it landed in datePart.
  if (datePart.find('-') == std::string_view::npos) return XmlTime(datePart);
  const TDateTime date = XmlDate(datePart);
  if (timePart.empty()) return date;
  // A TDateTime holds days in its whole part and the time of day in its fraction, so adding joins
  // them; noon adds 0.5.
  return date + XmlTime(timePart);
}

std::optional<std::string> TSerializer::FieldText(std::string_view Name) {
  std::string text;
  ReadString(Name, text);
  // An absent field and an empty one look the same from here. The base ReadString leaves text
  // empty, so a serializer that does not override it changes no field.
  if (text.empty()) return std::nullopt;
  return text;
}

void TSerializer::ReadInteger(std::string_view Name, std::int32_t& I) {
  const auto text = FieldText(Name);
  if (!text) return;
  // Tested before the conversion, so that nil gives NilInteger and not the fallback 0.
  if (*text == NilString) {
    I = NilInteger;
    return;
  }
  const auto value = TextToInt32(*text);
  if (!value) LogWrongType(Name, "an integer", *text);
  I = value.value_or(0);
}

void TSerializer::WriteInteger(std::string_view Name, std::int32_t I) {
  WriteString(Name, I == NilInteger ? std::string(NilString) : std::to_string(I));
}

void TSerializer::ReadBoolean(std::string_view Name, BooleanByte& B) {
  const auto text = FieldText(Name);
  if (!text) return;
  if (*text == NilString) {
    B = NilBoolean;
    return;
  }
  if (*text != "true" && *text != "1" && *text != "false" && *text != "0") LogWrongType(Name, "a Boolean", *text);
  // Only "true" and "1" give 1, and case counts: "True" is logged and reads as 0.
  B = *text == "true" || *text == "1" ? 1 : 0;
}

void TSerializer::WriteBoolean(std::string_view Name, BooleanByte B) {
  // Nil is tested first, or it would be written as an ordinary true or false. Any other non-zero
  // byte counts as true.
  WriteString(Name, B == NilBoolean ? NilString : B != 0 ? "true" : "false");
}

void TSerializer::ReadFloat(std::string_view Name, float& S) {
  const auto text = FieldText(Name);
  if (!text) return;
  if (*text == NilString) {
    S = NilSingle;
    return;
  }
  // The platform's locale reads numbers with "." too, so there is no second form to try.
  const auto value = TextToFloat(*text);
  if (!value || std::fabs(*value) > FLT_MAX) LogWrongType(Name, "a number", *text);
  // The range is checked before the cast, because converting a double beyond the range of float is
  // undefined. "1e39" exceeds FLT_MAX, about 3.4e38, and reads as 0.
  S = value && std::fabs(*value) <= FLT_MAX ? static_cast<float>(*value) : 0;
}

void TSerializer::WriteFloat(std::string_view Name, float S) {
  WriteString(Name, S == NilSingle ? std::string(NilString) : rt::FloatToStr(S));
}

void TSerializer::ReadDouble(std::string_view Name, double& D) {
  const auto text = FieldText(Name);
  if (!text) return;
  if (*text == NilString) {
    D = NilDouble;
    return;
  }
  const auto value = TextToFloat(*text);
  if (!value) LogWrongType(Name, "a number", *text);
  D = value.value_or(0);
}

void TSerializer::WriteDouble(std::string_view Name, double D) {
  const std::string text = rt::FloatToStr(D);
  // Comparing texts means that any double which prints like the nil value is written as nil too.
  WriteString(Name, text == NilDoubleText() ? std::string(NilString) : text);
}

void TSerializer::ReadDateTime(std::string_view Name, TDateTime& DT) { ReadDateField(Name, DT, TDateTimeFormat::dtf_datetime); }
void TSerializer::WriteDateTime(std::string_view Name, TDateTime DT) { WriteString(Name, DTtoStr(DT, TDateTimeFormat::dtf_datetime)); }
void TSerializer::ReadDate(std::string_view Name, TDateTime& DT) { ReadDateField(Name, DT, TDateTimeFormat::dtf_date); }
void TSerializer::WriteDate(std::string_view Name, TDateTime DT) { WriteString(Name, DTtoStr(DT, TDateTimeFormat::dtf_date)); }
void TSerializer::ReadTime(std::string_view Name, TDateTime& DT) { ReadDateField(Name, DT, TDateTimeFormat::dtf_time); }
void TSerializer::WriteTime(std::string_view Name, TDateTime DT) { WriteString(Name, DTtoStr(DT, TDateTimeFormat::dtf_time)); }

void TSerializer::ReadDateField(std::string_view Name, TDateTime& DT, TDateTimeFormat Format) {
  // Text that does not convert sets DT to 0; only empty text leaves it as it was.
  if (const auto text = FieldText(Name)) DT = StrtoDT(*text, Format);
}

void TSerializer::ReadEnum(std::string_view Name, std::uint8_t& AEnum, std::string_view EnumValues) {
  const auto text = FieldText(Name);
  if (!text) return;
  const auto position = EnumPosition(EnumValues, *text);
  if (!position) LogWrongType(Name, "one of " + std::string(EnumValues), *text);
  // An unknown name selects ordinal 0, the first name in EnumValues, after it has been logged.
  AEnum = position.value_or(0);
}

void TSerializer::WriteEnum(std::string_view Name, std::uint8_t AEnum, std::string_view EnumValues) {
  WriteString(Name, EnumName(EnumValues, AEnum));
}

void TSerializer::ReadInt64(std::string_view Name, std::int64_t& I) {
  // Takes whatever number the text starts with: "12abc" gives 12 and text without a number gives
  // 0, neither of them logged.
  if (const auto text = FieldText(Name)) I = LeadingInt64(*text);
}

void TSerializer::WriteInt64(std::string_view Name, std::int64_t I) { WriteString(Name, std::to_string(I)); }

void TSerializer::ReadCurrency(std::string_view Name, Currency& I) {
  const auto text = FieldText(Name);
  if (!text) return;
  const auto value = TextToCurr(*text);
  if (!value) LogWrongType(Name, "an amount", *text);
  I = value.value_or(Currency{});
}

void TSerializer::WriteCurrency(std::string_view Name, Currency I) { WriteString(Name, CurrToStr(I)); }

void TSerializer::ReadObject(std::string_view, TSerializable&) {}
void TSerializer::WriteObject(std::string_view, const TSerializable*) {}
// Null is a normal answer from a serializer that does not override this, so a caller must test the
// result before using it.
std::unique_ptr<TSerializable> TSerializer::ReadPolyObject(std::string_view, TSerializableClass) { return nullptr; }
void TSerializer::WritePolyObject(std::string_view, const TSerializable*) {}
void TSerializer::WriteEncodedArray(std::string_view, const TSerializableList&) {}
void TSerializer::ReadEncodedArray(std::string_view, TSerializableList&) {}
void TSerializer::ReadList(std::string_view, TSerializableList&) {}
void TSerializer::WriteList(std::string_view, const TSerializableList&) {}
void TSerializer::ReadPolyList(std::string_view, TSerializableList&) {}
void TSerializer::ReadDOTNETPolyList(std::string_view, TSerializableList&) {}
void TSerializer::WritePolyList(std::string_view, const TSerializableList&) {}
void TSerializer::WriteDOTNetPolyList(std::string_view, std::string_view, const TSerializableList&) {}
void TSerializer::ReadStrings(std::string_view, std::vector<std::string>&) {}
void TSerializer::WriteStrings(std::string_view, const std::vector<std::string>&) {}
void TSerializer::WriteEncodedStrings(std::string_view, const std::vector<std::string>&) {}
void TSerializer::ReadEncodedStrings(std::string_view, std::vector<std::string>&) {}

std::string TSerializer::StartTag(std::string_view Name) const {
  // The name "item xsi:type='a'" opens as "item" when ShortXMLTag is set and in full otherwise.
  return std::string(ShortXMLTag ? FieldElementName(Name) : Name);
}

// XML allows no attributes in a closing tag, so they are dropped whatever ShortXMLTag says.
std::string TSerializer::EndTag(std::string_view Name) const { return std::string(FieldElementName(Name)); }

}  // namespace ws
