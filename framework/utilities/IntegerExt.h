#pragma once
#include <algorithm>
#include <cstdint>
#include <iterator>

namespace tarnwick::Extensions {

// Integer helpers. Members without "NoRef" write their result into their first argument and also
// return it.
class IntegerExt {
public:
    // floor(fmod(i / step, length)) in floats: the index that advances every `step` values of i
    // and wraps at `length`. A negative i gives a negative index; a zero step or length gives 0.
    static std::int32_t MapAsIndex(std::int32_t i, std::int32_t step, std::int32_t length);

    static std::int32_t ClampAsIndexNoRef(std::int32_t i, std::int32_t length) {
        return ClampNoRef(i, 0, length > 0 ? length - 1 : 0);
    }
    static std::int32_t ClampAsIndex(std::int32_t& i, std::int32_t length) {
        return i = ClampAsIndexNoRef(i, length);
    }
    template <class Collection>
    requires requires(const Collection& c) { std::size(c); }
    static std::int32_t ClampAsIndexNoRef(std::int32_t i, const Collection& target) {
        return ClampAsIndexNoRef(i, static_cast<std::int32_t>(std::size(target)));
    }
    template <class Collection>
    requires requires(const Collection& c) { std::size(c); }
    static std::int32_t ClampAsIndex(std::int32_t& i, const Collection& target) {
        return i = ClampAsIndexNoRef(i, target);
    }

    static std::int32_t ClampNoRef(std::int32_t i, std::int32_t min, std::int32_t max) {
        if (i < min) return min;
        if (i > max) return max;
        return i;
    }
    static std::int32_t Clamp(std::int32_t& i, std::int32_t min, std::int32_t max) {
        return i = ClampNoRef(i, min, max);
    }
    static std::int32_t Clamp0NoRef(std::int32_t i) { return std::max(i, 0); }
    static std::int32_t Clamp0(std::int32_t& i) { return i = Clamp0NoRef(i); }
    static std::int32_t Clamp0NoRef(std::int32_t i, std::int32_t max) {
        return ClampNoRef(i, 0, max);
    }
    static std::int32_t Clamp0(std::int32_t& i, std::int32_t max) {
        return i = Clamp0NoRef(i, max);
    }
    static bool InRange(std::int32_t i, std::int32_t min, std::int32_t max) {
        return min <= i && i < max;
    }
};

}  // namespace tarnwick::Extensions
