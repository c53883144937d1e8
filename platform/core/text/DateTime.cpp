/*
 * Converts moments between FILETIME ticks, SYSTEMTIME fields, TDateTime doubles and DOS stamps.
 * Most conversions meet in DayTime, a whole day plus milliseconds since its midnight, which keeps
 * the odd sign rule of negative TDateTime values inside SplitDateTime, JoinDateTime and
 * TryEncodeDateTime. DaysFromCivil and CivilFromDays do the calendar work, and DOS stamps pass
 * through SYSTEMTIME. Zone changes add or subtract an offset in seconds from LocalOffsetAt, which
 * first brings the process's zone data up to date. Bad input gives an empty optional or zero
 * fields, except in the Encode functions and SystemTimeToDateTime, which throw.
 */
#include "platform/core/text/DateTime.h"

#include <time.h>

#include <cmath>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>

namespace win {

namespace {

constexpr std::int64_t MSecsPerSecond = 1000;
constexpr std::int64_t TicksPerMSec = 10'000;
// Days from 1601-01-01 to 1899-12-30, and from 1899-12-30 to 1970-01-01.
constexpr std::int64_t FileTimeDateDelta = 109'205;
constexpr std::int64_t UnixDays = 25'569;
// TDateTime days of 0001-01-01 and 9999-12-31.
constexpr std::int64_t MinDateDays = -693'593;
constexpr std::int64_t MaxDateDays = 2'958'465;

// A moment as a day relative to 1899-12-30 and the milliseconds since that day's midnight.
struct DayTime {
  // May be negative, for days before 1899-12-30.
  std::int64_t day = 0;
  // Counts forward from midnight, from 0 to MSecsPerDay - 1, also when day is negative.
  std::int64_t msec = 0;
};

struct CivilDate {
  std::int64_t year;
  unsigned month;
  unsigned day;
};

// Proleptic Gregorian calendar, day 0 = 1970-01-01.
std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day) {
  // The year is taken to start in March, so January and February belong to the year before and the
  // leap day comes last, where it shifts no other month.
  year -= month <= 2;
  // Division truncates toward zero; taking off 399 first makes negative years round down, so
  // yearOfEra stays within 0 to 399.
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const auto yearOfEra = static_cast<unsigned>(year - era * 400);
  // From March on, each five months have 153 days, and (153 * m + 2) / 5 gives the days before
  // month m. For 1 May, m is 2 and the result 308 / 5 = 61, which is March's 31 plus April's 30.
  const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // An era of 400 years has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
  // For 1970-01-01 the era is 4 and dayOfEra 135080: 584388 + 135080 - 719468 = 0.
  return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

// The inverse of DaysFromCivil, with the same eras and years that start in March.
CivilDate CivilFromDays(std::int64_t days) {
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
  // Takes the leap days out before dividing by 365. The last term matters on the final day of an
  // era: 146096 - 100 + 4 - 1 = 145999 gives year 399, where 146000 would give 400.
  const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const unsigned monthIndex = (5 * dayOfYear + 2) / 153;
  const unsigned day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
  const unsigned month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
  // January and February were counted with the year before, so they get one year back.
  return {static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2), month, day};
}

bool IsLeapYear(std::int64_t year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

unsigned DaysInMonth(std::int64_t year, unsigned month) {
  static constexpr unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must be 1 to 12, as it indexes the table; IsValidDate tests it before calling.
  return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool IsValidDate(std::int64_t year, unsigned month, unsigned day) {
  return month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

bool IsValidTime(unsigned hour, unsigned minute, unsigned second, unsigned millisecond) {
  // Second 60 is refused, so a leap second cannot be expressed.
  return hour < 24 && minute < 60 && second < 60 && millisecond < 1000;
}

// The class library rounds the whole value to milliseconds first, so 0.9999999999 is the next day.
std::optional<DayTime> SplitDateTime(TDateTime value) {
  // Must come before the cast, because turning NaN or a huge double into an integer is undefined.
  // The extra day leaves room for the time of day on the last date; the exact limits are tested
  // once the value is rounded.
  if (!std::isfinite(value) || std::fabs(value) > MaxDateDays + 1) return std::nullopt;
  auto msecs = static_cast<std::int64_t>(std::nearbyint(value * MSecsPerDay));
  // Both operations truncate toward zero, which matches the TDateTime rule: -1.25 is -108000000
  // ms, so day -1 and 21600000 ms, or 06:00.
  DayTime split{msecs / MSecsPerDay, std::llabs(msecs % MSecsPerDay)};
  if (split.day < MinDateDays || split.day > MaxDateDays) return std::nullopt;
  return split;
}

TDateTime JoinDateTime(DayTime split) {
  TDateTime time = static_cast<double>(split.msec) / MSecsPerDay;
  // Mirrors SplitDateTime: before day 0 the time is subtracted, so day -1 at 06:00 becomes -1 -
  // 0.25 = -1.25.
  return split.day >= 0 ? static_cast<double>(split.day) + time : static_cast<double>(split.day) - time;
}

// Milliseconds since 1970-01-01 of the same wall-clock reading.
std::int64_t UnixMSecs(DayTime split) { return (split.day - UnixDays) * MSecsPerDay + split.msec; }

DayTime FromUnixMSecs(std::int64_t msecs) {
  std::int64_t days = msecs / MSecsPerDay;
  std::int64_t rest = msecs % MSecsPerDay;
  // Rounds the day down so that msec is never negative: -1 becomes day 25568 with 86399999 ms, the
  // last millisecond of 1969.
  if (rest < 0) {
    rest += MSecsPerDay;
    --days;
  }
  return {days + UnixDays, rest};
}

// Rounds down where plain division rounds toward zero: -1 ms is in second -1, not 0. Moments
// before 1970 depend on this.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t quotient = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? quotient - 1 : quotient;
}

// The host zone's offset from UTC, in seconds, at a UTC moment.
// tzset reads the zone again on every call (a look at /etc/localtime when TZ is unset), which costs more
// than the conversion: it is called again only when TZ has changed.
void RefreshTimeZone() {
  static std::mutex lock;
  static std::optional<std::string> seen;
  static bool read = false;
  std::lock_guard guard(lock);
  const char* zone = std::getenv("TZ");
  std::optional<std::string> now = zone ? std::optional<std::string>(zone) : std::nullopt;
  // read tells the first call apart from a TZ that is unset, since seen is empty in both cases.
  if (read && now == seen) return;
  tzset();
  seen = std::move(now);
  read = true;
}

std::int64_t LocalOffsetAt(std::int64_t unixSeconds) {
  // Needed before localtime_r, which is not required to call tzset itself.
  RefreshTimeZone();
  auto moment = static_cast<time_t>(unixSeconds);
  tm local{};
  // A moment the C library cannot break down is treated as UTC. Otherwise the offset is in
  // seconds, positive east of Greenwich.
  if (localtime_r(&moment, &local) == nullptr) return 0;
  return local.tm_gmtoff;
}

// The offset to subtract from a local reading (in seconds as if it were UTC) to reach UTC. Two passes
// find the offset in force at the moment itself, also right after a daylight-saving change.
std::int64_t OffsetForLocal(std::int64_t localSeconds) {
  // Say a zone goes from -5 to -4 hours at 07:00 UTC. The local reading 03:30, taken as UTC, lies
  // before the change and gives -5; 03:30 + 5 is 08:30 UTC, after the change, and the second look
  // gives the right -4.
  std::int64_t guess = LocalOffsetAt(localSeconds);
  return LocalOffsetAt(localSeconds - guess);
}

std::int64_t UnixSecondsOfFileTime(FileTimeValue time) {
  // Subtracted as signed numbers, since a time before 1970 would wrap around in the unsigned type.
  return FloorDiv(static_cast<std::int64_t>(time) - static_cast<std::int64_t>(UnixEpochFileTime),
                  static_cast<std::int64_t>(FileTimeTicksPerSecond));
}

FileTimeValue ShiftFileTime(FileTimeValue time, std::int64_t seconds) {
  std::int64_t ticks = seconds * static_cast<std::int64_t>(FileTimeTicksPerSecond);
  // A shift to before 1601 stops at 0 instead of wrapping to a huge time. Other negative shifts
  // work through the addition below, as unsigned arithmetic wraps to the right difference.
  if (ticks < 0 && time < static_cast<FileTimeValue>(-ticks)) return 0;
  return time + static_cast<FileTimeValue>(ticks);
}

DayTime DayTimeOfFileTime(FileTimeValue time) {
  auto msecs = static_cast<std::int64_t>(time / TicksPerMSec);
  return {msecs / MSecsPerDay - FileTimeDateDelta, msecs % MSecsPerDay};
}

std::optional<FileTimeValue> FileTimeOfDayTime(DayTime split) {
  std::int64_t day = split.day + FileTimeDateDelta;
  // FILETIME is unsigned and starts in 1601, so earlier days have no value.
  if (day < 0) return std::nullopt;
  return static_cast<FileTimeValue>(day * MSecsPerDay + split.msec) * TicksPerMSec;
}

SYSTEMTIME SystemTimeOfDayTime(DayTime split) {
  CivilDate date = CivilFromDays(split.day - UnixDays);
  SYSTEMTIME time;
  // The largest FILETIME lies near the year 60000, so the year fits in 16 bits.
  time.wYear = static_cast<std::uint16_t>(date.year);
  time.wMonth = static_cast<std::uint16_t>(date.month);
  time.wDay = static_cast<std::uint16_t>(date.day);
  // 1899-12-30 was a Saturday.
  time.wDayOfWeek = static_cast<std::uint16_t>(((split.day % 7) + 7 + 6) % 7);
  time.wHour = static_cast<std::uint16_t>(split.msec / 3'600'000);
  time.wMinute = static_cast<std::uint16_t>(split.msec / 60'000 % 60);
  time.wSecond = static_cast<std::uint16_t>(split.msec / MSecsPerSecond % 60);
  time.wMilliseconds = static_cast<std::uint16_t>(split.msec % MSecsPerSecond);
  return time;
}

std::optional<DayTime> DayTimeOfSystemTime(const SYSTEMTIME& time) {
  if (!IsValidDate(time.wYear, time.wMonth, time.wDay) ||
      !IsValidTime(time.wHour, time.wMinute, time.wSecond, time.wMilliseconds)) {
    return std::nullopt;
  }
  std::int64_t seconds = (time.wHour * 60 + time.wMinute) * 60 + time.wSecond;
  return DayTime{DaysFromCivil(time.wYear, time.wMonth, time.wDay) + UnixDays,
                 seconds * MSecsPerSecond + time.wMilliseconds};
}

}  // namespace

FileTimeValue GetSystemTimeAsFileTime() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return UnixEpochFileTime + static_cast<FileTimeValue>(now.tv_sec) * FileTimeTicksPerSecond +
         static_cast<FileTimeValue>(now.tv_nsec / 100);
}

SYSTEMTIME GetSystemTime() { return FileTimeToSystemTime(GetSystemTimeAsFileTime()); }

SYSTEMTIME GetLocalTime() { return FileTimeToSystemTime(FileTimeToLocalFileTime(GetSystemTimeAsFileTime())); }

SYSTEMTIME FileTimeToSystemTime(FileTimeValue time) { return SystemTimeOfDayTime(DayTimeOfFileTime(time)); }

std::optional<FileTimeValue> SystemTimeToFileTime(const SYSTEMTIME& time) {
  auto split = DayTimeOfSystemTime(time);
  // 30827 is the last year a Windows SYSTEMTIME allows; it also keeps the ticks below 2^63. The
  // limit of 9999 holds for TDateTime only.
  if (!split || time.wYear < 1601 || time.wYear > 30827) return std::nullopt;
  return FileTimeOfDayTime(*split);
}

FileTimeValue FileTimeToLocalFileTime(FileTimeValue utc) {
  // The input is UTC, so one look at the offset is enough; the way back needs the two passes of
  // OffsetForLocal.
  return ShiftFileTime(utc, LocalOffsetAt(UnixSecondsOfFileTime(utc)));
}

FileTimeValue LocalFileTimeToFileTime(FileTimeValue local) {
  return ShiftFileTime(local, -OffsetForLocal(UnixSecondsOfFileTime(local)));
}

std::optional<DosDateTime> FileTimeToDosDateTime(FileTimeValue time) {
  SYSTEMTIME fields = FileTimeToSystemTime(time);
  // The year has seven bits, counted from 1980, so 2107 is the last that fits.
  if (fields.wYear < 1980 || fields.wYear > 2107) return std::nullopt;
  // For 2024-03-15 13:45:30 the date is 44 << 9 | 3 << 5 | 15 = 0x586F and the clock 13 << 11 | 45
  // << 5 | 15 = 0x6DAF.
  DosDateTime date = static_cast<DosDateTime>((fields.wYear - 1980) << 9 | fields.wMonth << 5 | fields.wDay);
  DosDateTime clock = static_cast<DosDateTime>(fields.wHour << 11 | fields.wMinute << 5 | fields.wSecond / 2);
  return date << 16 | clock;
}

std::optional<FileTimeValue> DosDateTimeToFileTime(DosDateTime value) {
  SYSTEMTIME fields;
  fields.wYear = static_cast<std::uint16_t>(1980 + (value >> 25));
  // The masks let through impossible values, such as month 15 or second 62; SystemTimeToFileTime
  // refuses them at the end.
  fields.wMonth = static_cast<std::uint16_t>(value >> 21 & 0x0F);
  fields.wDay = static_cast<std::uint16_t>(value >> 16 & 0x1F);
  fields.wHour = static_cast<std::uint16_t>(value >> 11 & 0x1F);
  fields.wMinute = static_cast<std::uint16_t>(value >> 5 & 0x3F);
  fields.wSecond = static_cast<std::uint16_t>((value & 0x1F) * 2);
  return SystemTimeToFileTime(fields);
}

TDateTime Now() { return FileTimeToDateTime(FileTimeToLocalFileTime(GetSystemTimeAsFileTime())); }

TDateTime NowUTC() { return FileTimeToDateTime(GetSystemTimeAsFileTime()); }

std::optional<TDateTime> TryEncodeDate(unsigned year, unsigned month, unsigned day) {
  if (year < 1 || year > 9999 || !IsValidDate(year, month, day)) return std::nullopt;
  return static_cast<TDateTime>(DaysFromCivil(year, month, day) + UnixDays);
}

std::optional<TDateTime> TryEncodeTime(unsigned hour, unsigned minute, unsigned second,
                                       unsigned millisecond) {
  if (!IsValidTime(hour, minute, second, millisecond)) return std::nullopt;
  return static_cast<TDateTime>(((hour * 60 + minute) * 60 + second) * MSecsPerSecond + millisecond) /
         MSecsPerDay;
}

std::optional<TDateTime> TryEncodeDateTime(unsigned year, unsigned month, unsigned day, unsigned hour,
                                           unsigned minute, unsigned second, unsigned millisecond) {
  auto date = TryEncodeDate(year, month, day);
  auto time = TryEncodeTime(hour, minute, second, millisecond);
  if (!date || !time) return std::nullopt;
  // The same sign rule as in JoinDateTime: 1899-12-29 06:00 gives -1 - 0.25.
  return *date >= 0 ? *date + *time : *date - *time;
}

TDateTime EncodeDate(unsigned year, unsigned month, unsigned day) {
  if (auto date = TryEncodeDate(year, month, day)) return *date;
  throw std::invalid_argument("Invalid argument to date encode");
}

TDateTime EncodeTime(unsigned hour, unsigned minute, unsigned second, unsigned millisecond) {
  if (auto time = TryEncodeTime(hour, minute, second, millisecond)) return *time;
  throw std::invalid_argument("Invalid argument to time encode");
}

TDateTime EncodeDateTime(unsigned year, unsigned month, unsigned day, unsigned hour, unsigned minute,
                         unsigned second, unsigned millisecond) {
  // These two calls serve only to throw with the right message, the date's first when both are
  // bad. After them the optional below cannot be empty.
  EncodeDate(year, month, day);
  EncodeTime(hour, minute, second, millisecond);
  return *TryEncodeDateTime(year, month, day, hour, minute, second, millisecond);
}

void DecodeDate(TDateTime value, std::uint16_t& year, std::uint16_t& month, std::uint16_t& day) {
  // Decodes the whole value, as DecodeTime does, so both round alike: just before midnight the
  // date moves on and the time reads 0.
  SYSTEMTIME fields = DateTimeToSystemTime(value);
  year = fields.wYear;
  month = fields.wMonth;
  day = fields.wDay;
}

void DecodeTime(TDateTime value, std::uint16_t& hour, std::uint16_t& minute, std::uint16_t& second,
                std::uint16_t& millisecond) {
  SYSTEMTIME fields = DateTimeToSystemTime(value);
  hour = fields.wHour;
  minute = fields.wMinute;
  second = fields.wSecond;
  millisecond = fields.wMilliseconds;
}

SYSTEMTIME DateTimeToSystemTime(TDateTime value) {
  auto split = SplitDateTime(value);
  return split ? SystemTimeOfDayTime(*split) : SYSTEMTIME{};
}

TDateTime SystemTimeToDateTime(const SYSTEMTIME& time) {
  // The all-zero fields that DateTimeToSystemTime gives for a bad value have no valid date, so
  // they throw here.
  return EncodeDateTime(time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond,
                        time.wMilliseconds);
}

TDateTime FileTimeToDateTime(FileTimeValue time) { return JoinDateTime(DayTimeOfFileTime(time)); }

std::optional<FileTimeValue> DateTimeToFileTime(TDateTime value) {
  auto split = SplitDateTime(value);
  if (!split) return std::nullopt;
  return FileTimeOfDayTime(*split);
}

TDateTime UniversalToLocalDateTime(TDateTime utc) {
  auto split = SplitDateTime(utc);
  if (!split) return utc;
  // The shift is made on a plain millisecond count because adding a fraction to a negative
  // TDateTime would move its time of day backward: one hour after -1.25 is about -1.2917.
  std::int64_t msecs = UnixMSecs(*split);
  std::int64_t offset = LocalOffsetAt(FloorDiv(msecs, MSecsPerSecond));
  return JoinDateTime(FromUnixMSecs(msecs + offset * MSecsPerSecond));
}

TDateTime LocalToUniversalDateTime(TDateTime local) {
  auto split = SplitDateTime(local);
  if (!split) return local;
  std::int64_t msecs = UnixMSecs(*split);
  // The value is a local reading, so the offset comes from the two passes; LocalOffsetAt alone
  // expects UTC.
  std::int64_t offset = OffsetForLocal(FloorDiv(msecs, MSecsPerSecond));
  return JoinDateTime(FromUnixMSecs(msecs - offset * MSecsPerSecond));
}

}  // namespace win
