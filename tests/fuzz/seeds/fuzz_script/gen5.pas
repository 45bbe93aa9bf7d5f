A := 1; B := 'x'; I := 2; N := 3; S := 'abcdef'; X := 1.5; T[1] := 4;
PROCEDURE P(A, B); BEGIN BREAK 1; A := A + 1 END;
FUNCTION F(N); IF N > 0 THEN RESULT := F(N - 1) + 1 ELSE T[2147483647] := BTN.X;
P(X[I][1], (BTN.X));
B := "k";
BEGIN IF 3000000000 THEN X := S[2] SHR '5' = SELF.X < Q.R > Length('abc') OR 1 XOR '5' ELSE SELF.X := Unknown(-1 AND 3) ^ SELF.X / 'abc' * FALSE END;
IF (1) SHR SELF.X * KID THEN IF "k" THEN REPEAT T[1,2] := S SHR TEXT; KID := "k" >= -1; X := -TRUE UNTIL SELF.X ELSE := 2 > 'abc' ELSE S := (3); S[(1.5)] := (0.1);
BREAK 1;
GOTO L2;
