// A table of sines, cosines and hyperbolic sines for the angles 0, 15, 30,
// ... 90 degrees, shown one value at a time: each Pause holds the display
// for a moment. The table runs as many times as register d says (at least
// once); register c counts the runs and must hold 0 at the start.
//
// The main loop stays in the "+" half of memory; the subroutines start at
// step -0.0 in the "-" half, so every call into them, and every jump back,
// takes a page prefix before its address. With the flag set beforehand
// (Set Flag, from the keyboard) each row also checks its sine by taking the
// arc sine back into degrees.
//
// The arithmetic keys combine y with x and leave the result in y.

table:  0
        x->[0]              // the angle in degrees
        Pi
        Shift Up
        180
        Divide
        y->[9]              // radians per degree

row:    gosub radians       // the angle in radians, in x
        x->[1]
        SinX
        Pause               // sin
        x->[2]              // kept for the check below
        x<-[1]
        cosx
        Pause               // cos
        x<-[1]
        HYPER SINX
        Pause               // sinh
        hyper arc sinx      // and back to the radians
        Pause
        if flag             // check the sine when asked to
        gosub check
        gosub step          // the next angle, in x
        Shift Up
        91
        if x>y              // 91 > angle: another row
        goto row
        goto finish

        org -0.0

// The angle of register 0 in radians.
radians: x<-[0]
        Shift Up
        x<-[9]
        Multiply
        y<->[8]             // y into register 8, the old register 8 into y
        x<-[8]
        Sub Return

// The angle plus 15 degrees.
step:   x<-[0]
        Shift Up
        15
        Add
        y->[0]
        x<-[0]
        Sub Return

// The arc sine of the stored sine, in degrees: it should give back the angle.
check:  x<-[2]
        arc sinx            // radians
        Shift Up
        x<-[9]
        Divide
        y->[a]
        x<-[a]
        Pause               // the angle again
        Sub Return

// One more run of the table while fewer than register d are done.
finish: x<-[c]
        Shift Up
        1
        Add
        y->[c]              // runs done
        x<-[d]
        Shift Up            // runs wanted, into y
        x<-[c]
        if x<y              // fewer done than wanted: again
        goto table
        End
