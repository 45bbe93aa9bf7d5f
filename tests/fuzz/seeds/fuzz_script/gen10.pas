A := 1; B := 'x'; I := 2; N := 3; S := 'abcdef'; X := 1.5; T[1] := 4;
PROCEDURE P(A, B); BEGIN S := "k"; A := A + 1 END;
FUNCTION F(N); IF N > 0 THEN RESULT := F(N - 1) + 1 ELSE REPEAT REPEAT A := -FALSE; A := KID / TRUE; KID := .X SHR '' UNTIL T[1,2]; I := '5'; FOR I := T[1] * N TO -A DO .X := N SHR ''; S := "k" >= A; S[7] := FALSE UNTIL (NOT 0);
I := X; FOR I := N DOWNTO Copy(S, .X, 2) DO REPEAT L0: T[1,2] := NOT KID; N := B; L1: B := 3 < -1 UNTIL 1.5;
EXIT X;
