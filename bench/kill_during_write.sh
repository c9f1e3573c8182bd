#!/usr/bin/env bash
# Kills hp9100-asm at random moments while it writes a large listing, and
# counts what each kill left in the folder: stray temporary files beside the
# listing, and listing files that are neither the old one nor the new one.
#
#   bench/kill_during_write.sh PATH/TO/hp9100-asm [RUNS] [SIGNAL] [FOLDER]
#
# RUNS defaults to 300 and SIGNAL to KILL; FOLDER (default: a new folder
# under /tmp) is where the runs happen, so a file system of choice can be
# measured. Every run uses the same folder, and nothing is cleaned between
# runs but the listing files.
set -euo pipefail

asm=$(realpath "${1:?usage: $0 PATH/TO/hp9100-asm [RUNS] [SIGNAL] [FOLDER]}")
runs=${2:-300}
signal=${3:-KILL}
folder=${4:-$(mktemp -d /tmp/hp9100-kill.XXXXXX)}
mkdir -p "$folder"
cd "$folder"

# A full 392-step program with a 30000-character comment on every line: a
# source of about 12 MB whose listing is as large, so that writing the
# listing is most of a run.
comment=$(head -c 30000 /dev/zero | tr '\0' 'c')
{
    for ((i = 0; i < 392; i++)); do
        printf 'pi // %s\r\n' "$comment"
    done
} >prog.asm
# The listing of a shorter program stands for the old listing on disk.
printf 'stop\r\n' >old.asm
"$asm" old.asm
mv old.lst old-listing
mv old.txt old-digest
rm old.asm

# The complete new listing, and how long a whole run takes (the quickest of
# three, so that a busy moment does not stretch the kills past the runs).
elapsed_ns=0
for _ in 1 2 3; do
    start=$(date +%s%N)
    "$asm" prog.asm
    took=$(($(date +%s%N) - start))
    if [ "$elapsed_ns" -eq 0 ] || [ "$took" -lt "$elapsed_ns" ]; then elapsed_ns=$took; fi
done
mv prog.lst new-listing
mv prog.txt new-digest
known=" prog.asm old-listing old-digest new-listing new-digest prog.lst prog.txt "

strays=0
runs_with_strays=0
torn=0
finished=0
for ((run = 0; run < runs; run++)); do
    cp old-listing prog.lst
    cp old-digest prog.txt
    # A moment between the start and a little after the usual end of a run.
    delay_ns=$(((RANDOM << 30) | (RANDOM << 15) | RANDOM))
    delay_ns=$((delay_ns % (elapsed_ns * 12 / 10 + 1)))
    "$asm" prog.asm 2>/dev/null &
    pid=$!
    sleep "$(printf '%d.%09d' $((delay_ns / 1000000000)) $((delay_ns % 1000000000)))"
    if kill -s "$signal" "$pid" 2>/dev/null; then :; else finished=$((finished + 1)); fi
    wait "$pid" 2>/dev/null || true

    left=0
    for name in * .[!.]*; do
        [ -e "$name" ] || continue
        case "$known" in *" $name "*) ;; *) left=$((left + 1)) ;; esac
    done
    if [ "$left" -gt 0 ]; then
        strays=$((strays + left))
        runs_with_strays=$((runs_with_strays + 1))
        # Cleared, so that each stray is counted once, by the run that left it.
        for name in * .[!.]*; do
            [ -e "$name" ] || continue
            case "$known" in *" $name "*) ;; *) rm -f -- "$name" ;; esac
        done
    fi
    for pair in "prog.lst old-listing new-listing" "prog.txt old-digest new-digest"; do
        set -- $pair
        if ! cmp -s "$1" "$2" && ! cmp -s "$1" "$3"; then torn=$((torn + 1)); fi
    done
done

fs=$(stat -f -c %T .)
echo "folder $folder ($fs), program $asm"
echo "one whole run: $((elapsed_ns / 1000000)) ms; signal $signal"
echo "runs: $runs, of which $finished had ended before the signal"
echo "stray files left: $strays, in $runs_with_strays runs"
echo "listing files neither old nor new (torn): $torn"
