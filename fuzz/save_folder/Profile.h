#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/core/Boxed.h"
#include "engine/math/Types.h"
#include "framework/saving/SerializableValue.h"

namespace save_fuzz {

// A player profile: a serializable class with a field of every kind a class may carry.
struct Profile {
    static constexpr std::string_view kSerializableName = "fuzz.Saving.Profile";
    static constexpr std::string_view kSerializableLibrary = "fuzz";
    static auto SerializedFields() {
        using tarnwick::Runtime::GameData::Saving::SerializedField;
        return std::tuple{SerializedField{"name", &Profile::name},
                          SerializedField{"level", &Profile::level},
                          SerializedField{"music", &Profile::music},
                          SerializedField{"volume", &Profile::volume},
                          SerializedField{"spawn", &Profile::spawn},
                          SerializedField{"facing", &Profile::facing},
                          SerializedField{"badges", &Profile::badges},
                          SerializedField{"extra", &Profile::extra}};
    }

    std::string name;
    std::int32_t level = 0;
    bool music = false;
    float volume = 0.0f;
    engine::Vector3 spawn{0.0f};
    engine::Quaternion facing{1.0f, 0.0f, 0.0f, 0.0f};
    engine::StringArray badges;
    // Compared by identity when it holds an array or an instance, as untyped values are.
    engine::Boxed extra;

    friend bool operator==(const Profile&, const Profile&) = default;
};

}  // namespace save_fuzz
