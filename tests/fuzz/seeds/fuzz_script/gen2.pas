A := 1; B := 'x'; I := 2; N := 3; S := 'abcdef'; X := 1.5; T[1] := 4;
PROCEDURE P(A, B); BEGIN CASE 1 OF 2147483647: IF X[I][1] >= FALSE < 'ab' THEN X[I][1] := '' <> "k"; END; A := A + 1 END;
FUNCTION G(); RESULT := (3) = S;
IF -X THEN REPEAT CASE "k" * '' OF 1.5: I := (-1); T[I]: S := Poss('b', X); ELSE T[1,2] := '' = .X; END; WHILE T[I] DO A := 'abc' SHR 3000000000 UNTIL NOT X;
WHILE ("k") DO GOTO L0;
