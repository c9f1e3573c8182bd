#!/usr/bin/env bash
# Rewrites tests/data/check/NAME.err from what hp9100-asm --check prints for
# NAME.asm beside it. Read the diff before committing: the goldens are what
# the tests hold the tool to.
#   scripts/refresh-check-goldens.sh [path/to/hp9100-asm]
set -euo pipefail
cd "$(dirname "$0")/.."
tool=$(realpath "${1:-build/src/cli/hp9100-asm}")
cd tests/data/check
for source in *.asm; do
    status=0
    "$tool" --check "$source" >/dev/null 2>"${source%.asm}.err" || status=$?
    if [ "$status" -gt 1 ]; then
        echo "hp9100-asm --check $source exited $status" >&2
        exit 1
    fi
done
git status --short .
