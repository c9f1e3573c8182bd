top:  goto far        // into the "-" half
back: if x=y
      goto far
      gosub sub
org -0.0
far:  goto back       // and back again
sub:  if flag
      goto top
      sub return
