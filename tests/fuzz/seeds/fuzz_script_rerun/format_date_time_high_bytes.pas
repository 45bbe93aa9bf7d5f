s := 'abc'; s[2] := 'Z'; a[1, 2] := Copy(s, 1, 2);
L:FormatDateTime('5yûyyy', EncodeDate(2001, 1, 1))