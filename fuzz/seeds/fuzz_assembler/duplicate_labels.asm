a: stop
b: stop
b: end
a: end
