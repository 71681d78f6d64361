/*
 * Runs 32 looping voices, their scale tweens and scripted touches together and counts heap
 * allocations once they are under way. Everything is set up first, five frames let first-use
 * allocations happen, and the next 120 frames must add none.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OfflineAudioBackend.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/tween/Tweens.h"
#include "tools/alloccount/AllocationCounter.h"

namespace {

// Frames with sound playing, tweens running and input sampled must not touch the heap once
// everything has started: the mixer runs on the audio thread, and the rest every frame.
TEST(SteadyPlatformFrame, MixingTweeningAndSamplingAllocateNothing) {
    engine::Runtime runtime;
    engine::OfflineAudioBackend offline;
    runtime.AddSystem(offline);
    engine::ScriptedInputSource script;
    engine::InputSystem input(&script);
    runtime.AddSystem(input);

    auto& mixer = runtime.Assets().Create<engine::AudioMixer>("mixer");
    auto& group = mixer.AddGroup("sfx");
    auto& clip = runtime.Assets().Create<engine::AudioClip>(
        "tone", engine::PcmData::Generate(2, 44100, 4410,
                                          [](int f, int c) { return 0.01f * float((f + c) % 7); }));
    for (int i = 0; i < 32; ++i) {
        auto& object = engine::SceneObject::Create("voice");
        auto& source = object.Attach<engine::AudioSource>();
        source.SetClip(&clip);
        source.SetOutputGroup(&group);
        // Pitches run from 0.5 to 2.05, so the voices move through the clip at different speeds.
        source.SetPitch(0.5f + 0.05f * float(i));
        // The clip lasts 4410 / 44100 = 0.1 s; without looping the voices would run out long
        // before the measured frames end.
        source.SetLoop(true);
        source.Play();
        engine::Tweens::Scale(object, {2, 2, 2}, 0.3f).SetLoopPingPong();
    }
    // Twelve touches, each pressed, moved and released, are scripted before counting starts. The
    // first press, at frame 10, comes after the five warm-up frames.
    for (int frame = 10; frame < 130; frame += 10) {
        script.Press(frame, {0.2f, 0.2f});
        script.Move(frame + 3, {0.5f, 0.4f});
        script.Release(frame + 6, {0.6f, 0.4f});
    }
    runtime.RunFrames(5);

    const std::size_t before = alloccount::Allocations();
    runtime.RunFrames(120);
    EXPECT_EQ(alloccount::Allocations() - before, 0u);
    // 5 + 120 steps of 800 frames each. This shows that the mixer ran, so the zero above does not
    // come from idling.
    EXPECT_EQ(offline.FramesMixed(), 125 * 800);
}

}  // namespace
