A := 1; B := 'x'; I := 2; N := 3; S := 'abcdef'; X := 1.5; T[1] := 4;
PROCEDURE P(A, B); BEGIN GOTO L0; A := A + 1 END;
FUNCTION F(N); IF N > 0 THEN RESULT := F(N - 1) + 1 ELSE ) Unknown(S);
P(X, (FALSE));
BEGIN T[NOT S[2]] := ('ab') END;
