/*
 * Runs the finish as routines that outlive the call that starts them. For a crowd, one routine
 * moves segments from _run into _jumpingSegments at intervals, while another advances those in
 * flight each frame and starts the truck once that list is empty. A single character has one
 * routine for flight, dance and truck. Since objects can vanish between frames, the routines hold
 * references and test them again after waiting.
 */
#include "game/player/PlayerFinisher.h"

#include <algorithm>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Haptics.h"
#include "engine/services/Log.h"
#include "game/platforms/FinishPlatform.h"
#include "game/player/Player.h"
#include "game/player/PlayerModelControllerBase.h"
#include "game/player/PlayerModelSelector.h"
#include "game/player/PlayerSegment.h"
#include "game/player/PlayerSegments.h"
#include "game/player/WomanController.h"

namespace game {

namespace {
// The leaping pose at take-off and the landed pose.
constexpr float kTakeOffPose = 1.0f;
// Outside the flight's own range, which runs from 1 down to -1 or slightly below.
constexpr float kLandedPose = 2.0f;
// How long the character dances before the truck leaves.
constexpr float kDanceSeconds = 1.0f;
}  // namespace

// Reads the place in the block at release, so AlignBlock must have run by then.
PlayerFinisher::SegmentTweener::SegmentTweener(PlayerSegment& flying)
    : segment(flying), initTargetedPos(flying.TargetedPosition()) {}

void PlayerFinisher::Init() {
    // Works whether or not the selector is initialized yet, because its model is an authored
    // reference.
    _modelController = _owner->GetModule<PlayerModelSelector>().ModelController();
}

void PlayerFinisher::DoFinishJump(FinishPlatform& finishPlatform) {
    if (_started) return;
    PlayerModelControllerBase& model = *_modelController;
    auto* crowd = model.Segmented() ? dynamic_cast<PlayerSegments*>(&model) : nullptr;
    auto* woman = model.Segmented() ? nullptr : dynamic_cast<WomanController*>(&model);
    if (crowd == nullptr && woman == nullptr) {
        // A model of another kind has no flight; the body stays where the finish caught it.
        engine::Log::Error("PlayerFinisher: the model \"" + model.Owner().Name() +
                           "\" is neither a segment crowd nor a single character");
        // Leaves _started false, so a later call is not ignored.
        return;
    }
    _started = true;
    if (crowd != nullptr)
        DoSegmentedFinishJump(*crowd, finishPlatform);
    else
        DoReguralFinishJump(*woman, finishPlatform);
}

void PlayerFinisher::DoSegmentedFinishJump(PlayerSegments& crowd, FinishPlatform& finishPlatform) {
    crowd.SegmentsCollidersSetActive(false);
    crowd.Rigidbody().SetIsMovedByCode(true);
    crowd.SetEnabled(false);

    const PlayerModelControllerBase::SegmentList& visible = *crowd.Segments();
    _run.crowd = crowd;
    _run.finish = finishPlatform;
    // A copy, so that changes to the crowd's own list cannot shift the indices ReleaseSegments
    // keeps across its waits.
    _run.segments.assign(visible.begin(), visible.end());
    _jumpingSegments.reserve(_run.segments.size());

    // A group value below 1 would divide by zero; it counts as one group.
    const std::int32_t groups = std::max(_groupsCount.Value(), 1);
    _run.segmentsCount = static_cast<std::int32_t>(_run.segments.size());
    _run.segmentsInterval = _run.segmentsCount > 0
                                ? _finishJumpStartDuration / static_cast<float>(_run.segmentsCount)
                                : 0.0f;
    // With 25 segments, 4 groups and 3 seconds, a group is 25 / 4 = 6 segments and the wait after
    // each is 0.75 seconds. Released one by one, the wait is 0.12 seconds.
    _run.groupsInterval = _finishJumpStartDuration / static_cast<float>(groups);
    _run.groupCount = _run.segmentsCount / groups;
    _run.startPoint = crowd.GetTransform().Position();
    _run.segmentsJumpFinishedCount = 0;

    AlignBlock(crowd.OffsetFromCenter());
    // Started before FlySegments, which sends the truck off as soon as it sees an empty flight
    // list. An empty crowd therefore lets the truck leave straight away.
    StartRoutine(ReleaseSegments());
    StartRoutine(FlySegments());
}

void PlayerFinisher::AlignBlock(float offsetFromCenter) {
    // A row length below 1 would divide by zero; such a block is one column deep.
    const std::int32_t length = std::max(_boxSegmentsLength, 1);
    const float halfRow = static_cast<float>(length) * 0.5f;
    for (std::size_t i = 0; i < _run.segments.size(); ++i) {
        PlayerSegment* segment = _run.segments[i].Get();
        // The place comes from the index, so a vanished segment leaves a gap and the others keep
        // their places.
        if (segment == nullptr) continue;
        const auto index = static_cast<std::int64_t>(i);
        const auto column = static_cast<float>(index % length);
        const auto row = static_cast<float>(index / length);
        // With rows of 10, a spacing of 1 and an offset of 2, segment 0 gets x -5 and z -2.
        // Segment 12 is column 2 of row 1 and gets x -3 and z -3.
        segment->SetPosition(engine::Vector3(_boxScale.x * (-halfRow + column), 0.0f,
                                             -offsetFromCenter - _boxScale.z * row),
                             true);
    }
}

engine::Routine PlayerFinisher::ReleaseSegments() {
    std::int32_t inGroup = 0;
    for (std::size_t i = 0; i < _run.segments.size(); ++i) {
        PlayerSegment* segment = _run.segments[i].Get();
        if (segment == nullptr) continue;
        _jumpingSegments.emplace_back(*segment);
        segment->UpdateSegment(0.0f, kTakeOffPose);
        if (!_groupsCount.Enabled()) {
            co_await engine::Seconds(_run.segmentsInterval);
            continue;
        }
        // A group size of 0 (fewer segments than groups) completes with every segment.
        if (++inGroup < _run.groupCount) continue;
        // A remainder follows the last full group: of 25 segments in groups of 6, the 25th is
        // released after the fourth wait, with no haptic of its own.
        inGroup = 0;
        engine::Haptics::Play(_onGroupLoad);
        co_await engine::Seconds(_run.groupsInterval);
    }
}

engine::Routine PlayerFinisher::FlySegments() {
    for (;;) {
        FinishPlatform* finish = _run.finish.Get();
        if (finish == nullptr) co_return;
        // Also true if every flight ends before the next release, so a flight, 1 /
        // _finishJumpSpeed seconds, must last longer than the wait between releases.
        if (_jumpingSegments.empty()) {
            finish->StartTruckMovement();
            co_return;
        }
        const float dt = engine::Time().stepSeconds;
        // Backwards, so that erasing entry k moves only entries already handled in this frame.
        for (std::size_t k = _jumpingSegments.size(); k-- > 0;) {
            SegmentTweener& tweener = _jumpingSegments[k];
            PlayerSegment* segment = tweener.segment.Get();
            // A segment destroyed in flight cannot land; it just leaves the flight.
            if (segment == nullptr || Fly(tweener, *segment, *finish, dt))
                _jumpingSegments.erase(_jumpingSegments.begin() + static_cast<std::ptrdiff_t>(k));
        }
        co_await engine::NextFrame();
    }
}

bool PlayerFinisher::Fly(SegmentTweener& tweener, PlayerSegment& segment, FinishPlatform& finish,
                         float dt) {
    tweener.progress += dt * _finishJumpSpeed;
    const engine::Vector3 p = finish.GetPath(_run.startPoint, tweener.progress);
    // The path's displacement from the start is added to the segment's place, so all fly the same
    // curve side by side. Start (0, 10, 0), path point (0, 12, 5) and place (-3, 0, -3) give (-3,
    // 2, 2).
    segment.SetPosition(p - _run.startPoint + tweener.initTargetedPos, true);
    // 1 at take-off, 0 halfway, -1 at the end.
    segment.UpdateSegment(0.0f, 1.0f - 2.0f * tweener.progress);
    if (tweener.progress < 1.0f) return false;
    ++_run.segmentsJumpFinishedCount;
    segment.UpdateSegment(0.0f, kLandedPose);
    // The landing is counted first, so the third of 25 passes 0.12 and the last passes 1. A
    // segment lost on the way still counts in the divisor.
    finish.AddPlayerSegment(segment.Owner(), static_cast<float>(_run.segmentsJumpFinishedCount) /
                                                 static_cast<float>(_run.segmentsCount));
    return true;
}

void PlayerFinisher::DoReguralFinishJump(WomanController& woman, FinishPlatform& finishPlatform) {
    woman.Rigidbody().SetIsMovedByCode(true);
    woman.BaseColliderSetActive(false);
    woman.SetEnabled(false);
    _run.finish = finishPlatform;
    StartRoutine(FlyCharacter(woman));
}

// Takes a reference, since the character may be destroyed while the routine waits.
engine::Routine PlayerFinisher::FlyCharacter(engine::Ref<WomanController> woman) {
    float progress = 0.0f;
    const engine::Vector3 start = woman->Rigidbody().GetTransform().Position();
    // The last step carries progress past 1, so GetPath must accept values slightly above it.
    while (progress <= 1.0f) {
        FinishPlatform* finish = _run.finish.Get();
        WomanController* character = woman.Get();
        if (finish == nullptr || character == nullptr) co_return;
        progress += engine::Time().stepSeconds * _finishJumpSpeed;
        character->Rigidbody().GetTransform().SetPosition(finish->GetPath(start, progress));
        character->UpdatePose(1.0f - 2.0f * progress);
        co_await engine::NextFrame();
    }
    // The loop ends after a wait, so both are tested again before the landing.
    if (!woman || !_run.finish) co_return;
    woman->Dance();
    _run.finish->AddPlayerSegment(woman->Rigidbody().Owner(), 1.0f);
    co_await engine::Seconds(kDanceSeconds);
    if (_run.finish) _run.finish->StartTruckMovement();
}

}  // namespace game
