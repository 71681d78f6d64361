#pragma once
#include <cstdint>
#include <functional>
#include <vector>

// A player with the crowd model, as content builds one: segments with a figure, an animator
// that knows "jump", a colour setter on the figure, a trigger collider and a death burst; puffs
// that burst for a fraction of a second.
#include "engine/animation/PoseController.h"
#include "engine/core/BuildScope.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "framework/physics/PropertyBlockSetter.h"
#include "game/player/PlayerSegment.h"
#include "game/player/PlayerSegments.h"
#include "game/player/PlayerSegmentsSettings.h"
#include "game/player/PoolParticle.h"
#include "tests/game/player/PlayerKit.h"

namespace crowd_kit {

using engine::Color;
using engine::Vector3;

inline const Color kMaterialColour{0.5f, 0.5f, 0.5f, 1.0f};
inline const Color kRed{1, 0, 0, 1};
inline const Color kGreen{0, 1, 0, 1};
inline const Color kBlue{0, 0, 1, 1};

// Seconds a puff lives from its burst to its report that it stopped.
constexpr float kPuffSeconds = 0.1f;

struct CrowdKit : player_kit::Kit {
    engine::Mesh& mesh = runtime.Assets().Create<engine::Mesh>("figure");
    engine::Material& material = runtime.Assets().Create<engine::Material>("segment");
    engine::PoseController& controller = runtime.Assets().Create<engine::PoseController>("segment");
    game::PlayerSegmentsSettings& settings =
        runtime.Assets().Create<game::PlayerSegmentsSettings>("crowd");
    game::PlayerSegments* crowd = nullptr;
    int segmentsMade = 0;
    int puffsMade = 0;

    CrowdKit() {
        withFakeModel = false;
        engine::MeshShapes::Box(mesh);
        material.SetMainColor(kMaterialColour);
        controller.AddFloat("jump");
    }

    engine::Template<game::PlayerSegment> SegmentTemplate() {
        return {"segment", [this](engine::SceneObject& root) -> game::PlayerSegment& {
                    ++segmentsMade;
                    auto& segment = root.Attach<game::PlayerSegment>();
                    auto& animator = root.Attach<engine::Animator>();
                    animator.SetController(&controller);
                    segment._animator = animator;
                    auto& box = root.Attach<engine::BoxCollider>();
                    box.SetIsTrigger(true);
                    box.SetSize({0.3f, 0.6f, 0.3f});
                    segment._collider = engine::Ref<engine::Collider>(&box);
                    auto& burst = root.Attach<engine::ParticleSystem>();
                    burst.main.playOnActivate = false;
                    segment._onDeadParticles = burst;
                    auto& figure = engine::SceneObject::Create("figure", &root.GetTransform());
                    auto& renderer = figure.Attach<engine::MeshDrawer>();
                    renderer.SetMesh(&mesh);
                    renderer.SetMaterials({&material});
                    segment._colorSetter =
                        figure.Attach<tarnwick::Runtime::Other::PropertyBlockSetter>();
                    segment._model = figure;
                    return segment;
                }};
    }

    engine::Template<game::PoolParticle> PuffTemplate() {
        return {"puff", [this](engine::SceneObject& root) -> game::PoolParticle& {
                    ++puffsMade;
                    auto& system = root.Attach<engine::ParticleSystem>();
                    system.main.playOnActivate = false;
                    system.main.duration = kPuffSeconds / 2;
                    system.main.startLifetime = kPuffSeconds / 2;
                    system.emission.bursts.push_back({0.0f, 4, 1, 0.01f});
                    return root.Attach<game::PoolParticle>();
                }};
    }

    // The player with the crowd as its model, not yet created.
    void BuildCrowd() {
        Build();
        auto& object = engine::SceneObject::Create("crowd", &root->GetTransform());
        crowd = &object.Attach<game::PlayerSegments>();
        crowd->_segmentTemplate = SegmentTemplate();
        crowd->poofParticleTemplate = PuffTemplate();
        crowd->_settings = settings;
        crowd->_skins = {kRed, kGreen, kBlue};
        selector->_modelController = engine::Ref<game::PlayerModelControllerBase>(crowd);
        // The layout is what these tests look at; the body stays where it is.
        body->SetAffectedByGravity(false);
    }

    // Created and started after one frame; `edit` may change fields first.
    void Start(const std::function<void(CrowdKit&)>& edit = {}) {
        {
            engine::BuildScope scope;
            BuildCrowd();
            if (edit) edit(*this);
        }
        runtime.RunFrames(1);
    }

    const game::PlayerModelControllerBase::SegmentList& Visible() const {
        return *crowd->Segments();
    }
    game::PlayerSegment& Segment(int i) const { return *Visible()[static_cast<std::size_t>(i)]; }
    int VisibleCount() const { return static_cast<int>(Visible().size()); }
    int WaitingCount() const { return static_cast<int>(crowd->SegmentsPool()->Items().size()); }

    // The colour a segment's figure is drawn with now.
    static Color Shown(const game::PlayerSegment& segment) {
        return segment._colorSetter->PropertyBlock().GetColor(engine::Shader::PropertyId("_Color"));
    }
};

}  // namespace crowd_kit
