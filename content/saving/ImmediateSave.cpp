#include "content/saving/ImmediateSave.h"

#include "engine/core/Delegate.h"

namespace content {

namespace {

// Counts a load in progress for as long as it lives, however the load ends.
class Loading {
public:
    explicit Loading(int& depth) : _depth(depth) { ++_depth; }
    ~Loading() { --_depth; }
    Loading(const Loading&) = delete;
    Loading& operator=(const Loading&) = delete;

private:
    int& _depth;
};

}  // namespace

void ImmediateSave::SaveOnChange(tarnwick::Runtime::GameData::Saving::SaveSystem& system) {
    _system = system;
    _bindings.UnbindAll();
    for (const Entry<bool>& entry : _bools) {
        if (entry.value._dataObject)
            _bindings.Bind(entry.value._dataObject,
                           engine::Delegate<void(bool)>::Of<&ImmediateSave::FlagChanged>(this));
    }
    for (const Entry<std::int32_t>& entry : _ints) {
        if (entry.value._dataObject)
            _bindings.Bind(
                entry.value._dataObject,
                engine::Delegate<void(std::int32_t)>::Of<&ImmediateSave::NumberChanged>(this));
    }
}

bool ImmediateSave::Load(tarnwick::Runtime::GameData::Saving::SaveSystem& saveSystem) {
    const Loading loading(_loading);
    return GenericSave::Load(saveSystem);
}

void ImmediateSave::LoadDefault() {
    const Loading loading(_loading);
    GenericSave::LoadDefault();
}

void ImmediateSave::SaveAfterChange() {
    if (_loading > 0) return;
    ++_changeSaves;
    SaveNow();
}

void ImmediateSave::SaveNow() {
    // A save-all, not this file alone: its failures are told once with the others', and the
    // folder is synced once the files are in place.
    if (auto* system = _system.Get()) system->SaveAll();
}

}  // namespace content
