// Counts up by one and shows each count.
start:  Clear X          // x := 0
loop:   1
        Add
        Pause
        goto loop        // round again
