/*
 * Runs the host program headless and checks that drawing never influences the game. A scripted run
 * is played twice, without drawing and with every frame drawn; after each step the state of all
 * loaded scenes is reduced to one hash, and the hashes and log lines of both runs must match.
 * Hashing each frame separately lets a failure name the first frame that went astray. The
 * remaining tests cover which frames are drawn for screenshots and how an unknown scene name is
 * turned down.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/tower/HostProgram.h"
#include "app/tower/RenderHost.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/Screen.h"
#include "engine/services/Log.h"
#include "tests/app/tower/ScratchFolder.h"

namespace {

using tower::testing::ScratchFolder;

// Everything of a frame that the game could tell apart: every object's name, activity and world
// placement in every loaded scene, and the screen size the game lays itself out for.
class StateHash {
public:
    // FNV-1a over the eight bytes, lowest first, taken by shifting so that the byte order of the
    // machine does not matter. The result depends on the order of the calls.
    void Add(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            _h ^= (v >> (8 * i)) & 0xffu;
            _h *= 0x100000001b3ull;
        }
    }
    // Hashes the exact bits with no tolerance: the smallest drift counts as a difference, and so
    // does 0.0 against -0.0.
    void Add(float v) { Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(v))); }
    // The length goes in after the characters, so that "ab" then "c" does not hash like "a" then
    // "bc". The cast to unsigned char keeps characters above 127 from being sign-extended.
    void Add(const std::string& s) {
        for (char c : s) Add(static_cast<std::uint64_t>(static_cast<unsigned char>(c)));
        Add(static_cast<std::uint64_t>(s.size()));
    }
    // Walks the subtree depth first, inactive objects included. The child count goes in before the
    // children, so moving an object to another parent changes the hash even if it stays in place.
    void Add(const engine::Transform& t) {
        const engine::SceneObject& o = t.Owner();
        Add(o.Name());
        Add(static_cast<std::uint64_t>(o.IsActiveInTree()));
        const engine::Vector3 p = t.Position();
        const engine::Quaternion q = t.Rotation();
        const engine::Vector3 s = t.LocalScale();
        for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w, s.x, s.y, s.z}) Add(v);
        Add(static_cast<std::uint64_t>(t.ChildCount()));
        for (int i = 0; i < t.ChildCount(); ++i) Add(t.Child(i));
    }
    std::uint64_t Value() const { return _h; }

private:
    std::uint64_t _h = 0xcbf29ce484222325ull;
};

std::uint64_t HashOfFrame(engine::Runtime& runtime) {
    StateHash hash;
    hash.Add(static_cast<std::uint64_t>(engine::Screen::Width()));
    hash.Add(static_cast<std::uint64_t>(engine::Screen::Height()));
    for (engine::Scene* scene : runtime.GetScenes().LoadedScenes()) {
        hash.Add(scene->Name());
        for (engine::SceneObject* root : scene->RootObjects()) hash.Add(root->GetTransform());
    }
    return hash.Value();
}

struct PlayedRun {
    std::vector<std::uint64_t> frames;
    std::vector<engine::LogLine> log;
    std::int64_t drawn = 0;
};

// One headless run of the program, with taps and drags scripted as a player would make them.
PlayedRun Play(const std::string& scene, int renderEvery, int frameNumber) {
    // The name holds the scene and the drawing interval, so the two runs being compared do not
    // share a folder and neither starts from the other's saves.
    ScratchFolder data("host-" + scene + "-" + std::to_string(renderEvery));
    tower::HostOptions options;
    options.headless = true;
    options.scene = scene;
    options.seed = 42;
    options.frames = frameNumber;
    options.renderEvery = renderEvery;
    options.dataDir = data.Path().string();
    // Not the default size: a run that draws nothing must still lay out for this one.
    options.width = 600;
    options.height = 900;
    // Each run starts from what a fresh process would see.
    engine::Screen::SetSize(540, 960);

    engine::ScriptedInputSource script({options.width, options.height});
    script.Press(5, {0.5f, 0.5f});
    script.Release(6, {0.5f, 0.5f});
    script.Press(20, {0.2f, 0.4f});
    // The drag ends where the release happens: frame 50 gives 0.2 + 0.02 * 30 = 0.8.
    for (int f = 21; f <= 50; ++f) script.Move(f, {0.2f + 0.02f * (f - 20), 0.4f});
    script.Release(51, {0.8f, 0.4f});
    script.Press(70, {0.7f, 0.6f});
    // Likewise frame 90 gives 0.7 - 0.03 * 20 = 0.1, the place of the release on frame 91.
    for (int f = 71; f <= 90; ++f) script.Move(f, {0.7f - 0.03f * (f - 70), 0.6f});
    script.Release(91, {0.1f, 0.6f});

    PlayedRun run;
    // Opened before the program and read after it is gone, so that lines from startup and shutdown
    // are compared too.
    engine::ScopedLogCapture log;
    {
        tower::HostProgram program(options);
        // The input system gets a plain pointer; the script is declared outside the block and so
        // outlives the program.
        engine::InputSystem::Current()->SetSource(&script);
        for (int i = 0; i < frameNumber; ++i) {
            program.StepHeadless();
            run.frames.push_back(HashOfFrame(program.GetRuntime()));
        }
        run.drawn = program.Render().FramesDrawn();
        program.Shutdown();
    }
    run.log = log->Lines();
    return run;
}

// The first frame on which two runs differ, or -1.
int FirstDifference(const PlayedRun& a, const PlayedRun& b) {
    // Frames are numbered from 1, so a difference at index 0 is reported as frame 1.
    for (std::size_t i = 0; i < a.frames.size() && i < b.frames.size(); ++i)
        if (a.frames[i] != b.frames[i]) return static_cast<int>(i) + 1;
    return a.frames.size() == b.frames.size() ? -1 : static_cast<int>(a.frames.size()) + 1;
}

class RenderingLeavesTheGameAlone : public testing::TestWithParam<const char*> {};

TEST_P(RenderingLeavesTheGameAlone, EveryFrameDrawnOrNoneDrawnPlayTheSameGame) {
    constexpr int kFrames = 120;
    const PlayedRun none = Play(GetParam(), 0, kFrames);
    const PlayedRun every = Play(GetParam(), 1, kFrames);
    // Without these two checks the comparison would prove nothing if both runs drew, or neither
    // did.
    EXPECT_EQ(none.drawn, 0);
    EXPECT_EQ(every.drawn, kFrames);
    EXPECT_EQ(FirstDifference(none, every), -1);
    // Two empty logs would be equal as well, so an empty one stops the test here.
    ASSERT_FALSE(none.log.empty());
    EXPECT_EQ(none.log, every.log);
    // One log is enough to search, since the other has just been compared with it.
    for (const engine::LogLine& line : every.log)
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

INSTANTIATE_TEST_SUITE_P(Host, RenderingLeavesTheGameAlone, testing::Values("level", "demo"));

TEST(HostProgram, AHeadlessRunDrawsJustTheFramesItWritesAsScreenshots) {
    ScratchFolder folder("host-shots");
    tower::HostOptions options;
    options.headless = true;
    options.seed = 7;
    options.frames = 25;
    options.dataDir = folder / "data";
    options.screenshotDir = folder / "shots";
    engine::ScopedLogCapture log;
    {
        tower::HostProgram program(options);
        program.Run();
        EXPECT_EQ(program.FrameCount(), 25);
        // Of the 25 frames just 10, 20 and the last one are drawn, one for each file expected
        // below.
        EXPECT_EQ(program.Render().FramesDrawn(), 3);
    }
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path() / "shots"))
        files.push_back(entry.path().filename().string());
    // A directory iterator gives no particular order; the zero-padded names sort by frame number.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files,
              (std::vector<std::string>{"frame_00010.png", "frame_00020.png", "frame_00025.png"}));
    EXPECT_TRUE(log->Texts(engine::LogLevel::Error).empty());
}

// The exception must come from the constructor, as no frame is ever stepped. An exception of
// another type is not caught here and fails the test.
TEST(HostProgram, AnUnknownSceneIsRefusedBeforeAnythingOpens) {
    tower::HostOptions options;
    options.headless = true;
    options.scene = "nowhere";
    try {
        tower::HostProgram program(options);
        FAIL() << "an unknown scene was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "unknown scene 'nowhere' (known: init, level, demo)");
    }
}

}  // namespace
