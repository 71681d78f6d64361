#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "framework/audio/AudioEvent.h"
#include "framework/ui/NumberLabel.h"
#include "framework/values/ValueObjects.h"

namespace content {

// The moments between a level's end and its panel. On a fail the count label stops following
// the count (which the single character's model puts back to its maximum as it dies) and shows
// the prefix and 0 in red and the fail sound plays; the fail panel's hint then takes the cause in
// two lines. On a
// win the count that reached the truck is offered as the level's best, the fanfare plays, and
// the win panel's best line says "NEW BEST!" or the best to beat. A new level puts the count
// label back.
class ResultBeats final : public engine::Component {
public:
    // The panels come up this long after the level's end: time to see the crowd burst, or the
    // celebration.
    static constexpr float kFailPanelDelay = 0.8f;
    static constexpr float kWinPanelDelay = 1.2f;

    // Authored.
    engine::Ref<tarnwick::Runtime::UI::NumberLabel> count;
    engine::Ref<engine::Label> countText;
    engine::Ref<tarnwick::Runtime::StringObject> prefix;
    engine::Ref<tarnwick::Runtime::IntObject> countValue;
    engine::Ref<tarnwick::Runtime::IntObject> levelNumber;
    engine::Ref<tarnwick::Runtime::StringObject> failHint;
    engine::Ref<engine::Label> hintLine;
    engine::Ref<engine::Label> adviceLine;
    engine::Ref<engine::Label> bestLine;
    engine::Ref<tarnwick::Runtime::Audio::AudioEvent> failSound;
    engine::Ref<tarnwick::Runtime::Audio::AudioEvent> winSound;

    // The text of the win panel's best line.
    static std::string BestText(std::int32_t best, bool newBest);

    void Fail();
    // As the fail panel opens: the level has told the cause by then.
    void ShowHint();
    void Win();
    void NewLevel();
};

}  // namespace content
