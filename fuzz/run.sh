#!/usr/bin/env bash
# Builds the fuzz preset and runs every harness for SECONDS (default 30) on a
# scratch copy of its seed corpus, so the committed seeds stay as they are.
# Prints each harness's executions; exits non-zero when a harness finds a fault
# (the crashing input is kept in the scratch directory, which is then named).
set -euo pipefail
seconds=${1:-30}
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
work=$(mktemp -d)
if ! { cmake --preset fuzz && cmake --build --preset fuzz; } >"$work/build.log" 2>&1; then
  tail -n 40 "$work/build.log"
  exit 1
fi
# The configuration words, written by the fuzz build from the key tables.
dict=$root/build/fuzz/fuzz/setting_keys.dict
status=0
run() {  # run NAME MAX_LEN [extra flags]
  local name=$1 max_len=$2
  shift 2
  mkdir -p "$work/$name"
  cp fuzz/corpus/"$name"/* "$work/$name"/
  local log="$work/$name.log"
  if (cd "$work" && "$root/build/fuzz/fuzz/${name}_fuzzer" "$work/$name" \
        -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 "$@" >"$log" 2>&1); then
    printf '%-18s %12s executions, no fault\n' "$name" \
      "$(grep -m1 -oP 'stat::number_of_executed_units:\s*\K[0-9]+' "$log")"
  else
    printf '%-18s FAULT: see %s\n' "$name" "$log"
    tail -n 40 "$log"
    status=1
  fi
}
run setting_line 4096 -dict="$dict"
run config_file 65536 -dict="$dict"
run config_check 65536 -dict="$dict"
run config_round_trip 65536 -dict="$dict"
run command_line 1024
run chart_dump 65536
run disk_image 131072
if [ "$status" -eq 0 ]; then rm -rf "$work"; else echo "inputs kept in $work"; fi
exit "$status"
