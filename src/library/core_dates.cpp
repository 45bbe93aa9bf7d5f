// Date and time functions.
#include <algorithm>
#include <cmath>

#include "library/core_args.h"
#include "library/core_format_date_time.h"
#include "library/core_functions.h"
#include "library/function_groups.h"
#include "script/date_time.h"
#include "script/function_table.h"

namespace oxa {

namespace {

// Stores the failure text and answers false, so each range check below can end in a single return.
bool DateFailure(TPasCalc& c, const char* what) {
  c.SetFailure(what);
  return false;
}

bool FnNow(TPasCalc&, TVarList& p, TVar& r) {
  // A wrong argument count answers false with no failure text of its own, here and in every
  // function of this file.
  if (ArgCount(p) != 0) return false;
  r.value = Value::DateTime(CurrentDateTime());
  return true;
}

bool FnDate(TPasCalc&, TVarList& p, TVar& r) {
  if (ArgCount(p) != 0) return false;
  // Truncating the serial drops the fraction of a day, which holds the time; the whole part is the
  // date.
  r.value = Value::DateTime(std::trunc(CurrentDateTime()));
  return true;
}

bool FnTime(TPasCalc&, TVarList& p, TVar& r) {
  if (ArgCount(p) != 0) return false;
  double now = CurrentDateTime();
  // Keeps only the fraction, so the date part is 0, as the table entry states.
  r.value = Value::DateTime(now - std::trunc(now));
  return true;
}

bool FnDateToStr(TPasCalc& c, TVarList& p, TVar& r) {
  double d;
  if (ArgCount(p) != 1 || !ArgNumber(c, p, 0, d)) return false;
  CivilDate date;
  // The decoded parts go unused; decoding only rejects a D outside the calendar before DateToText
  // writes it.
  if (!DecodeDate(d, date)) return DateFailure(c, "Invalid argument to date encode");
  r.value = Value::String(DateToText(d));
  return true;
}

bool FnTimeToStr(TPasCalc& c, TVarList& p, TVar& r) {
  double d;
  if (ArgCount(p) != 1 || !ArgNumber(c, p, 0, d)) return false;
  r.value = Value::String(TimeToText(d));
  return true;
}

bool FnStrToDate(TPasCalc& c, TVarList& p, TVar& r) {
  if (ArgCount(p) != 1) return false;
  std::string s = ArgText(p, 0);
  double d;
  if (!ParseDateText(s, d)) {
    c.SetFailure("'" + s + "' is not a valid date");
    return false;
  }
  r.value = Value::DateTime(d);
  return true;
}

bool FnStrToTime(TPasCalc& c, TVarList& p, TVar& r) {
  if (ArgCount(p) != 1) return false;
  std::string s = ArgText(p, 0);
  double d;
  if (!ParseTimeText(s, d)) {
    c.SetFailure("'" + s + "' is not a valid time");
    return false;
  }
  r.value = Value::DateTime(d);
  return true;
}

bool FnFormatDateTime(TPasCalc& c, TVarList& p, TVar& r) {
  double d;
  if (ArgCount(p) != 2 || !ArgNumber(c, p, 1, d)) return false;
  std::string out;
  if (!FormatDateTime(ArgText(p, 0), d, out)) return DateFailure(c, "Invalid date");
  // Each letter may become a whole date, so the result can outgrow the pattern many times.
  if (!WithinStringBound(c, out.size())) return false;
  r.value = Value::String(out);
  return true;
}

bool FnDayOfWeek(TPasCalc& c, TVarList& p, TVar& r) {
  double d;
  int w;
  if (ArgCount(p) != 1 || !ArgNumber(c, p, 0, d)) return false;
  if (!DayOfWeek(d, w)) return DateFailure(c, "Invalid date");
  // The table gives DayOfWeek as 1 to 7, so the Word cast loses nothing.
  r.value = Value::Word(static_cast<uint16_t>(w));
  return true;
}

bool FnIncMonth(TPasCalc& c, TVarList& p, TVar& r) {
  double d;
  int64_t n;
  if (ArgCount(p) != 2 || !ArgNumber(c, p, 0, d) || !ArgWhole(c, p, 1, n)) return false;
  CivilDate date;
  // Decoding both validates D and splits it. N is held within ±120000 months (10000 years) so the
  // month count below stays small before EncodeDate judges the result.
  if (!DecodeDate(d, date) || n > 120000 || n < -120000) return DateFailure(c, "Invalid date");
  // Counts months from year 0: for 2024-01-31 and N = 1, 2024*12 + 0 + 1 = 24289, giving year 2024
  // and month 24289 % 12 + 1 = 2.
  int64_t months = date.year * 12LL + (date.month - 1) + n;
  int year = static_cast<int>(months / 12), month = static_cast<int>(months % 12) + 1;
  // Clamps to the new month's length, so day 31 moved into February 2024 becomes 29.
  int day = std::min(date.day, DaysInMonth(year, month));
  double moved;
  if (!EncodeDate(year, month, day, moved))
    return DateFailure(c, "Invalid argument to date encode");
  // The time of day is taken as a positive fraction. It is added to a new date at or above zero
  // and subtracted from one below zero, matching how fabs took it.
  double time = std::fabs(d - std::trunc(d));
  r.value = Value::DateTime(moved + (moved < 0 ? -time : time));
  return true;
}

bool FnDecodeDate(TPasCalc& c, TVarList& p, TVar& r) {
  double d;
  // All three output slots must be VAR arguments, or the call answers false before anything is
  // written.
  if (ArgCount(p) != 4 || !IsVarArg(p, 1) || !IsVarArg(p, 2) || !IsVarArg(p, 3) ||
      !ArgNumber(c, p, 0, d))
    return false;
  CivilDate date;
  if (!DecodeDate(d, date)) return DateFailure(c, "Invalid date");
  p.SetValue(1, Value::Word(static_cast<uint16_t>(date.year)));
  p.SetValue(2, Value::Word(static_cast<uint16_t>(date.month)));
  p.SetValue(3, Value::Word(static_cast<uint16_t>(date.day)));
  // The result is the first argument itself, unchanged.
  r.value = Arg(p, 0);
  return true;
}

bool FnDecodeTime(TPasCalc& c, TVarList& p, TVar& r) {
  double d;
  if (ArgCount(p) != 5 || !ArgNumber(c, p, 0, d)) return false;
  for (int i = 1; i < 5; ++i)
    if (!IsVarArg(p, i)) return false;
  ClockTime t;
  DecodeTime(d, t);
  p.SetValue(1, Value::Word(static_cast<uint16_t>(t.hour)));
  p.SetValue(2, Value::Word(static_cast<uint16_t>(t.minute)));
  p.SetValue(3, Value::Word(static_cast<uint16_t>(t.second)));
  p.SetValue(4, Value::Word(static_cast<uint16_t>(t.msec)));
  r.value = Arg(p, 0);
  return true;
}

bool FnEncodeDate(TPasCalc& c, TVarList& p, TVar& r) {
  int64_t y, m, d;
  if (ArgCount(p) != 3 || !ArgWhole(c, p, 0, y) || !ArgWhole(c, p, 1, m) || !ArgWhole(c, p, 2, d))
    return false;
  double out;
  // Ranges are tested on the 64-bit values before the int casts, so a huge year cannot wrap into
  // range. A day such as 30 in February passes this test and is left to EncodeDate.
  if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > 31 ||
      !EncodeDate(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d), out))
    return DateFailure(c, "Invalid argument to date encode");
  r.value = Value::DateTime(out);
  return true;
}

bool FnEncodeTime(TPasCalc& c, TVarList& p, TVar& r) {
  int64_t v[4];
  if (ArgCount(p) != 4) return false;
  for (int i = 0; i < 4; ++i)
    if (!ArgWhole(c, p, i, v[i])) return false;
  double out;
  // Each part is range-checked before the casts, so 24:00:00.000 is rejected because the hour
  // stops at 23.
  if (v[0] < 0 || v[1] < 0 || v[2] < 0 || v[3] < 0 || v[0] > 23 || v[1] > 59 || v[2] > 59 ||
      v[3] > 999 ||
      !EncodeTime(static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
                  static_cast<int>(v[3]), out))
    return DateFailure(c, "Invalid argument to time encode");
  r.value = Value::DateTime(out);
  return true;
}

bool FnYearDays(TPasCalc& c, TVarList& p, TVar& r) {
  double d;
  if (ArgCount(p) != 1 || !ArgNumber(c, p, 0, d)) return false;
  CivilDate date;
  if (!DecodeDate(d, date)) return DateFailure(c, "Invalid date");
  r.value = Value::Word(IsLeapYear(date.year) ? 366 : 365);
  return true;
}

bool FnYearFrac(TPasCalc& c, TVarList& p, TVar& r) {
  double d1, d2;
  if (ArgCount(p) != 2 || !ArgNumber(c, p, 0, d1) || !ArgNumber(c, p, 1, d2)) return false;
  // Swapping makes the answer the same whichever date comes first, and never negative.
  if (d1 > d2) std::swap(d1, d2);
  CivilDate a, b;
  if (!DecodeDate(d1, a) || !DecodeDate(d2, b)) return DateFailure(c, "Invalid date");
  double total = 0;
  // Each calendar year in the span adds its covered days divided by its own length. From
  // 2023-12-31 to 2024-01-01, 2023 adds 1/365 and 2024 adds 0/366, about 0.00274 in all.
  for (int y = a.year; y <= b.year; ++y) {
    double start, end;
    if (y == a.year)
      start = d1;
    else
      EncodeDate(y, 1, 1, start);
    // When the next year's first day cannot be encoded, end falls back to start and that year adds
    // nothing.
    if (y == b.year)
      end = d2;
    else if (!EncodeDate(y + 1, 1, 1, end))
      end = start;
    total += (end - start) / (IsLeapYear(y) ? 366.0 : 365.0);
  }
  r.value = Value::Float(total);
  return true;
}

// One table serves both registration and the documentation group below. Each entry gives the
// script name, the handler, the parameter text and the description.
const FunctionEntry kDateFunctions[] = {
    {"Now", FnNow, "", "The current date and time."},
    {"Date", FnDate, "", "Today at midnight."},
    {"Time", FnTime, "", "The current time of day (date part 0)."},
    {"DateToStr", FnDateToStr, "D", "The date of D as dd.mm.yyyy."},
    {"StrToDate", FnStrToDate, "S", "S read as a date in the form dd.mm.yyyy."},
    {"TimeToStr", FnTimeToStr, "D", "The time of D as hh:nn:ss."},
    {"StrToTime", FnStrToTime, "S", "S read as a time of day."},
    {"FormatDateTime", FnFormatDateTime, "F, D",
     "D written by the codes of F (`d dd ddd dddd m mm mmm mmmm yy yyyy h hh n nn s ss z zzz am/pm "
     "c`; quoted text is copied)."},
    {"DayOfWeek", FnDayOfWeek, "D", "The day of the week of D, 1 (Sunday) to 7 (Saturday)."},
    {"IncMonth", FnIncMonth, "D, N",
     "D moved by N months (negative: back); a day past the end of the month becomes its last day."},
    {"DecodeDate", FnDecodeDate, "D, VAR Y, VAR M, VAR Day",
     "Splits the date of D into year, month and day."},
    {"DecodeTime", FnDecodeTime, "T, VAR H, VAR Min, VAR S, VAR Ms",
     "Splits the time of T into hour, minute, second and millisecond."},
    {"EncodeDate", FnEncodeDate, "Y, M, D",
     "The date of year Y, month M, day D; an impossible date is an error."},
    {"EncodeTime", FnEncodeTime, "H, M, S, Ms", "The time of day; an impossible time is an error."},
    {"YearDays", FnYearDays, "D", "366 when the year of D is a leap year, else 365."},
    {"YearFrac", FnYearFrac, "D1, D2",
     "The number of years between the two dates, each calendar year counted by its own length."},
};

}  // namespace

// Hands the whole date table to RegisterTable.
void RegisterCoreDateFunctions(TPasCalc& calc) {
  RegisterTable(calc, kDateFunctions);
}

// Titles the same table for documentation, so the documented names match the registered ones.
FunctionGroup DateFunctionGroup() {
  return {"Dates and times", kDateFunctions};
}

}  // namespace oxa
