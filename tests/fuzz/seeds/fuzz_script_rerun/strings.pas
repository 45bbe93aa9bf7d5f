s := 'abc'; s[2] := 'Z'; a[1, 2] := Copy(s, 1, 2);
L: n := n + 1; IF n < 3 THEN GOTO L;
REPEAT n := n - 1 UNTIL n = 0; d := FormatDateTime('yyyy', EncodeDate(2001, 1, 1))