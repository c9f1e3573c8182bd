NeWe56-1
Loop A
Optional
-1
0
-1
Counter

05/03/2024
