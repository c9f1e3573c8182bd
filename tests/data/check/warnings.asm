// Accepted, but part of each line gives no step: warnings only, exit 0.
start:  x->[]           // no register: no step, and the label goes too
        y->[]
        Y<->[]
        x<-[]
        goto
        5e              // the key 5 alone
        -2E-
        hyper arc sinx twice
two:    Hyper Arc CosX  now  // three words
        1²
        Sqrt /b the root is not listed
        Stop
