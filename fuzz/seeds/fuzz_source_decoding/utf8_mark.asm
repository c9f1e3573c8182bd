s: 2 // café €
