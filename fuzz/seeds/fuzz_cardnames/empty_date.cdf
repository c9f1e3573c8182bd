NeWe270
a
b
0
0
-1
n
t

