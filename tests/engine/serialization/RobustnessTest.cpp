// Random damage to valid streams: every mutant either decodes or is a FormatError. Run under the
// sanitizers, this is the fuzzer's smoke test without clang.
#include <gtest/gtest.h>

#include <random>

#include "engine/serialization/FormatError.h"
#include "engine/serialization/Reader.h"
#include "engine/serialization/Writer.h"
#include "tests/engine/serialization/TestVectors.h"

namespace engine::nrbf {
namespace {

std::vector<std::uint8_t> Mutate(std::vector<std::uint8_t> bytes, std::mt19937& random) {
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int e = 0; e < edits && !bytes.empty(); ++e) {
        const std::size_t at = random() % bytes.size();
        switch (random() % 5) {
            case 0:
                bytes[at] ^= static_cast<std::uint8_t>(1u << (random() % 8));
                break;
            case 1:
                bytes[at] = static_cast<std::uint8_t>(random());
                break;
            case 2:
                bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                             static_cast<std::uint8_t>(random()));
                break;
            case 3:
                bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at));
                break;
            default: {
                // Interesting values where a length or id would be.
                static const std::uint32_t words[] = {0,          1,   0xFFFFFFFF, 0x7FFFFFFF,
                                                      0x80000000, 256, 2};
                const std::uint32_t word = words[random() % 7];
                for (int b = 0; b < 4 && at + static_cast<std::size_t>(b) < bytes.size(); ++b)
                    bytes[at + static_cast<std::size_t>(b)] =
                        static_cast<std::uint8_t>(word >> (8 * b));
            }
        }
    }
    return bytes;
}

TEST(RobustnessTest, MutantsDecodeOrFailCleanly) {
    std::mt19937 random(20240607);
    ReadOptions strict;
    ReadOptions lenient;
    lenient.allowCycles = true;
    int decoded = 0;
    int rejected = 0;
    for (const auto& vector : test::TestVectors()) {
        for (int i = 0; i < 2000; ++i) {
            const auto mutant = Mutate(vector.bytes, random);
            for (const ReadOptions* options : {&strict, &lenient}) {
                try {
                    const Value value = Read(mutant, *options);
                    ++decoded;
                    // Whatever decodes can be written again (a back reference needs its root).
                    (void)Write(value);
                } catch (const FormatError&) {
                    ++rejected;
                }
            }
        }
    }
    EXPECT_GT(rejected, 0);
    EXPECT_GT(decoded, 0);
}

}  // namespace
}  // namespace engine::nrbf
