/*
 * Sets up five top-level saveables and a registry of three numbers in a private runtime, then
 * moves them between known states. The constructor gives each saveable its defaults and a
 * different current state, and hands them to one save system. Top and AtDefaults pick a saveable
 * by comparing the key with the positions of kKeys, while Fill writes richer states through the
 * typed references. The default constants serve both the constructor and the checks, so the two
 * agree on what a default is.
 */
#include "fuzz/save_folder/SaveSet.h"

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include "framework/saving/Core.h"

namespace save_fuzz {

namespace {

using tarnwick::Runtime::VariableRef;
using tarnwick::Runtime::GameData::Saving::GenericSave;
using tarnwick::Runtime::GameData::Saving::SaveableBase;
using tarnwick::Runtime::GameData::Saving::SavePackage;
using tarnwick::Runtime::GameData::Saving::SaveRegistry;
using tarnwick::Runtime::GameData::Saving::SaveSystem;

// Index i is the default of entry i of its kind. The loops in the constructor and in
// GenericAtDefaults run over exactly two entries, so each array needs two elements.
constexpr float kFloatDefaults[] = {0.5f, 2.0f};
constexpr std::int32_t kIntDefaults[] = {5, 6};
const char* const kStringDefaults[] = {"north", ""};
constexpr bool kBoolDefaults[] = {true, false};
const engine::Vector3 kCameraDefault{0.0f, 5.0f, -10.0f};

// Built anew on each call, so callers may change their copy; AtDefaults compares against a fresh
// one.
Profile DefaultProfile() {
    Profile profile;
    profile.name = "new player";
    profile.level = 1;
    profile.music = true;
    profile.volume = 0.8f;
    profile.spawn = {0.0f, 1.0f, 0.0f};
    return profile;
}

// A saveable stored under a readable key: its name.
template <class T>
T& Named(engine::Runtime& runtime, std::string_view key) {
    T& save = runtime.Assets().Create<T>(std::string(key));
    // With GUIDs off, the saveable goes by the text set on the next line.
    save._saveID.useGUID = false;
    save._saveID._saveID = std::string(key);
    return save;
}

// The default comes first, the current value second. T is deduced from both, so both arguments
// need the same type, which is why callers spell out std::int32_t and std::string.
template <class T>
GenericSave::Entry<T> EntryOf(T defaultValue, T value) {
    return {VariableRef<T>(std::move(defaultValue)), VariableRef<T>(std::move(value))};
}

// A value that only exists as a shared reference, so that a file holds it once and refers to it.
engine::Boxed SharedList() {
    return engine::Boxed(engine::BoxedArray{engine::Boxed(std::int32_t{3}), engine::Boxed("shared"),
                                            engine::Boxed(true)});
}

// The entry is boxed behind a shared pointer, as an object rather than an array of key and value.
engine::Boxed Entry(const std::string& key, engine::Boxed value) {
    return engine::Boxed(
        std::make_shared<GenericSave::MonoSaveEntry>(GenericSave::MonoSaveEntry{key, value}));
}

}  // namespace

// Everything is created in _runtime, which is the first member: it is constructed before the
// references to its assets and destroyed after them.
SaveSet::SaveSet() {
    // Known before anything loads, as a game registers its classes at start: otherwise whether
    // a generic save's slot may hold a profile would depend on which file happened to load first.
    tarnwick::Runtime::GameData::Saving::Core::binaryFormatter().Register<Profile>();
    _runtime.SetLongestStepSeconds(1.0f);
    IntSave& level = Named<IntSave>(_runtime, kKeys[0]);
    level.defaultValue = 1;
    // Fill sets multiples of 7, and 99 is not one, so this starting value cannot be mistaken for a
    // filled state.
    level.Set(99);
    _level = level;

    GenericSave& progress = Named<GenericSave>(_runtime, kKeys[1]);
    for (int i = 0; i < 2; ++i) {
        progress._floats.push_back(EntryOf(kFloatDefaults[i], 9.0f));
        progress._ints.push_back(EntryOf(kIntDefaults[i], std::int32_t{99}));
        progress._strings.push_back(EntryOf(std::string(kStringDefaults[i]), std::string("unset")));
        // A flag has only two values, so the starting one has to be the negation of the default.
        progress._bools.push_back(EntryOf(kBoolDefaults[i], !kBoolDefaults[i]));
    }
    // GenericAtDefaults requires zero slots, so a filled slot alone already counts as a
    // difference.
    progress.SetObject(0, std::int32_t{99});
    _progress = progress;

    auto& registry = _runtime.Assets().Create<SaveRegistry<IntSave>>("colours");
    for (std::size_t i = 0; i < _items.size(); ++i) {
        // Unlike the saveables made by Named, these get a _GUID and their useGUID is left as
        // created. Each holds its own index as its value, and _items keeps the order of kItemKeys.
        IntSave& item = _runtime.Assets().Create<IntSave>(std::string(kItemKeys[i]));
        item._saveID._GUID = std::string(kItemKeys[i]);
        item.Set(static_cast<std::int32_t>(i));
        registry._entries.emplace_back(item);
        _items[i] = item;
    }

    Unlocked& unlocked = Named<Unlocked>(_runtime, kKeys[2]);
    // The default is the first item alone, while the current content is the other two, so the
    // states share no item.
    unlocked.m_defaultCollection = {_items[0]};
    unlocked.AddItem(*_items[1], false);
    unlocked.AddItem(*_items[2], false);
    _unlocked = unlocked;

    ValueSave<bool>& haptics = Named<ValueSave<bool>>(_runtime, "haptics");
    haptics.defaultValue = true;
    ValueSave<std::string>& nickname = Named<ValueSave<std::string>>(_runtime, "nickname");
    nickname.defaultValue = "guest";
    nickname.Set("unset");
    ValueSave<engine::Vector3>& camera = Named<ValueSave<engine::Vector3>>(_runtime, "camera");
    camera.defaultValue = kCameraDefault;
    camera.Set({9.0f, 9.0f, 9.0f});
    SavePackage& settings = Named<SavePackage>(_runtime, kKeys[3]);
    // The three values are reached through the package only; they are not listed in the save
    // system themselves.
    settings._saves = {&haptics, &nickname, &camera};
    _haptics = haptics;
    _nickname = nickname;
    _camera = camera;
    _settings = settings;

    ValueSave<Profile>& profile = Named<ValueSave<Profile>>(_runtime, kKeys[4]);
    profile.defaultValue = DefaultProfile();
    // Differs from the default in its name alone.
    Profile unset = DefaultProfile();
    unset.name = "unset";
    profile.Set(unset);
    _profile = profile;

    SaveSystem& system = _runtime.Assets().Create<SaveSystem>("save_system");
    // The runs save when they mean to and check what that logs; a save at the end of the
    // runtime would only write the same files again.
    system._autosavingSettings.onApplicationQuit = false;
    // The first five follow the order of kKeys. The registry comes last and has no key that Top
    // accepts.
    system._saves = {&level, &progress, &unlocked, &settings, &profile, &registry};
    _system = system;
}

// A key outside kKeys throws, and that includes the item keys and the names inside the package. A
// new key needs a branch both here and in AtDefaults.
SaveableBase& SaveSet::Top(std::string_view key) const {
    if (key == kKeys[0]) return *_level;
    if (key == kKeys[1]) return *_progress;
    if (key == kKeys[2]) return *_unlocked;
    if (key == kKeys[3]) return *_settings;
    if (key == kKeys[4]) return *_profile;
    throw std::out_of_range("no saveable has the key " + std::string(key));
}

bool SaveSet::AtDefaults(std::string_view key) const {
    // The literal repeats the defaultValue given to the level in the constructor; the two must
    // change together.
    if (key == kKeys[0]) return _level->File() == 1;
    if (key == kKeys[1]) return GenericAtDefaults();
    if (key == kKeys[2]) {
        const auto items = _unlocked->Collection();
        // The size is tested first, so an empty collection is never indexed, and extra items count
        // as a difference.
        return items.size() == 1 && items[0] == _items[0];
    }
    if (key == kKeys[3]) return PackageAtDefaults();
    if (key == kKeys[4]) return _profile->File() == DefaultProfile();
    throw std::out_of_range("no saveable has the key " + std::string(key));
}

bool SaveSet::GenericAtDefaults() const {
    const GenericSave& save = *_progress;
    for (int i = 0; i < 2; ++i) {
        // Exact float comparison is right here: 0.5 and 2.0 have exact binary forms, and
        // not-a-number differs from both.
        if (save.GetFloat(i) != kFloatDefaults[i] || save.GetInt(i) != kIntDefaults[i] ||
            save.GetString(i) != kStringDefaults[i] || save.GetBool(i) != kBoolDefaults[i])
            return false;
    }
    // Slots and scene-object entries have no authored default, so the default state is to have
    // none.
    return save.ObjectSlotCount() == 0 && save.MonoSaveCount() == 0;
}

bool SaveSet::PackageAtDefaults() const {
    // The default of haptics is true, so its value is itself the test.
    return _haptics->File() && _nickname->File() == "guest" && _camera->File() == kCameraDefault;
}

int SaveSet::EmptyItems() const {
    int empty = 0;
    for (const auto& item : _unlocked->Collection())
        if (!item) ++empty;
    return empty;
}

// Works on top of the current state and resets nothing. Variant 0 returns at once, so it stands
// for a fresh player only if the defaults were loaded before.
void SaveSet::Fill(int variant) {
    if (variant <= 0) return;
    SaveSystem& system = *_system;
    _level->Set(7 * variant);
    // The entry setters take the value first and the index second, but SetObject takes the index
    // first. Swapped integers would still compile. Float 1, integer 0 and flag 1 are not touched
    // here.
    _progress->SetFloat(-1.25f, 0);
    _progress->SetInt(variant, 1);
    _progress->SetString("south", 0);
    _progress->SetString("second", 1);
    _progress->SetBool(false, 0);
    _progress->SetObject(0, std::int32_t{40 + variant});
    // Slot 1 is skipped, which leaves a gap between two filled slots.
    _progress->SetObject(2, std::string("slot two"));
    _unlocked->AddItem(*_items[2], true);
    _haptics->Set(false);
    _nickname->Set("Ada");
    _camera->Set({1.5f, 6.0f, -12.0f});
    Profile profile = DefaultProfile();
    profile.name = "Ada";
    profile.level = 3 * variant;
    profile.badges = {"first", "fast"};
    _profile->Set(profile);
    // Variant 1 ends with plain values; 2 and above also get the harder ones below.
    if (variant == 1) return;

    // Every kind of value in the slots and scene-object entries, arrays shared between them.
    const engine::Boxed shared = SharedList();
    // A separate copy with an array of its own, so the profile in a slot differs from the one
    // stored under the profile key.
    Profile nested = profile;
    nested.extra = engine::Boxed(engine::StringArray{"a", "", "\xc3\xa9t\xc3\xa9"});
    // The leading 7 and 2 match the number of slots and of scene-object entries listed below, so
    // adding or removing one means changing its count. The shared array appears three times: as a
    // slot, inside the array of another slot and under "door".
    engine::BoxedArray file = {
        engine::Boxed(std::int32_t{7}), engine::Boxed(std::int32_t{2}),
        // The entries: floats, integers, texts, flags.
        engine::Boxed(std::numeric_limits<float>::infinity()), engine::Boxed(-0.0f),
        engine::Boxed(std::numeric_limits<std::int32_t>::min()),
        engine::Boxed(std::numeric_limits<std::int32_t>::max()), engine::Boxed(),
        engine::Boxed("\xe6\x97\xa5\xe6\x9c\xac"), engine::Boxed(true), engine::Boxed(true),
        // The slots.
        engine::Boxed(), shared, engine::Boxed(engine::Vector3{1.0f, -2.0f, 3.5f}),
        engine::Boxed(engine::Quaternion{0.5f, 0.5f, 0.5f, 0.5f}),
        engine::Boxed(std::make_shared<Profile>(nested)),
        engine::Boxed(engine::BoxedArray{shared, engine::Boxed(), engine::Boxed(1.0f)}),
        engine::Boxed(std::nanf("")),
        // The scene-object entries.
        Entry("crate-1", engine::Boxed(engine::Vector3{0.0f, 1.0f, 2.0f})), Entry("door", shared)};
    _progress->Deserialize(system, file);
    // The level is a number too, but it is not an entry of the registry.
    _unlocked->AddItem(*_level, false);
    _unlocked->AddItem(*_items[0], false);
    // The second Set replaces the profile stored above, now with the shared array that the generic
    // save also refers to.
    profile.extra = shared;
    _profile->Set(profile);
}

}  // namespace save_fuzz
