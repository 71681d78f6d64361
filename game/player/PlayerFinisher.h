#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Types.h"
#include "engine/services/HapticKind.h"
#include "framework/pooling/ItemRef.h"
#include "framework/values/Optional.h"
#include "game/player/PlayerModuleBase.h"

namespace game {

class FinishPlatform;
class PlayerModelControllerBase;
class PlayerSegment;
class PlayerSegments;
class WomanController;

// The module that takes the body over at the finish and flies it into the truck. A crowd is packed
// into a block behind its centre and released group by group (or one by one); each segment flies
// the finish platform's path with the block's shape kept, and every landing fills the gauge. The
// truck leaves in the first frame with nothing in flight. A single character flies the path as
// one body, dances, and the truck leaves a second after it lands.
class PlayerFinisher final : public PlayerModuleBase {
public:
    // A segment in flight.
    struct SegmentTweener {
        explicit SegmentTweener(PlayerSegment& flying);

        tarnwick::Runtime::ObjectPooling::ItemRef<PlayerSegment> segment;
        // 0 at take-off, 1 or more once landed.
        float progress = 0.0f;
        // Its place in the block.
        engine::Vector3 initTargetedPos;
    };

    // Authored. Path progress per second of each flight.
    float _finishJumpSpeed = 1.0f;
    // Seconds over which the releases of a crowd are spread.
    float _finishJumpStartDuration = 3.0f;
    // Segments per row of the block.
    std::int32_t _boxSegmentsLength = 10;
    // Spacing of the block: x across a row, z between rows.
    engine::Vector3 _boxScale{1.0f};
    // Release groups; off releases the segments one by one. The value divides either way, and
    // one below 1 counts as 1.
    tarnwick::Extensions::Types::Optional<std::int32_t> _groupsCount{4};
    engine::HapticKind _onGroupLoad = engine::HapticKind::LightImpact;

    // Flies the crowd or the character into the finish platform's truck. A finish runs once: a
    // later call is ignored. A model of neither kind gets an error line and stays put.
    void DoFinishJump(FinishPlatform& finishPlatform);

    PlayerModelControllerBase* ModelController() const { return _modelController.Get(); }
    bool Started() const { return _started; }
    const std::vector<SegmentTweener>& JumpingSegments() const { return _jumpingSegments; }
    // The crowd run's shared state.
    std::int32_t SegmentsCount() const { return _run.segmentsCount; }
    std::int32_t SegmentsJumpFinishedCount() const { return _run.segmentsJumpFinishedCount; }
    std::int32_t GroupCount() const { return _run.groupCount; }
    float GroupsInterval() const { return _run.groupsInterval; }
    float SegmentsInterval() const { return _run.segmentsInterval; }
    const engine::Vector3& StartPoint() const { return _run.startPoint; }

protected:
    // Takes the selector's model.
    void Init() override;

private:
    struct CrowdRun {
        engine::Ref<PlayerSegments> crowd;
        engine::Ref<FinishPlatform> finish;
        // The crowd's visible segments when the finish began, in its order.
        std::vector<tarnwick::Runtime::ObjectPooling::ItemRef<PlayerSegment>> segments;
        std::int32_t groupCount = 0;
        float groupsInterval = 0.0f;
        float segmentsInterval = 0.0f;
        engine::Vector3 startPoint{0.0f};
        std::int32_t segmentsJumpFinishedCount = 0;
        std::int32_t segmentsCount = 0;
    };

    void DoSegmentedFinishJump(PlayerSegments& crowd, FinishPlatform& finishPlatform);
    void DoReguralFinishJump(WomanController& woman, FinishPlatform& finishPlatform);
    void AlignBlock(float offsetFromCenter);
    engine::Routine ReleaseSegments();
    engine::Routine FlySegments();
    // One step of one flight; true when the segment landed.
    bool Fly(SegmentTweener& tweener, PlayerSegment& segment, FinishPlatform& finish, float dt);
    engine::Routine FlyCharacter(engine::Ref<WomanController> woman);

    engine::Ref<PlayerModelControllerBase> _modelController;
    std::vector<SegmentTweener> _jumpingSegments;
    CrowdRun _run;
    bool _started = false;
};

}  // namespace game
