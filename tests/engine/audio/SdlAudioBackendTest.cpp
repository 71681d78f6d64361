/*
 * Checks opening a sound device through SDL, and the fallback to offline mixing when no device can
 * be opened. One test calls the device's callback directly on a buffer of its own; the others
 * build an AudioOutput on the scene's runtime and look at the backend it chose or at what reached
 * the log or standard error. Where a test picks the driver through SDL_AUDIODRIVER, it sets the
 * variable before it constructs the output.
 */
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/internal/SdlAudioBackend.h"
#include "engine/services/Log.h"
#include "tests/engine/audio/AudioTestScene.h"

namespace {

using audiotest::Constant;

// Sets an environment variable for the scope and puts the old value back.
class ScopedEnv {
public:
    // The old value is copied because setenv may invalidate the pointer that getenv returned. The
    // name is kept as a bare pointer, so it must outlive the scope, as a string literal does.
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old, _had = true;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (_had)
            setenv(_name, _old.c_str(), 1);
        else
            unsetenv(_name);
    }

private:
    const char* _name;
    std::string _old;
    // Tells a variable that was unset from one that was set to an empty string: the first is
    // removed again, the second restored.
    bool _had = false;
};

class SdlAudioBackendTest : public audiotest::AudioTestScene {};

TEST_F(SdlAudioBackendTest, DummyDeviceOpensAndItsCallbackMixesTheSources) {
    std::string error;
    auto device = engine::SdlAudioBackend::Open({48000, 2}, error, "dummy");
    ASSERT_NE(device, nullptr) << error;
    EXPECT_EQ(device->DriverName(), "dummy");
    EXPECT_GE(device->Format().channels, 1);

    // A looping constant sounds the same wherever the device's own thread has moved it to.
    auto& source = MakeSource(MakeClip(Constant(0.25f, 64)));
    source.SetLoop(true);
    source.Play();
    // Prefilled with -1, so a sample that the callback leaves unwritten fails the check against
    // 0.25.
    std::vector<float> buffer(256 * device->Format().channels, -1.0f);
    engine::SdlAudioBackend::Callback(device.get(), reinterpret_cast<Uint8*>(buffer.data()),
                                      int(buffer.size() * sizeof(float)));
    for (float s : buffer) ASSERT_FLOAT_EQ(s, 0.25f);
}

TEST_F(SdlAudioBackendTest, NoSoundCardFallsBackToOfflineWithOneWarningLine) {
    ScopedEnv env("SDL_AUDIODRIVER", "no-such-driver");
    engine::ScopedLogCapture log;
    engine::AudioOutput output(runtime, engine::AudioOutput::Mode::Device);
    EXPECT_FALSE(output.UsesDevice());
    ASSERT_NE(output.Offline(), nullptr);
    ASSERT_EQ(log->Lines().size(), 1u);
    const std::vector<std::string> warnings = log->Texts(engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].rfind("audio: no sound device (", 0), 0u) << warnings[0];

    // The fallback backend must also be driven by the runtime: one step mixes one step's frames.
    runtime.RunFrames(1);
    EXPECT_EQ(output.Offline()->FramesMixed(), audiotest::kFramesPerStep);
}

// Standard error is caught in a file while the sound card's driver is tried: on a machine
// without one, the driver's library would write its own lines there.
TEST_F(SdlAudioBackendTest, TheSoundLibraryWritesNothingOfItsOwnToTheConsole) {
    ScopedEnv env("SDL_AUDIODRIVER", "alsa");
    std::FILE* caught = std::tmpfile();
    ASSERT_NE(caught, nullptr);
    // Text buffered before this point goes to the real console, not into the file.
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    dup2(fileno(caught), STDERR_FILENO);
    {
        engine::ScopedLogCapture log;
        // The output is destroyed inside this block too, so lines written while it shuts down are
        // also caught.
        engine::AudioOutput output(runtime, engine::AudioOutput::Mode::Device);
    }
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    // The duplicated descriptor shares the file's offset, which now stands after the last byte
    // written.
    std::rewind(caught);
    std::string text;
    // c is an int so that EOF stays distinct from the byte 0xFF.
    for (int c; (c = std::fgetc(caught)) != EOF;) text.push_back(static_cast<char>(c));
    std::fclose(caught);
    EXPECT_EQ(text.find("ALSA lib"), std::string::npos) << text;
}

TEST_F(SdlAudioBackendTest, OfflineModeNeverTouchesTheDevice) {
    engine::ScopedLogCapture log;
    engine::AudioOutput output(runtime, engine::AudioOutput::Mode::Offline);
    EXPECT_FALSE(output.UsesDevice());
    EXPECT_TRUE(log->Lines().empty());
}

}  // namespace
