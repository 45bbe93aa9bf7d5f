A := 1; B := 'x'; I := 2; N := 3; S := 'abcdef'; X := 1.5; T[1] := 4;
PROCEDURE P(A, B); BEGIN IF T[I] THEN S := RESULT; S[X AND TRUE] := N; A := A + 1 END;
FUNCTION F(N); IF N > 0 THEN RESULT := F(N - 1) + 1 ELSE T[G] := 0.1 < FALSE;
T[I] := (END >= SELF.X AND S);
S := 'ab'; WHILE Length(S) < 5000 DO S := S + S;
