NeWe26true

OPTIONAL
1
yes
