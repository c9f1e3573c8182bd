// Latin-1 with CR LF: the columns count the characters the editor shows.
été: 12 3
° stop now
