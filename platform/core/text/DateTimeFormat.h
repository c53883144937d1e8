#pragma once
// Date-time text: the class library's FormatDateTime over the platform's locale settings, and the
// ISO 8601 form of XML date fields.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/text/DateTime.h"

namespace win {

// The locale settings date-time text is formatted with. The platform's locale is English with the
// day-month-year order, a 24-hour clock, "/" as date separator and ":" as time separator.
struct TFormatSettings {
  char DateSeparator = '/';
  char TimeSeparator = ':';
  char DecimalSeparator = '.';
  std::string ShortDateFormat = "dd/mm/yyyy";
  std::string LongDateFormat = "dddd, d mmmm yyyy";
  std::string ShortTimeFormat = "hh:nn";
  std::string LongTimeFormat = "hh:nn:ss";
  std::string TimeAMString = "AM";
  std::string TimePMString = "PM";
  std::array<std::string, 12> ShortMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::array<std::string, 12> LongMonthNames = {"January", "February", "March",     "April",
                                                "May",     "June",     "July",      "August",
                                                "September", "October", "November", "December"};
  // Sunday first.
  std::array<std::string, 7> ShortDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  std::array<std::string, 7> LongDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                             "Thursday", "Friday", "Saturday"};
};

// The platform's locale settings.
const TFormatSettings& FormatSettings();

// The class library's format specifiers, letters in any case: d dd (day), ddd dddd (day name), ddddd
// dddddd (short and long date form), m mm (month, or minute right after an hour specifier), mmm mmmm
// (month name), yy yyyy, h hh (12-hour when the format has am/pm, a/p or ampm), n nn, s ss, z zzz
// (milliseconds), t tt (short and long time form), c (short date and, unless midnight, long time),
// "/" and ":" (the locale's separators), text in '...' or "..." as it stands; anything else is copied.
std::string FormatDateTime(std::string_view format, TDateTime value);
std::string FormatDateTime(std::string_view format, TDateTime value, const TFormatSettings& settings);

// "yyyy-mm-ddThh:nn:ss.zzzZ" of the value as it stands: XML date fields carry the wall-clock value
// with a literal "Z".
std::string DateTimeToIso8601(TDateTime value);
// "yyyy-mm-dd", optionally followed by "T" and "hh:nn", ":ss" and a fraction of any length (cut to
// milliseconds), then optionally "Z" or a "+hh:mm" / "-hh:mm" offset, which is accepted but not applied,
// for the same reason. Empty for any other text or an invalid date or time.
std::optional<TDateTime> Iso8601ToDateTime(std::string_view text);

}  // namespace win
