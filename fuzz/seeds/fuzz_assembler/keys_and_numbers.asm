hyper arc tanx
arc sinx
hyper cosx
-1.5e-12
1234567890
.5e+3
e
Y<->[-3]
x->[-f]
y->[9]
x<-[0]
