#pragma once

namespace engine {

// How Rigidbody::Push reads its vector. The continuous modes act over one physics step; the
// instant ones change the velocity at once when the step begins.
enum class PushKind {
    Force,         // newtons: velocity gains force × step ÷ mass
    Acceleration,  // metres per second squared: velocity gains value × step, whatever the mass
    Kick,          // newton seconds: velocity gains value ÷ mass
    VelocityStep,  // metres per second: velocity gains the value, whatever the mass
};

}  // namespace engine
