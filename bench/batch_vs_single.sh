#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One batch of every class of the tolerance file (each at the top of its
# size range) against 50 single galvora-cli calls, in one run, several
# rounds, so that both meet the same machine. Prints each round and the
# medians with their ratio. Run from a build's bin/ folder:
#   ../../bench/batch_vs_single.sh [ROUNDS]
set -euo pipefail
rounds="${1:-7}"
cli=./galvora-cli
queries="$(mktemp)"
trap 'rm -f "$queries"' EXIT

# The upper bound of each of the 41 size ranges, a size inside the range.
./galvora-data dump dravimor.dan | awk -F, '
  BEGIN { split("3 6 10 14 18 24 30 40 50 65 80 100 120 140 160 180 200 225 250 280 315 355 400 450 500 560 630 710 800 900 1000 1120 1250 1400 1600 1800 2000 2240 2500 2800 3150", up, " ") }
  NR > 1 { print up[$4], $2 $3 }' > "$queries"
echo "queries in the batch: $(wc -l < "$queries")"

now() { date +%s%N; }
batch=()
single=()
for ((r = 1; r <= rounds; ++r)); do
  t0=$(now)
  "$cli" - < "$queries" > /dev/null || true
  t1=$(now)
  for ((i = 0; i < 50; ++i)); do "$cli" 25 H7 > /dev/null; done
  t2=$(now)
  batch+=($(((t1 - t0) / 1000000)))
  single+=($(((t2 - t1) / 1000000)))
  echo "round $r: batch ${batch[-1]} ms, 50 single calls ${single[-1]} ms"
done
median() { printf '%s\n' "$@" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
mb=$(median "${batch[@]}")
ms=$(median "${single[@]}")
echo "median: batch $mb ms, 50 single calls $ms ms, ratio $(awk -v b="$mb" -v s="$ms" 'BEGIN { printf "%.2f", b / s }')"
