{ Computes the expected values of tests/library/reference_table_test.cpp with Free Pascal's
  run-time library, set to the player's fixed locale: '.' decimal separator, dd.mm.yyyy,
  hh:nn:ss, English day and month names. Each line is "script expression<TAB>result"; the
  expression is the one the C++ test runs, written in the script language. }
program rtl_reference;

{$mode delphi}

uses SysUtils, DateUtils;

procedure Put(const Expr, Value: string);
begin
  WriteLn(Expr, #9, Value);
end;

function D(Y, M, Day: Word): TDateTime;
begin
  Result := EncodeDate(Y, M, Day);
end;

const
  Days: array[1..7] of string = ('Sun', 'Mon', 'Tue', 'Wed', 'Thu', 'Fri', 'Sat');
  LDays: array[1..7] of string = ('Sunday', 'Monday', 'Tuesday', 'Wednesday', 'Thursday',
    'Friday', 'Saturday');
  Months: array[1..12] of string = ('Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug',
    'Sep', 'Oct', 'Nov', 'Dec');
  LMonths: array[1..12] of string = ('January', 'February', 'March', 'April', 'May', 'June',
    'July', 'August', 'September', 'October', 'November', 'December');
var
  I: Integer;
begin
  DecimalSeparator := '.';
  ThousandSeparator := ',';
  DateSeparator := '.';
  TimeSeparator := ':';
  ShortDateFormat := 'dd.mm.yyyy';
  LongTimeFormat := 'hh:nn:ss';
  ShortTimeFormat := 'hh:nn';
  for I := 1 to 7 do begin ShortDayNames[I] := Days[I]; LongDayNames[I] := LDays[I]; end;
  for I := 1 to 12 do begin ShortMonthNames[I] := Months[I]; LongMonthNames[I] := LMonths[I]; end;

  Put('Format(''%d|%5d|%-5d|'', -7, 42, 42)', Format('%d|%5d|%-5d|', [-7, 42, 42]));
  Put('Format(''%.2f|%8.3f'', 3.14159, -2.5)', Format('%.2f|%8.3f', [3.14159, -2.5]));
  Put('Format(''%.0f|%.0f|%.1f|%.0f'', 1.5, 2.5, -0.25, 0.5)', Format('%.0f|%.0f|%.1f|%.0f', [1.5, 2.5, -0.25, 0.5]));
  Put('Format(''%.2f|%.0f|%.1f|%.3f|%.2f|%.1f'', -0.001, -0.5, 0.15, 1.0005, 2.675, -0.05)', Format('%.2f|%.0f|%.1f|%.3f|%.2f|%.1f', [-0.001, -0.5, 0.15, 1.0005, 2.675, -0.05]));
  Put('Format(''%.2n|%.0n|%.0f'', 1234.565, -2.5, 0.0)', Format('%.2n|%.0n|%.0f', [1234.565, -2.5, 0.0]));
  Put('Format(''%.0f'', 0.49999999999999994)', Format('%.0f', [0.49999999999999994]));
  Put('Format(''%x|%s|%%'', 255, ''ab'')', Format('%x|%s|%%', [255, 'ab']));
  Put('Format(''%e'', 12345.678)', Format('%e', [12345.678]));
  Put('Format(''%g|%g'', 0.5, 1234567.0)', Format('%g|%g', [0.5, 1234567.0]));
  Put('Format(''%n'', 1234567.891)', Format('%n', [1234567.891]));

  Put('FloatToStr(-1.5)', FloatToStr(-1.5));
  Put('FloatToStr(1/3)', FloatToStr(1/3));
  Put('FloatToStr(-2/3)', FloatToStr(-2/3));
  Put('FloatToStr(1E20)', FloatToStr(1E20));
  Put('FloatToStr(1.5E-7)', FloatToStr(1.5E-7));
  Put('FloatToStr(123456789012345678)', FloatToStr(123456789012345678.0));
  Put('FloatToStr(0.1 + 0.2)', FloatToStr(0.1 + 0.2));

  Put('FormatDateTime(''dd.mm.yyyy'', EncodeDate(2024, 2, 29))', FormatDateTime('dd.mm.yyyy', D(2024, 2, 29)));
  Put('FormatDateTime(''dddd d mmmm yy'', EncodeDate(2000, 1, 1))', FormatDateTime('dddd d mmmm yy', D(2000, 1, 1)));
  Put('FormatDateTime(''ddd d/m mmm'', EncodeDate(1900, 3, 1))', FormatDateTime('ddd d/m mmm', D(1900, 3, 1)));
  Put('FormatDateTime(''hh:nn:ss'', 0.75)', FormatDateTime('hh:nn:ss', 0.75));
  Put('FormatDateTime(''c'', EncodeDate(2023, 12, 31) + 0.5)', FormatDateTime('c', D(2023, 12, 31) + 0.5));
  Put('FormatDateTime(''yyyy-mm-dd'', EncodeDate(1, 1, 1))', FormatDateTime('yyyy-mm-dd', D(1, 1, 1)));
  Put('FormatDateTime(''h am/pm'', EncodeTime(13, 5, 0, 0))', FormatDateTime('h am/pm', EncodeTime(13, 5, 0, 0)));
  Put('FormatDateTime(''h AM/PM'', EncodeTime(13, 5, 0, 0))', FormatDateTime('h AM/PM', EncodeTime(13, 5, 0, 0)));
  Put('FormatDateTime(''h a/p'', EncodeTime(13, 5, 0, 0))', FormatDateTime('h a/p', EncodeTime(13, 5, 0, 0)));
  Put('FormatDateTime(''h:nn A/P'', EncodeTime(9, 5, 0, 0))', FormatDateTime('h:nn A/P', EncodeTime(9, 5, 0, 0)));
  Put('FormatDateTime(''hh ampm'', EncodeTime(13, 5, 0, 0))', FormatDateTime('hh ampm', EncodeTime(13, 5, 0, 0)));
  Put('FormatDateTime(''h ampm'', EncodeTime(0, 30, 0, 0))', FormatDateTime('h ampm', EncodeTime(0, 30, 0, 0)));
  Put('FormatDateTime(''h Am/pM a/P'', EncodeTime(9, 5, 0, 0))', FormatDateTime('h Am/pM a/P', EncodeTime(9, 5, 0, 0)));
  Put('FormatDateTime(''h Am/pM a/P'', EncodeTime(21, 5, 0, 0))', FormatDateTime('h Am/pM a/P', EncodeTime(21, 5, 0, 0)));

  Put('FloatToStr(EncodeDate(2024, 2, 29))', FloatToStr(D(2024, 2, 29)));
  Put('FloatToStr(EncodeDate(1899, 12, 30))', FloatToStr(D(1899, 12, 30)));
  Put('FloatToStr(EncodeDate(1900, 2, 28))', FloatToStr(D(1900, 2, 28)));
  Put('FloatToStr(EncodeDate(1, 1, 1))', FloatToStr(D(1, 1, 1)));
  Put('FloatToStr(EncodeDate(9999, 12, 31))', FloatToStr(D(9999, 12, 31)));

  Put('FormatDateTime(''dd.mm.yyyy'', IncMonth(EncodeDate(2024, 1, 31), 1))', FormatDateTime('dd.mm.yyyy', IncMonth(D(2024, 1, 31), 1)));
  Put('FormatDateTime(''dd.mm.yyyy'', IncMonth(EncodeDate(2023, 1, 31), 1))', FormatDateTime('dd.mm.yyyy', IncMonth(D(2023, 1, 31), 1)));
  Put('FormatDateTime(''dd.mm.yyyy'', IncMonth(EncodeDate(2024, 3, 31), -1))', FormatDateTime('dd.mm.yyyy', IncMonth(D(2024, 3, 31), -1)));
  Put('FormatDateTime(''dd.mm.yyyy'', IncMonth(EncodeDate(2024, 2, 29), 12))', FormatDateTime('dd.mm.yyyy', IncMonth(D(2024, 2, 29), 12)));
  Put('FormatDateTime(''dd.mm.yyyy'', IncMonth(EncodeDate(2024, 1, 15), -13))', FormatDateTime('dd.mm.yyyy', IncMonth(D(2024, 1, 15), -13)));
  Put('FormatDateTime(''dd.mm.yyyy hh:nn'', IncMonth(EncodeDate(2024, 5, 31) + 0.25, 1))', FormatDateTime('dd.mm.yyyy hh:nn', IncMonth(D(2024, 5, 31) + 0.25, 1)));

  Put('DayOfWeek(EncodeDate(2024, 2, 29))', IntToStr(DayOfWeek(D(2024, 2, 29))));
  Put('DayOfWeek(EncodeDate(1899, 12, 30))', IntToStr(DayOfWeek(D(1899, 12, 30))));
  Put('DayOfWeek(EncodeDate(1, 1, 1))', IntToStr(DayOfWeek(D(1, 1, 1))));
  Put('DayOfWeek(EncodeDate(2000, 1, 2))', IntToStr(DayOfWeek(D(2000, 1, 2))));

  Put('Round(2.5)', IntToStr(Round(2.5)));
  Put('Round(3.5)', IntToStr(Round(3.5)));
  Put('Round(-2.5)', IntToStr(Round(-2.5)));
  Put('Round(-3.5)', IntToStr(Round(-3.5)));
  Put('Round(-2.6)', IntToStr(Round(-2.6)));
  Put('Round(0.49999999999999994)', IntToStr(Round(0.49999999999999994)));
  Put('Trunc(-2.7)', IntToStr(Trunc(-2.7)));
  Put('Trunc(2.7)', IntToStr(Trunc(2.7)));
  Put('Trunc(-0.5)', IntToStr(Trunc(-0.5)));
  Put('FloatToStr(Frac(-2.75))', FloatToStr(Frac(-2.75)));
  Put('FloatToStr(Frac(2.75))', FloatToStr(Frac(2.75)));
  Put('FloatToStr(Int(-2.75))', FloatToStr(Int(-2.75)));
  Put('FloatToStr(Int(2.75))', FloatToStr(Int(2.75)));
end.
