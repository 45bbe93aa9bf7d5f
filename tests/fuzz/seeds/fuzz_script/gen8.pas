A := 1; B := 'x'; I := 2; N := 3; S := 'abcdef'; X := 1.5; T[1] := 4;
BREAK 1;
BEGIN KID := SELF.X; REPEAT WHILE T[I] DO T[1] := T[1] / 3 UNTIL F(2 / Q.R) END;
L1: WHILE .X <> ('5') DO BEGIN X := RESULT AND BTN.X END;
