/*
 * Checks the conversions around TDateTime, a count of days from 1899-12-30 with the time of day as
 * its fraction: to and from calendar fields, 100-nanosecond file times, SYSTEMTIME, packed DOS
 * values and text. Tables of known values are run through a conversion and often back through its
 * inverse, so both directions have to agree. Input that names no real moment is expected to give
 * an empty result, zeros or an exception, depending on the function. The local time tests change
 * the TZ variable of the whole process, so their fixture sets it before each test and restores it
 * afterwards.
 */
#include "platform/core/text/DateTime.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/core/text/DateTimeFormat.h"

namespace win {
namespace {

// 86,400 seconds of 10,000,000 ticks each.
constexpr FileTimeValue kTicksPerDay = 864'000'000'000;

TEST(DateTimeTest, EncodesKnownDates) {
  struct Case {
    unsigned year, month, day;
    TDateTime expected;
  } cases[] = {
      {1899, 12, 30, 0},       {1899, 12, 31, 1},     {1900, 1, 1, 2},          {1970, 1, 1, 25569},
      {2000, 1, 1, 36526},     {2000, 2, 29, 36585},  {2023, 3, 15, 45000},     {1899, 12, 29, -1},
      {1, 1, 1, -693593},      {9999, 12, 31, 2958465},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(EncodeDate(test.year, test.month, test.day), test.expected) << test.year << "-" << test.month;
    std::uint16_t y, m, d;
    // The inverse is fed the expected number, not the encoded one, so an error in encoding cannot
    // hide one in decoding.
    DecodeDate(test.expected, y, m, d);
    EXPECT_EQ(y, test.year);
    EXPECT_EQ(m, test.month);
    EXPECT_EQ(d, test.day);
  }
  // Noon is half a day, which a double holds exactly, so the comparison needs no tolerance.
  EXPECT_EQ(EncodeDateTime(2023, 3, 15, 12, 0, 0, 0), 45000.5);
}

TEST(DateTimeTest, RejectsInvalidFields) {
  EXPECT_FALSE(TryEncodeDate(2023, 2, 29));
  // 1900 divides by 100 but not by 400 and so has no 29 February, while 2000 has one (day 36585
  // above).
  EXPECT_FALSE(TryEncodeDate(1900, 2, 29));
  // Years run from 1 to 9999; this line and the next try the neighbour on each side.
  EXPECT_FALSE(TryEncodeDate(0, 1, 1));
  EXPECT_FALSE(TryEncodeDate(10000, 1, 1));
  EXPECT_FALSE(TryEncodeDate(2024, 13, 1));
  EXPECT_FALSE(TryEncodeDate(2024, 4, 31));
  EXPECT_FALSE(TryEncodeTime(24, 0, 0, 0));
  EXPECT_FALSE(TryEncodeTime(0, 60, 0, 0));
  EXPECT_FALSE(TryEncodeTime(0, 0, 60, 0));
  // A thousand milliseconds is refused, not carried into the next second.
  EXPECT_FALSE(TryEncodeTime(0, 0, 0, 1000));
  try {
    EncodeDate(2023, 2, 29);
    // Reached only if nothing was thrown, so a missing exception fails the test too.
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Invalid argument to date encode");
  }
  try {
    // The date is valid here, so hour 25 alone decides which of the two messages is thrown.
    EncodeDateTime(2023, 2, 28, 25, 0, 0, 0);
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Invalid argument to time encode");
  }
}

// Below zero the whole part picks the day and the size of the fraction is the time after that
// day's midnight. So -1.25 is day -1 plus a quarter of a day, 1899-12-29 06:00; plain arithmetic
// on a number line would give 18:00 on the 28th.
TEST(DateTimeTest, NegativeValuesCountTheTimeForward) {
  TDateTime value = EncodeDateTime(1899, 12, 29, 6, 0, 0, 0);
  EXPECT_EQ(value, -1.25);
  std::uint16_t y, m, d, h, n, s, ms;
  DecodeDate(value, y, m, d);
  DecodeTime(value, h, n, s, ms);
  EXPECT_EQ(std::to_string(y) + "-" + std::to_string(m) + "-" + std::to_string(d), "1899-12-29");
  EXPECT_EQ(h, 6);
  // The class library's quirk: -0.5 and 0.5 are both noon of day 0.
  DecodeTime(-0.5, h, n, s, ms);
  EXPECT_EQ(h, 12);
  // File times run evenly forward, so the two conversions must treat the negative fraction alike
  // for the value to come back.
  EXPECT_EQ(FileTimeToDateTime(*DateTimeToFileTime(-1.25)), -1.25);
}

TEST(DateTimeTest, RoundsToTheNearestMillisecond) {
  std::uint16_t y, m, d, h, n, s, ms;
  // The value is 1e-10 of a day, about 9 microseconds, short of midnight. It rounds up to 24:00,
  // which has to become 00:00 of 1899-12-31. Date and time are decoded by separate calls, so both
  // must round the same way, or the result would be a whole day off.
  DecodeDate(0.9999999999, y, m, d);
  DecodeTime(0.9999999999, h, n, s, ms);
  EXPECT_EQ(d, 31);
  // The fields are unsigned, so a sum of zero means each of them is zero.
  EXPECT_EQ(h + n + s + ms, 0);
  // The fraction for 23:59:59.999 has no exact binary form; cutting it instead of rounding could
  // give 998.
  DecodeTime(EncodeTime(23, 59, 59, 999), h, n, s, ms);
  EXPECT_EQ(ms, 999);
  // Out of range values decode as zeros instead of garbage.
  DecodeDate(NAN, y, m, d);
  EXPECT_EQ(y + m + d, 0);
  DecodeDate(1e12, y, m, d);
  EXPECT_EQ(y, 0);
}

TEST(DateTimeTest, FileTimesAndDateTimes) {
  EXPECT_EQ(DateTimeToFileTime(UnixDateDelta), UnixEpochFileTime);
  EXPECT_EQ(FileTimeToDateTime(UnixEpochFileTime), UnixDateDelta);
  // File times count from the start of 1601, so zero is that midnight and the day before it, tried
  // below, has no file time.
  EXPECT_EQ(FileTimeToDateTime(0), EncodeDate(1601, 1, 1));
  EXPECT_EQ(DateTimeToFileTime(EncodeDate(1601, 1, 1)), 0u);
  EXPECT_EQ(DateTimeToFileTime(EncodeDate(1600, 12, 31)), std::nullopt);
  EXPECT_EQ(DateTimeToFileTime(NAN), std::nullopt);
  // Sub-millisecond ticks are cut.
  EXPECT_EQ(FileTimeToDateTime(UnixEpochFileTime + 9'999), UnixDateDelta);
  // The values cover day zero, an exact half, a fraction finer than a millisecond, a negative date
  // and the last day of 9999.
  for (TDateTime value : {0.0, 36526.5, 45000.123456, -1000.75, 2958465.999}) {
    auto time = DateTimeToFileTime(value);
    ASSERT_TRUE(time) << value;
    // The tolerance of 1e-8 day is 0.864 ms. That allows for rounding to the nearest millisecond,
    // at most about 5.8e-9 day, but not for being a whole millisecond off.
    EXPECT_NEAR(FileTimeToDateTime(*time), value, 1e-8) << value;
  }
}

TEST(DateTimeTest, SystemTimes) {
  SYSTEMTIME epoch = FileTimeToSystemTime(UnixEpochFileTime);
  // The day of the week stands third in SYSTEMTIME, before the day of the month, so the 4 is
  // Thursday and the 1 after it is the date.
  EXPECT_EQ(epoch, (SYSTEMTIME{1970, 1, 4, 1, 0, 0, 0, 0}));  // a Thursday
  // The weekday goes in as 0, Sunday, although 2024-02-29 was a Thursday. Converting ignores it
  // and converting back works it out, which is why it is set to 4 before the comparison.
  SYSTEMTIME fields{2024, 2, 0, 29, 23, 59, 58, 7};
  auto time = SystemTimeToFileTime(fields);
  ASSERT_TRUE(time);
  fields.wDayOfWeek = 4;
  EXPECT_EQ(FileTimeToSystemTime(*time), fields);
  EXPECT_EQ(DateTimeToSystemTime(SystemTimeToDateTime(fields)), fields);
  // File times start at a midnight, so the remainder of a day's ticks is the time of day:
  // 23:59:58.007 is 86,398,007 ms, times 10,000 ticks.
  EXPECT_EQ(*time % kTicksPerDay, (((23 * 60 + 59) * 60 + 58) * 1000 + 7) * 10'000ull);
  // In turn: a 29 February in a common year, a date before 1601, month 0, hour 24 and millisecond
  // 1000. Fields left out of the braces are zero.
  for (SYSTEMTIME bad : {SYSTEMTIME{2023, 2, 0, 29}, SYSTEMTIME{1600, 12, 0, 31}, SYSTEMTIME{2024, 0, 0, 1},
                         SYSTEMTIME{2024, 1, 0, 1, 24}, SYSTEMTIME{2024, 1, 0, 1, 0, 0, 0, 1000}}) {
    EXPECT_FALSE(SystemTimeToFileTime(bad)) << bad.wYear << "-" << bad.wMonth;
  }
}

// The high 16 bits hold years since 1980, month and day in 7, 4 and 5 bits; the low 16 hold hour,
// minute and half the seconds in 5, 6 and 5. For 2024-01-02 03:04:06 that is 44<<9 | 1<<5 | 2 =
// 0x5822 and 3<<11 | 4<<5 | 3 = 0x1883.
TEST(DateTimeTest, DosDateTimes) {
  auto time = SystemTimeToFileTime({2024, 1, 0, 2, 3, 4, 6, 0});
  auto odd = SystemTimeToFileTime({2024, 1, 0, 2, 3, 4, 7, 999});
  EXPECT_EQ(FileTimeToDosDateTime(*time), 0x58221883u);
  // Only even seconds can be stored, so 7.999 s is cut to 6 and packs to the same number.
  EXPECT_EQ(FileTimeToDosDateTime(*odd), 0x58221883u);
  EXPECT_EQ(DosDateTimeToFileTime(0x58221883u), time);
  // Seven bits of year reach from 1980 to 2107; the years just outside give no value.
  EXPECT_EQ(FileTimeToDosDateTime(*SystemTimeToFileTime({1979, 12, 0, 31, 23, 59, 59, 0})), std::nullopt);
  EXPECT_EQ(FileTimeToDosDateTime(*SystemTimeToFileTime({2108, 1, 0, 1})), std::nullopt);
  EXPECT_EQ(DosDateTimeToFileTime(0x00210000u), SystemTimeToFileTime({1980, 1, 0, 1}));
  // The largest real moment: year 127, month 12, day 31, then 23:59 and 29 pairs of seconds.
  EXPECT_EQ(FileTimeToDosDateTime(*SystemTimeToFileTime({2107, 12, 0, 31, 23, 59, 58})), 0xFF9FBF7Du);
  // A zero date, month 13, second 62.
  for (DosDateTime bad : {0x00000000u, 0x01A10000u, 0x0021001Fu}) {
    EXPECT_EQ(DosDateTimeToFileTime(bad), std::nullopt) << std::hex << bad;
  }
}

// Central European time from a POSIX rule, so the test needs no zone database.
class LocalTimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The text is copied because the setenv below may overwrite what getenv points to.
    if (const char* tz = getenv("TZ")) saved_ = tz;
    // POSIX counts the offset westwards, so CET-1 is one hour ahead of UTC. Summer time, two hours
    // ahead, runs from the last Sunday of March at 02:00 to the last Sunday of October at 03:00
    // local time.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    // The C library keeps the parsed rule, so a changed TZ has to be read in again explicitly.
    tzset();
  }
  void TearDown() override {
    // A variable that was not set is removed, not set to empty, because the C library treats an
    // empty TZ differently from a missing one.
    if (saved_) setenv("TZ", saved_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  // Empty when TZ was not set before the test.
  std::optional<std::string> saved_;
};

// The cases are winter (+1), summer (+2), half an hour after the change in March, the morning of
// the change in October and a shift into the next year. None falls into the local hour that
// October repeats, so going back to UTC has one answer.
TEST_F(LocalTimeTest, ConvertsWithTheRuleInForceAtTheMoment) {
  struct Case {
    TDateTime utc;
    TDateTime local;
  } cases[] = {
      {EncodeDateTime(2024, 1, 15, 12, 0, 0, 0), EncodeDateTime(2024, 1, 15, 13, 0, 0, 0)},
      {EncodeDateTime(2024, 7, 15, 12, 0, 0, 0), EncodeDateTime(2024, 7, 15, 14, 0, 0, 0)},
      {EncodeDateTime(2024, 3, 31, 1, 30, 0, 0), EncodeDateTime(2024, 3, 31, 3, 30, 0, 0)},
      {EncodeDateTime(2024, 10, 26, 23, 30, 0, 0), EncodeDateTime(2024, 10, 27, 1, 30, 0, 0)},
      {EncodeDateTime(2024, 12, 31, 23, 0, 0, 500), EncodeDateTime(2025, 1, 1, 0, 0, 0, 500)},
  };
  for (const auto& test : cases) {
    EXPECT_NEAR(UniversalToLocalDateTime(test.utc), test.local, 1e-9) << FormatDateTime("c", test.utc);
    EXPECT_NEAR(LocalToUniversalDateTime(test.local), test.utc, 1e-9) << FormatDateTime("c", test.local);
    auto utcTime = *DateTimeToFileTime(test.utc);
    auto localTime = *DateTimeToFileTime(test.local);
    // As whole ticks the results must match exactly; the doubles above are allowed 1e-9 day, under
    // a tenth of a millisecond.
    EXPECT_EQ(FileTimeToLocalFileTime(utcTime), localTime);
    EXPECT_EQ(LocalFileTimeToFileTime(localTime), utcTime);
  }
}

TEST_F(LocalTimeTest, DosTimesOfZipEntriesAreLocal) {
  auto utc = *SystemTimeToFileTime({2024, 7, 0, 15, 12, 0, 0});
  auto dos = FileTimeToDosDateTime(FileTimeToLocalFileTime(utc));
  ASSERT_TRUE(dos);
  // 12:00 UTC in July is 14:00 local. With minutes and seconds zero, the low half holds nothing
  // but the hour, which starts at bit 11.
  EXPECT_EQ(*dos & 0xFFFF, 14u << 11);
  EXPECT_EQ(LocalFileTimeToFileTime(*DosDateTimeToFileTime(*dos)), utc);
}

TEST_F(LocalTimeTest, NowIsTheLocalFormOfNowUTC) {
  TDateTime utc = NowUTC();
  TDateTime local = Now();
  // One second of slack for the clock moving between the calls.
  EXPECT_NEAR(local, UniversalToLocalDateTime(utc), 1.0 / 86400);
  // Two clock readings that were both wrong in the same way would still agree with each other, so
  // one is also held against a fixed date.
  EXPECT_GT(utc, EncodeDate(2024, 1, 1));
}

// The table fixes the less obvious rules: mm means minutes after an hour and the month elsewhere,
// letter case does not matter, quoted text is copied, an am/pm mark turns h into a 12-hour value,
// and a quote left open runs to the end.
TEST(DateTimeFormatTest, FormatsTheClassLibraryPatterns) {
  const TDateTime value = EncodeDateTime(2024, 3, 5, 14, 7, 9, 120);
  struct Case {
    const char* format;
    const char* expected;
  } cases[] = {
      {"dd/mm/yyyy hh:nn:ss:zzz", "05/03/2024 14:07:09:120"},
      {"hh:nn:ss.zzz", "14:07:09.120"},
      {"yyyy-mm-dd", "2024-03-05"},
      {"yyyy-mm-dd\"T\"hh:nn:ss", "2024-03-05T14:07:09"},
      {"yyyy-mm-dd\"T\"hh:nn:ss.zzz\"Z\"", "2024-03-05T14:07:09.120Z"},
      {"yyyy/mm/dd hh:mm:ss", "2024/03/05 14:07:09"},
      {"YYYY-MM-DD HH:NN", "2024-03-05 14:07"},
      {"d/m/yy h:n:s z", "5/3/24 14:7:9 120"},
      {"ddd dddd mmm mmmm", "Tue Tuesday Mar March"},
      {"h:nn am/pm", "2:07 pm"},
      {"hh AM/PM", "02 PM"},
      {"h a/p", "2 p"},
      {"h ampm", "2 PM"},
      {"c", "05/03/2024 14:07:09"},
      {"ddddd", "05/03/2024"},
      {"dddddd", "Tuesday, 5 March 2024"},
      {"t|tt", "14:07|14:07:09"},
      {"'yyyy' \"mm\" yyyy", "yyyy mm 2024"},
      {"[x] 'open", "[x] open"},
  };
  for (const auto& test : cases) EXPECT_EQ(FormatDateTime(test.format, value), test.expected) << test.format;

  // At midnight "c" leaves the time out altogether.
  EXPECT_EQ(FormatDateTime("c", EncodeDate(2024, 3, 5)), "05/03/2024");
  // Hour 0 is shown as 12 on the 12-hour clock.
  EXPECT_EQ(FormatDateTime("h:nn am/pm", EncodeDateTime(2024, 3, 5, 0, 5, 0, 0)), "12:05 am");
  EXPECT_EQ(FormatDateTime("z zzz", EncodeTime(0, 0, 0, 7)), "7 007");
  EXPECT_EQ(FormatDateTime("dd/mm/yyyy", EncodeDate(1, 1, 1)), "01/01/0001");
}

TEST(DateTimeFormatTest, SeparatorsComeFromTheSettings) {
  TFormatSettings settings;
  settings.DateSeparator = '.';
  settings.TimeSeparator = '-';
  const TDateTime value = EncodeDateTime(2024, 3, 5, 14, 7, 9, 120);
  // The / and : in a pattern stand for the separators in the settings and are not copied
  // literally.
  EXPECT_EQ(FormatDateTime("dd/mm hh:nn", value, settings), "05.03 14-07");
  EXPECT_EQ(FormatSettings().DateSeparator, '/');
  EXPECT_EQ(FormatSettings().TimeSeparator, ':');
}

TEST(DateTimeFormatTest, Iso8601) {
  const TDateTime value = EncodeDateTime(2024, 3, 5, 14, 7, 9, 120);
  EXPECT_EQ(DateTimeToIso8601(value), "2024-03-05T14:07:09.120Z");
  EXPECT_EQ(Iso8601ToDateTime(DateTimeToIso8601(value)), value);

  // Digits of a fraction count from the left, so .1 is 100 ms, and those past the third are cut.
  // An offset has to be well formed but does not shift the result: 03:04:05+02:00 still gives
  // 03:04:05. Text left over after a valid time makes the whole string invalid.
  struct Case {
    const char* text;
    std::optional<TDateTime> expected;
  } cases[] = {
      {"2024-01-02T03:04:05Z", EncodeDateTime(2024, 1, 2, 3, 4, 5, 0)},
      {"2024-01-02T03:04:05", EncodeDateTime(2024, 1, 2, 3, 4, 5, 0)},
      {"2024-01-02t03:04:05z", EncodeDateTime(2024, 1, 2, 3, 4, 5, 0)},
      {"2024-01-02T03:04:05.1Z", EncodeDateTime(2024, 1, 2, 3, 4, 5, 100)},
      {"2024-01-02T03:04:05.123456Z", EncodeDateTime(2024, 1, 2, 3, 4, 5, 123)},
      {"2024-01-02T03:04:05+02:00", EncodeDateTime(2024, 1, 2, 3, 4, 5, 0)},
      {"2024-01-02T03:04:05-0530", EncodeDateTime(2024, 1, 2, 3, 4, 5, 0)},
      {"2024-01-02T03:04", EncodeDateTime(2024, 1, 2, 3, 4, 0, 0)},
      {"2024-01-02", EncodeDate(2024, 1, 2)},
      {"1899-12-29T06:00:00Z", -1.25},
      {"", std::nullopt},
      {"2024-1-2", std::nullopt},
      {"2024-13-01", std::nullopt},
      {"2024-02-30", std::nullopt},
      {"2024-01-02T25:00:00Z", std::nullopt},
      {"2024-01-02T03:04:05.Z", std::nullopt},
      {"2024-01-02T03:04:05Zjunk", std::nullopt},
      {"2024-01-02 03:04:05", std::nullopt},
      {"2024-01-02T03:04:05+2", std::nullopt},
      {"2024-01-02T", std::nullopt},
  };
  for (const auto& test : cases) EXPECT_EQ(Iso8601ToDateTime(test.text), test.expected) << test.text;
}

}  // namespace
}  // namespace win
