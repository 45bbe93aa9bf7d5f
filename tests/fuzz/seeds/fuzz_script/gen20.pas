A := 1; B := 'x'; I := 2; N := 3; S := 'abcdef'; X := 1.5; T[1] := 4;
PROCEDURE P(A, B); BEGIN GOTO L1; A := A + 1 END;
FUNCTION F(N); IF N > 0 THEN RESULT := F(N - 1) + 1 ELSE T["k"] := NOT 1;
GOTO L0;
