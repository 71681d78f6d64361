#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/BuildScope.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "tests/engine/core/Probe.h"

using engine::Lifecycle;
using engine::LifecycleStage;
using engine::SceneObject;
using enginetest::Journal;

namespace {

using S = LifecycleStage;
constexpr S kAll[] = {S::Pending, S::Dormant,  S::Created, S::Starting,
                      S::Running, S::Disabled, S::TornDown};

// The legal moves: 1 where the row's stage may go to the column's, in the order of kAll.
// clang-format off
constexpr int kLegal[engine::kLifecycleStages][engine::kLifecycleStages] = {
    //               Pend Dorm Crea Star Runn Disa Torn
    /* Pending  */ {  0,   1,   0,   0,   0,   0,   1 },
    /* Dormant  */ {  0,   0,   1,   0,   0,   0,   1 },
    /* Created  */ {  0,   0,   0,   1,   0,   0,   1 },
    /* Starting */ {  0,   0,   1,   0,   1,   0,   1 },
    /* Running  */ {  0,   0,   0,   0,   0,   1,   1 },
    /* Disabled */ {  0,   0,   0,   0,   1,   0,   1 },
    /* TornDown */ {  0,   0,   0,   0,   0,   0,   0 },
};
// clang-format on

// A legal path from Pending to each stage.
std::vector<S> PathTo(S stage) {
    switch (stage) {
        case S::Pending:
            return {};
        case S::Dormant:
            return {S::Dormant};
        case S::Created:
            return {S::Dormant, S::Created};
        case S::Starting:
            return {S::Dormant, S::Created, S::Starting};
        case S::Running:
            return {S::Dormant, S::Created, S::Starting, S::Running};
        case S::Disabled:
            return {S::Dormant, S::Created, S::Starting, S::Running, S::Disabled};
        case S::TornDown:
            return {S::TornDown};
    }
    return {};
}

TEST(Lifecycle, EveryMoveIsLegalOrRefusedWithTheStageKept) {
    for (int from = 0; from < engine::kLifecycleStages; ++from)
        for (int to = 0; to < engine::kLifecycleStages; ++to) {
            SCOPED_TRACE(std::string(engine::StageName(kAll[from])) + " -> " +
                         std::string(engine::StageName(kAll[to])));
            EXPECT_EQ(Lifecycle::IsLegal(kAll[from], kAll[to]), kLegal[from][to] == 1);
            Lifecycle lifecycle;
            for (S step : PathTo(kAll[from])) lifecycle.MoveTo(step, "o");
            ASSERT_EQ(lifecycle.Stage(), kAll[from]);
            if (kLegal[from][to]) {
                lifecycle.MoveTo(kAll[to], "o");
                EXPECT_EQ(lifecycle.Stage(), kAll[to]);
            } else {
                EXPECT_THROW(lifecycle.MoveTo(kAll[to], "o"), std::logic_error);
                EXPECT_EQ(lifecycle.Stage(), kAll[from]);
            }
        }
}

TEST(Lifecycle, ARefusalNamesTheObjectAndBothStages) {
    Lifecycle lifecycle;
    try {
        lifecycle.MoveTo(S::Running, "tower");
        FAIL() << "an illegal move was accepted";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "the component on 'tower' cannot go from Pending to Running");
    }
}

TEST(Lifecycle, LiveAndCreatedFollowTheStage) {
    // clang-format off
    //                        Pend Dorm Crea Star Runn Disa Torn
    constexpr int kLive[] =    { 0,   0,   0,   1,   1,   0,   0 };
    constexpr int kCreated[] = { 0,   0,   1,   1,   1,   1,   0 };
    // clang-format on
    for (int i = 0; i < engine::kLifecycleStages; ++i) {
        Lifecycle lifecycle;
        for (S step : PathTo(kAll[i])) lifecycle.MoveTo(step, "o");
        EXPECT_EQ(lifecycle.IsLive(), kLive[i] == 1) << engine::StageName(kAll[i]);
        EXPECT_EQ(lifecycle.IsCreated(), kCreated[i] == 1) << engine::StageName(kAll[i]);
    }
}

// Journals each callback with the stage the component is in while it runs.
class StageProbe : public engine::Component {
public:
    explicit StageProbe(Journal& journal) : _journal(&journal) {}
    void OnCreate() override { Write("create"); }
    void OnActivate() override { Write("enable"); }
    void OnStart() override { Write("start"); }
    void OnFrame(float) override { Write("frame"); }
    void OnDeactivate() override { Write("disable"); }
    void OnDestruction() override { Write("destroy"); }

private:
    void Write(const char* what) {
        _journal->push_back(std::string(what) + "@" + std::string(engine::StageName(Stage())));
    }
    Journal* _journal;
};

// Puts a fresh component into a stage by the public calls that lead there, then runs one action
// and checks the stage it ends in and the callbacks on the way.
class StageMoves : public testing::Test {
public:
    Journal journal;  // outlives the runtime, whose shutdown still journals teardown
    engine::Runtime runtime;
    std::optional<engine::BuildScope> scope;
    SceneObject* object = nullptr;
    StageProbe* probe = nullptr;

    void Reach(S stage) {
        object = &SceneObject::Create("o");
        switch (stage) {
            case S::Pending:
                scope.emplace();
                probe = &object->Attach<StageProbe>(journal);
                break;
            case S::Dormant:
                object->SetActive(false);
                probe = &object->Attach<StageProbe>(journal);
                break;
            case S::Created:
                object->SetActive(false);
                probe = &object->Attach<StageProbe>(journal);
                probe->SetEnabled(false);
                object->SetActive(true);
                break;
            case S::Starting:
                probe = &object->Attach<StageProbe>(journal);
                break;
            case S::Running:
                probe = &object->Attach<StageProbe>(journal);
                runtime.RunFrames(1);
                break;
            case S::Disabled:
                probe = &object->Attach<StageProbe>(journal);
                runtime.RunFrames(1);
                probe->SetEnabled(false);
                break;
            case S::TornDown:
                break;
        }
        ASSERT_EQ(probe->Stage(), stage);
        journal.clear();
    }
};

struct MoveCase {
    const char* name;
    S from;
    std::function<void(StageMoves&)> action;
    // The stage after the action; TornDown: the component was released.
    S to;
    Journal expected;
};

class StageMove : public StageMoves, public testing::WithParamInterface<MoveCase> {};

void DestroyAndStep(StageMoves& t) {
    engine::Destroy(t.probe);
    t.scope.reset();
    t.runtime.RunFrames(1);
}

TEST_P(StageMove, EndsInTheStageWithTheCallbacksOnTheWay) {
    const MoveCase& c = GetParam();
    Reach(c.from);
    c.action(*this);
    EXPECT_EQ(journal, c.expected);
    if (c.to == S::TornDown)
        EXPECT_EQ(object->ComponentCount(), 0);
    else
        EXPECT_EQ(probe->Stage(), c.to);
}

const MoveCase kMoves[] = {
    {"PendingToDormant",
     S::Pending,
     [](StageMoves& t) {
         t.object->SetActive(false);
         t.scope.reset();
     },
     S::Dormant,
     {}},
    // Through Dormant at once: the scope closes on an active object.
    {"PendingToStarting",
     S::Pending,
     [](StageMoves& t) { t.scope.reset(); },
     S::Starting,
     {"create@Created", "enable@Starting"}},
    // Torn down while its build scope is still open; closing the scope must not reach it.
    {"PendingToTornDown",
     S::Pending,
     [](StageMoves& t) {
         engine::Destroy(t.probe);
         t.runtime.RunFrames(1);
         t.scope.reset();
     },
     S::TornDown,
     {}},
    {"DormantToCreatedWhenDisabled",
     S::Dormant,
     [](StageMoves& t) {
         t.probe->SetEnabled(false);
         t.object->SetActive(true);
     },
     S::Created,
     {"create@Created"}},
    {"DormantToTornDown", S::Dormant, DestroyAndStep, S::TornDown, {}},
    {"CreatedToStarting",
     S::Created,
     [](StageMoves& t) { t.probe->SetEnabled(true); },
     S::Starting,
     {"enable@Starting"}},
    {"CreatedToTornDown", S::Created, DestroyAndStep, S::TornDown, {"destroy@TornDown"}},
    {"StartingToRunning",
     S::Starting,
     [](StageMoves& t) { t.runtime.RunFrames(1); },
     S::Running,
     {"start@Running", "frame@Running"}},
    // Disabled before its first step: it has not started, so enabling again starts it once.
    {"StartingToCreated",
     S::Starting,
     [](StageMoves& t) {
         t.probe->SetEnabled(false);
         t.probe->SetEnabled(true);
         t.probe->SetEnabled(false);
         t.runtime.RunFrames(1);
     },
     S::Created,
     {"disable@Created", "enable@Starting", "disable@Created"}},
    {"StartingToTornDown",
     S::Starting,
     DestroyAndStep,
     S::TornDown,
     {"disable@TornDown", "destroy@TornDown"}},
    {"RunningToDisabledByTheObject",
     S::Running,
     [](StageMoves& t) { t.object->SetActive(false); },
     S::Disabled,
     {"disable@Disabled"}},
    {"RunningToTornDown",
     S::Running,
     DestroyAndStep,
     S::TornDown,
     {"disable@TornDown", "destroy@TornDown"}},
    // Started once already: it goes straight back to its steps.
    {"DisabledToRunning",
     S::Disabled,
     [](StageMoves& t) {
         t.probe->SetEnabled(true);
         t.runtime.RunFrames(1);
     },
     S::Running,
     {"enable@Running", "frame@Running"}},
    {"DisabledToTornDown", S::Disabled, DestroyAndStep, S::TornDown, {"destroy@TornDown"}},
};

INSTANTIATE_TEST_SUITE_P(Core, StageMove, testing::ValuesIn(kMoves),
                         [](const auto& info) { return std::string(info.param.name); });

// Enabled and destroyed within one frame, after that frame's start passes: its start-queue entry
// must not outlive it (the next start pass read freed memory; AddressSanitizer shows it).
TEST(Lifecycle, AComponentFreedWhileWaitingToStartLeavesTheStartQueue) {
    Journal journal;
    engine::Runtime runtime;
    auto& host = SceneObject::Create("host").Attach<enginetest::Probe>(journal, "h");
    auto& sleeper = SceneObject::Create("sleeper");
    sleeper.SetActive(false);
    auto& waiting = sleeper.Attach<enginetest::Probe>(journal, "w");
    runtime.RunFrames(1);
    bool done = false;
    host.onFrame = [&](enginetest::Probe&) {
        if (std::exchange(done, true)) return;
        SceneObject::Create("spawned").Attach<enginetest::Probe>(journal, "s");
        engine::Destroy(SceneObject::Create("doomed").Attach<enginetest::Probe>(journal, "d"));
        sleeper.SetActive(true);
        engine::Destroy(waiting);
    };
    journal.clear();
    runtime.RunFrames(2);
    EXPECT_EQ(journal,
              (Journal{"h.frame", "s.create", "s.enable", "d.create", "d.enable", "w.create",
                       "w.enable", "h.late", "d.disable", "d.destroy", "w.disable", "w.destroy",
                       "s.start", "h.frame", "s.frame", "h.late", "s.late"}));
}

}  // namespace
