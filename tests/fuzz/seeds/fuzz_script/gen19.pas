A := 1; B := 'x'; I := 2; N := 3; S := 'abcdef'; X := 1.5; T[1] := 4;
PROCEDURE P(A, B); BEGIN IF -'' THEN ) B >= A; A := A + 1 END;
FUNCTION F(N); IF N > 0 THEN RESULT := F(N - 1) + 1 ELSE WHILE '5' OR S DO REPEAT T[I] := NOT KID; N := N; Q.R := (7) UNTIL 0;
FUNCTION G(); RESULT := F(FALSE);
CASE 1 OF S: IF .X THEN T[S[2] OR 1.5] := RESULT; 2147483647: S := -0; S[S[2]] := KID = 1.5; B..1.5: IF (-1 <= 3) THEN T[(0.1)] := 3000000000 = 3000000000 ELSE BEGIN SELF.X := KID; A := X; X[I][1] := -1 END; END;
X[I][1] := ('5' = '5') XOR 0.1;
B := B <= (3000000000) = Unknown(2147483647);
L0: EXIT;
KID := (NOT T[1,2]);
