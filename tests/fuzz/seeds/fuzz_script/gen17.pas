A := 1; B := 'x'; I := 2; N := 3; S := 'abcdef'; X := 1.5; T[1] := 4;
PROCEDURE P(A, B); BEGIN EXIT; A := A + 1 END;
FUNCTION F(N); IF N > 0 THEN RESULT := F(N - 1) + 1 ELSE L0: S := 'ab'; WHILE Length(S) < 5000 DO S := S + S;
P(I, 0 > 0);
P(Q.R, (0.1));
