// A label on a line that gives no step: the branch to it is not resolved.
top:    goto
        stop
        goto top        // reported here, at its target
