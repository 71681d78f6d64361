/*
 * Points the engine's persistent data path at a temporary directory for as long as a DataFolder
 * lives, so saves under test land on a real disk and can be checked byte by byte. Tests plant
 * files with WriteBytes, let the save system act, then look at the result with ReadBytes and
 * FileNames. ValueSave and Progress supply the values that travel through it, and SameValue
 * compares what comes back. A DataFolder has to exist before the path is asked for and outlive the
 * last save.
 */
#pragma once
// What the save tests share: a data folder of their own, file helpers, small saveables and a
// serializable class with a field of every kind.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Boxed.h"
#include "engine/services/Paths.h"
#include "framework/saving/Saveable.h"
#include "framework/saving/SerializableValue.h"

namespace saving_test {

namespace fs = std::filesystem;
using tarnwick::Runtime::GameData::Saving::Saveable;
using tarnwick::Runtime::GameData::Saving::SerializedField;

// A fresh persistent data folder, made the engine's for the test's lifetime.
class DataFolder {
public:
    DataFolder() {
        // mkdtemp replaces the six X's inside this string and creates the directory, so the buffer
        // must be writable and pattern holds the real path only after the call.
        std::string pattern = (fs::temp_directory_path() / "tower-saves-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        _path = pattern;
        engine::Paths::SetPersistentDataPath(_path);
    }
    // Tests may have taken write permission away, so owner rights are added back before the
    // removal. This reaches the top folder alone: a test that locks a sub-folder must unlock it
    // itself. The error_code overloads keep a failed clean-up from throwing out of a destructor.
    ~DataFolder() {
        engine::Paths::ResetOverrides();
        std::error_code error;
        fs::permissions(_path, fs::perms::owner_all, fs::perm_options::add, error);
        fs::remove_all(_path, error);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    const std::string& Path() const { return _path; }
    // The default slot's folder, spelled out as the save system must build it.
    std::string Slot() const { return _path + "/saves/save/"; }

private:
    std::string _path;
};

inline std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing file throws, so it cannot be mistaken for an empty one.
    if (!in) throw std::runtime_error("cannot open " + path);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // Makes the missing parents, so a test can plant a file in a slot that the save system has not
    // created yet.
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Lists the names directly inside the folder, sub-folders included. A folder that does not exist
// also gives an empty list, so an empty result does not prove that the folder is there. Directory
// order is unspecified, hence the sort.
inline std::vector<std::string> FileNames(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A class with one field of every kind a serializable class may have.
struct Progress {
    static constexpr std::string_view kSerializableName = "tests.Saving.Progress";
    static constexpr std::string_view kSerializableLibrary = "tests";
    // A new member needs an entry here and a term in operator== below; without the latter, a round
    // trip that loses it would still compare equal.
    static auto SerializedFields() {
        return std::tuple{SerializedField{"level", &Progress::level},
                          SerializedField{"haptics", &Progress::haptics},
                          SerializedField{"volume", &Progress::volume},
                          SerializedField{"name", &Progress::name},
                          SerializedField{"spot", &Progress::spot},
                          SerializedField{"turn", &Progress::turn},
                          SerializedField{"tags", &Progress::tags},
                          SerializedField{"extra", &Progress::extra}};
    }

    std::int32_t level = 0;
    bool haptics = false;
    float volume = 0.0f;
    std::string name;
    engine::Vector3 spot{0.0f};
    engine::Quaternion turn{1.0f, 0.0f, 0.0f, 0.0f};
    engine::StringArray tags;
    engine::Boxed extra;
};

inline bool operator==(const Progress& a, const Progress& b) {
    return a.level == b.level && a.haptics == b.haptics && a.volume == b.volume &&
           a.name == b.name && a.spot == b.spot && a.turn == b.turn && a.tags == b.tags &&
           a.extra == b.extra;
}

// A saveable of one value that counts its default loads.
template <class T>
class ValueSave final : public Saveable<T> {
public:
    T defaultValue{};
    int defaultLoads = 0;

    void LoadDefault() override {
        ++defaultLoads;
        // The this-> is needed because SetFile belongs to a base that depends on T, which plain
        // name lookup does not search.
        this->SetFile(defaultValue);
    }
    void Set(T value) { this->SetFile(std::move(value)); }
};

using IntSave = ValueSave<std::int32_t>;

// Deep equality of untyped values: arrays by content, which Boxed compares by identity.
inline bool SameValue(const engine::Boxed& a, const engine::Boxed& b) {
    if (a.GetKind() != b.GetKind()) return false;
    // Lengths are compared first, then the elements by recursion, so nested arrays go by content
    // too: [0, 0, 4] equals another array of those elements, while [0, 4] already fails on its
    // size.
    if (a.GetKind() == engine::Boxed::Kind::ObjectArray) {
        const auto& x = a.As<engine::BoxedArray>();
        const auto& y = b.As<engine::BoxedArray>();
        if (x.size() != y.size()) return false;
        for (std::size_t i = 0; i < x.size(); ++i)
            if (!SameValue(x[i], y[i])) return false;
        return true;
    }
    if (a.GetKind() == engine::Boxed::Kind::StringArray)
        return a.As<engine::StringArray>() == b.As<engine::StringArray>();
    if (a.Is<Progress>() && b.Is<Progress>()) return a.As<Progress>() == b.As<Progress>();
    return a == b;
}

}  // namespace saving_test
