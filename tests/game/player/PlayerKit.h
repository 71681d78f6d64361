/*
 * Sets up a runtime with physics, a recording haptics backend and the value assets a player refers
 * to, and builds a wired player in it. Build creates the objects and sets their fields, and it
 * expects the caller to hold a build scope open. BuildAndStart closes that scope and runs one
 * frame, after which the modules are initialized. FakeModel keeps no count of its own but passes
 * it on to the selector, so a test sees the same number on both sides.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A player as content builds one: a body with its base collider, the selector and the player on
// the root, and models below it. The models here are fakes that keep a journal of what the
// player and the selector asked of them.
#include "engine/core/BuildScope.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/services/Haptics.h"
#include "engine/services/RecordingHapticsBackend.h"
#include "framework/camera/CameraTarget.h"
#include "framework/values/EventObject.h"
#include "framework/values/ValueObjects.h"
#include "game/player/Player.h"
#include "game/player/PlayerFinisher.h"
#include "game/player/PlayerModelControllerBase.h"
#include "game/player/PlayerModelSelector.h"

namespace player_kit {

constexpr float kStep = 0.02f;

// Gives the channels in whole hundredths, so float noise does not break comparisons: (1, 0.5, 0,
// 1) becomes "100,50,0,100". The added 0.5 makes the truncating cast round to nearest, which holds
// for channels that are not negative.
inline std::string Describe(const engine::Color& c) {
    auto digits = [](float v) { return std::to_string(static_cast<int>(v * 100.0f + 0.5f)); };
    return digits(c.r) + "," + digits(c.g) + "," + digits(c.b) + "," + digits(c.a);
}

class FakeModel final : public game::PlayerModelControllerBase {
public:
    // Reported as the number of skins; a test can change it.
    std::int32_t skins = 4;
    std::vector<std::string> journal;

    std::int32_t SkinLength() const override { return skins; }
    bool Segmented() const override { return false; }
    std::int32_t Count() const override { return _selector->Count(); }
    // Notes the call before passing it on, so the entry precedes anything the selector does in
    // response.
    void SetCount(std::int32_t count) override {
        journal.push_back("count " + std::to_string(count));
        _selector->SetCount(count);
    }
    // Null goes with Segmented() being false: there is no list to hand out.
    const SegmentList* Segments() const override { return nullptr; }
    void ActivateSkin(std::int32_t id) override { journal.push_back("skin " + std::to_string(id)); }
    void Die() override { journal.push_back("die"); }
    void SetColorProperty(const engine::Color& colour) override {
        journal.push_back("colour " + Describe(colour));
    }

protected:
    // Raises the count by one, so an activation leaves two entries: with a count of 0, "activate"
    // and then "count 1".
    void Activate_Internal() override {
        journal.push_back("activate");
        SetCount(Count() + 1);
    }
};

struct Kit {
    // Must stay the first member. The assets below are created in it by their initializers, and it
    // is destroyed after the members that follow.
    engine::Runtime runtime;
    engine::PhysicsWorld physics;
    std::shared_ptr<engine::RecordingHapticsBackend> haptics =
        std::make_shared<engine::RecordingHapticsBackend>();
    tarnwick::Runtime::IntObject& count =
        runtime.Assets().Create<tarnwick::Runtime::IntObject>("count");
    tarnwick::Runtime::IntObject& icon =
        runtime.Assets().Create<tarnwick::Runtime::IntObject>("icon");
    tarnwick::Runtime::IntObject& level =
        runtime.Assets().Create<tarnwick::Runtime::IntObject>("level");
    tarnwick::Runtime::StringObject& prefix =
        runtime.Assets().Create<tarnwick::Runtime::StringObject>("prefix");
    tarnwick::Runtime::EventObject<>& fail =
        runtime.Assets().Create<tarnwick::Runtime::EventObject<>>("fail");
    // Counts how often the fail event was raised, through the callback bound in the constructor.
    int fails = 0;
    // Off: Build leaves the model to the test, which sets the selector's choice itself.
    bool withFakeModel = true;

    // Null until Build has run. The scene owns these objects; the kit only points at them.
    engine::SceneObject* root = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::SphereCollider* baseCollider = nullptr;
    game::PlayerModelSelector* selector = nullptr;
    game::Player* player = nullptr;
    FakeModel* model = nullptr;
    tarnwick::Runtime::Cameras::TriDimensional::CameraTarget* cameraTarget = nullptr;

    Kit() {
        runtime.AddSystem(physics);
        runtime.SetFixedFrameTime(kStep);
        // The backend is shared by the whole process, so the destructor has to take it out again.
        engine::Haptics::SetBackend(haptics);
        level.SetValue(1);
        // The callback captures this, so a kit has to stay where it was built.
        fail.BindEvent(
            tarnwick::Runtime::IEventBinder<>::Callback::Lambda(this, [this] { ++fails; }));
    }
    ~Kit() {
        // Shuts down while physics and the haptics backend are still in place, since objects may
        // use them as they go.
        runtime.Shutdown();
        // Physics is declared after the runtime and so destroyed before it; if it stayed
        // registered, the runtime would hold a dangling system.
        runtime.RemoveSystem(physics);
        engine::Haptics::SetBackend(nullptr);
    }

    // The player's parts, not yet created: fields can be changed before Create() closes the
    // build scope.
    void Build(bool withFinisher = true) {
        root = &engine::SceneObject::Create("player");
        body = &root->Attach<engine::Rigidbody>();
        baseCollider = &root->Attach<engine::SphereCollider>();
        baseCollider->SetIsTrigger(true);
        // The attach order on the root is the order in which the player lists its modules, and
        // tests rely on the selector coming before the finisher.
        selector = &root->Attach<game::PlayerModelSelector>();
        player = &root->Attach<game::Player>();
        if (withFinisher) root->Attach<game::PlayerFinisher>();
        if (withFakeModel) {
            // The first child of the root; children that a test adds after Build start at index 1.
            auto& modelObject = engine::SceneObject::Create("model", &root->GetTransform());
            model = &modelObject.Attach<FakeModel>();
        }
        // Has no parent, so it does not move with the player and is not among the root's children.
        auto& targetObject = engine::SceneObject::Create("camera_target");
        cameraTarget =
            &targetObject.Attach<tarnwick::Runtime::Cameras::TriDimensional::CameraTarget>();
        selector->_count = tarnwick::Runtime::VariableRef<std::int32_t>::Of(count);
        selector->_rigidbody = body;
        selector->_baseCollider = engine::Ref<engine::Collider>(baseCollider);
        selector->_iconIndex = icon;
        selector->_countPrefix = prefix;
        selector->_levelNumber = level;
        // With the fake switched off the choice stays unset, and the test has to fill it in before
        // the scope closes.
        if (model != nullptr)
            selector->_modelController = engine::Ref<game::PlayerModelControllerBase>(model);
        player->_cameraTarget = cameraTarget;
        player->_onLevelFail = fail;
    }

    // A whole player, started (its modules initialized) after one frame.
    void BuildAndStart(bool withFinisher = true) {
        {
            engine::BuildScope scope;
            Build(withFinisher);
        }
        // Comes after the block, because the scope must be closed before a frame can start the
        // modules.
        runtime.RunFrames(1);
    }
};

}  // namespace player_kit
