// Every label problem, where the Assemble command stops at the first.
a: stop
b: stop
B: end          // b again: a later definition
abcdefghi: stop // nine characters
a_b: stop
top: goto x:y   // two colons
a: end          // a again
café: stop     // the accent is dropped: caf
caf: 1          // caf again
