/*
 * Writes short WAV files with WavWriter and checks them byte by byte at fixed offsets, or by
 * reading them back through WavFile. Close has to succeed before a test looks at the file. The
 * fixture uses a directory named after the process, made before a test and removed after it.
 */
#include "engine/audio/WavWriter.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/WavFile.h"

namespace {

class WavWriterTest : public testing::Test {
protected:
    ~WavWriterTest() override { std::filesystem::remove_all(dir); }
    void SetUp() override { std::filesystem::create_directories(dir); }

    std::string Path(const char* name) const { return (dir / name).string(); }
    static std::vector<std::uint8_t> Bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // WAV numbers are little-endian. The top byte is widened to unsigned first, because shifting a
    // byte of 128 or more left by 24 does not fit a signed int.
    static std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
        return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
    }
    static std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
        return std::uint16_t(b[at] | b[at + 1] << 8);
    }

    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tower-wav-" + std::to_string(::getpid()));
};

TEST_F(WavWriterTest, SixteenBitPcmIsTheDefaultWithThePlainHeader) {
    const std::string path = Path("pcm.wav");
    // Four samples make two stereo frames, so Write is given 2, and the data takes 4 × 2 = 8
    // bytes.
    const float samples[] = {0.0f, 0.5f, -0.25f, 1.0f};
    {
        engine::WavWriter writer(path, {22050, 2});
        EXPECT_EQ(writer.Encoding(), engine::WavEncoding::Pcm16);
        writer.Write(samples, 2);
        ASSERT_TRUE(writer.Close());
    }
    const std::vector<std::uint8_t> b = Bytes(path);
    ASSERT_EQ(b.size(), 44u + 8u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    // The file has 44 + 8 = 52 bytes and 52 - 8 = 44; that this equals the header's length is a
    // coincidence of the data size.
    EXPECT_EQ(U32(b, 4), 44u);  // the file's size less 8
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(U32(b, 16), 16u);     // fmt chunk size
    EXPECT_EQ(U16(b, 20), 1);       // PCM
    EXPECT_EQ(U16(b, 22), 2);       // channels
    EXPECT_EQ(U32(b, 24), 22050u);  // rate
    // 22050 frames of 4 bytes each.
    EXPECT_EQ(U32(b, 28), 88200u);  // bytes per second
    EXPECT_EQ(U16(b, 32), 4);       // bytes per frame
    EXPECT_EQ(U16(b, 34), 16);      // bits per sample
    EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
    EXPECT_EQ(U32(b, 40), 8u);
    EXPECT_EQ(U16(b, 44), 0);
    EXPECT_EQ(U16(b, 46), 16384);  // 0.5 × 32767 = 16383.5, to even
    // -0.25 × 32767 = -8191.75, which rounds to -8192. It is cast because U16 returns the raw bits
    // as unsigned.
    EXPECT_EQ(U16(b, 48), std::uint16_t(-8192));
    EXPECT_EQ(U16(b, 50), 32767);
}

TEST_F(WavWriterTest, SixteenBitSamplesAreClampedAndANonNumberIsSilence) {
    struct Case {
        float in;
        std::int16_t out;
    };
    // The range is symmetric: -1 and everything below it give -32767, not -32768. NaN needs a case
    // of its own, since it compares false with both limits and a clamp by comparison alone would
    // let it through.
    const Case cases[] = {
        {2.0f, 32767},
        {-2.0f, -32767},
        {-1.0f, -32767},
        {1.0f / 32767.0f, 1},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {std::numeric_limits<float>::infinity(), 32767},
        {-std::numeric_limits<float>::infinity(), -32767},
    };
    const std::string path = Path("clamped.wav");
    std::vector<float> in;
    for (const Case& c : cases) in.push_back(c.in);
    {
        engine::WavWriter writer(path, {8000, 1});
        writer.Write(in.data(), static_cast<int>(in.size()));
        ASSERT_TRUE(writer.Close());
    }
    const std::vector<std::uint8_t> b = Bytes(path);
    ASSERT_EQ(b.size(), 44u + 2u * in.size());
    for (std::size_t i = 0; i < in.size(); ++i)
        EXPECT_EQ(static_cast<std::int16_t>(U16(b, 44 + 2 * i)), cases[i].out) << cases[i].in;
}

TEST_F(WavWriterTest, ALongWriteGoesOutWhole) {
    // Many samples in one write, read back through SDL's loader.
    std::vector<float> ramp(5000);
    // Repeats 0.00 to 0.99 every 100 samples, within the range that needs no clamping. The 5000
    // samples are the 2500 stereo frames written below.
    for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = (i % 100) / 100.0f;
    const std::string path = Path("long.wav");
    {
        engine::WavWriter writer(path, {8000, 2});
        writer.Write(ramp.data(), 2500);
        ASSERT_TRUE(writer.Close());
    }
    const engine::PcmData read = engine::WavFile::Read(path);
    ASSERT_EQ(read.samples.size(), ramp.size());
    // A stride of 997 visits six samples with the values 0, 0.97, 0.94, 0.91, 0.88 and 0.85, so
    // displaced data is likely to show. The tolerance is one 16-bit step.
    for (std::size_t i = 0; i < ramp.size(); i += 997)
        EXPECT_NEAR(read.samples[i], ramp[i], 1.0f / 32767.0f) << i;
}

TEST_F(WavWriterTest, FloatOnRequestKeepsTheSamplesExactly) {
    const std::string path = Path("float.wav");
    const float samples[] = {0.1f, -0.7f, 3.5f};
    {
        engine::WavWriter writer(path, {8000, 1}, engine::WavEncoding::Float32);
        writer.Write(samples, 3);
        ASSERT_TRUE(writer.Close());
    }
    const std::vector<std::uint8_t> b = Bytes(path);
    // Three samples of four bytes follow a header that is 14 bytes longer than the one for 16-bit
    // PCM.
    ASSERT_EQ(b.size(), 58u + 12u);
    EXPECT_EQ(U16(b, 20), 3);  // IEEE float
    EXPECT_EQ(U16(b, 34), 32);
    const engine::PcmData read = engine::WavFile::Read(path);
    ASSERT_EQ(read.samples.size(), 3u);
    // Compared exactly, not nearly: float samples must come through with no rounding at all.
    EXPECT_EQ(read.samples[0], 0.1f);
    EXPECT_EQ(read.samples[1], -0.7f);
}

}  // namespace
