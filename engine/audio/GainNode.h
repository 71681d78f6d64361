#pragma once
#include <atomic>
#include <memory>

namespace engine {

// The gain of one mixer group, shared between the group and the voices routed through it. The
// audio thread reads it while the game thread writes it, hence the atomic; a voice holds its node
// by shared ownership, so a group that goes away never leaves a voice pointing at freed memory.
struct GainNode {
    std::atomic<float> linear{1.0f};
    std::shared_ptr<const GainNode> parent;

    // This group's gain times every ancestor's.
    float Effective() const {
        float gain = linear.load(std::memory_order_relaxed);
        for (const GainNode* p = parent.get(); p != nullptr; p = p->parent.get())
            gain *= p->linear.load(std::memory_order_relaxed);
        return gain;
    }
};

}  // namespace engine
