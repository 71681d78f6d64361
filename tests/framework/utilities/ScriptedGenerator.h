#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace utilities_test {

// A generator that answers from a script, to pin down what the helpers draw.
struct ScriptedGenerator {
    ScriptedGenerator() = default;
    explicit ScriptedGenerator(std::vector<std::int32_t> scripted) : answers(std::move(scripted)) {}
    std::vector<std::int32_t> answers;
    std::vector<std::int32_t> bounds;  // what each Next(n) call asked for
    std::size_t next = 0;
    std::int32_t Draw() { return next < answers.size() ? answers[next++] : 0; }
    std::int32_t Next() { return Draw(); }
    std::int32_t Next(std::int32_t n) {
        bounds.push_back(n);
        return Draw();
    }
    std::int32_t Next(std::int32_t min, std::int32_t max) {
        bounds.push_back(max - min);
        return min + Draw();
    }
    double NextDouble() { return 0.5; }
};

}  // namespace utilities_test
