#!/usr/bin/env bash
# Runs the header-alone build (cmake/HeaderAlone.cmake) on a small tree: a header that leans on
# an include it does not make and one that cannot be included twice must fail it, each by name;
# internal/ headers are not compiled on their own; without the two the build passes.
set -euo pipefail
repo=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
cd "$tree"
mkdir -p engine/core/internal
cat >CMakeLists.txt <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(planted LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 20)
add_library(engine_core STATIC engine/core/Good.cpp)
target_include_directories(engine_core PUBLIC \${PROJECT_SOURCE_DIR})
include($repo/cmake/HeaderAlone.cmake)
tower_header_alone()
CMAKE
printf '#pragma once\n#include <string>\ninline std::string Good() { return "good"; }\n' >engine/core/Good.h
printf '#include "engine/core/Good.h"\n' >engine/core/Good.cpp
# Leans on <string> without including it.
printf '#pragma once\ninline std::string Leaning() { return {}; }\n' >engine/core/Leaning.h
# No guard: a second include defines the function twice.
printf 'inline int Unguarded() { return 1; }\n' >engine/core/Unguarded.h
printf '#pragma once\ninline std::string Inner() { return {}; }\n' >engine/core/internal/Inner.h

fail=0
cmake -S . -B build -G Ninja >/dev/null
out=$(cmake --build build --target header_alone -- -k 0 2>&1) && { echo "planted headers passed"; fail=1; }
for bad in Leaning Unguarded; do
  grep -q "FAILED: .*engine/core/$bad.h.cpp.o" <<<"$out" || { echo "$bad.h did not fail"; fail=1; }
done
if grep -q "FAILED: .*Good.h.cpp.o\|Inner.h" <<<"$out"; then echo "a good or internal header was failed"; fail=1; fi

rm engine/core/Leaning.h engine/core/Unguarded.h
cmake -S . -B build >/dev/null
cmake --build build --target header_alone >/dev/null 2>&1 || { echo "a clean tree failed"; fail=1; }
exit $fail
