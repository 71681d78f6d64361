#include "content/demo/DemoParts.h"

namespace content {

void AddDemoVisuals(engine::Scene& /*scene*/) {}

}  // namespace content
