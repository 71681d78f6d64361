#pragma once
// The one place GL comes from. Desktop builds load it through epoxy; a phone build would include
// its GLES 3 headers here instead, and nothing else in the tree names a GL header.
#include <epoxy/gl.h>
