#pragma once
// Calendar arithmetic on DateTime day counts (days since 1899-12-30, fraction = time of
// day) and their fixed text forms.
//
// The text forms are fixed, not taken from the host locale: short date "dd.mm.yyyy",
// long time "hh:nn:ss", short time "hh:nn", date separator "." and time separator ":".

#include <string>
#include <string_view>

namespace oxa {

struct CivilDate {
  int year = 0, month = 0, day = 0;
};
struct ClockTime {
  int hour = 0, minute = 0, second = 0, msec = 0;
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
// Years 1 to 9999 only.
bool EncodeDate(int year, int month, int day, double& out);
bool EncodeTime(int hour, int minute, int second, int msec, double& out);
// False when the day count lies outside years 1 to 9999.
bool DecodeDate(double dt, CivilDate& out);
void DecodeTime(double dt, ClockTime& out);
// 1 (Sunday) to 7 (Saturday).
bool DayOfWeek(double dt, int& out);

std::string DateToText(double dt);
std::string TimeToText(double dt);
// Date part left out when 0, time part left out at midnight.
std::string DateTimeToText(double dt);
// "d.m.yyyy" (two-digit years are taken as 20yy below 50, else 19yy).
bool ParseDateText(std::string_view text, double& out);
// "h:n" or "h:n:s" (optionally ".zzz").
bool ParseTimeText(std::string_view text, double& out);
// A date, a time, or a date, blanks and a time.
bool ParseDateTimeText(std::string_view text, double& out);

// The wall clock as a day count.
double CurrentDateTime();

}  // namespace oxa
