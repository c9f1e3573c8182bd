start: stop
bad words
	x->[G] // tab
start: end
x:y: stop
a_b: 12 3
goto nowhere
org 0.0
hyper arc
café: 1e100
top: goto
goto top
org -0.0 x
