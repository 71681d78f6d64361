#pragma once
#include <vector>

#include "engine/serialization/Value.h"

namespace engine::nrbf {

// The slots of an array's items or a class instance's values; null for any other value and for
// an empty reference.
std::vector<Value>* SlotsOf(const Value& value);

// For a graph built by hand with strong pointers all round: walks it depth-first from `root` in
// slot order and turns every slot that refers back to an enclosing object into a back
// reference, so that the graph no longer owns itself and is freed with its root. The reader
// already delivers graphs in this form. Returns the number of slots changed.
int MarkBackReferences(Value& root);

}  // namespace engine::nrbf
