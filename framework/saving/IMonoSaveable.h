#pragma once

namespace tarnwick::Runtime::GameData::Saving {

class MonoSave;

// A contract for components that exchange data with a scene-object save directly. Nothing
// implements or calls it yet.
class IMonoSaveable {
public:
    virtual ~IMonoSaveable() = default;
    virtual void Load(MonoSave& from) = 0;
    virtual void Save(MonoSave& to) = 0;
};

}  // namespace tarnwick::Runtime::GameData::Saving
