FUNCTION F(N); IF N > 0 THEN RESULT := F(N - 1) + 1 ELSE S := (B SHR '5' + (A));
FUNCTION G(); RESULT := 1.5 OR T[1] OR .X / X;
I := 0;
CASE X >= 'abc' OF 0, 2147483647: IF S THEN I := T[I] SHL S[2]; FOR I := T[1] TO '5' DO B := (3000000000) ELSE T['abc' >= 'abc'] := 'abc' + .X; END;
T[-1 XOR 7] := X[I][1] SHL KID;
T[1,2] := -S[2] < FALSE;
