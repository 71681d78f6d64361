#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Boxed.h"

namespace tower::testing {

// A data folder's saves as a harness finds them after a run: every save file decoded through
// the game's own reader, the ones that do not decode with the reason, and the temporary files
// of writes that did not finish.
struct SaveFolder {
    // By file name ("progress.save").
    std::map<std::string, engine::Boxed> saves;
    // File name and the reader's complaint.
    std::map<std::string, std::string> undecodable;
    std::vector<std::string> unfinished;
    // Everything else in the folder (files set aside as damaged, for instance).
    std::vector<std::string> others;

    // Reads the folder's regular files that end in `extension` (".save"); a folder that does not
    // exist has none.
    static SaveFolder Read(const std::filesystem::path& folder,
                           const std::string& extension = ".save");
};

// The bytes a save of `value` writes, for building damaged folders from real streams.
std::vector<std::uint8_t> EncodeSave(const engine::Boxed& value);
std::string Describe(const engine::Boxed& value);

}  // namespace tower::testing
