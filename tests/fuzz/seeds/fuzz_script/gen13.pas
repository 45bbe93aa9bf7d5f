A := 1; B := 'x'; I := 2; N := 3; S := 'abcdef'; X := 1.5; T[1] := 4;
PROCEDURE P(A, B); BEGIN IF 3000000000 THEN BEGIN B := (TEXT) END; A := A + 1 END;
L2: I := 0 ^ 3000000000; FOR I := '' * N DOWNTO (S[2]) DO SELF.X := FALSE;
IF 'ab' OR SELF.X > -1 XOR '5' THEN S[2] := A XOR S[2] SHL FALSE * T[I] SHL RESULT;
REPEAT S := (N >= '' AND F(RESULT)); X := (-T[I]) UNTIL (.X ^ T[1]);
BREAK 1;
T[Inc(N)] := NOT B;
