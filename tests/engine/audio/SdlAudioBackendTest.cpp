#include <cstdlib>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/services/Log.h"
#include "tests/engine/audio/AudioTestScene.h"

namespace {

using audiotest::Constant;

// Sets an environment variable for the scope and puts the old value back.
class ScopedEnv {
public:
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
    std::vector<float> buffer(256 * device->Format().channels, -1.0f);
    engine::SdlAudioBackend::Callback(device.get(), reinterpret_cast<Uint8*>(buffer.data()),
                                      int(buffer.size() * sizeof(float)));
    for (float s : buffer) ASSERT_FLOAT_EQ(s, 0.25f);
}

TEST_F(SdlAudioBackendTest, NoSoundCardFallsBackToOfflineWithOneInformationLine) {
    ScopedEnv env("SDL_AUDIODRIVER", "no-such-driver");
    engine::ScopedLogCapture log;
    engine::AudioOutput output(runtime, engine::AudioOutput::Mode::Device);
    EXPECT_FALSE(output.UsesDevice());
    ASSERT_NE(output.Offline(), nullptr);
    EXPECT_EQ(log->Lines().size(), 1u);
    EXPECT_EQ(log->Texts(engine::LogLevel::Info).size(), 1u);

    runtime.RunFrames(1);
    EXPECT_EQ(output.Offline()->FramesMixed(), audiotest::kFramesPerStep);
}

TEST_F(SdlAudioBackendTest, OfflineModeNeverTouchesTheDevice) {
    engine::ScopedLogCapture log;
    engine::AudioOutput output(runtime, engine::AudioOutput::Mode::Offline);
    EXPECT_FALSE(output.UsesDevice());
    EXPECT_TRUE(log->Lines().empty());
}

}  // namespace
