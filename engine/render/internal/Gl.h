#pragma once
// The one place GL comes from. Desktop builds load it through epoxy; the web build (WebGL 2, which
// is GL ES 3.0) takes emscripten's GLES 3 headers, and nothing else in the tree names a GL header.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
