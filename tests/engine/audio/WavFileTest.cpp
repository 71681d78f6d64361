/*
 * Checks that the WAV reader turns PCM data into float samples and refuses damaged input, and that
 * a clip validates the data it is given. Test files are assembled byte by byte in memory and
 * passed to the parser with a name, which errors have to repeat. Damaged variants are made by
 * cutting or patching a good file at fixed offsets, so they depend on the header layout that the
 * builder writes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFormatError.h"
#include "engine/audio/WavFile.h"

namespace {

// Writes the lowest byte first, as WAV requires: 22050 is 0x5622, so four bytes come out as 22 56
// 00 00.
void Put(std::vector<std::uint8_t>& b, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
}
void Tag(std::vector<std::uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(tag[i]));
}

// A 16-bit PCM file built by hand, so the reader is checked against the format, not against
// our own writer.
std::vector<std::uint8_t> Pcm16(int channels, int rate, const std::vector<std::int16_t>& samples) {
    std::vector<std::uint8_t> b;
    const std::uint32_t data = std::uint32_t(samples.size() * 2);
    Tag(b, "RIFF");
    // The RIFF size leaves out its own tag and size field, so it is the 44-byte header less 8,
    // plus the samples.
    Put(b, 36 + data, 4);
    Tag(b, "WAVE");
    Tag(b, "fmt ");
    Put(b, 16, 4);
    Put(b, 1, 2);
    Put(b, channels, 2);
    Put(b, rate, 4);
    Put(b, rate * channels * 2, 4);
    Put(b, channels * 2, 2);
    Put(b, 16, 2);
    Tag(b, "data");
    Put(b, data, 4);
    for (std::int16_t s : samples) Put(b, std::uint16_t(s), 2);
    return b;
}

TEST(WavFile, ReadsPcmAsFloatSamples) {
    // Samples are divided by 32768: 16384 gives 0.5 and -32768 gives -1, while 32767 gives
    // 0.99997, hence the looser check below.
    const auto bytes = Pcm16(2, 22050, {0, 16384, -32768, 32767});
    const engine::PcmData pcm = engine::WavFile::Parse(bytes, "tone.wav");
    EXPECT_EQ(pcm.channels, 2);
    EXPECT_EQ(pcm.sampleRate, 22050);
    ASSERT_EQ(pcm.Frames(), 2);
    EXPECT_FLOAT_EQ(pcm.samples[1], 0.5f);
    EXPECT_FLOAT_EQ(pcm.samples[2], -1.0f);
    EXPECT_NEAR(pcm.samples[3], 1.0f, 1e-4f);
}

TEST(WavFile, DamagedDataIsAnErrorNamingTheFile) {
    auto good = Pcm16(1, 8000, {1, 2, 3, 4});
    std::vector<std::uint8_t> noFormat = good;
    noFormat[12] = 'x';  // the "fmt " chunk is gone
    std::vector<std::uint8_t> zeroChannels = good;
    // Byte 22 is the low byte of the channel count, so this turns 1 into 0.
    zeroChannels[22] = 0;
    // The 30-byte piece ends inside the format chunk, whose content runs from byte 20 to 35.
    const std::vector<std::vector<std::uint8_t>> broken = {
        {},       {'R', 'I', 'F', 'F'}, std::vector<std::uint8_t>(good.begin(), good.begin() + 30),
        noFormat, zeroChannels,         std::vector<std::uint8_t>(200, 0xFF),
    };
    for (std::size_t i = 0; i < broken.size(); ++i) {
        try {
            engine::WavFile::Parse(broken[i], "broken.wav");
            ADD_FAILURE() << "case " << i << " was accepted";
        } catch (const engine::AudioFormatError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("broken.wav:", 0), 0u) << e.what();
        }
    }
}

TEST(WavFile, MissingFileIsAnError) {
    EXPECT_THROW(engine::WavFile::Read("/nonexistent/dir/none.wav"), engine::AudioFormatError);
}

TEST(AudioClip, RejectsDataThatDoesNotFitItsShapeAndSilencesNonNumbers) {
    // Three samples cannot be split into whole stereo frames.
    EXPECT_THROW(engine::AudioClip(engine::PcmData{2, 48000, {0.1f, 0.2f, 0.3f}}),
                 engine::AudioFormatError);
    EXPECT_THROW(engine::AudioClip(engine::PcmData{0, 48000, {}}), engine::AudioFormatError);
    EXPECT_THROW(engine::AudioClip(engine::PcmData{1, 0, {0.0f}}), engine::AudioFormatError);
    // A NaN sample is replaced by silence rather than rejected, and the frame count stays. Three
    // frames at 100 Hz last 0.03 s.
    const engine::AudioClip clip(engine::PcmData{1, 100, {0.5f, std::nanf(""), 0.25f}});
    EXPECT_EQ(clip.Data().samples[1], 0.0f);
    EXPECT_EQ(clip.Frames(), 3);
    EXPECT_FLOAT_EQ(clip.Length(), 0.03f);
}

}  // namespace
