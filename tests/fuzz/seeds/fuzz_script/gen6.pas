FUNCTION G(); RESULT := '5';
T[Random(5)] := X[I][1] + B;
S := TRUE;
S := 'ab'; WHILE Length(S) < 5000 DO S := S + S;
.X := 3000000000 + 1;
GOTO L1;
S := A / X[I][1]; S[1.5] := -1;
