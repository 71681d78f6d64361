/*
 * Builds seeded levels through LevelRun and checks how their parts are wired together: the finish
 * with its truck, the camera, the count label, the sounds and the player's model. Most checks
 * compare references, for example that a gate holds the very event that LevelSounds returns, so a
 * part left unwired shows up without playing the level through. Others measure the layout against
 * the finish's and the label's own constants. LevelRun takes a seed and, where a test needs a
 * certain model, a level number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/level/FinishLayout.h"
#include "content/level/LevelSounds.h"
#include "content/shared/LevelValues.h"
#include "content/ui/CountLabel.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "framework/audio/DefaultAudioPlayer.h"
#include "framework/camera/CameraRig.h"
#include "framework/camera/CameraTarget.h"
#include "framework/ui/NumberLabel.h"
#include "game/level/LevelRotator.h"
#include "game/platforms/FinishPlatform.h"
#include "game/platforms/Multiplier.h"
#include "game/platforms/Platform.h"
#include "game/platforms/StartPlatform.h"
#include "game/player/BounceSound.h"
#include "game/player/Player.h"
#include "game/player/PlayerModelSelector.h"
#include "game/player/PlayerSegments.h"
#include "game/player/WomanController.h"
#include "tests/content/level/LevelRun.h"

namespace {

using content::testing::LevelRun;
using tarnwick::Runtime::Cameras::TriDimensional::CameraRig;
using tarnwick::Runtime::Cameras::TriDimensional::CameraTarget;
namespace f = content::finish_layout;

// Throws unless there is exactly one finish, because a reference can't express "none" and a second
// finish would make the checks ambiguous.
game::FinishPlatform& TheFinish(LevelRun& run) {
    const auto finishes = run.All<game::FinishPlatform>();
    if (finishes.size() != 1) throw std::runtime_error("not one finish");
    return *finishes.front();
}

TEST(LevelContent, TheTowersBottomIsTheFinishWithItsTruckGaugeAndCameraTarget) {
    LevelRun run(42);
    ASSERT_TRUE(run.Generated());
    run.runtime.RunFrames(1);
    game::FinishPlatform& finish = TheFinish(run);
    game::PlatformBase* owner = finish.GetPlatform();
    ASSERT_NE(owner, nullptr);
    EXPECT_TRUE(owner->HasModifier<game::FinishPlatform>());
    for (game::Platform* ring : run.All<game::Platform>())
        if (ring != owner) {
            EXPECT_FALSE(ring->HasModifier<game::FinishPlatform>());
        }
    EXPECT_EQ(finish._onLevelWin.Get(), content::LevelValues::Get().levelWin);
    // Below every ring, and not turned with the tower.
    for (game::Platform* ring : run.All<game::Platform>())
        if (ring != owner) {
            EXPECT_LT(owner->GetTransform().Position().y, ring->GetTransform().Position().y);
        }
    auto* rotator = run.Generator().FindComponent<game::LevelRotator>();
    // The rotator turns its target's transform and what hangs below it, so the finish has to sit
    // outside that branch to stay still.
    EXPECT_FALSE(owner->GetTransform().IsChildOf(rotator->_target->GetTransform()));

    ASSERT_TRUE(finish._truck);
    game::Truck& truck = *finish._truck;
    EXPECT_EQ(truck._startAudio.Get(), content::LevelSounds::Get().truckStart);
    ASSERT_EQ(truck._wheelTrails.size(), 2u);
    for (const auto& trail : truck._wheelTrails) EXPECT_FALSE(trail->Owner().ActiveSelf());
    EXPECT_GT(truck._speed, 0.0f);
    // The truck has a speed but no direction yet, so it stands still at the start of the level.
    EXPECT_EQ(truck.Direction(), engine::Vector3(0.0f));

    // A crowd lands as a block of rows of ten that runs back from its arcs' radius in front of
    // the landing point: every row of the largest crowd lands on the bed's floor.
    ASSERT_TRUE(finish._jumpTo);
    const engine::Vector3 land =
        truck.GetTransform().WorldToLocalPoint(finish._jumpTo->GetTransform().Position());
    EXPECT_NEAR(land.y, f::kBedFloorTop, 1e-4f);
    // The first and last rows bound the block: row 0 lies 2.4 behind the landing point and row 14
    // lies 2.4 + 4.2 = 6.6 behind it. Fifteen rows of ten hold 150 figures.
    for (int row : {0, 14}) {
        const float z = land.z - 2.4f - 0.3f * static_cast<float>(row);
        EXPECT_GT(z, f::kBedBack) << row;
        EXPECT_LT(z, f::kBedFront) << row;
    }
    for (int column : {0, 9}) {
        // The columns are not symmetric about the landing point: column 0 is at -1.5 and column 9
        // at +1.2, so both edges are checked against half the bed's width.
        const float x = land.x + 0.3f * (-5.0f + static_cast<float>(column));
        EXPECT_LT(std::fabs(x), f::kBedWidth * 0.5f) << column;
    }
    EXPECT_GT(finish._jumpHeight, 0.0f);

    ASSERT_TRUE(finish._weights);
    EXPECT_TRUE(finish._weights->GetTransform().IsChildOf(truck.GetTransform()));
    EXPECT_GT(finish._weights->_minPos.y, finish._weights->_maxPos.y) << "the gauge rises";

    ASSERT_TRUE(finish._cameraTarget);
    EXPECT_TRUE(finish._cameraTarget->overrideCameraSettings());
    EXPECT_GT(finish._cameraTarget->settings.fov, 0.0f);
}

TEST(LevelContent, ASingleCharactersLevelLandsItInTheMiddleOfTheBed) {
    // Level 3 has the single character, which has no rows to fit in, so the landing point is the
    // bed's centre itself.
    LevelRun run(42, 3);
    game::FinishPlatform& finish = TheFinish(run);
    const engine::Vector3 land =
        finish._truck->GetTransform().WorldToLocalPoint(finish._jumpTo->GetTransform().Position());
    EXPECT_NEAR(land.x, f::kBedCentre.x, 1e-4f);
    EXPECT_NEAR(land.z, f::kBedCentre.z, 1e-4f);
}

TEST(LevelContent, TheCameraFollowsThePlayerFromOutsideTheTowerLookingDown) {
    LevelRun run(42);
    run.runtime.RunFrames(60);
    const engine::Ref<CameraRig>& rig = CameraRig::current();
    ASSERT_TRUE(rig);
    ASSERT_TRUE(rig->target);
    auto players = run.InScene<game::Player>();
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(rig->target.Get(), players[0]->_cameraTarget.Get());
    const engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera, CameraRig::camera().Get());
    EXPECT_NEAR(camera->FieldOfView(), 60.0f, 1e-3f);
    const engine::Vector3 at = camera->GetTransform().Position();
    EXPECT_LT(at.z, -8.0f) << "on the side the player falls";
    const engine::Vector3 forward = camera->GetTransform().Forward();
    // Forward is a unit vector, so the arcsine of its downward part is the pitch: looking down by
    // 28 degrees gives a forward.y of about -0.47.
    EXPECT_NEAR(glm::degrees(std::asin(-forward.y)), 28.0f, 0.5f);
    // The lowest point the player reached sits a little below the middle of the view, leaving
    // the top of a bounce from there (3.3 m higher) below the count label at the top.
    engine::Vector3 lowest = players[0]->GetTransform().Position();
    // Height comes from the lowest point reached and not from the player's present position, which
    // moves with each bounce and would make the result depend on the frame.
    lowest.y = players[0]->LowestSegmentsY();
    const engine::Vector3 low = camera->WorldToViewport(lowest);
    const engine::Vector3 high = camera->WorldToViewport(lowest + engine::Vector3(0, 3.3f, 0));
    EXPECT_NEAR(low.x, 0.5f, 0.02f);
    EXPECT_GT(low.y, 0.3f);
    EXPECT_LT(low.y, 0.5f);
    // Viewport heights run from 0 at the bottom to 1 at the top. Dividing by 1920 turns the
    // label's offset and line height into a share of the view, so the right side is the label's
    // lower edge.
    EXPECT_LT(high.y, 1.0f - (content::CountLabel::kBelowTop +
                              content::CountLabel::kFontSize * content::CountLabel::kLineHeight) /
                                 1920.0f);
    // The finish has a camera target of its own, which must not have taken over while the player
    // is still falling.
    EXPECT_NE(TheFinish(run)._cameraTarget.Get(), rig->target.Get());
}

TEST(LevelContent, TheCountLabelShowsTheCountWithTheModelsPrefixLargeEnoughToRead) {
    for (std::int32_t level : {1, 3}) {
        LevelRun run(42, level);
        run.runtime.RunFrames(2);
        auto labels = run.InScene<tarnwick::Runtime::UI::NumberLabel>();
        tarnwick::Runtime::UI::NumberLabel* count = nullptr;
        // Matched by the value it shows, since a scene may hold other number labels.
        for (auto* label : labels)
            if (label->_intSource.Get() == content::LevelValues::Get().count) count = label;
        ASSERT_NE(count, nullptr);
        const char* prefix = level == 1 ? "\u00D7" : "\u2665";
        EXPECT_EQ(count->_text->Text(), std::string(prefix) + "1");
        content::LevelValues::Get().count->SetValue(27);
        // The main text follows the value at once, without a frame; the copies are counted after
        // one more frame.
        EXPECT_EQ(count->_text->Text(), std::string(prefix) + "27");
        // At least 6 percent of the 1920 height, which is 115.2.
        EXPECT_GE(count->_text->FontSize(), 0.06f * 1920.0f);
        run.runtime.RunFrames(1);
        // The outline copies follow the text.
        int copies = 0;
        for (auto* label : run.InScene<engine::Label>())
            if (label->Text() == std::string(prefix) + "27") ++copies;
        EXPECT_EQ(copies, 9) << level;
    }
}

TEST(LevelContent, RingsGatesTheStartTheTruckAndTheBounceRaiseTheLevelsSounds) {
    LevelRun run(42);
    run.runtime.RunFrames(1);
    const content::LevelSounds sounds = content::LevelSounds::Get();
    for (game::Platform* ring : run.All<game::Platform>()) {
        if (ring->HasModifier<game::FinishPlatform>()) continue;
        // The start modifier raises the shatter sound itself, as checked below, so its ring has no
        // event; with both set, the start would have two sources for one sound.
        EXPECT_EQ(ring->_onEvaluation.Get(),
                  ring->HasModifier<game::StartPlatform>() ? nullptr : sounds.shatter);
    }
    for (game::StartPlatform* start : run.All<game::StartPlatform>())
        EXPECT_EQ(start->_onEvaluation.Get(), sounds.shatter);
    for (game::Multiplier* gate : run.All<game::Multiplier>()) {
        EXPECT_EQ(gate->_positiveAudio.Get(), sounds.gatePositive);
        EXPECT_EQ(gate->_negativeAudio.Get(), sounds.gateNegative);
    }
    auto pops = run.InScene<game::BounceSound>();
    ASSERT_EQ(pops.size(), 1u);
    EXPECT_EQ(pops[0]->sound.Get(), sounds.bounce);
    auto players = run.InScene<tarnwick::Runtime::Audio::DefaultAudioPlayer>();
    ASSERT_EQ(players.size(), 1u);
    // One entry for each of the five sounds checked in these tests: shatter, the two gate sounds,
    // bounce and truck start. Each has three clips.
    EXPECT_EQ(players[0]->_events.size(), 5u);
    for (const auto& event : players[0]->_events) EXPECT_EQ(event->_invokeData._clips.size(), 3u);
}

TEST(LevelContent, TheLevelNumberPicksTheModel) {
    for (std::int32_t level : {1, 2, 3, 6}) {
        LevelRun run(9, level);
        run.runtime.RunFrames(1);
        auto players = run.InScene<game::Player>();
        ASSERT_EQ(players.size(), 1u);
        // The cast gives null for another kind of controller, which becomes false here.
        const bool single = dynamic_cast<game::WomanController*>(players[0]->ModelController());
        // Every third level has the single character: 3 and 6 do, 1 and 2 don't. Level 6 shows
        // that the rule repeats and is not special to level 3.
        EXPECT_EQ(single, level % 3 == 0) << level;
    }
}

}  // namespace
