FUNCTION F(N); IF N > 0 THEN RESULT := F(N - 1) + 1 ELSE T[X[I][1] <= BTN.X] := X[I][1];
WHILE N DO .X := TRUE SHL 2 OR Q.R;
I := 3; FOR I := "k" >= S TO G DO I := Poss('b', 2); FOR I := '' DOWNTO N + T[1] DO REPEAT A := 0.1 * "k" UNTIL TRUE;
END -1 / 1.5;
REPEAT ELSE "k" >= 'abc'; P(T[I], (B)) UNTIL 0.1 OR -1 OR RESULT + T[I];
S := 7;
