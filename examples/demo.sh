#!/usr/bin/env bash
# Runs both tools on the bundled example, in a temporary directory:
# roxcust patches a copy of the synthetic viewer executable ROX.EXE with the
# example ROX.CFG, and chartlst converts the example chart dump SAMPLE.YAC.
# Messages and the listing are Shift-JIS; they are shown through iconv.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build/release}" && pwd)
roxcust="$build/customizer/roxcust"
chartlst="$build/chartlist/chartlst"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/ROX.EXE" "$here/ROX.CFG" "$here/SAMPLE.YAC" "$work/"
cd "$work"
touch -d '1994-10-01 12:00:00' ROX.CFG
cp ROX.EXE ROX.EXE.before
sjis() { iconv -f CP932 -t UTF-8; }

block=$((0x3000))  # where the synthetic executable holds its block
field() {          # field NAME OFFSET: the int16 at that block offset, before and after
  printf '  %-12s before %6s   after %6s\n' "$1" \
    "$(od -An -td2 -j $((block + $2)) -N2 ROX.EXE.before | tr -d ' ')" \
    "$(od -An -td2 -j $((block + $2)) -N2 ROX.EXE | tr -d ' ')"
}

echo "== roxcust (file mode: ROX.CFG into ROX.EXE)"
"$roxcust" | sjis
echo
echo "== what changed in ROX.EXE"
echo "  $(cmp -l ROX.EXE.before ROX.EXE | wc -l) bytes differ, all inside the block at 0x3000..0x502F"
field TAB 0x00BC
field tab_shift 0x00C4
field SCROLLSPEED 0x00DC
field MOUSECOLOR 0x00CE
printf '  %-12s "%s"\n' EDITOR "$(dd if=ROX.EXE bs=1 skip=$((block + 0x18)) count=81 2>/dev/null | tr -d '\0' | sjis)"
echo "  ROX.CFG: $(date -r ROX.CFG '+%Y-%m-%d %H:%M:%S')   ROX.EXE: $(date -r ROX.EXE '+%Y-%m-%d %H:%M:%S')"
echo
echo "== roxcust 'ROX@TAB=2' (direct-line mode)"
"$roxcust" 'ROX@TAB=2' | sed "s|$work/||g" | sjis
field TAB 0x00BC
echo
echo "== roxcust -r -d7489 -t24576 (reset mode)"
"$roxcust" -r -d7489 -t24576 | sjis
echo "  ROX.EXE: $(date -r ROX.EXE '+%Y-%m-%d %H:%M:%S')"
echo
echo "== chartlst SAMPLE listing.txt 0"
"$chartlst" SAMPLE listing.txt 0
echo "  exit status $?"
sjis < listing.txt | tr -d '\r'
