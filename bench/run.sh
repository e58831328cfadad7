#!/usr/bin/env bash
# Benchmarks of roxcust and chartlst against the cost of reading their input once (cat), a
# hand-made patch pipeline (grep + dd) and process start (true). Builds the release preset,
# installs hyperfine and GNU time when they are missing, generates its inputs in a temporary
# directory, measures, prints one table and removes the inputs again.
#
#   bash bench/run.sh            all sizes (needs about 3.5 GiB free in $BENCH_TMP or /tmp)
#   bash bench/run.sh --quick    skips the executables of 256 MiB and 1 GiB and the 256 MiB dump
#   bash bench/run.sh --image    only the disk-image rows: an executable of 256 MiB inside a
#                                2 GiB FAT32 image (sparse) beside the same file on the host
#
# Environment: BENCH_TMP (where the inputs go), BENCH_RUNS (timed runs per command, default
# chosen by size), BENCH_KEEP=1 (keep the inputs for a look afterwards), BENCH_ROXCUST and
# BENCH_CHARTLST (other builds of the tools, to compare a change).
set -euo pipefail
export LC_ALL=C

repo=$(cd "$(dirname "$0")/.." && pwd)
quick=0 image_only=0
for arg in "$@"; do
  case "$arg" in
    --quick) quick=1 ;;
    --image) image_only=1 ;;
    -h | --help) sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown argument: $arg" >&2; exit 2 ;;
  esac
done

# ---- tools ----------------------------------------------------------------------------
need=()
command -v hyperfine >/dev/null 2>&1 || need+=(hyperfine)
[ -x /usr/bin/time ] || need+=(time)
for p in cmake ninja-build g++; do dpkg -s "$p" >/dev/null 2>&1 || need+=("$p"); done
if [ ${#need[@]} -gt 0 ]; then
  echo "installing: ${need[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi

echo "building the release preset"
(cd "$repo" && cmake --preset release >/dev/null && cmake --build --preset release >/dev/null)
roxcust=${BENCH_ROXCUST:-$repo/build/release/customizer/roxcust}
chartlst=${BENCH_CHARTLST:-$repo/build/release/chartlist/chartlst}

# ---- inputs ---------------------------------------------------------------------------
base_tmp=${BENCH_TMP:-${TMPDIR:-/tmp}}
work=$(mktemp -d "$base_tmp/roxbench_XXXXXX")
cleanup() { if [ "${BENCH_KEEP:-0}" = 1 ]; then echo "inputs kept in $work"; else rm -rf "$work"; fi; }
trap cleanup EXIT
trap 'exit 130' INT TERM

# The image rows: the image is sparse, so it takes the file's 256 MiB, and the host copy as much.
if [ "$image_only" = 1 ]; then
  exe_sizes=(); dump_sizes=(); need_kib=$((512 * 1024))
elif [ "$quick" = 1 ]; then
  exe_sizes=(1M 64M); dump_sizes=(1M 64M); need_kib=$((1024 * 1024))
else
  exe_sizes=(1M 64M 256M 1G); dump_sizes=(1M 64M 256M); need_kib=$((7 * 512 * 1024))
fi
avail_kib=$(df -Pk "$work" | awk 'NR == 2 { print $4 }')
df -h "$work" | sed 's/^/  /'
if [ "$avail_kib" -lt "$need_kib" ]; then
  echo "not enough free space in $base_tmp: $((avail_kib / 1024)) MiB free, $((need_kib / 1024)) MiB needed" \
    "(set BENCH_TMP or use --quick)" >&2
  exit 1
fi

g++ -O2 -std=c++20 -o "$work/gen_inputs" "$repo/bench/gen_inputs.cc"
gen="$work/gen_inputs"
# Every command runs inside $work with relative names: chartlst cuts its base name at the last
# "." of the whole path, and the executable is then found in the current directory.
cd "$work"

bytes() { # 1M -> 1048576
  local n=${1%[KMG]}
  case "$1" in *K) echo $((n << 10)) ;; *M) echo $((n << 20)) ;; *G) echo $((n << 30)) ;; *) echo "$n" ;; esac
}
human() { # bytes -> "1 MiB"
  awk -v b="$1" 'BEGIN { if (b >= 1073741824) printf "%g GiB", b / 1073741824;
    else if (b >= 1048576) printf "%g MiB", b / 1048576; else printf "%g KiB", b / 1024 }'
}

echo "generating inputs in $work"
SECONDS=0
"$gen" block block.bin
"$gen" cfg 10K bench.cfg
touch -d '2001-02-03 04:05:06' bench.cfg # even seconds: DOS time words keep them exactly
declare -A label_at records
for s in 200K "${exe_sizes[@]}"; do label_at[$s]=$("$gen" exe "$(bytes "$s")" "exe_$s.exe"); done
for s in 100K "${dump_sizes[@]}"; do records[$s]=$("$gen" dump "$(bytes "$s")" "dump_$s.YAC"); done
# ROX/ROX.EXE of 256 MiB in a 2 GiB HDI image, and the same bytes on the host.
"$gen" image 2G 256M DISK.HDI >/dev/null
"$gen" exe 256M exe_image.exe >/dev/null
echo "  done in ${SECONDS}s"

label_regex='\x82\x62\x82\x65\x82\x66\x8F\xEE\x95\xF1\x00'
hand_cmd() { # the pipeline a user would write: find the label's offset, overwrite the block there
  echo "off=\$(grep -m1 -obUaP '$label_regex' $1 | cut -d: -f1) &&" \
    "dd if=block.bin of=$1 bs=8240 count=1 seek=\$off oflag=seek_bytes conv=notrunc status=none"
}
block_at() { tail -c +"$(($2 + 1))" "$1" | head -c 8240; }

# ---- checks: a tool that does not do its job is not timed -------------------------------
reset_epoch=$(date -d '1994-10-01 12:00:00' +%s)
rox_ok=1 rox_why="" chart_ok=1 chart_why=""
check_roxcust() { # FILE SIZE-KEY
  local f=$1 at=${label_at[$2]}
  bash -c "$(hand_cmd "$f")"
  block_at "$f" "$at" >hand.blk
  "$roxcust" -r -d7489 -t24576 -e"$f" >out.txt 2>&1 || { rox_why="reset mode exit status $?"; return 1; }
  [ "$(stat -c %Y "$f")" = "$reset_epoch" ] || { rox_why="reset mode did not stamp $f: $(head -c 200 out.txt)"; return 1; }
  block_at "$f" "$at" >reset.blk
  cmp -s hand.blk reset.blk && { rox_why="reset mode left the block unchanged"; return 1; }
  "$roxcust" -e"$f" -ibench.cfg >out.txt 2>&1 || { rox_why="file mode exit status $?"; return 1; }
  [ "$(stat -c %Y "$f")" = "$(stat -c %Y bench.cfg)" ] || { rox_why="file mode did not stamp $f: $(head -c 200 out.txt)"; return 1; }
  block_at "$f" "$at" >file.blk
  cmp -s reset.blk file.blk && { rox_why="file mode wrote the default block"; return 1; }
  [ "$(head -c 11 file.blk | od -An -tx1 | tr -d ' \n')" = 8262826582668fee95f100 ] ||
    { rox_why="the label is gone after file mode"; return 1; }
  return 0
}
check_chartlst() { # SIZE-KEY
  local s=$1 lines
  "$chartlst" "dump_$s.YAC" "list_$s.lst" 0 || { chart_why="exit status $? on dump_$s.YAC"; return 1; }
  lines=$(wc -l <"list_$s.lst")
  [ "$lines" = "${records[$s]}" ] || { chart_why="$lines listing lines for ${records[$s]} records"; return 1; }
  return 0
}
for s in 200K "${exe_sizes[@]}"; do
  [ "$rox_ok" = 1 ] && { check_roxcust "exe_$s.exe" "$s" || rox_ok=0; }
done
for s in 100K "${dump_sizes[@]}"; do
  [ "$chart_ok" = 1 ] && { check_chartlst "$s" || chart_ok=0; }
done
# Inside the image: the patch succeeds, and a dry run then finds nothing left to change.
image_ok=1 image_why=""
if ! "$roxcust" -eDISK.HDI::ROX/ROX.EXE -ibench.cfg >out.txt 2>&1; then
  image_ok=0 image_why="file mode exit status: $(head -c 200 out.txt)"
elif ! "$roxcust" --diff -eDISK.HDI::ROX/ROX.EXE -ibench.cfg >out.txt 2>&1; then
  image_ok=0 image_why="the block is not in the image after the patch: $(head -c 200 out.txt)"
fi
echo "check roxcust:  $([ "$rox_ok" = 1 ] && echo ok || echo "FAILED ($rox_why)")"
echo "check image:    $([ "$image_ok" = 1 ] && echo ok || echo "FAILED ($image_why)")"
echo "check chartlst: $([ "$chart_ok" = 1 ] && echo ok || echo "FAILED ($chart_why)")"

# ---- measuring ------------------------------------------------------------------------
# rows.tsv: group, name, input bytes, median seconds, peak RSS KiB, output bytes
: >rows.tsv
runs_for() { # SIZE-KEY -> timed runs
  if [ -n "${BENCH_RUNS:-}" ]; then echo "$BENCH_RUNS"; return; fi
  case "$1" in 1G | 256M) echo 10 ;; 64M) echo 20 ;; typical) echo 200 ;; *) echo 40 ;; esac
}
peak_rss() { # CMD... -> KiB
  /usr/bin/time -f %M -o rss.txt "$@" >/dev/null 2>&1 || true
  tail -n 1 rss.txt
}
# measure GROUP INPUT-BYTES OUTFILE-OR-- RUNS MODE NAME CMD NAME CMD ...
# MODE: "" runs each command in a shell; -N without one; sync runs it in a shell after a sync,
# so that a command that writes much never pays for the writeback of the one timed before it.
measure() {
  local group=$1 in_bytes=$2 outfile=$3 runs=$4 mode=$5; shift 5
  local shell_opt=""
  case "$mode" in -N) shell_opt=-N ;; sync) shell_opt="--prepare sync" ;; esac
  local names=() cmds=() args=()
  while [ $# -gt 0 ]; do names+=("$1"); cmds+=("$2"); args+=(-n "$1" "$2"); shift 2; done
  echo "  $group: ${names[*]}"
  if ! hyperfine $shell_opt --warmup 2 --runs "$runs" --export-csv times.csv --style none \
    "${args[@]}" >hyperfine.log 2>&1; then
    echo "hyperfine failed in group $group:" >&2
    tail -n 20 hyperfine.log >&2
    exit 1
  fi
  local i median rss out
  for i in "${!cmds[@]}"; do
    median=$(awk -F, -v row=$((i + 2)) 'NR == row { print $4 }' times.csv)
    if [ "$mode" != -N ]; then rss=$(peak_rss sh -c "${cmds[$i]}"); else rss=$(peak_rss ${cmds[$i]}); fi
    out=0
    case "${names[$i]}" in chartlst) out=$(stat -c %s "$outfile") ;; esac
    printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$group" "${names[$i]}" "$in_bytes" "$median" "$rss" "$out" >>rows.tsv
  done
}

echo "measuring (hyperfine, medians; peak RSS from /usr/bin/time -f %M)"
for s in "${exe_sizes[@]}"; do
  f="exe_$s.exe"
  set -- "reset" "$roxcust -r -d7489 -t24576 -e$f" "file mode" "$roxcust -e$f -ibench.cfg"
  [ "$rox_ok" = 1 ] || set --
  measure "roxcust $s" "$(bytes "$s")" - "$(runs_for "$s")" "" "$@" \
    "cat" "cat $f > /dev/null" "grep + dd" "$(hand_cmd "$f")"
done
for s in "${dump_sizes[@]}"; do
  set -- "chartlst" "$chartlst dump_$s.YAC list_$s.lst 0"
  [ "$chart_ok" = 1 ] || set --
  measure "chartlst $s" "$(bytes "$s")" "list_$s.lst" "$(runs_for "$s")" sync "$@" \
    "cat" "cat dump_$s.YAC > cat_$s.out" "cat + sync" "cat dump_$s.YAC > cat_$s.out && sync cat_$s.out"
  rm -f "cat_$s.out" "list_$s.lst"
done
# A typical run beside the same tool doing no work (the usage text; a dump with only its
# header) and beside true: the difference is the work, the rest is process start.
printf '12345678FE10\r\n' >dump_empty.YAC
set -- "true" "true"
[ "$chart_ok" = 1 ] && set -- "chartlst" "$chartlst dump_100K.YAC list_100K.lst 0" \
  "chartlst 0" "$chartlst dump_empty.YAC list_empty.lst 0" "$@"
[ "$rox_ok" = 1 ] && set -- "reset" "$roxcust -r -d7489 -t24576 -eexe_200K.exe" \
  "file mode" "$roxcust -eexe_200K.exe -ibench.cfg" "roxcust -h" "$roxcust -h" "$@"
[ "$image_only" = 1 ] || measure "typical" 0 list_100K.lst "$(runs_for typical)" -N "$@"
# The same file patched inside the image and on the host, and read once by cat.
set -- "in image" "$roxcust -eDISK.HDI::ROX/ROX.EXE -ibench.cfg" "host file" "$roxcust -eexe_image.exe -ibench.cfg"
[ "$image_ok" = 1 ] || set --
measure "image 256M" "$(bytes 256M)" - "$(runs_for 256M)" "" "$@" "cat" "cat exe_image.exe > /dev/null"

# ---- the table ------------------------------------------------------------------------
# Where the figures were measured: the same build can differ by a factor of six between
# processors (bench/README.md), so the table names the machine.
cpu=$(sed -n 's/^model name[[:space:]]*: *//p' /proc/cpuinfo 2>/dev/null | head -n 1)
[ -n "$cpu" ] || cpu=$(lscpu 2>/dev/null | sed -n 's/^Model name: *//p' | head -n 1)
os=$(. /etc/os-release 2>/dev/null && echo "${PRETTY_NAME:-}")
machine="${cpu:-unknown processor}, $(nproc) processors; kernel $(uname -r)${os:+; $os}"
echo
awk -F'\t' -v rox_ok="$rox_ok" -v chart_ok="$chart_ok" -v rox_why="$rox_why" \
  -v chart_why="$chart_why" -v image_ok="$image_ok" -v image_why="$image_why" -v quick="$quick" \
  -v image_only="$image_only" -v machine="$machine" '
function ms(s) { return s < 0.01 ? sprintf("%.2f ms", s * 1000) : sprintf("%.1f ms", s * 1000) }
function mib(k) { return sprintf("%.1f MiB", k / 1024) }
function ratio(a, b) { return b > 0 ? sprintf("x%.2f", a / b) : "-" }
{
  g = $1; n = $2; row[NR] = $0; med[g, n] = $4; rss[g, n] = $5; inb[g] = $3
  if (!(g in seen)) { seen[g] = 1; order[++ng] = g }
}
END {
  sep = "-----------------------------------------------------------------------------------------------------"
  print "measured on " machine
  printf "%-16s %-10s %10s %8s %8s %8s %10s %11s\n", "input", "command", "median", "vs cat", "vs hand", "vs true", "MB/s", "peak RSS"
  print sep
  for (i = 1; i <= NR; i++) {
    split(row[i], f, "\t"); g = f[1]; n = f[2]
    if (g != last && last != "") print ""
    last = g
    thr = (f[3] > 0) ? sprintf("%.0f", f[3] / f[4] / 1e6) : "-"
    vc = ((g, "cat") in med && n != "cat") ? ratio(f[4], med[g, "cat"]) : ""
    vh = ((g, "grep + dd") in med && n != "grep + dd") ? ratio(f[4], med[g, "grep + dd"]) : ""
    vt = ((g, "true") in med && n != "true") ? ratio(f[4], med[g, "true"]) : ""
    label = g; sub(/^roxcust |^chartlst /, "", label)
    if (g ~ /^roxcust/) label = "exe " label; else if (g ~ /^chartlst/) label = "dump " label
    else if (g ~ /^image/) label = "exe 256M in HDI"
    else label = "typical"
    extra = (f[6] > 0) ? sprintf("  (listing %s)", mib(f[6] / 1024)) : ""
    printf "%-16s %-10s %10s %8s %8s %8s %10s %11s%s\n", label, n, ms(f[4]), vc, vh, vt, thr, mib(f[5]), extra
  }
  print sep
  print "targets"
  nbig = quick ? split("roxcust 64M", big, "|") : split("roxcust 256M|roxcust 1G", big, "|")
  if (image_ok == 1) {
    r = med["image 256M", "in image"] / med["image 256M", "host file"]
    target("256 MiB inside a 2 GiB FAT32 image: at most 1.5x on the host", sprintf("%.2fx", r), r <= 1.5)
    target("inside the image: peak RSS under 8 MiB", mib(rss["image 256M", "in image"]), rss["image 256M", "in image"] < 8192)
  } else print "  image: not measured, its check failed: " image_why
  if (image_only == 1) {
  } else if (rox_ok == 1) {
    for (m = 1; m <= 2; m++) {
      n = (m == 1) ? "reset" : "file mode"
      for (j = 1; j <= nbig; j++) {
        r = med[big[j], n] / med[big[j], "cat"]
        target(big[j] " " n ": at most 1.5x cat", sprintf("%.2fx", r), r <= 1.5)
      }
      # The same small buffers whatever the size of the executable.
      worst = 0
      for (i = 1; i <= ng; i++) {
        g = order[i]; if (g !~ /^roxcust/) continue
        if (rss[g, n] > worst) { worst = rss[g, n]; worst_at = g }
      }
      target("roxcust " n ": peak RSS <= 4 MiB at every size", mib(worst) " (" substr(worst_at, 9) ")", worst <= 4096)
      # Linear growth: time per MiB on the largest input against the 64 MiB one (the 1 MiB run
      # is dominated by process start).
      if (!quick) {
        a = med["roxcust 64M", n] / 64; b = med["roxcust 1G", n] / 1024
        target("roxcust " n ": linear (ms/MiB 1G <= 1.25x 64M)", sprintf("%.3f vs %.3f", b * 1000, a * 1000), b <= 1.25 * a)
      }
    }
  } else print "  roxcust: not measured, its check failed: " rox_why
  if (image_only == 1) {
  } else if (chart_ok == 1) {
    for (i = 1; i <= ng; i++) {
      g = order[i]; if (g !~ /^chartlst/) continue
      r = med[g, "chartlst"] / med[g, "cat"]
      if (g != "chartlst 1M") target(g ": at most 2x cat > OUT", sprintf("%.2fx", r), r <= 2)
      # chartlst makes its listing durable before it says it is done; cat does not.
      r = med[g, "chartlst"] / med[g, "cat + sync"]
      if (g != "chartlst 1M") target(g ": at most 2x cat > OUT && sync OUT", sprintf("%.2fx", r), r <= 2)
      target(g ": peak RSS under 4 MiB", mib(rss[g, "chartlst"]), rss[g, "chartlst"] < 4096)
    }
  } else print "  chartlst: not measured, its check failed: " chart_why
  # Dominated by process start: the work takes less time than starting the same tool.
  split("reset|roxcust -h|file mode|roxcust -h|chartlst|chartlst 0", pair, "|")
  for (i = 1; i <= 6; i += 2) {
    n = pair[i]; z = pair[i + 1]
    if (!(("typical", n) in med)) continue
    target("typical " n ": start-up dominated (<= 2x " z ")", sprintf("%s vs %s", ms(med["typical", n]), ms(med["typical", z])), med["typical", n] <= 2 * med["typical", z])
  }
}
function target(what, value, ok) { printf "  %-58s %-22s %s\n", what, value, ok ? "holds" : "MISSED" }
' rows.tsv
