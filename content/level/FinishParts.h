#pragma once
#include <string>

#include "content/player/PlayerModels.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Types.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "framework/audio/AudioEvent.h"
#include "game/platforms/FinishPlatform.h"

namespace content {

// The pieces of the finish around its platform: the ground, the truck with its bed, wheel
// trails and start sound, the weight gauge on the truck, the landing point and the camera target
// that frames it all. Sizes are in FinishLayout. Each adds children under `finish`'s object and
// fills in the finish platform's authored fields.
class FinishParts {
public:
    // The landing point suits `model`: a crowd flies as a block whose rows run back from its
    // arcs' radius in front of its centre, so it aims that much further forward than a single
    // body, which lands in the middle of the bed.
    static void AddTruck(game::FinishPlatform& finish, tarnwick::Runtime::Audio::AudioEvent* sound,
                         PlayerModel model);
    static void AddGround(game::FinishPlatform& finish);
    static void AddCameraTarget(game::FinishPlatform& finish);

private:
    static engine::SceneObject& Block(engine::Transform& parent, const std::string& name,
                                      engine::Material& material, const engine::Vector3& centre,
                                      const engine::Vector3& size);
    static engine::SceneObject& Wheel(engine::Transform& parent, const engine::Vector3& centre);
    static void AddGauge(game::FinishPlatform& finish, engine::Transform& truck);
    static void AddTrails(game::Truck& truck);
};

}  // namespace content
