// An org that overwrites is found only where it lands: the Assemble
// command stops on line 4; the bad line after it is reported too.
stop
stop
org 0.1
stop
stop now
