start: 2
  x->[] a // note
