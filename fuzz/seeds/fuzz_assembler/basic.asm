start: clear          // count down from 5
       5
       x->[a]
loop:  x<-[a]
       1
       subtract
       x->[a]
       0
       if x<y
       goto loop
       gosub show
       end
show:  print space
       sub return
