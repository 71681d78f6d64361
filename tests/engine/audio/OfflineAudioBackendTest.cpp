/*
 * Drives an offline audio backend through the runtime's frames and checks how many sample frames
 * it mixed and what a recording of them holds on disk. The shared scene supplies the runtime, the
 * backend and the sources; a test starts playback or recording, runs some frames and reads the WAV
 * file back. Tests that need the temporary directory create it themselves, because one failure
 * case depends on its absence.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/AudioFormatError.h"
#include "engine/audio/WavFile.h"
#include "tests/engine/audio/AudioTestScene.h"

namespace {

using audiotest::Constant;

class OfflineAudioBackendTest : public audiotest::AudioTestScene {
protected:
    ~OfflineAudioBackendTest() override { std::filesystem::remove_all(dir); }
    // The process id in the name keeps test processes that run at the same time out of each
    // other's files.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tower-audio-" + std::to_string(::getpid()));
};

TEST_F(OfflineAudioBackendTest, AdvancesByScaledGameTime) {
    runtime.RunFrames(3);
    EXPECT_EQ(offline.FramesMixed(), 3 * audiotest::kFramesPerStep);
    // At half rate two steps add one step's worth of frames: 3 + 2 × 0.5 = 4.
    runtime.SetClockRate(0.5f);
    runtime.RunFrames(2);
    EXPECT_EQ(offline.FramesMixed(), 4 * audiotest::kFramesPerStep);
    runtime.SetClockRate(0.0f);
    runtime.RunFrames(5);
    EXPECT_EQ(offline.FramesMixed(), 4 * audiotest::kFramesPerStep) << "a paused game is silent";
}

TEST_F(OfflineAudioBackendTest, FractionsOfAFrameCarryOver) {
    // Dropping the fraction at each step would give 3 × 16 = 48 frames instead of 50.
    engine::OfflineAudioBackend slow({1000, 1});
    for (int i = 0; i < 3; ++i) slow.Advance(1.0 / 60.0);  // 16.67 frames each
    EXPECT_EQ(slow.FramesMixed(), 50);
}

TEST_F(OfflineAudioBackendTest, RecordsWhatItMixedToAWavFile) {
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "out.wav").string();
    // The left channel rises by 1e-4 per frame and the right stays at -0.5, so swapped channels or
    // a shifted frame show up in the values read back.
    auto& source = MakeSource(MakeClip(engine::PcmData::Generate(
        2, audiotest::kRate, 1000, [](int f, int c) { return c == 0 ? f * 1e-4f : -0.5f; })));
    source.Play();
    offline.RecordTo(path, engine::WavEncoding::Float32);
    runtime.RunFrames(2);
    ASSERT_TRUE(offline.StopRecording());

    const engine::PcmData wav = engine::WavFile::Read(path);
    EXPECT_EQ(wav.channels, 2);
    EXPECT_EQ(wav.sampleRate, audiotest::kRate);
    ASSERT_EQ(wav.Frames(), 2 * audiotest::kFramesPerStep);
    // Samples are interleaved: index 2 * 999 is the left sample of the clip's last frame, and the
    // one after it is the right.
    EXPECT_FLOAT_EQ(wav.samples[2 * 999], 999e-4f);
    EXPECT_FLOAT_EQ(wav.samples[2 * 999 + 1], -0.5f);
    EXPECT_EQ(wav.samples[2 * 1000], 0.0f) << "after the clip: silence";
}

TEST_F(OfflineAudioBackendTest, RecordsSixteenBitPcmUnlessAskedForFloat) {
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "pcm.wav").string();
    auto& source = MakeSource(MakeClip(engine::PcmData::Generate(
        2, audiotest::kRate, 1000, [](int f, int c) { return c == 0 ? f * 1e-4f : -0.5f; })));
    source.Play();
    offline.RecordTo(path);
    runtime.RunFrames(2);
    ASSERT_TRUE(offline.StopRecording());

    const engine::PcmData wav = engine::WavFile::Read(path);
    ASSERT_EQ(wav.Frames(), 2 * audiotest::kFramesPerStep);
    // 44 header bytes, then two channels of two bytes for each frame.
    EXPECT_EQ(std::filesystem::file_size(path), 44u + 2u * 2u * wav.Frames());
    EXPECT_NEAR(wav.samples[2 * 999], 999e-4f, 1.0f / 32767.0f);
    EXPECT_NEAR(wav.samples[2 * 999 + 1], -0.5f, 1.0f / 32767.0f);
}

TEST_F(OfflineAudioBackendTest, RecordingInProgressIsReadableUpToTheLastSecond) {
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "running.wav").string();
    offline.RecordTo(path);
    runtime.RunFrames(70);
    // The recording is still open here, so the header on disk must already count samples written
    // so far.
    const engine::PcmData sofar = engine::WavFile::Read(path);
    EXPECT_GE(sofar.Frames(), audiotest::kRate);
    EXPECT_LE(sofar.Frames(), 70 * audiotest::kFramesPerStep);
}

TEST_F(OfflineAudioBackendTest, RecordingToAnUnwritablePlaceIsAClearError) {
    try {
        // Nothing has created dir in this test, so the file's parent does not exist and opening it
        // fails whatever rights the user has.
        offline.RecordTo((dir / "missing" / "out.wav").string());
        FAIL() << "expected an error";
    } catch (const engine::AudioFormatError& e) {
        EXPECT_NE(std::string(e.what()).find("out.wav"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(offline.IsRecording());
}

// A recording follows the rules of every file the game writes: a link at its name is not
// written through, a pipe does not block the game, and each is refused with what it is.
TEST_F(OfflineAudioBackendTest, RecordingOverALinkOrAPipeIsRefusedAndTouchesNothing) {
    std::filesystem::create_directories(dir);
    const std::string victim = (dir / "victim").string();
    std::ofstream(victim) << "keep";
    std::filesystem::create_symlink(victim, dir / "link.wav");
    // Opening a pipe for writing normally waits for a reader, and there is none here, so a plain
    // open would hang the test.
    ASSERT_EQ(::mkfifo((dir / "pipe.wav").c_str(), 0600), 0);
    for (const char* name : {"link.wav", "pipe.wav"}) {
        SCOPED_TRACE(name);
        const std::string path = (dir / name).string();
        try {
            offline.RecordTo(path);
            ADD_FAILURE() << "recording to " << path;
        } catch (const engine::AudioFormatError& e) {
            // rfind at position 0 is a starts-with check: the message has to open with the path.
            EXPECT_EQ(std::string(e.what()).rfind(path + " is a ", 0), 0u) << e.what();
        }
        EXPECT_FALSE(offline.IsRecording());
        EXPECT_THROW(engine::WavFile::Read(path), engine::AudioFormatError);
    }
    std::ifstream in(victim);
    std::string kept;
    in >> kept;
    EXPECT_EQ(kept, "keep");
}

}  // namespace
