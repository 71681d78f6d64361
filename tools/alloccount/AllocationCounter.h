#pragma once
#include <cstddef>

namespace alloccount {

// Heap allocations made by this program so far (operator new is replaced in this binary).
std::size_t Allocations();

}  // namespace alloccount
