#pragma once
#include <cstdint>

namespace engine {

// Seeded pseudo-random generator: PCG-XSH-RR 32 (a 64-bit linear congruential state, output by a
// xorshift and a random rotation), its state and stream derived from the 32-bit seed by SplitMix64.
// The same seed always gives the same sequence on every platform; that is all levels rely on.
class Random {
public:
    explicit Random(std::int32_t seed);
    // Seeded with the millisecond tick count, as the default generators are.
    Random();

    // Uniform in [0, 2147483647): never negative, never int32's maximum.
    std::int32_t Next();
    // Uniform in [0, maxExclusive); 0 when maxExclusive is 0. Negative bounds throw out_of_range.
    std::int32_t Next(std::int32_t maxExclusive);
    // Uniform in [minInclusive, maxExclusive); minInclusive when the two are equal. The span may be
    // wider than int32 (Next(INT32_MIN, INT32_MAX) is fine). min > max throws out_of_range.
    std::int32_t Next(std::int32_t minInclusive, std::int32_t maxExclusive);
    // Uniform in [0, 1), 53 bits of precision.
    double NextDouble();

    std::int32_t Seed() const { return _seed; }

private:
    std::uint32_t NextBits();
    // Uniform in [0, bound) without modulo bias (Lemire's multiply-and-reject).
    std::uint64_t Below(std::uint64_t bound);

    std::int32_t _seed;
    std::uint64_t _state = 0;
    std::uint64_t _increment = 0;
};

}  // namespace engine
