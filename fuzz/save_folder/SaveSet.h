#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/math/Types.h"
#include "framework/saving/GenericSave.h"
#include "framework/saving/SavePackage.h"
#include "framework/saving/SaveRegistry.h"
#include "framework/saving/SaveSystem.h"
#include "framework/saving/SaveableCollection.h"
#include "fuzz/save_folder/Profile.h"
#include "fuzz/save_folder/ValueSave.h"

namespace save_fuzz {

using IntSave = ValueSave<std::int32_t>;

// The collection kind the set stores: registered numbers, kept as their keys.
class Unlocked final : public tarnwick::Runtime::GameData::Saving::SaveableCollection<IntSave> {};

// A save system in a runtime of its own with a saveable of every kind the game stores, each
// under its own key: a number, a generic save with two entries of each of the four kinds, a
// collection of registered numbers, a package of three values and a serializable class. Made
// before the save system is initialized, every saveable holds a state that is neither its
// defaults nor anything a file of the seeds holds, so a load that leaves it alone shows.
class SaveSet {
public:
    static constexpr std::array<std::string_view, 5> kKeys = {"level", "progress", "unlocked",
                                                              "settings", "profile"};
    // The registered numbers the collection finds again by these keys.
    static constexpr std::array<std::string_view, 3> kItemKeys = {"guid-red", "guid-green",
                                                                  "guid-blue"};

    SaveSet();
    SaveSet(const SaveSet&) = delete;
    SaveSet& operator=(const SaveSet&) = delete;

    tarnwick::Runtime::GameData::Saving::SaveSystem& System() { return *_system; }
    // The top-level saveable of a key of kKeys.
    tarnwick::Runtime::GameData::Saving::SaveableBase& Top(std::string_view key) const;
    // Whether the saveable of a key of kKeys holds exactly the defaults it is authored with.
    bool AtDefaults(std::string_view key) const;
    // Items of the collection that stand for a key whose saveable is not a number.
    int EmptyItems() const;

    // States for the seeds: 0 is a fresh player's, higher ones fill more of every saveable.
    void Fill(int variant);

private:
    bool GenericAtDefaults() const;
    bool PackageAtDefaults() const;

    engine::Runtime _runtime;
    engine::Ref<tarnwick::Runtime::GameData::Saving::SaveSystem> _system;
    engine::Ref<IntSave> _level;
    engine::Ref<tarnwick::Runtime::GameData::Saving::GenericSave> _progress;
    engine::Ref<Unlocked> _unlocked;
    engine::Ref<tarnwick::Runtime::GameData::Saving::SavePackage> _settings;
    engine::Ref<ValueSave<bool>> _haptics;
    engine::Ref<ValueSave<std::string>> _nickname;
    engine::Ref<ValueSave<engine::Vector3>> _camera;
    engine::Ref<ValueSave<Profile>> _profile;
    std::array<engine::Ref<IntSave>, 3> _items;
};

}  // namespace save_fuzz
