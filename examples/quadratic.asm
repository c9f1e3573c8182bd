// Roots of a x^2 + b x + c = 0.
//
// The coefficients are read from the registers a, b and c; "demo" below
// loads an example (2 x^2 - 3.5 x + 0.125 = 0). Real roots go to the
// registers 1 and 2, the smaller one first. For a complex pair the flag is
// set, register 1 holds the real part and register 2 the imaginary part.
// With a = 0 the single root of b x + c = 0 goes to register 1.
//
// The arithmetic keys combine y with x and leave the result in y.

demo:   2
        x->[a]
        -3.5
        x->[b]
        +1.25E-1            // an exponent, and a sign on it
        x->[c]

quad:   x<-[a]
        Shift Up
        0
        If X=Y              // a = 0: not a quadratic
        goto linear
        gosub disc          // the discriminant, in x and in register 3
        x->[-3]             // and a copy in register 3 of the (-) page
        Shift Up
        0
        IF X>Y              // 0 > discriminant: a complex pair
        goto complex

        x<-[3]
        sqrt
        x->[4]              // root of the discriminant
        x<-[b]
        Chg Sign
        Shift Up            // y = -b
        x<-[4]
        Add
        x<-[a]
        Divide
        2
        Divide
        y->[1]              // (-b + root) / 2a
        x<-[b]
        Chg Sign
        Shift Up
        x<-[4]
        Subtract
        x<-[a]
        Divide
        2
        Divide
        y->[2]              // (-b - root) / 2a
        x<-[2]
        Shift Up            // the second root into y
        x<-[1]
        if x>y              // the first root is the larger one
        gosub swap
        goto done

complex: Set Flag
        x<-[3]
        Chg Sign
        Sqrt
        Shift Up
        x<-[a]
        Divide
        2
        Divide
        y->[2]              // imaginary part: root of -D / 2a
        x<-[b]
        Chg Sign
        Shift Up
        x<-[a]
        Divide
        2
        Divide
        y->[1]              // real part: -b / 2a
        goto done

linear: x<-[c]
        Chg Sign
        Shift Up
        x<-[b]
        Divide
        y->[1]              // -c / b

done:   x<-[1]
        Stop

// The discriminant b^2 - 4 a c.
disc:   x<-[a]
        Shift Up
        x<-[c]
        Multiply
        4
        Multiply
        y->[3]              // 4 a c
        x<-[b]
        Shift Up
        Multiply            // b^2
        x<-[3]
        Subtract
        y->[3]
        x<-[3]
        Sub Return

// Exchanges the registers 1 and 2.
swap:   x<-[2]
        Shift Up
        y<->[1]             // register 1 gets the second root
        y->[2]              // and register 2 the first
        Sub Return
