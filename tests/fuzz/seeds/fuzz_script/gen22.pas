A := 1; B := 'x'; I := 2; N := 3; S := 'abcdef'; X := 1.5; T[1] := 4;
PROCEDURE P(A, B); BEGIN IF KID = NOT T[1] THEN CASE 3 = X OF ELSE Q.R := Q.R; -1, 1.5: X[I][1] := I SHR X; END; A := A + 1 END;
FUNCTION F(N); IF N > 0 THEN RESULT := F(N - 1) + 1 ELSE I := '' >= 0.1; FOR I := '' DOWNTO X[I][1] > 'abc' DO N := FALSE;
REPEAT REPEAT I := KID; S := '5'; S['' = N] := NOT I; S := 'ab'; WHILE Length(S) < 5000 DO S := S + S UNTIL "k"; T[X[I][1] < TEXT] := 3; BEGIN A := T[1]; IF TEXT THEN S[2] := 7 OR TEXT ELSE RESULT := 'ab'; BEGIN KID := FALSE + N END END UNTIL (S[2]);
IF '5' SHR S OR A < '' THEN I := '5'; FOR I := BTN.X > 7 DOWNTO N DO T[(0.1)] := '';
T[X[I][1] < 1.5] := "k";
WHILE -KID <> '' DO BEGIN REPEAT SELF.X := NOT 0.1; B := '5' UNTIL DO; WHILE Poss('b', "k") AND KID / -1 DO B := (RESULT); BTN.X := (1.5) END;
I := 2; FOR I := T[1] TO TEXT DO I := B * 1.5; FOR I := NOT 'ab' TO 3000000000 * B DO S := 'ab'; WHILE Length(S) < 5000 DO S := S + S;
