// The table of small values with bytes derived from the format: the writer produces exactly those
// bytes, the reader gets the value back, and every damaged form of them is a clear error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/serialization/Array.h"
#include "engine/serialization/Reader.h"
#include "engine/serialization/Writer.h"
#include "tests/engine/serialization/ReadErrors.h"
#include "tests/engine/serialization/TestVectors.h"

namespace engine::nrbf {
namespace {

using test::TestVector;

class VectorTest : public ::testing::TestWithParam<TestVector> {};

std::string Hex(const std::vector<std::uint8_t>& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (std::uint8_t byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
        text += ' ';
    }
    return text;
}

TEST_P(VectorTest, WriterProducesTheDerivedBytes) {
    EXPECT_EQ(Hex(Write(GetParam().value)), Hex(GetParam().bytes));
}

TEST_P(VectorTest, ReaderRecoversTheValue) {
    EXPECT_EQ(Read(GetParam().bytes), GetParam().value);
}

TEST_P(VectorTest, RewritingTheDecodedValueGivesTheSameBytes) {
    EXPECT_EQ(Write(Read(GetParam().bytes)), GetParam().bytes);
}

TEST_P(VectorTest, EveryTruncationIsATruncatedError) {
    const auto& bytes = GetParam().bytes;
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        const auto error = test::ReadError(std::span(bytes).first(length));
        ASSERT_TRUE(error) << "prefix of " << length << " bytes was accepted";
        EXPECT_EQ(error->Code(), FormatErrorCode::Truncated) << error->what();
    }
}

// The fuzzer starts from these bytes: the committed seeds must be the table's streams.
TEST_P(VectorTest, IsAFuzzSeed) {
    const std::filesystem::path seed = std::filesystem::path(TOWER_SOURCE_DIR) / "fuzz" /
                                       "nrbf_reader" / "seeds" / (GetParam().name + ".bin");
    std::ifstream in(seed, std::ios::binary);
    ASSERT_TRUE(in) << seed << " is missing";
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(bytes, GetParam().bytes) << seed << " differs from the table";
}

INSTANTIATE_TEST_SUITE_P(Table, VectorTest, ::testing::ValuesIn(test::TestVectors()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace engine::nrbf
