#!/usr/bin/env bash
# The job count the build and test scripts take (tools/jobs.sh): each way of giving it, the
# arguments left for the configure step, and the refusals.
set -uo pipefail
helper=$1
fail=0
cores=$(nproc)

# TOWER_JOBS, arguments → "jobs|the arguments left"
check() {
    local env=$1 want=$2
    shift 2
    local got
    got=$(TOWER_JOBS=$env bash -c 'source "$1"; shift; take_jobs "$@"; echo "$jobs|${args[*]}"' sh "$helper" "$@")
    [ "$got" = "$want" ] || { echo "TOWER_JOBS='$env' $*: expected '$want', got '$got'"; fail=1; }
}
check "" "$cores|"
check "" "$cores|-DX=1" -DX=1
check "" "3|" -j 3
check "" "3|-DX=1 -DY=2" -DX=1 -j3 -DY=2
check "" "2|-DX=1" --jobs 2 -DX=1
check "" "7|" --jobs=7
check "4" "4|"
check "4" "2|-DX=1" -DX=1 -j 2
check "" "8|" -j 08

# refused: exit code 2 and a line naming the bad count
refused() {
    local env=$1
    shift
    local out rc
    out=$(TOWER_JOBS=$env bash -c 'source "$1"; shift; take_jobs "$@"; echo "ran on"' sh "$helper" "$@" 2>&1)
    rc=$?
    [ "$rc" = 2 ] && [[ $out == *"jobs"* ]] && [[ $out != *"ran on"* ]] \
        || { echo "TOWER_JOBS='$env' $*: expected a refusal, got rc=$rc '$out'"; fail=1; }
}
refused "" -j 0
refused "" -j x
refused "" --jobs=-3
refused "" -j
refused "many"
exit $fail
