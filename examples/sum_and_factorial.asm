// Sum, mean and factorial.
//
// Before the run, put ten values into the registers 0 to 9 and a whole
// number n from 0 to 69 into register d. The program leaves the sum of the
// ten values in register e, their mean in register f and n! in register c,
// and stops with n! in x.
//
// The arithmetic keys combine y with x and leave the result in y; Shift Up
// copies x into y before a new number is keyed in.

sum:    Clear               // x, y and z to zero
        x<-[0]
        Shift Up            // the first value into y
        x<-[1]
        Add                 // y = y + x
        x<-[2]
        Add
        x<-[3]
        Add
        x<-[4]
        Add
        x<-[5]
        Add
        x<-[6]
        Add
        x<-[7]
        Add
        x<-[8]
        Add
        x<-[9]
        ADD
        y->[e]              // the sum
        1e1                 // ten values
        divide
        y->[f]              // their mean

// n! by repeated multiplication: the product is kept in register c and the
// count runs down from n in register d (the count is lost).
fact:   1
        x->[c]              // 0! = 1! = 1
again:  x<-[d]
        Shift Up            // the count into y
        1
        if x<y              // one more factor while 1 < count
        goto times
        x<-[c]
        Stop                // n! in x
        End

times:  x<-[c]
        Multiply            // y = count * product
        y->[c]
        x<-[d]
        Shift Up
        1
        Subtract            // the count less one
        y->[d]
        goto again
