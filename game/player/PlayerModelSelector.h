#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "framework/values/DataObject.h"
#include "framework/values/VariableRef.h"
#include "game/player/PlayerModuleBase.h"

namespace game {

class PlayerModelControllerBase;

// Owns what every model shares: the count, the physics body and its base collider. It publishes
// the chosen model's icon and count prefix, hides every model below it and shows the chosen one.
class PlayerModelSelector final : public PlayerModuleBase {
public:
    using TriggerSignal = engine::Signal<PlayerModelSelector, engine::Collider&>;
    using TriggerCallback = TriggerSignal::Callback;

    // Authored.
    tarnwick::Runtime::VariableRef<std::int32_t> _count;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::Collider> _baseCollider;
    engine::Ref<tarnwick::Runtime::DataObject<std::int32_t>> _iconIndex;
    engine::Ref<tarnwick::Runtime::DataObject<std::string>> _countPrefix;
    engine::Ref<tarnwick::Runtime::DataObject<std::int32_t>> _levelNumber;
    engine::Ref<PlayerModelControllerBase> _modelController;

    // Trigger contacts of the selector's scene object, with the other collider.
    TriggerSignal onTrigger;

    PlayerModelControllerBase& ModelController() const { return *_modelController; }
    engine::Rigidbody& Rigidbody() const { return *_rigidbody; }
    engine::Collider& BaseCollider() const { return *_baseCollider; }
    std::int32_t LevelNumber() const { return _levelNumber->Value(); }
    std::int32_t Count() const { return _count.Value(); }
    // A shared count tells its subscribers only when the value changes.
    void SetCount(std::int32_t count) { _count.SetValue(count); }

    void OnTriggerContact(engine::Collider& other) override;

protected:
    // Publishes the chosen model's icon and prefix, initializes every model below the selector
    // (each hides itself and zeroes the count), then activates the chosen one.
    void Init() override;
};

}  // namespace game
