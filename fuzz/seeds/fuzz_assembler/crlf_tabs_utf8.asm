Stop
Roll   Down
top: 25 // load é
	goto top
