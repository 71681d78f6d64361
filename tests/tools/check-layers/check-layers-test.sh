#!/usr/bin/env bash
# Runs tools/check-layers on a small tree with one include of each kind and compares its findings
# with the expected lines: a checker that reports nothing would pass every real tree.
set -euo pipefail
checker=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
cd "$tree"
git init -q .

mkdir -p engine/core engine/render/internal engine/physics/internal framework/pool links
touch engine/core/Object.h engine/render/Mesh.h engine/render/internal/GlCache.h \
      engine/physics/internal/BodyCore.h engine/physics/Body.h
cat >engine/render/Mesh.cpp <<'CPP'
#include "engine/render/internal/GlCache.h"
#include "engine/core/Object.h"
CPP
cat >engine/physics/Body.cpp <<'CPP'
#include "engine/physics/Body.h"
#include "engine/render/internal/GlCache.h"
#include "framework/pool/Pool.h"
CPP
cat >framework/pool/Pool.h <<'CPP'
#include "engine/core/Object.h"
#include "engine/render/Mesh.h"
  #  include "engine/physics/Body.h"
CPP
printf 'engine_core\n' >links/engine_render.txt
printf 'engine_core\n' >links/engine_physics.txt
printf '\n' >links/engine_core.txt

# framework_pool reaches engine_core only through engine_physics: a link through a room counts.
printf 'engine_physics\nengine_render\nSDL2::SDL2\n' >links/framework_pool.txt
expected="engine/physics/Body.cpp includes engine/render/internal/GlCache.h from the internal folder of engine/render
engine/physics/Body.cpp includes framework/pool/Pool.h from a higher layer"

fail=0
actual=$(TOWER_LAYERS_ROOT=$tree "$checker" "$tree/links" | sort) && { echo "checker passed a bad tree"; fail=1; }
[ "$actual" = "$(sort <<<"$expected")" ] || { printf 'expected:\n%s\nactual:\n%s\n' "$expected" "$actual"; fail=1; }

# Without the links folder only the layer and internal rules apply.
actual=$(TOWER_LAYERS_ROOT=$tree "$checker" | sort) || true
[ "$actual" = "$(sort <<<"$expected")" ] || { printf 'without links, actual:\n%s\n' "$actual"; fail=1; }

# Dropping the internal include from another room and the upward include leaves a clean tree.
sed -i '2,3d' engine/physics/Body.cpp
TOWER_LAYERS_ROOT=$tree "$checker" "$tree/links" || { echo "a clean tree failed"; fail=1; }
printf 'engine_physics\n' >links/framework_pool.txt
out=$(TOWER_LAYERS_ROOT=$tree "$checker" "$tree/links") && { echo "missing link passed"; fail=1; }
[ "$out" = "framework/pool/Pool.h includes engine/render/Mesh.h but framework_pool does not link engine_render" ] \
    || { printf 'missing link, actual:\n%s\n' "$out"; fail=1; }
exit $fail
