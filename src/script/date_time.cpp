/*
 * Converts DateTime day counts (whole days since 1899-12-30, the fraction being the time of day)
 * to and from calendar dates, clock times, weekdays and fixed texts. Dates pass through
 * DaysFromCivil and CivilFromDays, which count from 1970-01-01, shifted by kUnixEpochDays. Every
 * decoder first runs the count through SplitDay, which bounds it and separates whole days from
 * milliseconds. The parsers read digit groups with ReadInt and leave range checks to EncodeDate
 * and EncodeTime, so text and numbers share one validation.
 */
#include "script/date_time.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>

#include "script/text_utils.h"

namespace oxa {

namespace {

constexpr int64_t kMsecPerDay = 86400000;
// Day number of 1970-01-01 counted from 1899-12-30.
constexpr int64_t kUnixEpochDays = 25569;
// Day numbers of 0001-01-01 and 9999-12-31.
constexpr double kMinDay = -693593;
constexpr double kMaxDay = 2958465;

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March so that the leap day falls at the end of a year. An era is 400
  // years of 146097 days, and 719468 is the day number of 1970-01-01 counted from 0000-03-01.
  // Example for 1970-01-01: y = 1969, era 4, yoe 369, doy 306, doe 135080, and 4 * 146097 + 135080
  // - 719468 = 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

CivilDate CivilFromDays(int64_t z) {
  // This is the inverse of DaysFromCivil: z = 0 gives 1970-01-01. The March-based month mp is
  // mapped back so that January and February raise the year by one.
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// Splits a day count into whole days and milliseconds of the day; the time part is taken
// from the absolute fraction as the classic day-count convention does.
bool SplitDay(double dt, int64_t& days, int64_t& msec) {
  // One day of slack on each side lets counts just outside years 1 to 9999 still split; DecodeDate
  // then rejects them by their year.
  if (!std::isfinite(dt) || dt < kMinDay - 1 || dt > kMaxDay + 1) return false;
  days = static_cast<int64_t>(std::trunc(dt));
  // The fraction is taken as an absolute value, so -1.25 gives days -1 and 21600000 ms (06:00).
  msec = std::llround(std::fabs(dt - std::trunc(dt)) * kMsecPerDay);
  // Rounding can reach a whole day: 0.9999999999 rounds to 86400000 ms, which becomes day 1 at 0
  // ms (day -1 for a negative count).
  if (msec >= kMsecPerDay) {
    msec -= kMsecPerDay;
    days += dt < 0 ? -1 : 1;
  }
  return true;
}

std::string Two(int v) {
  char b[16];
  std::snprintf(b, sizeof b, "%02d", v);
  return b;
}

// Reads up to `max` digits; false when there are none.
bool ReadInt(std::string_view t, size_t& p, int& out, size_t max = 9) {
  size_t start = p;
  // max bounds the digit count so v stays within int; nine digits give at most 999999999.
  int v = 0;
  while (p < t.size() && p - start < max && t[p] >= '0' && t[p] <= '9') v = v * 10 + (t[p++] - '0');
  out = v;
  return p > start;
}

}  // namespace

bool IsLeapYear(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m < 1 || m > 12) return 0;
  // A month out of range gives 0, which makes EncodeDate's day test fail.
  return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

bool EncodeDate(int y, int m, int d, double& out) {
  if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m)) return false;
  // Example: 1970-01-01 gives 0 + 25569 = 25569.
  out = static_cast<double>(DaysFromCivil(y, m, d) + kUnixEpochDays);
  return true;
}

bool EncodeTime(int h, int m, int s, int ms, double& out) {
  if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59 || ms < 0 || ms > 999) return false;
  // Example: 12:00:00.000 gives 43200 / 86400 = 0.5.
  out = ((h * 60.0 + m) * 60.0 + s + ms / 1000.0) / 86400.0;
  return true;
}

bool DecodeDate(double dt, CivilDate& out) {
  int64_t days, msec;
  if (!SplitDay(dt, days, msec)) return false;
  out = CivilFromDays(days - kUnixEpochDays);
  return out.year >= 1 && out.year <= 9999;
}

void DecodeTime(double dt, ClockTime& out) {
  int64_t days = 0, msec = 0;
  // A count that cannot be split reads as midnight.
  if (!SplitDay(dt, days, msec)) msec = 0;
  out.msec = static_cast<int>(msec % 1000);
  out.second = static_cast<int>(msec / 1000 % 60);
  out.minute = static_cast<int>(msec / 60000 % 60);
  // msec is below 86400000 after SplitDay, so hour stays within 0 to 23.
  out.hour = static_cast<int>(msec / 3600000);
}

bool DayOfWeek(double dt, int& out) {
  int64_t days, msec;
  if (!SplitDay(dt, days, msec)) return false;
  // Day 0 (1899-12-30) was a Saturday.
  int64_t w = (days + 6) % 7;
  // The C++ remainder keeps the sign of days, so negative counts are lifted into 0 to 6. Day 0
  // gives 6 and output 7 (Saturday); day -1 gives 5 and output 6.
  if (w < 0) w += 7;
  out = static_cast<int>(w) + 1;
  return true;
}

std::string DateToText(double dt) {
  CivilDate d;
  if (!DecodeDate(dt, d)) return FloatToText(dt);
  char b[32];
  std::snprintf(b, sizeof b, "%02d.%02d.%04d", d.day, d.month, d.year);
  return b;
}

std::string TimeToText(double dt) {
  ClockTime t;
  DecodeTime(dt, t);
  return Two(t.hour) + ":" + Two(t.minute) + ":" + Two(t.second);
}

std::string DateTimeToText(double dt) {
  int64_t days, msec;
  if (!SplitDay(dt, days, msec)) return FloatToText(dt);
  // Exactly zero gives an empty text. For example, 0.5 gives "12:00:00" and 25569.5 gives
  // "01.01.1970 12:00:00".
  if (days == 0 && msec == 0) return std::string();
  if (days == 0) return TimeToText(dt);
  if (msec == 0) return DateToText(dt);
  return DateToText(dt) + " " + TimeToText(dt);
}

bool ParseDateText(std::string_view text, double& out) {
  std::string t = TrimBlanks(text);
  size_t p = 0;
  int d, m, y;
  if (!ReadInt(t, p, d, 2) || p >= t.size() || t[p++] != '.') return false;
  if (!ReadInt(t, p, m, 2) || p >= t.size() || t[p++] != '.') return false;
  size_t ystart = p;
  if (!ReadInt(t, p, y, 4) || p != t.size()) return false;
  // A year of one or two digits is windowed: "1.2.49" is 2049 and "1.2.50" is 1950. Three or four
  // digits are taken as written.
  if (p - ystart <= 2) y += y < 50 ? 2000 : 1900;
  return EncodeDate(y, m, d, out);
}

bool ParseTimeText(std::string_view text, double& out) {
  std::string t = TrimBlanks(text);
  size_t p = 0;
  int h, m, s = 0, ms = 0;
  // Hours and minutes are required; seconds and the part after "." are optional, and ReadInt caps
  // the length of each digit group.
  if (!ReadInt(t, p, h, 2) || p >= t.size() || t[p++] != ':') return false;
  if (!ReadInt(t, p, m, 2)) return false;
  if (p < t.size() && t[p] == ':') {
    ++p;
    if (!ReadInt(t, p, s, 2)) return false;
    if (p < t.size() && t[p] == '.') {
      ++p;
      if (!ReadInt(t, p, ms, 3)) return false;
    }
  }
  if (p != t.size()) return false;
  return EncodeTime(h, m, s, ms, out);
}

bool ParseDateTimeText(std::string_view text, double& out) {
  std::string t = TrimBlanks(text);
  size_t blank = t.find(' ');
  // With no blank, the text is tried as a date first, then as a time.
  if (blank == std::string::npos) return ParseDateText(t, out) || ParseTimeText(t, out);
  double date, time;
  // ParseTimeText trims its text again, so several blanks between the date and the time are
  // accepted.
  if (!ParseDateText(t.substr(0, blank), date) || !ParseTimeText(t.substr(blank + 1), time))
    return false;
  // For a negative date the time is subtracted, so the absolute value of the fraction is the time
  // of day, which is how SplitDay reads it back.
  out = date + (date < 0 ? -time : time);
  return true;
}

double CurrentDateTime() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  time_t secs = ts.tv_sec;
  tm local{};
  localtime_r(&secs, &local);
  double date = 0, time = 0;
  EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, date);
  // A leap second (tm_sec 60) is clamped to 59 because EncodeTime rejects seconds above 59.
  // Milliseconds come from the nanosecond part.
  EncodeTime(local.tm_hour, local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec,
             static_cast<int>(ts.tv_nsec / 1000000), time);
  return date + time;
}

}  // namespace oxa
