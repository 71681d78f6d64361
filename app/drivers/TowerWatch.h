#pragma once
#include <cstdint>
#include <vector>

#include "app/drivers/TowerView.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"

namespace game {
class LevelRotator;
class Multiplier;
class Platform;
class Player;
class PlayerModelControllerBase;
}  // namespace game

namespace tower {

// Keeps the bot's view of a level from one frame to the next. A tower's gates and rings never
// change height (the tower only turns about its axis), so they are found once, when the tower
// stands, and only their turn and whether they are still whole are read each frame. The view it
// gives is the one TowerView::Look gives for the same frame, to the bit.
class TowerWatch {
public:
    // The view of the current frame; it stays as it is until the next call.
    const TowerView& Look(engine::Runtime& runtime);

private:
    struct GateEntry {
        engine::Ref<game::Multiplier> gate;
        engine::Ref<engine::BoxCollider> box;
        // Index into `_heights`.
        std::size_t height = 0;
    };
    struct RingEntry {
        engine::Ref<game::Platform> ring;
        engine::Ref<engine::BoxCollider> box;
        bool finish = false;
    };
    // The touch angle of the frame's first ball of a distance and radius (in fixed steps).
    struct Touch {
        long r = 0;
        long radius = 0;
        float half = 0.0f;
    };

    void Forget();
    bool FindLevel(engine::Runtime& runtime);
    void FindTower();
    // The box of the first whole gate, or null when none is left.
    const engine::BoxCollider* LookAtTower();
    void LookAtRings();
    void LookAtBody(const engine::BoxCollider* gateBox);
    void FindBalls(const game::Player& player, std::int32_t count);
    float TouchAngle(const engine::BoxCollider& box, float r, float radius);

    engine::Ref<engine::Scene> _scene;
    engine::Ref<game::LevelRotator> _rotator;
    engine::Ref<game::Player> _player;
    engine::Ref<engine::SceneObject> _generator;
    bool _towerFound = false;
    std::vector<GateEntry> _gates;
    std::vector<RingEntry> _rings;
    std::int32_t _startCount = 0;
    // The gate heights' keys, highest first.
    std::vector<int> _heights;
    std::vector<LevelSight> _levels;
    std::vector<std::size_t> _order;
    // Every ball of the player's model, in play or not.
    std::vector<engine::Ref<engine::SphereCollider>> _balls;
    engine::Ref<game::PlayerModelControllerBase> _ballsModel;
    std::int32_t _ballsCount = 0;
    std::vector<Touch> _touch;
    // A ball in play seen from above.
    struct Ball {
        float x = 0.0f;
        float z = 0.0f;
        float radius = 0.0f;
        friend bool operator==(const Ball&, const Ball&) = default;
    };
    std::vector<Ball> _shape;
    // The last footprint worked out, and what it was worked out from.
    std::vector<Ball> _footprintShape;
    AngleSet _footprint;
    bool _footprintBox = false;
    engine::Vector3 _footprintCenter{0.0f};
    engine::Vector3 _footprintSize{0.0f};

    TowerView _view;
};

}  // namespace tower
