#!/usr/bin/env bash
# Whether docs/architecture.md's library graph is the one the build has:
# the block between its markers against what library_graph.py prints from
# a fresh configure of SOURCE_DIR. On a difference, says what changed.
#
# usage: check_graph.sh SOURCE_DIR
set -uo pipefail
source_dir="$1"
here="$(cd "$(dirname "$0")" && pwd)"
doc="$source_dir/docs/architecture.md"
documented="$(sed -n '/<!-- library graph: begin -->/,/<!-- library graph: end -->/p' "$doc" | sed '1,2d;$d' | sed '$d')"
built="$(/usr/bin/python3 "$here/library_graph.py" "$source_dir")" || exit 1
if [ "$documented" != "$built" ]; then
    echo "FAIL docs/architecture.md's library graph is not the build's; the build's now (print it with"
    echo "tools/architecture/library_graph.py):"
    diff <(echo "$documented") <(echo "$built")
    exit 1
fi
echo "ok   docs/architecture.md's library graph is the build's ($(grep -c -- '->' <<<"$built") links)"
