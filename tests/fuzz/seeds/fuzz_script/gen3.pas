A := 1; B := 'x'; I := 2; N := 3; S := 'abcdef'; X := 1.5; T[1] := 4;
FUNCTION F(N); IF N > 0 THEN RESULT := F(N - 1) + 1 ELSE GOTO L1;
P(T[1,2], I);
WHILE TRUE DO BREAK;
