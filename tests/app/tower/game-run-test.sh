#!/bin/sh
# The host program plays two levels of the game through its start screen: exit 0, one summary
# line a level and nothing else on a quiet console, the scene manager's lines in order with
# --log-events, every information line with --verbose, and the same report from two runs.
set -eu
tower=$1
dir=$2
rm -rf "$dir"
mkdir -p "$dir"
fail() { echo "FAIL: $*"; exit 1; }

"$tower" --headless --autoplay --levels 2 --report "$dir/a.json" --data-dir "$dir/a" \
  >"$dir/quiet.out" 2>"$dir/quiet.err" || fail "quiet run exits $?"
"$tower" --headless --autoplay --levels 2 --report "$dir/b.json" --data-dir "$dir/b" \
  --log-events >"$dir/events.out" 2>"$dir/events.err" || fail "run with --log-events exits $?"
"$tower" --headless --autoplay --levels 2 --data-dir "$dir/c" --verbose \
  >"$dir/verbose.out" 2>"$dir/verbose.err" || fail "verbose run exits $?"

cat >"$dir/summaries" <<'LINES'
level 1 seed 42: won, count 499 at the finish, 14 gates, 30.38 s game time
level 2 seed 7: won, count 493 at the finish, 18 gates, 37.52 s game time
LINES
cmp -s "$dir/quiet.out" "$dir/summaries" || fail "quiet output: $(cat "$dir/quiet.out")"
[ ! -s "$dir/quiet.err" ] || fail "quiet run wrote to standard error: $(cat "$dir/quiet.err")"
cmp -s "$dir/a.json" "$dir/b.json" || fail "two runs, different reports"
[ "$(grep -c '"level_id"' "$dir/a.json")" = 2 ] || fail "the report has not two entries"

grep -v '^level ' "$dir/events.out" >"$dir/events.lines" || true
cat >"$dir/events.expected" <<'LINES'
[info] ui scene loaded
[info] level_1 scene loaded
[info] Scene level_1 is unloading...
[info] level_1 is unloaded
[info] level_2 scene loaded
LINES
cmp -s "$dir/events.lines" "$dir/events.expected" || fail "scene manager lines: $(cat "$dir/events.out")"

grep -q '^\[info\] Multipliers: ' "$dir/verbose.out" || fail "no level summary with --verbose"
grep -q '^\[info\] analytics: design event' "$dir/verbose.out" || fail "no analytics line with --verbose"
grep -q '"level_win"' "$dir/a/analytics.jsonl" || fail "no level_win in the analytics file"
echo "ok"
