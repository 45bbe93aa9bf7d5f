A := 1; B := 'x'; I := 2; N := 3; S := 'abcdef'; X := 1.5; T[1] := 4;
FUNCTION G(); RESULT := 'abc';
BEGIN BREAK; IF ((3000000000)) THEN S := 'ab'; WHILE Length(S) < 5000 DO S := S + S ELSE WHILE TEXT DO S := (S); P(KID, T[1,2] + S[2]) END;
S := '' + A; S["k"] := -1 < RESULT;
I := (TRUE); FOR I := 1.5 / 0 DOWNTO (S[2]) DO S := 0 SHL 7; S[T[1,2]] := 0;
I := 1 = FALSE; FOR I := N TO X OR B DO X[I][1] := B OR 'abc' SHL T[1] / A;
P(A, "k" * KID);
WHILE , = 7 DO EXIT X;
