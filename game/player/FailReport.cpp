#include "game/player/FailReport.h"

#include "game/platforms/MultAction.h"
#include "game/platforms/Multiplier.h"

namespace game {

namespace {

// The burst starts a little above the body, so that the ring it died on does not hide half of it.
const engine::Vector3 kLift{0.0f, 0.3f, 0.0f};

// The signs as print has them; the gates' own labels keep the keyboard's.
std::string PrintedSign(const std::string& sign) {
    if (sign == "-") return "\u2212";
    if (sign == "/") return "\u00f7";
    if (sign == "*") return "\u00d7";
    return sign;
}

}  // namespace

std::string FailReport::Hint(bool gate, const std::string& sign, std::int32_t number,
                             std::int32_t countBefore) {
    const std::string what = gate ? "The red gate " + PrintedSign(sign) : "The ring \u2212";
    const std::string advice = gate ? "Turn the tower so the crowd misses red gates"
                                    : "Take green gates first to grow the crowd";
    return what + std::to_string(number) + " left nothing of your " + std::to_string(countBefore) +
           "\n" + advice;
}

void FailReport::Report() {
    Player* body = player.Get();
    if (body == nullptr) return;
    const Player::Fatality& cause = body->CauseOfDeath();
    if (PlatformBase* element = cause.element.Get(); element != nullptr && hint) {
        auto* gate = element->FindComponent<Multiplier>();
        const std::string sign =
            gate != nullptr ? std::string(MultActionSign(gate->Action())) : "-";
        hint->SetValue(Hint(gate != nullptr, sign, element->Number(), cause.countBefore));
    }
    engine::ParticleSystem* particles = burst.Get();
    if (particles == nullptr) return;
    // Where the body is: its segments and character move with it.
    particles->GetTransform().SetPosition(body->GetTransform().Position() + kLift);
    particles->Play();
}

}  // namespace game
