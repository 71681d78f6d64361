#pragma once
#include "engine/serialization/Value.h"

namespace engine::nrbf {

// For a graph built by hand with strong pointers all round: walks it depth-first from `root` in
// slot order and turns every slot that refers back to an enclosing object into a back
// reference, so that the graph no longer owns itself and is freed with its root. The reader
// already delivers graphs in this form. Returns the number of slots changed.
int MarkBackReferences(Value& root);

}  // namespace engine::nrbf
