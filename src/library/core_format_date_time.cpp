/*
 * Turns a day-count date-time into text by a format string of letter codes. The value is decoded
 * once into a date, a clock time and a weekday. The format is then read left to right: each run of
 * one letter (case ignored) becomes a field, quoted text is copied as is, and other characters are
 * kept. Whether H prints 12-hour values is settled for the whole string before the walk. The
 * after_hour flag tells a minute after an hour code apart from a month.
 */
#include "library/core_format_date_time.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "script/date_time.h"

namespace oxa {

namespace {

// Indexed by weekday - 1, so weekday 1 is Sunday; the month tables are indexed by month - 1.
const char* const kShortDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kLongDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};
const char* const kShortMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kLongMonths[] = {"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};

// Zero-pads v to at least width digits, and a longer value prints in full: Num(7, 2) is "07" and
// Num(123, 1) is "123".
std::string Num(int v, int width) {
  char b[16];
  std::snprintf(b, sizeof b, "%0*d", width, v);
  return b;
}

// word must be written in upper case, since only the text side is upper-cased; a match that would
// run past the end of s fails.
bool StartsNoCase(const std::string& s, size_t i, const char* word) {
  for (size_t k = 0; word[k]; ++k)
    if (i + k >= s.size() || std::toupper(static_cast<unsigned char>(s[i + k])) != word[k])
      return false;
  return true;
}

size_t RunLength(const std::string& s, size_t i) {
  // Compared as int: a byte above 127 must still match itself, or the run would be empty.
  const int c = std::toupper(static_cast<unsigned char>(s[i]));
  size_t n = 0;
  while (i + n < s.size() && std::toupper(static_cast<unsigned char>(s[i + n])) == c) ++n;
  return n;
}

// An am/pm code anywhere in the format switches every H field to 12-hour values.
bool UsesTwelveHours(const std::string& f) {
  for (size_t i = 0; i < f.size(); ++i)
    if (StartsNoCase(f, i, "AM/PM") || StartsNoCase(f, i, "A/P") || StartsNoCase(f, i, "AMPM"))
      return true;
  return false;
}

}  // namespace

bool FormatDateTime(const std::string& f, double dt, std::string& out) {
  CivilDate d;
  // On failure out is left as it was, because it is cleared only below.
  if (!DecodeDate(dt, d)) return false;
  ClockTime t;
  DecodeTime(dt, t);
  // Stays 1 (Sunday) if DayOfWeek leaves it unchanged.
  int weekday = 1;
  DayOfWeek(dt, weekday);
  const bool twelve = UsesTwelveHours(f);
  // Hours 0 and 12 both show as 12, and 13 shows as 1.
  const int hour12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
  const bool pm = t.hour >= 12;
  // True right after an H field, so a following m or mm means minutes. Separators, literals,
  // quotes and am/pm codes leave it set, so "hh:mm" at 14:07 gives "14:07".
  bool after_hour = false;
  out.clear();
  size_t i = 0;
  while (i < f.size()) {
    char c = f[i];
    char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // An unclosed quote takes the rest of the format; i then lands past the end and the loop
    // stops.
    if (c == '\'' || c == '"') {
      size_t close = f.find(c, i + 1);
      if (close == std::string::npos) close = f.size();
      out += f.substr(i + 1, close - i - 1);
      i = close + 1;
      continue;
    }
    if (u == 'A') {
      // am/pm and a/p print their own letters, in the case written; only ampm is the
      // locale's pair.
      if (StartsNoCase(f, i, "AM/PM"))
        out += f.substr(pm ? i + 3 : i, 2), i += 5;
      else if (StartsNoCase(f, i, "A/P"))
        out += f.substr(pm ? i + 2 : i, 1), i += 3;
      else if (StartsNoCase(f, i, "AMPM"))
        out += pm ? "PM" : "AM", i += 4;
      else
        out += c, ++i;
      continue;
    }
    // At least 1, since the letter at i matches itself.
    size_t n = RunLength(f, i);
    switch (u) {
      case 'D':
        // d and dd are the day number, ddd and dddd the day name, and ddddd the short date. Six or
        // more d give the day, the long month name and a four-digit year.
        if (n == 1 || n == 2)
          out += Num(d.day, static_cast<int>(n));
        else if (n == 3)
          out += kShortDays[weekday - 1];
        else if (n == 4)
          out += kLongDays[weekday - 1];
        else if (n == 5)
          out += DateToText(dt);
        else
          out += std::to_string(d.day) + " " + kLongMonths[d.month - 1] + " " + Num(d.year, 4);
        after_hour = false;
        break;
      case 'M':
        // A run of three or more m is always a month name, even after an hour.
        if (after_hour && n <= 2)
          out += Num(t.minute, static_cast<int>(n));
        else if (n <= 2)
          out += Num(d.month, static_cast<int>(n));
        else if (n == 3)
          out += kShortMonths[d.month - 1];
        else
          out += kLongMonths[d.month - 1];
        after_hour = false;
        break;
      case 'Y':
        // yy keeps the last two digits; three or more y give four.
        out += n <= 2 ? Num(d.year % 100, 2) : Num(d.year, 4);
        after_hour = false;
        break;
      case 'H':
        // h prints without padding, and hh or longer prints two digits.
        out += Num(twelve ? hour12 : t.hour, n >= 2 ? 2 : 1);
        after_hour = true;
        break;
      case 'N':
        out += Num(t.minute, n >= 2 ? 2 : 1);
        after_hour = false;
        break;
      case 'S':
        out += Num(t.second, n >= 2 ? 2 : 1);
        after_hour = false;
        break;
      case 'Z':
        // z and zz print the milliseconds unpadded; zzz or longer pads them to three digits.
        out += Num(t.msec, n >= 3 ? 3 : 1);
        after_hour = false;
        break;
      case 'T':
        // A single t is always 24-hour hh:nn, even with am/pm in the format; tt or longer uses
        // TimeToText.
        out += n >= 2 ? TimeToText(dt) : Num(t.hour, 2) + ":" + Num(t.minute, 2);
        after_hour = false;
        break;
      case 'C': {
        out += DateToText(dt);
        // The time is added only when dt has a fractional part, so midnight shows the date alone.
        if (dt != std::trunc(dt)) {
          out += ' ';
          out += TimeToText(dt);
        }
        after_hour = false;
        break;
      }
      // Each date separator in the run becomes a point, so "dd/mm" gives for example "05.03".
      case '/':
        out.append(n, '.');
        break;
      case ':':
        out.append(n, ':');
        break;
      default:
        // Any other run, letters included, is copied unchanged.
        out.append(f, i, n);
    }
    i += n;
  }
  return true;
}

}  // namespace oxa
