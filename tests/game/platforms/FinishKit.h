/*
 * Sets up an engine runtime holding a finish and keeps pointers to its parts, so that tests can
 * drive them and read the results. Constructing Kit fixes the frame time, installs a recording
 * haptics backend and starts counting wins. BuildAndRun then creates the scene inside a build
 * scope and runs one frame. A test that wants other field values opens its own scope, calls Build,
 * changes the fields, closes the scope and runs the frame itself. The part pointers are null until
 * Build has run.
 */
#pragma once
#include <memory>

// A finish as content builds one: the element with its finish modifier, a camera target, a truck
// with two wheel trails and a weight gauge, and the landing point.
#include "engine/core/BuildScope.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/Haptics.h"
#include "engine/services/RecordingHapticsBackend.h"
#include "framework/audio/AudioEvent.h"
#include "framework/camera/CameraTarget.h"
#include "framework/physics/Hitbox.h"
#include "framework/values/EventObject.h"
#include "game/platforms/FinishPlatform.h"
#include "game/platforms/Platform.h"
#include "game/platforms/Truck.h"
#include "game/platforms/Weights.h"

namespace finish_kit {

using tarnwick::Runtime::Cameras::TriDimensional::CameraTarget;

// The time one frame advances. The truck's start delay of 1.0 therefore lasts about ten frames,
// which the tests count on when they choose how many to run.
constexpr float kFrame = 0.1f;

struct Kit {
    // Declared before the asset references, because their initialisers create the assets through
    // it.
    engine::Runtime runtime;
    std::shared_ptr<engine::RecordingHapticsBackend> haptics =
        std::make_shared<engine::RecordingHapticsBackend>();
    tarnwick::Runtime::EventObject<>& win =
        runtime.Assets().Create<tarnwick::Runtime::EventObject<>>("win");
    tarnwick::Runtime::Audio::AudioEvent& truckSound =
        runtime.Assets().Create<tarnwick::Runtime::Audio::AudioEvent>("truck_start");
    int wins = 0;
    game::Platform* element = nullptr;
    game::FinishPlatform* finish = nullptr;
    CameraTarget* target = nullptr;
    game::Truck* truck = nullptr;
    game::Weights* weights = nullptr;
    engine::SceneObject* gaugePart = nullptr;
    engine::SceneObject* landing = nullptr;
    engine::ParticleSystem* trails[2] = {nullptr, nullptr};

    Kit() {
        runtime.SetFixedFrameTime(kFrame);
        // The backend belongs to the Haptics class and not to this runtime, so it stays set until
        // the destructor takes it back. Two kits alive at once would replace each other's backend.
        engine::Haptics::SetBackend(haptics);
        win.BindEvent(
            tarnwick::Runtime::IEventBinder<>::Callback::Lambda(this, [this] { ++wins; }));
    }
    ~Kit() {
        // Shutting down here, not in the member's destructor, means that the win counter and the
        // backend still exist while the runtime goes down.
        runtime.Shutdown();
        engine::Haptics::SetBackend(nullptr);
    }

    // The parts, not yet created: a test may change fields before the scope closes.
    void Build() {
        auto& root = engine::SceneObject::Create("finish");
        root.GetTransform().SetPosition({0, -100, 0});
        element = &root.Attach<game::Platform>();
        auto& hitbox = root.Attach<tarnwick::Runtime::Interactions::Hitbox>();
        hitbox.collider = root.Attach<engine::BoxCollider>();
        hitbox.SetOwner(element);
        element->_hitbox = hitbox;
        element->_visualModel = engine::SceneObject::Create("model", &root.GetTransform());
        finish = &root.Attach<game::FinishPlatform>();
        finish->_onLevelWin = win;
        target = &engine::SceneObject::Create("finish_camera").Attach<CameraTarget>();
        finish->_cameraTarget = target;
        landing = &engine::SceneObject::Create("landing", &root.GetTransform());
        // A world position, although the landing is a child of the root at y -100: the path tests
        // expect curves to end at exactly (4, -110, 2).
        landing->GetTransform().SetPosition({4, -110, 2});
        finish->_jumpTo = landing;
        finish->_jumpHeight = 6.0f;

        auto& truckObject = engine::SceneObject::Create("truck", &root.GetTransform());
        truckObject.GetTransform().SetPosition({4, -110, 2});
        truck = &truckObject.Attach<game::Truck>();
        truck->_speed = 3.0f;
        truck->_startDelay = 1.0f;
        truck->_startAudio = truckSound;
        // A reference to the array's pointer, so that the assignment below fills trails itself and
        // tests can reach both particle systems.
        for (auto*& trail : trails) {
            auto& trailObject = engine::SceneObject::Create("trail", &truckObject.GetTransform());
            trail = &trailObject.Attach<engine::ParticleSystem>();
            truck->_wheelTrails.emplace_back(trail);
        }
        finish->_truck = truck;

        auto& gauge = engine::SceneObject::Create("gauge", &root.GetTransform());
        weights = &gauge.Attach<game::Weights>();
        gaugePart = &engine::SceneObject::Create("needle", &gauge.GetTransform());
        weights->_movingPart = gaugePart;
        weights->_maxPos = {0, 2, 0};
        weights->_minPos = {0, -2, 4};
        finish->_weights = weights;
    }
    // The inner braces matter: the build scope has to close before the frame runs.
    void BuildAndRun() {
        {
            engine::BuildScope scope;
            Build();
        }
        runtime.RunFrames(1);
    }
};

}  // namespace finish_kit
