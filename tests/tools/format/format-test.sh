#!/usr/bin/env bash
# tools/format on a small tree: --check lists exactly the files that differ from .clang-format and
# fails, changing nothing; a run without --check formats them; --check then passes. Named files
# limit it to those.
set -uo pipefail
repo=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/tools" "$tree/src"
cp "$repo/tools/format" "$tree/tools/"
cp "$repo/.clang-format" "$tree/"
cd "$tree"
git init -q .
printf 'int  Crooked( int a ){return a;}\n' >src/Crooked.cpp
printf 'int Straight(int a) {\n    return a;\n}\n' >src/Straight.cpp
printf '#pragma once\nstruct   Bent{int x;};\n' >src/Bent.h
git add -A
fail=0

out=$(tools/format --check 2>/dev/null) && { echo "--check passed a crooked tree"; fail=1; }
[ "$out" = "$(printf 'src/Bent.h\nsrc/Crooked.cpp')" ] || { printf 'listed:\n%s\n' "$out"; fail=1; }
git diff --quiet || { echo "--check changed files"; fail=1; }

tools/format src/Bent.h
out=$(tools/format --check 2>/dev/null)
[ "$out" = "src/Crooked.cpp" ] || { printf 'after formatting one file, listed:\n%s\n' "$out"; fail=1; }
[ "$(cat src/Bent.h)" = "$(printf '#pragma once\nstruct Bent {\n    int x;\n};')" ] ||
    { printf 'formatted as:\n%s\n' "$(cat src/Bent.h)"; fail=1; }

tools/format
tools/format --check || { echo "--check failed a formatted tree"; fail=1; }
[ "$(cat src/Crooked.cpp)" = "$(printf 'int Crooked(int a) {\n    return a;\n}')" ] ||
    { printf 'formatted as:\n%s\n' "$(cat src/Crooked.cpp)"; fail=1; }
exit $fail
