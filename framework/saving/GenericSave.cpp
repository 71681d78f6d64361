/*
 * Keeps typed entries, object slots and keyed scene-object data, and flattens them into one array
 * and back. The array starts with the counts of slots and keyed entries, followed by floats,
 * integers, strings, booleans, slots and keyed entries. The typed lists have no counts in the
 * array, so a file fits only an object whose lists have the same lengths. Deserialize lets Check
 * go over the array before it changes anything, so a file that Check refuses leaves the object as
 * it was. The keyed data is a vector in order of first storing plus an index from key to position,
 * and the two must change together.
 */
#include "framework/saving/GenericSave.h"

#include <memory>

#include "engine/core/Errors.h"
#include "framework/saving/MonoSave.h"

namespace tarnwick::Runtime::GameData::Saving {

namespace {

constexpr std::string_view kFloatEntries =
    "tarnwick::Runtime::GameData::Saving::GenericSave::Entry<float>[]";
constexpr std::string_view kIntEntries =
    "tarnwick::Runtime::GameData::Saving::GenericSave::Entry<int>[]";
constexpr std::string_view kStringEntries =
    "tarnwick::Runtime::GameData::Saving::GenericSave::Entry<string>[]";
constexpr std::string_view kBoolEntries =
    "tarnwick::Runtime::GameData::Saving::GenericSave::Entry<bool>[]";

// Common to the getters, which throw on a bad index where the setters log and return false. The
// negative test comes first, since the cast would turn -1 into a huge number.
template <class T>
const T& At(const std::vector<GenericSave::Entry<T>>& entries, int id) {
    if (id < 0 || static_cast<std::size_t>(id) >= entries.size())
        throw std::out_of_range("entry " + std::to_string(id) + " of " +
                                std::to_string(entries.size()));
    return entries[id].value.Value();
}

template <class T>
void WriteDefaults(std::vector<GenericSave::Entry<T>>& entries) {
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        it->value.SetValueWithoutType(it->defaultValue.GetValueWithoutType());
}

template <class T>
void AppendValues(const std::vector<GenericSave::Entry<T>>& entries, engine::BoxedArray& array) {
    for (const auto& entry : entries) array.push_back(entry.value.GetValueWithoutType());
}

// Takes exactly entries.size() elements and leaves `next` at the first element of the following
// kind, so the calls must come in the array's order. There is no bounds check here; Check has to
// have passed.
template <class T>
void TakeValues(std::vector<GenericSave::Entry<T>>& entries, const engine::BoxedArray& array,
                std::size_t& next) {
    for (auto& entry : entries) entry.value.SetValueWithoutType(array[next++]);
}

// A count stored in the file's first two elements.
std::int64_t CountAt(const engine::BoxedArray& array, std::size_t index, const char* what) {
    const std::int32_t count = array[index].As<std::int32_t>();
    if (count < 0)
        throw std::out_of_range(std::string("the file's ") + what + " is negative (" +
                                std::to_string(count) + ")");
    return count;
}

[[noreturn]] void Misfit(const engine::BoxedArray& array, std::size_t index,
                         std::string_view wanted) {
    throw engine::InvalidCastError("element " + std::to_string(index) + " of the file holds a " +
                                   std::string(array[index].TypeName()) + " where a " +
                                   std::string(wanted) + " is needed");
}

// Advances the caller's `next` itself and leaves it behind the checked range: from 2 with a count
// of 3 it looks at elements 2, 3 and 4 and ends at 5.
template <class T>
void CheckKinds(const engine::BoxedArray& array, std::size_t& next, std::size_t count,
                std::string_view wanted) {
    for (std::size_t end = next + count; next < end; ++next) {
        const engine::Boxed& element = array[next];
        // An empty box passes for a text but not for the other kinds, so an empty element in a
        // float's place is a misfit.
        const bool absentText = std::is_same_v<T, std::string> && element.IsEmpty();
        if (!absentText && !element.Is<T>()) Misfit(array, next, wanted);
    }
}

}  // namespace

// The list does not grow to fit an index: a bad one logs an error and leaves the entries
// unchanged. The type name serves only that message.
template <class T>
bool GenericSave::SetEntry(std::vector<Entry<T>>& entries, const T& value, int id,
                           std::string_view typeName) {
    if (id < 0 || static_cast<std::size_t>(id) >= entries.size()) {
        engine::Log::Error("Setter index for " + std::string(typeName) + " array in " + Name() +
                           " object is out of range. " + "Assign array capacity in the inspector");
        return false;
    }
    entries[id].value.SetValueWithoutType(engine::Boxed(value));
    return true;
}

bool GenericSave::SetFloat(float f, int id) {
    return SetEntry(_floats, f, id, kFloatEntries);
}
bool GenericSave::SetInt(std::int32_t i, int id) {
    return SetEntry(_ints, i, id, kIntEntries);
}
bool GenericSave::SetString(const std::string& s, int id) {
    return SetEntry(_strings, s, id, kStringEntries);
}
bool GenericSave::SetBool(bool b, int id) {
    return SetEntry(_bools, b, id, kBoolEntries);
}

float GenericSave::GetFloat(int id) const {
    return At(_floats, id);
}
std::int32_t GenericSave::GetInt(int id) const {
    return At(_ints, id);
}
std::string GenericSave::GetString(int id) const {
    return At(_strings, id);
}
bool GenericSave::GetBool(int id) const {
    return At(_bools, id);
}

// Slots can only be added, so stored objects are never cut off: with 3 slots, 3 and 5 are accepted
// and 2 throws. Added slots start as empty boxes.
void GenericSave::SetObjectsBufferSize(int size) {
    if (size < 0 || static_cast<std::size_t>(size) < _objects.size()) {
        throw std::invalid_argument("the object slots cannot shrink from " +
                                    std::to_string(_objects.size()) + " to " +
                                    std::to_string(size));
    }
    _objects.resize(static_cast<std::size_t>(size));
}

// Data that cannot be written is turned away here because Serialize no longer checks it. Data
// stored earlier under the same ID then stays in place.
void GenericSave::SetMonoSave(const MonoSave& save) {
    const engine::Boxed& data = save.Data();
    if (data.IsEmpty() || !Core::binaryFormatter().CanSerialize(data)) {
        engine::Log::Info("Data of " + save.ToString() + " is not serializable");
        return;
    }
    StoreMonoSave(save.GetSaveID().ToString(), data);
}

// A known key gets its data replaced at its old position; a new key goes to the end. Storing a, b,
// a leaves two entries, with a still first. Since the index holds positions, taking an entry out
// of the middle would make later ones wrong.
void GenericSave::StoreMonoSave(const std::string& key, engine::Boxed data) {
    if (const auto found = _monoSavesIndex.find(key); found != _monoSavesIndex.end()) {
        _monoSavesDictionary[found->second].second = std::move(data);
        return;
    }
    // Must come before the append, while the size is still the position the new entry will get.
    _monoSavesIndex.emplace(key, _monoSavesDictionary.size());
    _monoSavesDictionary.emplace_back(key, std::move(data));
}

bool GenericSave::TryGetMonoSave(const std::string& key, engine::Boxed& data) const {
    const auto found = _monoSavesIndex.find(key);
    if (found == _monoSavesIndex.end()) {
        // Cleared on a miss as well, so the caller does not go on with data from an earlier call.
        data = engine::Boxed();
        return false;
    }
    data = _monoSavesDictionary[found->second].second;
    return true;
}

// The 2 stands for the leading counts: 2 floats, 1 integer, 1 slot and 1 keyed entry make 7.
int GenericSave::Length() const {
    return static_cast<int>(2 + _floats.size() + _ints.size() + _strings.size() + _bools.size() +
                            _objects.size() + _monoSavesDictionary.size());
}

void GenericSave::LoadDefault() {
    // The slots are removed, not just emptied, so their number is 0 afterwards.
    _objects.clear();
    _monoSavesDictionary.clear();
    _monoSavesIndex.clear();
    WriteDefaults(_floats);
    WriteDefaults(_ints);
    WriteDefaults(_strings);
    WriteDefaults(_bools);
}

// The order of the steps is the file format. Check and Deserialize walk the same order, so a
// change here has to be made in all three.
engine::BoxedArray GenericSave::Serialize() {
    engine::BoxedArray array;
    array.reserve(static_cast<std::size_t>(Length()));
    array.emplace_back(static_cast<std::int32_t>(_objects.size()));
    array.emplace_back(static_cast<std::int32_t>(_monoSavesDictionary.size()));
    AppendValues(_floats, array);
    AppendValues(_ints, array);
    AppendValues(_strings, array);
    AppendValues(_bools, array);
    array.insert(array.end(), _objects.begin(), _objects.end());
    // Each pair travels as a MonoSaveEntry, a class that Core registers with the serializer.
    for (const auto& [key, value] : _monoSavesDictionary)
        array.emplace_back(std::make_shared<MonoSaveEntry>(MonoSaveEntry{key, value}));
    return array;
}

void GenericSave::Check(const engine::BoxedArray& array) const {
    // Comes first because the two counts are read from elements 0 and 1.
    if (array.size() < 2) {
        throw std::out_of_range("the file holds " + std::to_string(array.size()) +
                                " elements, fewer than its two counts");
    }
    const std::int64_t slots = CountAt(array, 0, "slot count");
    const std::int64_t monoSaves = CountAt(array, 1, "count of scene-object entries");
    const std::int64_t entries =
        static_cast<std::int64_t>(_floats.size() + _ints.size() + _strings.size() + _bools.size());
    // Summed in 64 bits, since two large 32-bit counts from a file could overflow an int. With 3
    // typed entries, 4 slots and 1 keyed entry the array must have 2 + 3 + 4 + 1 = 10 elements.
    const std::int64_t expected = 2 + entries + slots + monoSaves;
    if (static_cast<std::int64_t>(array.size()) != expected) {
        throw std::out_of_range("the file holds " + std::to_string(array.size()) +
                                " elements where " + std::to_string(entries) + " entries, " +
                                std::to_string(slots) + " slots and " + std::to_string(monoSaves) +
                                " scene-object entries need " + std::to_string(expected));
    }
    std::size_t next = 2;
    CheckKinds<float>(array, next, _floats.size(), "float");
    CheckKinds<std::int32_t>(array, next, _ints.size(), "32-bit integer");
    CheckKinds<std::string>(array, next, _strings.size(), "string");
    CheckKinds<bool>(array, next, _bools.size(), "boolean");
    // Slots may hold objects of any type, so they are stepped over without a check.
    next += static_cast<std::size_t>(slots);
    CheckKinds<MonoSaveEntry>(array, next, static_cast<std::size_t>(monoSaves),
                              MonoSaveEntry::kSerializableName);
}

void GenericSave::Deserialize(SaveSystem&, const engine::BoxedArray& array) {
    // The unchecked indexing below relies on this call.
    Check(array);
    const auto slots = static_cast<std::size_t>(array[0].As<std::int32_t>());
    const auto monoSaves = static_cast<std::size_t>(array[1].As<std::int32_t>());
    // The number of slots comes from the file and may be smaller than before;
    // SetObjectsBufferSize's rule against shrinking does not apply here.
    _objects.assign(slots, engine::Boxed());
    _monoSavesDictionary.clear();
    _monoSavesIndex.clear();
    std::size_t next = 2;
    TakeValues(_floats, array, next);
    TakeValues(_ints, array, next);
    TakeValues(_strings, array, next);
    TakeValues(_bools, array, next);
    for (std::size_t i = 0; i < slots; ++i) _objects[i] = array[next++];
    for (std::size_t i = 0; i < monoSaves; ++i) {
        const MonoSaveEntry& entry = array[next++].As<MonoSaveEntry>();
        // Going through StoreMonoSave rebuilds the index along with the list. A key that occurs
        // twice in the file ends up as one entry with the later data.
        StoreMonoSave(entry.key, entry.value);
    }
}

}  // namespace tarnwick::Runtime::GameData::Saving
