/*
 * Sorts the files of a save folder by what became of them and converts between boxed values and
 * save bytes. Read decides by the end of each name, then decodes the finished saves with the
 * framework's own reader and formatter, so one damaged file is recorded and doesn't end the scan.
 * EncodeSave goes the other way through the same formatter, and Describe renders a decoded value
 * for failure messages.
 */
#include "tests/app/tower/reliability/SaveFolder.h"

#include <algorithm>
#include <exception>
#include <sstream>

#include "framework/saving/Core.h"
#include "framework/saving/SaveFile.h"

namespace tower::testing {

namespace fs = std::filesystem;
namespace saving = tarnwick::Runtime::GameData::Saving;

SaveFolder SaveFolder::Read(const fs::path& folder, const std::string& extension) {
    SaveFolder result;
    std::error_code error;
    if (!fs::is_directory(folder, error)) return result;
    const std::string temporary = extension + std::string(saving::SaveFile::kTemporarySuffix);
    std::vector<std::uint8_t> bytes;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(temporary)) {
            result.unfinished.push_back(name);
        } else if (name.ends_with(extension)) {
            try {
                // Reading and decoding share one try block, so a failure in either puts the file
                // in `undecodable` with the exception's text, and the loop goes on to the next
                // file.
                saving::SaveFile::Read(entry.path().string(), bytes);
                result.saves.emplace(name, saving::Core::binaryFormatter().Deserialize(bytes));
            } catch (const std::exception& e) {
                result.undecodable.emplace(name, e.what());
            }
        } else {
            result.others.push_back(name);
        }
    }
    // Directory iteration has no specified order; sorting makes the two lists repeatable. The maps
    // are already ordered by name.
    std::sort(result.unfinished.begin(), result.unfinished.end());
    std::sort(result.others.begin(), result.others.end());
    return result;
}

std::vector<std::uint8_t> EncodeSave(const engine::Boxed& value) {
    std::vector<std::uint8_t> bytes;
    saving::Core::binaryFormatter().Serialize(value, bytes);
    return bytes;
}

std::string Describe(const engine::Boxed& value) {
    if (value.IsEmpty()) return "(nothing)";
    if (value.Is<engine::BoxedArray>()) {
        // Recurses into the elements, so nested arrays nest their brackets: a progress save reads
        // like [0, 0, 3, 3, false].
        std::ostringstream text;
        text << '[';
        const auto& items = value.As<engine::BoxedArray>();
        for (std::size_t i = 0; i < items.size(); ++i)
            text << (i ? ", " : "") << Describe(items[i]);
        text << ']';
        return text.str();
    }
    if (value.Is<std::int32_t>()) return std::to_string(value.As<std::int32_t>());
    if (value.Is<bool>()) return value.As<bool>() ? "true" : "false";
    if (value.Is<float>()) return std::to_string(value.As<float>());
    // Streamed rather than concatenated: GCC 12's -Wrestrict misreads `"(" + s + ")"` at -O3.
    std::ostringstream text;
    if (value.Is<std::string>())
        text << '"' << value.As<std::string>() << '"';
    else
        text << '(' << value.TypeName() << ')';
    return text.str();
}

}  // namespace tower::testing
