/*
 * Holds a build open on the current Runtime until destroyed.
 */
#include "engine/core/BuildScope.h"

#include "engine/core/Runtime.h"

namespace engine {

BuildScope::BuildScope() {
    Runtime::Current().BeginBuild();
}
BuildScope::~BuildScope() {
    Runtime::Current().EndBuild();
}

}  // namespace engine
