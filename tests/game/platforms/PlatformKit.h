/*
 * Builds one platform or multiplier in code, with the parts it needs, so that a test can run it
 * without authored content. The kit owns the runtime, two materials and a tower; Make hangs an
 * element under the tower, gives it a hitbox, shards and labels, and fills in the element's
 * fields. Shattered and Texts then read the outcome back from the scene.
 */
#pragma once
#include <string>
#include <type_traits>
#include <vector>

// Elements for the platform tests: each stands under a parent, with a visual model to hide, and
// the gates have their two materials.
#include "engine/core/BuildScope.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/WorldLabel.h"
#include "framework/physics/Hitbox.h"
#include "framework/physics/Ragdoll.h"
#include "framework/ui/NumberLabel.h"
#include "game/platforms/MaterialChanger.h"
#include "game/platforms/Multiplier.h"
#include "game/platforms/Platform.h"

namespace platform_kit {

struct Kit {
    // Stays first: members are initialised in order of declaration, and the two materials are
    // created from its assets.
    engine::Runtime runtime;
    engine::Material& negative = runtime.Assets().Create<engine::Material>("negative");
    engine::Material& positive = runtime.Assets().Create<engine::Material>("positive");
    engine::SceneObject& tower = engine::SceneObject::Create("tower");

    Kit() {
        negative.SetMainColor({1, 0, 0, 0.5f});
        positive.SetMainColor({0, 0.8f, 0.2f, 0.5f});
    }

    // T is Platform or Multiplier.
    template <class T>
    T& Make(const char* name = "element") {
        // The scope stays open until the return, so every field below is set before it closes.
        engine::BuildScope scope;
        auto& object = engine::SceneObject::Create(name, &tower.GetTransform());
        object.GetTransform().SetLocalPosition({0, -9, 0});
        auto& element = object.Attach<T>();
        element._visualModel = engine::SceneObject::Create("model", &object.GetTransform());
        element._materialChanger = object.template Attach<game::MaterialChanger>();
        auto& hitbox = object.template Attach<tarnwick::Runtime::Interactions::Hitbox>();
        hitbox.collider = object.template Attach<engine::BoxCollider>();
        hitbox.SetOwner(&element);
        element._hitbox = hitbox;
        // Two shards, one on each side of the element.
        auto& shards = engine::SceneObject::Create("shards", &object.GetTransform());
        auto& ragdoll = shards.template Attach<tarnwick::Runtime::Other::Ragdoll>();
        ragdoll._disableAtStart = false;
        // Shard 0 lies at x = -1 and shard 1 at x = 1, so an outward burst has to drive them in
        // opposite directions.
        for (float x : {-1.0f, 1.0f}) {
            auto& piece = engine::SceneObject::Create("shard", &shards.GetTransform());
            piece.GetTransform().SetLocalPosition({x, 0, 0});
            // Body and collider are appended in the same pass, so an index means the same shard in
            // both lists.
            ragdoll._rigidbodies.emplace_back(piece.template Attach<engine::Rigidbody>());
            auto& box = piece.template Attach<engine::BoxCollider>();
            box.SetSize({0.5f, 0.5f, 0.5f});
            ragdoll._colliders.emplace_back(box);
        }
        element._parts = ragdoll;
        // Two labels: a bare one and one with a prefix and a postfix of its own.
        for (const char* prefix : {"", "("}) {
            auto& side = engine::SceneObject::Create("label", &object.GetTransform());
            auto& label = side.template Attach<tarnwick::Runtime::UI::NumberLabel>();
            label._text =
                engine::Ref<engine::TextLabel>(side.template Attach<engine::WorldLabel>());
            label._prefix = tarnwick::Runtime::VariableRef<std::string>(prefix);
            // The prefix decides the postfix, so that "(" is closed by ")".
            label._postfix = tarnwick::Runtime::VariableRef<std::string>(*prefix ? ")" : "");
            element._sideText.emplace_back(label);
        }
        // For Platform this block is discarded at compile time, so that type does not need the two
        // material fields.
        if constexpr (std::is_same_v<T, game::Multiplier>) {
            element._negativeMaterial = negative;
            element._positiveMaterial = positive;
        }
        return element;
    }

    // Judged by the visual model's own active flag alone, whatever the shards are doing.
    static bool Shattered(game::PlatformBase& element) {
        return !element._visualModel->ActiveSelf();
    }
    // What each side label shows.
    static std::vector<std::string> Texts(game::PlatformBase& element) {
        // The texts keep the order of _sideText: the bare label first, then the one in brackets.
        std::vector<std::string> texts;
        for (const auto& label : element._sideText) texts.push_back(label->_text->Text());
        return texts;
    }
};

}  // namespace platform_kit
