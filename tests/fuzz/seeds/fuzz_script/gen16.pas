PROCEDURE P(A, B); BEGIN X := TEXT; A := A + 1 END;
FUNCTION G(); RESULT := FALSE = S[2];
WHILE X XOR T[1] < 1.5 <= 0 DO I := Unknown('') / NOT 'abc' = 1.5 < -1 <= T[I];
P(BTN.X, 1.5 + BTN.X);
