#!/usr/bin/env bash
# Runs both tools on the bundled example, in a temporary directory:
# roxcust patches a copy of the synthetic viewer executable ROX.EXE with the
# example ROX.CFG, and chartlst converts the example chart dump SAMPLE.YAC.
# Both tools are asked for their readable (UTF-8) messages; the listing is
# Shift-JIS and is shown through iconv.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build/release}" && pwd)
roxcust="$build/customizer/roxcust"
chartlst="$build/chartlist/chartlst"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/ROX.EXE" "$here/ROX.CFG" "$here/SAMPLE.YAC" "$work/"
cd "$work"
touch -d '2026-04-01 09:30:00' ROX.CFG
cp ROX.EXE ROX.EXE.before
sjis() { iconv -f CP932 -t UTF-8; }

block=$((0x3000))  # where the synthetic executable holds its block
field() {          # field NAME OFFSET: the int16 at that block offset, before and after
  printf '  %-14s before %6s   after %6s\n' "$1" \
    "$(od -An -td2 -j $((block + $2)) -N2 ROX.EXE.before | tr -d ' ')" \
    "$(od -An -td2 -j $((block + $2)) -N2 ROX.EXE | tr -d ' ')"
}

echo "== roxcust (file mode: ROX.CFG into ROX.EXE)"
LC_ALL=C.UTF-8 "$roxcust"
echo
echo "== what changed in ROX.EXE"
{ cmp -l ROX.EXE.before ROX.EXE || true; } | awk -v lo=$block -v hi=$((block + 8240)) '
  { n++; if ($1 - 1 < lo || $1 - 1 >= hi) out++ }
  END { printf "  %d bytes differ, %d of them outside the block at 0x3000..0x502F\n", n, out }'
field TAB 0x00BC
field tab_shift 0x00C4
field command_count 0x0742
field index_count 0x1788
field wildcard_count 0x1E52
text() {  # text NAME OFFSET WIDTH: a text field of the patched block
  printf '  %-14s "%s"\n' "$1" \
    "$(dd if=ROX.EXE bs=1 skip=$((block + $2)) count=$3 2>/dev/null | tr -d '\0' | sjis)"
}
text EDITOR 0x0018 81
text command_label[0] 0x05BC 25
text command_text[0] 0x00EE 81
echo "  ROX.CFG: $(date -r ROX.CFG '+%Y-%m-%d %H:%M:%S')   ROX.EXE: $(date -r ROX.EXE '+%Y-%m-%d %H:%M:%S')"
echo
echo "== roxcust 'ROX@TAB=2' (direct-line mode)"
LC_ALL=C.UTF-8 "$roxcust" 'ROX@TAB=2' | LC_ALL=C sed "s|$work/||g"
field TAB 0x00BC
echo
echo "== roxcust -r -d7489 -t24576 (reset mode)"
LC_ALL=C.UTF-8 "$roxcust" -r -d7489 -t24576
echo "  ROX.EXE: $(date -r ROX.EXE '+%Y-%m-%d %H:%M:%S')"
echo
echo "== chartlst SAMPLE listing.txt 0"
status=0
"$chartlst" SAMPLE listing.txt 0 || status=$?
echo "  exit status $status"
sjis < listing.txt | tr -d '\r'
echo
echo "== chartlst SAMPLE SAMPLE.YAC 0 (the listing would overwrite the dump: refused)"
status=0
LC_ALL=C.UTF-8 "$chartlst" SAMPLE SAMPLE.YAC 0 2>&1 || status=$?
cmp -s "$here/SAMPLE.YAC" SAMPLE.YAC && echo "  exit status $status; SAMPLE.YAC unchanged"
