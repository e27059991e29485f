#!/usr/bin/env bash
# Album creation measured side by side with an earlier release, in one run:
# the earlier release's own creation benches are built from the repository's
# history (once, kept under the build folder), then both releases run in
# turns, so that a busy machine slows both alike. Prints the median of each
# figure and the ratio to the earlier release; the target is a ratio of at
# most 1.00 (no slower).
#
# Usage: bench/creation_comparee.sh [ROUNDS]
#   REFERENCE   the earlier release (default a23ef0d, the release before the
#               name keys)
#   BUILD_DIR   this release's build folder (default build/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
reference=${REFERENCE:-a23ef0d}
tours=${1:-5}
ancien=$build/reference-$reference

for b in bench_creer_album bench_facile; do
    [ -x "$build/bench/$b" ] || cmake --build "$build" --target "$b" >/dev/null
done
if [ ! -x "$ancien/build/bench/bench_creer_album" ] || [ ! -x "$ancien/build/bench/bench_facile" ]; then
    echo "building the benches of $reference (once)..."
    rm -rf "$ancien"
    mkdir -p "$ancien/src"
    git -C "$root" archive "$reference" | tar -x -C "$ancien/src"
    cmake -S "$ancien/src" -B "$ancien/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$ancien/build" --target bench_creer_album bench_facile >/dev/null
fi

# One figure of a bench's output: the number before " ms" on the line that
# holds the label.
chiffre() { grep -F "$2" <<<"$1" | head -1 | sed -E 's/.*: ([0-9]+) ms.*/\1/'; }

declare -A mesures
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
for ((t = 1; t <= tours; t++)); do
    for version in ancien nouveau; do
        dossier=$build
        [ "$version" = ancien ] && dossier=$ancien/build
        sortie=$("$dossier/bench/bench_creer_album" 2>/dev/null)
        mesures[$version,lot]+=" $(chiffre "$sortie" "in one bulk run")"
        mesures[$version,seul]+=" $(chiffre "$sortie" "committed to disk on its own")"
        sortie=$("$dossier/bench/bench_facile" 2>/dev/null)
        mesures[$version,facile]+=" $(chiffre "$sortie" "bulk creation (data)")"
        mesures[$version,fenetre]+=" $(chiffre "$sortie" "bulk creation through the window")"
    done
done

mediane() { tr ' ' '\n' <<<"$1" | grep -v '^$' | sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

echo "album creation on 20000 albums, this build against $reference, median of $tours rounds in turns:"
depasse=0
for cle in lot seul facile fenetre; do
    case $cle in
        lot) nom="1000 CreerAlbum in one unit" ;;
        seul) nom="1000 CreerAlbum, each committed on its own" ;;
        facile) nom="quick creation of 1000 albums (data)" ;;
        fenetre) nom="quick creation of 1000 albums through the window" ;;
    esac
    a=$(mediane "${mesures[ancien,$cle]}")
    n=$(mediane "${mesures[nouveau,$cle]}")
    ratio=$(awk -v n="$n" -v a="$a" 'BEGIN {printf "%.2f", n / a}')
    awk -v r="$ratio" 'BEGIN {exit !(r > 1.00)}' && depasse=1
    printf '  %-50s %6s ms against %6s ms: ratio %s (target <= 1.00)\n' "$nom" "$n" "$a" "$ratio"
done
exit $depasse
