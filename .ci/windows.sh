#!/usr/bin/env bash
# Windows CI: cross-builds roxcust.exe and chartlst.exe with mingw-w64, runs
# the unit tests under Wine, then runs both programs under Wine on small
# fixtures and compares what they write, byte for byte, with what the Linux
# build writes from the same input. Installs what a fresh Debian machine
# lacks; needs no display; exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

. .ci/install_missing.sh  # the scripts run from the project root
# tzdata: both sides read zone names such as Asia/Tokyo (Wine through the host's C library).
install_missing cmake ninja-build g++ googletest g++-mingw-w64-x86-64-posix wine64 tzdata

# Debian's wine64 keeps its loader and server outside PATH.
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64

work=$(mktemp -d)
export WINEPREFIX="$work/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
cleanup() {
  "$wineserver" -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

echo "== Wine prefix in $WINEPREFIX"
mkdir -p "$WINEPREFIX"
# One server for the whole run, so each test does not start its own.
"$wineserver" -p
"$wine" wineboot --init 2>/dev/null

echo "== Windows build and unit tests"
# One command a line: set -e lets a failure inside an && list through.
cmake --preset windows
cmake --build --preset windows
ctest --preset windows

echo "== Linux build, the reference for the end-to-end runs"
cmake --preset release
cmake --build --preset release

# Local time away from UTC, the same for both sides (Wine takes its zone from TZ).
export TZ=JST-9
# The Shift-JIS messages on both sides: Linux would print UTF-8 under a UTF-8 locale.
export LC_ALL=C

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# run SIDE DIR PROGRAM ARGS...: runs the Linux or the Windows build of PROGRAM
# in DIR; its standard output goes to DIR/stdout, its standard error to
# DIR/stderr, its exit status to DIR/status. The Linux side prints the
# Shift-JIS form of the messages, as the Windows side does into a file.
run() {
  local side=$1 dir=$2 program=$3
  shift 3
  local status=0 where
  case $program in
    roxcust) where=customizer/roxcust ;;
    chartlst) where=chartlist/chartlst ;;
  esac
  if [ "$side" = windows ]; then
    (cd "$dir" && "$wine" "$root/build/windows/$where.exe" "$@" >stdout 2>stderr) || status=$?
  else
    (cd "$dir" && LC_ALL=C "$root/build/release/$where" "$@" >stdout 2>stderr) || status=$?
  fi
  echo "$status" >"$dir/status"
}

# A synthetic viewer executable: filler with the block's label at 0x3000 and
# room for the whole block behind it.
make_exe() {
  {
    printf 'MZ'
    head -c $((0x3000 - 2)) /dev/zero | tr '\0' 'x'
    printf '\x82\x62\x82\x65\x82\x66\x8f\xee\x95\xf1\x00'
    head -c $((8240 - 11 + 0x1000)) /dev/zero | tr '\0' 'y'
  } >"$1"
}

stamp_of() { date -r "$1" '+%Y-%m-%d %H:%M:%S'; }

# The Windows side writes its messages in text mode, with CR LF line ends.
crlf() { perl -pe 's/\n/\r\n/'; }

# same CASE: both sides exited 0 and wrote the same bytes.
same() {
  local name=$1 l=$2 w=$3 file=$4
  [ "$(cat "$l/status")" = 0 ] || fail "$name: Linux exit status $(cat "$l/status")"
  [ "$(cat "$w/status")" = 0 ] || fail "$name: Windows exit status $(cat "$w/status")"
  cmp -s "$l/$file" "$w/$file" || fail "$name: $file differs between Linux and Windows"
}

echo "== roxcust, reset mode"
for side in linux windows; do
  d="$work/reset/$side"
  mkdir -p "$d"
  make_exe "$d/ROX.EXE"
  cp "$d/ROX.EXE" "$d/before"
  run "$side" "$d" roxcust -r -d7489 -t24576
  cmp -s "$d/before" "$d/ROX.EXE" && fail "reset ($side): ROX.EXE unchanged"
  [ "$(stamp_of "$d/ROX.EXE")" = "1994-10-01 12:00:00" ] ||
    fail "reset ($side): ROX.EXE dated $(stamp_of "$d/ROX.EXE")"
done
same reset "$work/reset/linux" "$work/reset/windows" ROX.EXE
crlf <"$work/reset/linux/stdout" | cmp -s - "$work/reset/windows/stdout" ||
  fail "reset: messages differ"

echo "== roxcust, reset mode in zones given by name"
# Windows takes local time from the system's zone (under Wine, the one TZ names), never from the
# C run-time's reading of TZ, which makes up a zone for such a name. On 2006-03-20 New York kept
# standard time under that year's rules and would keep summer time under today's.
while read -r zone date epoch; do
  for side in linux windows; do
    d="$work/zone/${zone//\//-}-$date/$side"
    mkdir -p "$d"
    make_exe "$d/ROX.EXE"
    (export TZ=$zone && run "$side" "$d" roxcust -r "-d$date" -t24576 </dev/null)
    [ "$(cat "$d/status")" = 0 ] || fail "$zone -d$date ($side): exit status $(cat "$d/status")"
    stamp=$(date -r "$d/ROX.EXE" +%s)
    [ "$stamp" = "$epoch" ] ||
      fail "$zone -d$date ($side): ROX.EXE dated $(TZ=UTC stamp_of "$d/ROX.EXE") UTC"
  done
done <<'ZONES'
Asia/Tokyo 7489 780980400
Asia/Tokyo 13428 1142823600
America/New_York 7489 781027200
America/New_York 13428 1142874000
ZONES

echo "== roxcust, file mode"
for side in linux windows; do
  d="$work/file/$side"
  mkdir -p "$d"
  make_exe "$d/ROX.EXE"
  printf ';comment\r\nROX@TAB=8\r\nROX@SCROLLSPEED=3\r\n' >"$d/ROX.CFG"
  touch -d '2001-02-03 04:05:06' "$d/ROX.CFG"
  run "$side" "$d" roxcust
  [ "$(stamp_of "$d/ROX.EXE")" = "2001-02-03 04:05:06" ] ||
    fail "file mode ($side): ROX.EXE dated $(stamp_of "$d/ROX.EXE")"
done
same "file mode" "$work/file/linux" "$work/file/windows" ROX.EXE
crlf <"$work/file/linux/stdout" | cmp -s - "$work/file/windows/stdout" ||
  fail "file mode: messages differ"

echo "== roxcust, direct-line mode"
for side in linux windows; do
  d="$work/direct/$side"
  mkdir -p "$d"
  make_exe "$d/ROX.EXE"
  run "$side" "$d" roxcust -r -d7489 -t24576
  printf '' >"$d/ROX.CFG"
  touch -d '2001-02-03 04:05:06' "$d/ROX.CFG"
  cp "$d/ROX.EXE" "$d/before"
  # The messages name the located ROX.CFG, whose path each host writes its own way.
  run "$side" "$d" roxcust 'ROX@TAB=2'
  cmp -s "$d/before" "$d/ROX.EXE" && fail "direct line ($side): ROX.EXE unchanged"
  [ "$(stamp_of "$d/ROX.EXE")" = "2001-02-03 04:05:06" ] ||
    fail "direct line ($side): ROX.EXE dated $(stamp_of "$d/ROX.EXE")"
done
same "direct line" "$work/direct/linux" "$work/direct/windows" ROX.EXE

echo "== chartlst"
for side in linux windows; do
  d="$work/chart/$side"
  mkdir -p "$d"
  cp testdata/chartlist/WORKED.YAC "$d/"
  run "$side" "$d" chartlst WORKED listing.txt 0
  cmp -s testdata/chartlist/WORKED.LST "$d/listing.txt" ||
    fail "chartlst ($side): listing differs from testdata/chartlist/WORKED.LST"
  [ ! -s "$d/stdout" ] || fail "chartlst ($side): printed something"
done
same chartlst "$work/chart/linux" "$work/chart/windows" listing.txt

echo "== chartlst, failures"
for side in linux windows; do
  d="$work/chartfail/$side"
  mkdir -p "$d/sub.d"
  cp testdata/chartlist/WORKED.YAC "$d/CHART.YAC"
  run "$side" "$d" chartlst sub.d/MISSING.DAT listing.txt 1
  [ "$(cat "$d/status")" = 1 ] || fail "chartlst missing dump ($side): exit status $(cat "$d/status")"
  [ ! -e "$d/listing.txt" ] || fail "chartlst missing dump ($side): a listing was written"
  mv "$d/stderr" "$d/missing.err"
  run "$side" "$d" chartlst CHART CHART.YAC
  [ "$(cat "$d/status")" = 1 ] || fail "chartlst own dump ($side): exit status $(cat "$d/status")"
  cmp -s testdata/chartlist/WORKED.YAC "$d/CHART.YAC" || fail "chartlst own dump ($side): dump changed"
  cat "$d/missing.err" "$d/stderr" >"$d/messages"
  [ "$(wc -l <"$d/messages")" = 2 ] || fail "chartlst failures ($side): not one line each"
  [ ! -s "$d/stdout" ] || fail "chartlst failure ($side): printed on standard output"
done
crlf <"$work/chartfail/linux/messages" | cmp -s - "$work/chartfail/windows/messages" ||
  fail "chartlst failures: messages differ"

if [ "$failures" -gt 0 ]; then
  echo "== $failures end-to-end check(s) failed"
  exit 1
fi
echo "== Windows build, unit tests and end-to-end runs passed"
