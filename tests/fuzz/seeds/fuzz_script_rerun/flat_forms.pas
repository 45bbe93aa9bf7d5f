I := 0; N := 5; X := 1.5; Y := -0.0; M := -2147483647 - 1; S := 'ab'; B := TRUE;
A[1] := 2; A[2] := 2.5; A[3] := 'c'; K := 2; W := 3000000000;
R1 := -M; R2 := -(-M); R3 := NOT I; R4 := NOT X; R5 := NOT Y; R6 := -(I - 1) * (N + X);
R7 := (I + 0.5) * X - A[K] / (1.0 + X * X); R8 := A[K] + A[1] * A[3]; R9 := -A[K] + W;
R10 := N / 2; R11 := N * 2147483647; R12 := S + N; R13 := B = (N > 2); R14 := NOT (N > 2);
R15 := ((((N)))) - ((X)); R16 := 1.0 / Y; R17 := M - 1; R18 := W + 1; R19 := -W;
WHILE I < N DO BEGIN I := I + 1; CASE I OF 5..2: R20 := R20 + I; -1, 0: R21 := 1; 2147483647: R22 := 1; ELSE R23 := I; END END;
CASE X OF 1..2: R24 := 1; END; CASE W OF 3000000000: R25 := 1; ELSE R25 := 2; END; CASE S OF 'a'..'b': R26 := 1; 1: R26 := 2; END;
FOR K := 1 TO 3 DO T := T + A[K] * 2;
