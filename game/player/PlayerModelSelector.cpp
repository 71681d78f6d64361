/*
 * Prepares the models at initialization and passes trigger contacts on to the signal's
 * subscribers.
 */
#include "game/player/PlayerModelSelector.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "game/player/PlayerModelControllerBase.h"

namespace game {

void PlayerModelSelector::Init() {
    _iconIndex->SetValue(ModelController().IconIndex());
    _countPrefix->SetValue(ModelController().CountPrefix());
    std::vector<PlayerModelControllerBase*> models;
    Owner().FindComponentsInSubtree(models, false);
    // Runs for all models before Activate, since Init hides the model, the chosen one included,
    // and zeroes the count.
    for (PlayerModelControllerBase* model : models) model->Init(*this);
    ModelController().Activate();
}

void PlayerModelSelector::OnTriggerContact(engine::Collider& other) {
    onTrigger.Invoke(other);
}

}  // namespace game
