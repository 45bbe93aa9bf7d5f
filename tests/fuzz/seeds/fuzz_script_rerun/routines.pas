PROCEDURE P(A); BEGIN A := A + 1 END;
FUNCTION F(N); IF N <= 1 THEN RESULT := 1 ELSE RESULT := N * F(N - 1);
y := 0; P(y); z := F(5);
CASE y OF 1..3: s := 'a'; ELSE s := Format('%d', y); END