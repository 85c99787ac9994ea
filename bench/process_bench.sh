#!/usr/bin/env bash
# The CPU time (user + system, the median of 30 runs) qmchart takes for a few
# everyday commands: a chart as JSON (a recent and an old date), a month of
# find with a condition, the list of a case library of 1,000 cases, --help.
# Run by hand on a Release build, e.g. to compare two builds:
#   bash bench/process_bench.sh build-release/cli/qmchart build-release/bench/cpu_time
# Usage: bash bench/process_bench.sh [QMCHART [CPU_TIME]]   (defaults: build/cli/qmchart, build/bench/cpu_time)
set -euo pipefail
cd "$(dirname "$0")/.."
qmchart="$(realpath "${1:-build/cli/qmchart}")"
cpu_time="$(realpath "${2:-build/bench/cpu_time}")"
runs=30

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# A library of 1,000 cases, made by one import (the charts are computed then).
{
  printf '{"format": "qmpan-cases", "version": 1, "cases": [\n'
  for ((n = 0; n < 1000; n++)); do
    [ "$n" -gt 0 ] && printf ',\n'
    printf '{"moment": "%04d-%02d-%02d %02d:%02d", "method": "%s", "title": "案例%d 问财运", "category": "求财", ' \
      $((1950 + n % 80)) $((1 + n % 12)) $((1 + n % 28)) $((n % 24)) $((n % 60)) \
      "$(case $((n % 3)) in 0) echo 拆补;; 1) echo 阴盘;; *) echo 天乙;; esac)" "$n"
    printf '"question": "今年财运如何，生门临乙", "reading": "开门见喜，六合临门。值符落宫，太阴护佑。", "tags": ["财运", "第%d组"]}' $((n % 20))
  done
  printf '\n]}\n'
} > "$scratch/cases.json"
"$qmchart" case import "$scratch/cases.json" --db "$scratch/cases.sqlite" > /dev/null

measure() {
  local name="$1"
  shift
  printf '%-28s ' "$name"
  "$cpu_time" "$runs" "$qmchart" "$@"
}

echo "qmchart: $qmchart"
measure "--json 2024-03-05 14:07" --json 2024-03-05 14:07
measure "--json 1500-06-01 12:00" --json 1500-06-01 12:00
measure "find, 30 days, 开门@坤" find --from 2026-12-13 --to 2027-01-11 --where 开门@坤
measure "case list, 1,000 cases" case list --db "$scratch/cases.sqlite"
measure "--help" --help
