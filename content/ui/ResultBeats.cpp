/*
 * Turns a level's end into label texts, colours, sounds and a saved best. Each reference is tested
 * before use, so an unset label, value or sound drops just its own piece of the beat. Fail and
 * NewLevel are a pair: one disables the count label and reddens its text, the other undoes both.
 */
#include "content/ui/ResultBeats.h"

#include "content/saving/BestCounts.h"
#include "content/saving/GameSaves.h"

namespace content {

namespace {
const engine::Color kLost{1.0f, 0.36f, 0.32f, 1.0f};
const char* const kGenericHint = "Mind the red gates";
}  // namespace

std::string ResultBeats::BestText(std::int32_t best, bool newBest) {
    if (newBest) return "NEW BEST!";
    return "Best " + std::to_string(best);
}

void ResultBeats::Fail() {
    if (auto* label = count.Get()) label->SetEnabled(false);
    if (auto* text = countText.Get()) {
        text->SetText((prefix ? prefix->Value() : std::string()) + "0");
        text->SetColor(kLost);
    }
    if (auto* sound = failSound.Get()) sound->Invoke();
}

void ResultBeats::ShowHint() {
    // Two lines: what took the crowd, then what to do about it.
    const std::string hint = failHint ? failHint->Value() : std::string();
    // For "Red gate\nGo left" the split is 8, giving "Red gate" and "Go left". Without a line
    // break it is npos, so the first line takes the whole hint and the second is cleared.
    const auto split = hint.find('\n');
    if (auto* line = hintLine.Get())
        line->SetText(hint.empty() ? kGenericHint : hint.substr(0, split));
    if (auto* line = adviceLine.Get())
        line->SetText(split == std::string::npos ? std::string() : hint.substr(split + 1));
    // Emptied once shown, so that a later fail that sets no cause gets the generic hint and not
    // this one again.
    if (failHint) failHint->SetValue(std::string());
}

void ResultBeats::Win() {
    const std::int32_t reached = countValue ? countValue->Value() : 0;
    const std::int32_t level = levelNumber ? levelNumber->Value() : 0;
    bool newBest = false;
    // Without a player record this stays the best shown, and nothing is saved.
    std::int32_t best = reached;
    if (ImmediateSave* record = PlayerRecord()) {
        newBest = BestCounts::Offer(*record, level, reached);
        best = BestCounts::Best(*record, level);
        if (newBest) record->SaveNow();
    }
    if (auto* line = bestLine.Get()) line->SetText(BestText(best, newBest));
    if (auto* sound = winSound.Get()) sound->Invoke();
}

void ResultBeats::NewLevel() {
    if (auto* text = countText.Get()) text->SetColor(engine::Color::White());
    if (auto* label = count.Get()) label->SetEnabled(true);
}

}  // namespace content
