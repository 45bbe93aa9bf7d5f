x := 1; FOR i := 1 TO 3 DO x := x * 2;
IF x > 4 THEN y := 'big' ELSE y := 'small'