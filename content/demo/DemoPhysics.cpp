#include "content/demo/DemoParts.h"

namespace content {

void AddDemoPhysics(engine::Scene& /*scene*/) {}

}  // namespace content
