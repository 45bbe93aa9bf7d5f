A := 1; B := 'x'; I := 2; N := 3; S := 'abcdef'; X := 1.5; T[1] := 4;
PROCEDURE P(A, B); BEGIN S := 'ab'; WHILE Length(S) < 5000 DO S := S + S; A := A + 1 END;
GOTO L0;
S := BTN.X <> FALSE; S[X[I][1]] := Q.R > T[1,2];
WHILE ([) DO P(N, A >= B);
( S;
+ 0.1;
