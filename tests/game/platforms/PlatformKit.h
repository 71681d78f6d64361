#pragma once
// Elements for the platform tests: each stands under a parent, with a visual model to hide, and
// the gates have their two materials.
#include "engine/core/BuildScope.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "game/platforms/MaterialChanger.h"
#include "game/platforms/Multiplier.h"
#include "game/platforms/Platform.h"

namespace platform_kit {

struct Kit {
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
        engine::BuildScope scope;
        auto& object = engine::SceneObject::Create(name, &tower.GetTransform());
        object.GetTransform().SetLocalPosition({0, -9, 0});
        auto& element = object.AddComponent<T>();
        element._visualModel = engine::SceneObject::Create("model", &object.GetTransform());
        element._materialChanger = object.template AddComponent<game::MaterialChanger>();
        if constexpr (std::is_same_v<T, game::Multiplier>) {
            element._negativeMaterial = negative;
            element._positiveMaterial = positive;
        }
        return element;
    }

    static bool Shattered(game::PlatformBase& element) {
        return !element._visualModel->ActiveSelf();
    }
};

}  // namespace platform_kit
