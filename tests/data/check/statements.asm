// Statements wrong on their own; columns count characters as written.
stop now
  Roll   Down  x
	x->[G]
y->[12]
y->[-12]
y->[5
x<-[3] 4
12345678901
1e100
12 3
hyper arc
hyper foo
arc sinx cosx
org 1
top: org 1.0
gosub
goto nowhere
été: 12 3
