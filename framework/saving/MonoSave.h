#pragma once
#include <string>
#include <vector>

#include "engine/core/Boxed.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/core/SubscriptionScope.h"
#include "framework/saving/GenericSave.h"
#include "framework/saving/MonoSaveable.h"
#include "framework/saving/SaveID.h"

namespace tarnwick::Runtime::GameData::Saving {

// Ties one scene object to one generic save under its own key. It loads once, at its first
// activation (the save system must have loaded the generic save by then), and hands its data to
// the generic save at the start of every save-all; the file changes at the next save-all.
class MonoSave final : public engine::Component {
public:
    // Authored.
    SaveID _saveId;
    engine::Ref<GenericSave> _save;
    engine::Ref<MonoSaveable> _target;
    engine::Signal<MonoSave, MonoSave&> afterLoad;
    engine::Signal<MonoSave, MonoSave&> beforeSave;

    // Keys of the scene-object saves that loaded and are not destroyed yet.
    inline static std::vector<std::string> allMonoSaveGUIDs;

    const engine::Boxed& Data() const { return _data; }
    const SaveID& GetSaveID() const { return _saveId; }
    void SetData(engine::Boxed data) { _data = std::move(data); }
    // Whether the load found stored data.
    bool SuccessfulyLoaded() const { return _successfulyLoaded; }
    bool Loaded() const { return _loaded; }

    void OnCreate() override;
    void OnActivate() override;
    void OnDestruction() override;

    // A missing key, a key another loaded scene-object save holds or a missing generic save is
    // an error line; the component then stays unloaded and tries again at its next activation.
    void LoadValues();
    void SaveValues();

    // The scene object's name and the class, as lines name the component.
    std::string ToString() const;

private:
    engine::Delegate<void()> SaveStep() {
        return engine::Delegate<void()>::Of<&MonoSave::SaveValues>(this);
    }

    engine::Boxed _data;
    bool _loaded = false;
    bool _successfulyLoaded = false;
    engine::SubscriptionScope _saveStep;
};

}  // namespace tarnwick::Runtime::GameData::Saving
