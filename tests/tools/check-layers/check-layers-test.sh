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
printf 'engine_physics\nengine_render\n' >links/framework_pool.txt

# Public headers: one that includes its own room's internal header, one SDL, one Bullet; the
# standard library, GLM and a source file's own includes pass. A header in internal/ may include
# anything.
mkdir -p engine/audio/internal
touch engine/audio/internal/Device.h
cat >engine/audio/Output.h <<'CPP'
#include <memory>
#include <glm/glm.hpp>
#include "engine/audio/internal/Device.h"
CPP
cat >engine/audio/internal/Device.h <<'CPP'
#include <SDL.h>
CPP
cat >engine/audio/Output.cpp <<'CPP'
#include <SDL.h>
#include "engine/audio/internal/Device.h"
CPP
cat >engine/render/Window.h <<'CPP'
#include <string>
#  include   <SDL.h>
CPP
cat >engine/physics/Body.h <<'CPP'
#include <LinearMath/btVector3.h>
CPP
expected="engine/audio/Output.h is a public header and includes the internal header engine/audio/internal/Device.h
engine/physics/Body.h is a public header and includes the third-party header <LinearMath/btVector3.h>
engine/render/Window.h is a public header and includes the third-party header <SDL.h>"
actual=$(TOWER_LAYERS_ROOT=$tree "$checker" "$tree/links" | sort) && { echo "public headers passed"; fail=1; }
[ "$actual" = "$expected" ] || { printf 'public headers, actual:\n%s\n' "$actual"; fail=1; }

# The known list lets a listed header keep its include, and fails on a listed header that has
# none (any more).
mkdir -p tools
printf 'engine/physics/Body.h\nengine/render/Window.h\nengine/render/Mesh.h\n' >tools/check-layers-known.txt
expected="engine/audio/Output.h is a public header and includes the internal header engine/audio/internal/Device.h
engine/render/Mesh.h is on tools/check-layers-known.txt but includes nothing it must not; take it off the list"
actual=$(TOWER_LAYERS_ROOT=$tree "$checker" "$tree/links" | sort) && { echo "known list passed"; fail=1; }
[ "$actual" = "$expected" ] || { printf 'known list, actual:\n%s\n' "$actual"; fail=1; }
printf 'engine/physics/Body.h\nengine/render/Window.h\n' >tools/check-layers-known.txt
printf '#include <memory>\n' >engine/audio/Output.h
TOWER_LAYERS_ROOT=$tree "$checker" "$tree/links" || { echo "a clean tree with known leaks failed"; fail=1; }
exit $fail
