// Assembles: --check prints nothing and exits 0.
start:  5
        x->[1]          // store in register 1
loop:   x<-[1]
        1
        Subtract
        x->[1]
        if x=y
        goto done
        goto loop
done:   Stop
