/*
 * Writes a TDateTime by a format string and converts to and from ISO 8601 text. DateTimeFormatter
 * breaks the value into fields once; Append walks the format and passes runs of letters to
 * AppendSpecifier, which calls Append again for the formats kept in the settings. Reading works
 * the other way: the Take functions each cut their piece off the front of one shared view, so
 * Iso8601ToDateTime must call them in the order of the text. Range checks on date and time are
 * left to the TryEncode functions.
 */
#include "platform/core/text/DateTimeFormat.h"

#include "platform/core/text/Text.h"

namespace win {

namespace {

std::string Padded(unsigned value, std::size_t width) {
  std::string text = std::to_string(value);
  // Only ever widens: a value with more digits than width is written whole.
  if (text.size() < width) text.insert(0, width - text.size(), '0');
  return text;
}

// Whether the format has an am/pm, a/p or ampm specifier outside quoted text.
bool UsesTwelveHourClock(std::string_view format) {
  for (std::size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    if (c == '"' || c == '\'') {
      // Jumps to the closing quote, so letters in quoted text do not count. Without one, the rest
      // is all quoted and holds no specifier.
      i = format.find(c, i + 1);
      if (i == std::string_view::npos) return false;
    } else if (StartsText("am/pm", format.substr(i)) || StartsText("a/p", format.substr(i)) ||
               StartsText("ampm", format.substr(i))) {
      return true;
    }
  }
  return false;
}

class DateTimeFormatter {
 public:
  DateTimeFormatter(const TFormatSettings& settings, TDateTime value)
      : settings_(settings), fields_(DateTimeToSystemTime(value)) {}

  void Append(std::string_view format, std::string& out) const;

 private:
  // Appends the specifier written as a run of count equal letters; false when the letter is none.
  bool AppendSpecifier(char letter, std::size_t count, bool twelveHour, bool& afterHour,
                       std::string& out) const;
  // Appends an am/pm, a/p or ampm specifier at the start of the text and returns its length, else 0.
  std::size_t AppendHalfOfDay(std::string_view text, std::string& out) const;

  // Held by reference, so the settings must outlive the formatter.
  const TFormatSettings& settings_;
  SYSTEMTIME fields_;
};

void DateTimeFormatter::Append(std::string_view format, std::string& out) const {
  // Found out before the walk because the hour usually comes ahead of its marker: "h:nn am/pm"
  // must write 13:05 as "1:05 pm". A nested format decides this for itself.
  const bool twelveHour = UsesTwelveHourClock(format);
  // Set by an hour specifier so that the next "m" means minutes, as in "hh:mm". Separators, quoted
  // text and other literals leave it set.
  bool afterHour = false;
  std::size_t i = 0;
  while (i < format.size()) {
    char c = format[i];
    if (c == '"' || c == '\'') {
      std::size_t close = format.find(c, i + 1);
      out += format.substr(i + 1, close == std::string_view::npos ? std::string_view::npos : close - i - 1);
      i = close == std::string_view::npos ? format.size() : close + 1;
      continue;
    }
    if (c == '/' || c == ':') {
      out += c == '/' ? settings_.DateSeparator : settings_.TimeSeparator;
      ++i;
      continue;
    }
    // Tried before the single letters; otherwise the "m" of "am/pm" or "ampm" would be taken for a
    // month or minute.
    if (std::size_t length = AppendHalfOfDay(format.substr(i), out)) {
      afterHour = false;
      i += length;
      continue;
    }
    char letter = AsciiLower(c);
    std::size_t count = 1;
    while (i + count < format.size() && AsciiLower(format[i + count]) == letter) ++count;
    if (AppendSpecifier(letter, count, twelveHour, afterHour, out)) {
      i += count;
    } else {
      out += c;
      // Only one character is used up, so the rest of the run is looked at afresh.
      ++i;
    }
  }
}

bool DateTimeFormatter::AppendSpecifier(char letter, std::size_t count, bool twelveHour, bool& afterHour,
                                        std::string& out) const {
  const bool minuteByPosition = afterHour;
  // Cleared for each specifier; "h" sets it again, and the default case puts it back since a
  // literal letter is no specifier.
  afterHour = false;
  switch (letter) {
    case 'd':
      // Five letters stand for the short date format, six or more for the long one.
      if (count <= 2) out += Padded(fields_.wDay, count);
      else if (count == 3) out += settings_.ShortDayNames[fields_.wDayOfWeek % 7];
      else if (count == 4) out += settings_.LongDayNames[fields_.wDayOfWeek % 7];
      else Append(count == 5 ? settings_.ShortDateFormat : settings_.LongDateFormat, out);
      return true;
    case 'm':
      // A value out of range decodes to month 0, which has no name: the test on wMonth keeps the
      // index from going below the first name, and nothing is written.
      if (count <= 2) out += Padded(minuteByPosition ? fields_.wMinute : fields_.wMonth, count);
      else if (fields_.wMonth >= 1)
        out += (count == 3 ? settings_.ShortMonthNames : settings_.LongMonthNames)[fields_.wMonth - 1];
      return true;
    case 'y':
      out += count <= 2 ? Padded(fields_.wYear % 100, 2) : Padded(fields_.wYear, 4);
      return true;
    case 'h': {
      unsigned hour = fields_.wHour;
      // Hours 0 and 12 both show as 12, and 13 shows as 1.
      if (twelveHour) hour = hour % 12 == 0 ? 12 : hour % 12;
      out += Padded(hour, count >= 2 ? 2 : 1);
      afterHour = true;
      return true;
    }
    case 'n':
      out += Padded(fields_.wMinute, count >= 2 ? 2 : 1);
      return true;
    case 's':
      out += Padded(fields_.wSecond, count >= 2 ? 2 : 1);
      return true;
    case 'z':
      // 5 ms is "5" with one or two letters and "005" with three or more.
      out += Padded(fields_.wMilliseconds, count >= 3 ? 3 : 1);
      return true;
    case 't':
      Append(count == 1 ? settings_.ShortTimeFormat : settings_.LongTimeFormat, out);
      return true;
    case 'c':
      Append(settings_.ShortDateFormat, out);
      // At exactly midnight the date stands alone.
      if (fields_.wHour || fields_.wMinute || fields_.wSecond || fields_.wMilliseconds) {
        out += ' ';
        Append(settings_.LongTimeFormat, out);
      }
      return true;
    default:
      afterHour = minuteByPosition;
      return false;
  }
}

std::size_t DateTimeFormatter::AppendHalfOfDay(std::string_view text, std::string& out) const {
  const bool morning = fields_.wHour < 12;
  if (StartsText("am/pm", text)) {
    // Written in the letter case of the specifier.
    out += morning ? text.substr(0, 2) : text.substr(3, 2);
    return 5;
  }
  if (StartsText("a/p", text)) {
    out += morning ? text[0] : text[2];
    return 3;
  }
  if (StartsText("ampm", text)) {
    out += morning ? settings_.TimeAMString : settings_.TimePMString;
    return 4;
  }
  return 0;
}

bool TakeChar(std::string_view& text, char c) {
  // A mismatch leaves the text as it was, so callers can use this to try optional parts. Case is
  // ignored, so "t" and "z" are accepted too.
  if (text.empty() || AsciiUpper(text.front()) != AsciiUpper(c)) return false;
  text.remove_prefix(1);
  return true;
}

// Wants exactly count digits at the front. On failure the text is not advanced, but value may
// already have changed.
bool TakeDigits(std::string_view& text, std::size_t count, unsigned& value) {
  if (text.size() < count) return false;
  value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + static_cast<unsigned>(text[i] - '0');
  }
  text.remove_prefix(count);
  return true;
}

// The fraction's first three digits as milliseconds; further digits are cut.
bool TakeFraction(std::string_view& text, unsigned& millisecond) {
  std::size_t digits = 0;
  millisecond = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
    if (digits < 3) millisecond = millisecond * 10 + static_cast<unsigned>(text[digits] - '0');
    ++digits;
  }
  // Fills up short fractions: ".5" is 500 ms and ".12" is 120, while ".1239" was cut to 123 above.
  for (std::size_t i = digits; i < 3; ++i) millisecond *= 10;
  text.remove_prefix(digits);
  return digits > 0;
}

bool TakeZone(std::string_view& text) {
  if (TakeChar(text, 'Z')) return true;
  // No zone at all is accepted, but only at the end of the text. After a sign, "0200" and "02:00"
  // both pass, as the colon is optional.
  if (!TakeChar(text, '+') && !TakeChar(text, '-')) return text.empty();
  unsigned hours = 0;
  unsigned minutes = 0;
  if (!TakeDigits(text, 2, hours)) return false;
  TakeChar(text, ':');
  return TakeDigits(text, 2, minutes) && hours < 24 && minutes < 60;
}

}  // namespace

const TFormatSettings& FormatSettings() {
  static const TFormatSettings settings;
  return settings;
}

std::string FormatDateTime(std::string_view format, TDateTime value) {
  return FormatDateTime(format, value, FormatSettings());
}

std::string FormatDateTime(std::string_view format, TDateTime value, const TFormatSettings& settings) {
  std::string out;
  DateTimeFormatter(settings, value).Append(format, out);
  return out;
}

std::string DateTimeToIso8601(TDateTime value) {
  // Fixed separators, whatever the locale.
  static const TFormatSettings fixed;
  // The quotes keep "T" and "Z" from being read as the time and millisecond specifiers. The value
  // is not converted, so it has to be in UTC already: 25569.5 gives "1970-01-01T12:00:00.000Z".
  return FormatDateTime("yyyy-mm-dd\"T\"hh:nn:ss.zzz\"Z\"", value, fixed);
}

std::optional<TDateTime> Iso8601ToDateTime(std::string_view text) {
  unsigned year = 0, month = 0, day = 0;
  if (!TakeDigits(text, 4, year) || !TakeChar(text, '-') || !TakeDigits(text, 2, month) ||
      !TakeChar(text, '-') || !TakeDigits(text, 2, day)) {
    return std::nullopt;
  }
  // A date alone means its midnight.
  if (text.empty()) return TryEncodeDate(year, month, day);
  unsigned hour = 0, minute = 0, second = 0, millisecond = 0;
  if (!TakeChar(text, 'T') || !TakeDigits(text, 2, hour) || !TakeChar(text, ':') ||
      !TakeDigits(text, 2, minute)) {
    return std::nullopt;
  }
  // Seconds may be left out, and a fraction is looked for only after them; a point without digits
  // fails.
  if (TakeChar(text, ':')) {
    if (!TakeDigits(text, 2, second)) return std::nullopt;
    if (TakeChar(text, '.') && !TakeFraction(text, millisecond)) return std::nullopt;
  }
  if (!TakeZone(text) || !text.empty()) return std::nullopt;
  // The digits have only been read so far; here 30 February or hour 24 gives an empty result.
  return TryEncodeDateTime(year, month, day, hour, minute, second, millisecond);
}

}  // namespace win
