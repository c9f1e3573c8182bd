s: 2 // café ÿþ
