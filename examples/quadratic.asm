// Roots of a x^2 + b x + c = 0.
//
// Key a, Shift Up, b, Shift Up, c (a in Z, b in Y, c in X) and press CONT.
// Two real roots: Y = (-b + root of D) / 2a, X = (-b - root of D) / 2a,
// with D = b^2 - 4ac. A complex pair (D < 0): the flag is set and the roots
// are Y + X i and Y - X i. With a = 0, Y holds the one root of b x + c = 0;
// with a = b = 0 there is none, and the program halts at a STOP.
//
// The coefficients stay in the registers a, b and c, and the root of D in
// d: the program's steps fill the rows 0 to 5 only.
//
// 2 x^2 - 3.5 x + 0.125 = 0:
// keys: end; 2; shift up; -3.5; shift up; 0.125; cont
// X=3.64745084375e-02
// Y=1.71352549157e+00
// flag=0
//
// x^2 + 2 x + 5 = 0, the roots -1 + 2i and -1 - 2i:
// keys: end; 1; shift up; 2; shift up; 5; cont
// X=2.00000000000e+00
// Y=-1.00000000000e+00
// flag=1
//
// 4 x - 2 = 0, right after that pair: the flag goes off again.
// keys: end; 1; shift up; 2; shift up; 5; cont; 0; shift up; 4; shift up; -2; cont
// X=4.00000000000e+00
// Y=5.00000000000e-01
// flag=0
//
// 0 x^2 + 0 x + 3 = 0 (and a run with nothing keyed): no equation to
// solve, and the program halts at its STOP at +5.0, the counter after it,
// rather than divide by zero.
// keys: end; 0; shift up; 0; shift up; 3; cont
// X=0.00000000000e+00
// Y=0.00000000000e+00
// flag=0
// counter=+5.1


quad:   x->[c]
        Roll Down           // b into x, a into y
        x->[b]
        Roll Down           // a into x
        x->[a]
        Clear               // x, y, z, e, f and the flag of an earlier run
        a                   // a into x, 0 in y
        if x=y              // a = 0: no quadratic
        goto linear

        b
        Shift Up
        Multiply            // y = b^2
        a
        Shift Up            // b^2 up into z
        c
        Multiply
        4
        Multiply            // y = 4ac
        Roll Down           // x = 4ac, y = b^2
        Subtract            // y = D
        0
        if x>y              // 0 > D: a complex pair
        goto complex
        x<->y
        Sqrt
        x->[d]              // the root of D
        gosub root          // y = (-b + root) / 2a
        d
        Chg Sign
        gosub root          // y = (-b - root) / 2a, z = the first root
        Roll Down           // x = the second root, y = the first
        End

complex: Set Flag
        gosub root          // x = 0: y = -b / 2a, the real part
        Roll Down           // x = the real part, y = D
        x<->y
        Chg Sign
        Sqrt                // root of -D
        Shift Up            // the real part up into z
        gosub over2a        // y = root of -D / 2a
        Roll Down           // x = the imaginary part, y = the real part
        End

linear: b                   // b into x, 0 still in y
        if x=y              // b = 0 too: no equation to solve
        goto none
        c
        Chg Sign
        Shift Up
        b
        Divide              // y = -c / b
        End

none:   Stop                // a = b = 0: no root to give; x = y = 0

// (x - b) / 2a in y, for x = the root of D, minus it, or 0.
root:   Shift Up
        b
        Subtract            // y = x - b
over2a: a                   // y / 2a into y
        Divide
        2
        Divide
        Sub Return
