#include "content/demo/DemoParts.h"

namespace content {

void AddDemoAudioAndFeedback(engine::Scene& /*scene*/) {}

}  // namespace content
