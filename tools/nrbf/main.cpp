// nrbf: look into MS-NRBF streams (save files) and make them from JSON.
//   nrbf dump FILE [--records]   the decoded graph (or the records) as JSON on standard output
//   nrbf write JSON OUT          a stream from the JSON form that `dump` prints
#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/serialization/Reader.h"
#include "engine/serialization/Writer.h"
#include "tools/nrbf/JsonValue.h"
#include "tools/nrbf/RecordJson.h"

namespace {

constexpr const char* kUsage =
    "usage: nrbf dump FILE [--records]\n"
    "       nrbf write JSON OUT\n";

// Save files are small; refusing huge inputs keeps a mistyped path from eating memory.
constexpr std::streamoff kMaxInput = 256 << 20;

std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || size > kMaxInput) throw std::runtime_error(path + ": too large");
    in.seekg(0);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    if (!in) throw std::runtime_error("cannot read " + path);
    return bytes;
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
    std::cout << json.dump(2) << '\n';
    return 0;
}

int WriteStream(const std::string& jsonPath, const std::string& outPath) {
    std::ifstream in(jsonPath);
    if (!in) throw std::runtime_error("cannot open " + jsonPath);
    const tools::nrbf::Json json = tools::nrbf::Json::parse(in);
    const std::vector<std::uint8_t> bytes = engine::nrbf::Write(tools::nrbf::FromJson(json));
    std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw std::runtime_error("cannot write " + outPath);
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
