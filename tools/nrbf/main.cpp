// nrbf: look into MS-NRBF streams (save files) and make them from JSON.
//   nrbf dump FILE [--records]   the decoded graph (or the records) as JSON on standard output
//   nrbf write JSON OUT          a stream from the JSON form that `dump` prints
#include <cstdint>
#include <cstdio>
#include <exception>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files/SafeFile.h"
#include "engine/serialization/Reader.h"
#include "engine/serialization/Writer.h"
#include "framework/saving/SaveFile.h"
#include "tools/nrbf/JsonValue.h"
#include "tools/nrbf/RecordJson.h"

namespace {

constexpr const char* kUsage =
    "usage: nrbf dump FILE [--records]\n"
    "       nrbf write JSON OUT\n";

// Save files are small; refusing huge inputs keeps a mistyped path from eating memory.
constexpr std::int64_t kMaxInput = std::int64_t{256} << 20;

// Through the game's own rules: a pipe or a device is refused at once instead of read forever,
// a link at the last component is not followed.
std::vector<std::uint8_t> ReadFile(const std::string& path) {
    return engine::SafeFile::ReadWhole(path, kMaxInput);
}

int Dump(const std::string& path, bool records) {
    const std::vector<std::uint8_t> bytes = ReadFile(path);
    tools::nrbf::Json json;
    if (records) {
        json = tools::nrbf::RecordsToJson(bytes);
    } else {
        // An inspector shows every graph the format allows, cycles included.
        engine::nrbf::ReadOptions options;
        options.allowCycles = true;
        json = tools::nrbf::ToJson(engine::nrbf::Read(bytes, options));
    }
    std::cout << json.dump(2) << '\n' << std::flush;
    // A dump that did not reach its reader (a full disk, a closed pipe) is no success.
    if (!std::cout) throw std::runtime_error("cannot write the dump to the standard output");
    return 0;
}

// Written the way the game writes its saves: to a temporary file that is flushed and then renamed
// over the target, so that a full disk or a crash leaves the old file whole. Only a regular file
// (or nothing) is replaced.
int WriteStream(const std::string& jsonPath, const std::string& outPath) {
    const std::vector<std::uint8_t> text = ReadFile(jsonPath);
    const tools::nrbf::Json json = tools::nrbf::ParseText(
        std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
    const std::vector<std::uint8_t> bytes = engine::nrbf::Write(tools::nrbf::FromJson(json));
    if (const std::string kind = engine::SafeFile::KindAt(outPath); !kind.empty())
        throw std::runtime_error(outPath + " is " + kind + ", not a regular file");
    tarnwick::Runtime::GameData::Saving::SaveFile::Write(outPath, bytes);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() >= 2 && args.size() <= 3 && args[0] == "dump") {
            const bool records = args.size() == 3;
            if (records && args[2] != "--records") {
                std::cerr << kUsage;
                return 2;
            }
            return Dump(args[1], records);
        }
        if (args.size() == 3 && args[0] == "write") return WriteStream(args[1], args[2]);
        if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
            std::cout << kUsage;
            return 0;
        }
        std::cerr << kUsage;
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "nrbf: " << error.what() << '\n';
        return 1;
    }
}
