#pragma once
#include <cstdint>

#include "content/player/PlayerLook.h"
#include "content/player/PlayerModels.h"
#include "engine/core/Template.h"
#include "framework/audio/AudioEvent.h"
#include "framework/camera/CameraTarget.h"
#include "framework/values/EventObject.h"
#include "framework/values/ValueObjects.h"
#include "game/player/Player.h"
#include "game/player/PlayerSegment.h"
#include "game/player/PoolParticle.h"

namespace content {

// What a player answers to and publishes: shared values, the fail event, its camera target and
// its bounce sound.
struct PlayerWiring {
    tarnwick::Runtime::IntObject* count = nullptr;
    tarnwick::Runtime::IntObject* iconIndex = nullptr;
    tarnwick::Runtime::StringObject* countPrefix = nullptr;
    tarnwick::Runtime::IntObject* levelNumber = nullptr;
    tarnwick::Runtime::EventObject<>* onLevelFail = nullptr;
    tarnwick::Runtime::Cameras::TriDimensional::CameraTarget* cameraTarget = nullptr;
    tarnwick::Runtime::Audio::AudioEvent* bounceSound = nullptr;
    PlayerModel model = PlayerModel::Crowd;
    // Seeds the crowd's float cycles and bursts, so that a level looks the same every run.
    std::int32_t seed = 0;
};

// The player and the parts of its models.
class PlayerTemplates {
public:
    static constexpr float kMass = 0.5f;
    // The crowd's centre sits on the tower's axis, this far behind the body (which falls along
    // the fall line), so that its arcs wrap around the pillar on the camera's side.
    static constexpr float kCrowdCentreBehind = 2.4f;
    // The finish jump packs a crowd into rows of kBlockRow, kBlockSpacing apart both ways.
    static constexpr int kBlockRow = 10;
    static constexpr float kBlockSpacing = 0.3f;
    static constexpr const char* kCrowdPrefix = "\u00D7";
    static constexpr const char* kCharacterPrefix = "\u2665";

    // A crowd figure: the floating model with the posed figure below it, the colour setter on
    // the figure, a trigger sphere about its middle and a death burst.
    static engine::Template<game::PlayerSegment> Segment(const PlayerLook& look, std::int32_t seed);
    // The small white puff where a segment vanishes.
    static engine::Template<game::PoolParticle> Puff(const PlayerLook& look, std::int32_t seed);
    // The body with its base collider, the model selector (choosing `wiring.model`), the crowd,
    // the single character and the finish jump. The root stands on the fall line.
    static engine::Template<game::Player> Player(const PlayerLook& look, PlayerWiring wiring);
};

}  // namespace content
