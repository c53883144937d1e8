#pragma once
// Time as Windows and the class library keep it:
// - FILETIME: 100-ns ticks since 1601-01-01 00:00 UTC, 64-bit;
// - SYSTEMTIME: the broken-down fields, milliseconds the finest;
// - TDateTime: days since 1899-12-30 as a double, the fraction being the time of day. Before that day
//   the whole part counts back and the fraction still counts forward from midnight, so -1.25 is
//   1899-12-29 06:00 (the class library's rule); values convert at millisecond precision;
// - DOS date-time: ZIP's date (high 16 bits) and time (low 16 bits), 1980-2107, 2-second steps.
// Local time is the host's time zone (TZ), each moment converted with the daylight-saving rule in
// force at that moment.
#include <cstdint>
#include <optional>

namespace win {

using FileTimeValue = std::uint64_t;
using TDateTime = double;
using DosDateTime = std::uint32_t;

inline constexpr FileTimeValue FileTimeTicksPerSecond = 10'000'000;
// FILETIME of 1970-01-01 00:00 UTC.
inline constexpr FileTimeValue UnixEpochFileTime = 116'444'736'000'000'000;
// TDateTime of 1970-01-01.
inline constexpr TDateTime UnixDateDelta = 25569;
inline constexpr std::int64_t MSecsPerDay = 86'400'000;

struct SYSTEMTIME {
  std::uint16_t wYear = 0;
  std::uint16_t wMonth = 0;
  std::uint16_t wDayOfWeek = 0;  // 0 = Sunday; ignored when converting from a SYSTEMTIME
  std::uint16_t wDay = 0;
  std::uint16_t wHour = 0;
  std::uint16_t wMinute = 0;
  std::uint16_t wSecond = 0;
  std::uint16_t wMilliseconds = 0;
  friend bool operator==(const SYSTEMTIME&, const SYSTEMTIME&) = default;
};

// The Windows time functions.
FileTimeValue GetSystemTimeAsFileTime();
SYSTEMTIME GetSystemTime();
SYSTEMTIME GetLocalTime();
SYSTEMTIME FileTimeToSystemTime(FileTimeValue time);
// Empty for fields out of range or a year before 1601.
std::optional<FileTimeValue> SystemTimeToFileTime(const SYSTEMTIME& time);
FileTimeValue FileTimeToLocalFileTime(FileTimeValue utc);
FileTimeValue LocalFileTimeToFileTime(FileTimeValue local);
// Odd seconds round down; empty outside 1980-2107. No zone conversion.
std::optional<DosDateTime> FileTimeToDosDateTime(FileTimeValue time);
// Empty when a field is out of range (a zero date, second 60 and above).
std::optional<FileTimeValue> DosDateTimeToFileTime(DosDateTime value);

// The class library's date-time functions. TDateTime values hold local time unless a name says UTC.
TDateTime Now();
TDateTime NowUTC();
// Years 1-9999; empty for a field out of range.
std::optional<TDateTime> TryEncodeDate(unsigned year, unsigned month, unsigned day);
std::optional<TDateTime> TryEncodeTime(unsigned hour, unsigned minute, unsigned second, unsigned millisecond);
std::optional<TDateTime> TryEncodeDateTime(unsigned year, unsigned month, unsigned day, unsigned hour,
                                           unsigned minute, unsigned second, unsigned millisecond);
// These raise std::invalid_argument("Invalid argument to date encode" / "... time encode"); a date
// before 1899-12-30 gets the time subtracted, by the rule above.
TDateTime EncodeDate(unsigned year, unsigned month, unsigned day);
TDateTime EncodeTime(unsigned hour, unsigned minute, unsigned second, unsigned millisecond);
TDateTime EncodeDateTime(unsigned year, unsigned month, unsigned day, unsigned hour, unsigned minute,
                         unsigned second, unsigned millisecond);
// Values outside 0001-01-01 .. 9999-12-31 (and NaN) decode as zeros.
void DecodeDate(TDateTime value, std::uint16_t& year, std::uint16_t& month, std::uint16_t& day);
void DecodeTime(TDateTime value, std::uint16_t& hour, std::uint16_t& minute, std::uint16_t& second,
                std::uint16_t& millisecond);
SYSTEMTIME DateTimeToSystemTime(TDateTime value);
// Raises std::invalid_argument as EncodeDateTime does.
TDateTime SystemTimeToDateTime(const SYSTEMTIME& time);

// No zone conversion; sub-millisecond ticks are cut.
TDateTime FileTimeToDateTime(FileTimeValue time);
// Empty before 1601.
std::optional<FileTimeValue> DateTimeToFileTime(TDateTime value);
TDateTime UniversalToLocalDateTime(TDateTime utc);
TDateTime LocalToUniversalDateTime(TDateTime local);

}  // namespace win
