/*
 * Expands a 32-bit seed into a state and an increment, and makes every number from NextBits.
 * Ranges go through Below, which may draw more than once. Changing a constant or the order of
 * draws changes the sequence a seed gives, and with it the levels built from that seed.
 */
#include "engine/services/Random.h"

#include <stdexcept>

#include "engine/services/Ticks.h"

namespace engine {

namespace {
std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

Random::Random() : Random(TickCount()) {}

Random::Random(std::int32_t seed) : _seed(seed) {
    // Going through unsigned keeps the upper half zero for negative seeds: -1 becomes 0xFFFFFFFF.
    // SplitMix64 advances mix, so the next two calls give different values and their order
    // matters.
    std::uint64_t mix = static_cast<std::uint32_t>(seed);
    // The increment must be odd for the state to run through all 2^64 values.
    _increment = (SplitMix64(mix) << 1) | 1u;
    _state = SplitMix64(mix) + _increment;
    NextBits();
}

std::uint32_t Random::NextBits() {
    std::uint64_t old = _state;
    _state = old * 6364136223846793005ull + _increment;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    // Rotates right by rot. The mask turns a shift of 32, undefined for this type, into 0 when rot
    // is 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

std::uint64_t Random::Below(std::uint64_t bound) {
    // bound <= 2^32, so one 32-bit draw times bound fits in 64 bits.
    std::uint64_t product = static_cast<std::uint64_t>(NextBits()) * bound;
    auto low = static_cast<std::uint32_t>(product);
    if (low < bound) {
        // This is 2^32 modulo bound. For a bound of 6 it is 4, so low parts 0 to 3 are drawn
        // again. As it is always below bound, the outer test skips the division for most small
        // bounds.
        auto threshold = static_cast<std::uint32_t>((0x100000000ull - bound) % bound);
        while (low < threshold) {
            product = static_cast<std::uint64_t>(NextBits()) * bound;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return product >> 32;
}

std::int32_t Random::Next() {
    return static_cast<std::int32_t>(Below(0x7FFFFFFFull));
}

std::int32_t Random::Next(std::int32_t maxExclusive) {
    if (maxExclusive < 0) throw std::out_of_range("Random::Next: maxValue must not be negative");
    if (maxExclusive == 0) return 0;
    return static_cast<std::int32_t>(Below(static_cast<std::uint64_t>(maxExclusive)));
}

std::int32_t Random::Next(std::int32_t minInclusive, std::int32_t maxExclusive) {
    if (minInclusive > maxExclusive)
        throw std::out_of_range("Random::Next: minValue must not be greater than maxValue");
    // Widened before subtracting, as the full int32 range gives 4294967295, which does not fit in
    // 32 bits.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    if (span == 0) return minInclusive;
    return static_cast<std::int32_t>(minInclusive + static_cast<std::int64_t>(Below(span)));
}

double Random::NextDouble() {
    std::uint64_t high = NextBits() >> 5;  // 27 bits
    std::uint64_t low = NextBits() >> 6;   // 26 bits
    // The 53-bit integer is scaled by 2^-53, so the largest result is 1 - 2^-53 and 1.0 never
    // occurs.
    return static_cast<double>((high << 26) | low) * (1.0 / 9007199254740992.0);
}

}  // namespace engine
