// Golden listing: every column of the listing
loop: enter exp // scale ~ by ten
	Hyper cosx
x<-[f]   // recall f
if x=y
goto loop
  gosub longlabl // call ~ twice — “quoted”
org 1.2
longlabl: -12.5e-3
y->[-0]
sub return
org -0.1
back: goto loop // across the middle
