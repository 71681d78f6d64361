#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

namespace tower {

// A set of directions around the tower's axis, in degrees, kept on a grid of half a degree.
// Angles wrap: 370 is 10 and −10 is 350.
class AngleSet {
public:
    static constexpr int kCells = 720;
    static constexpr float kCellDegrees = 360.0f / kCells;

    static AngleSet All();

    // Every direction from `from` to `to` (both included, going up from `from`); an arc of a
    // full turn or more is the whole circle, one with `to` below `from` is empty.
    void AddArc(float from, float to);
    bool Contains(float angle) const;
    bool Empty() const;
    bool Full() const;

    // The set turned by `degrees`: it holds a + degrees for every a it held.
    AngleSet Turned(float degrees) const;
    AngleSet operator&(const AngleSet& other) const;
    AngleSet operator|(const AngleSet& other) const;
    AngleSet operator~() const;

    // The signed turn of least size from `angle` into the set (0 inside it); empty when the set
    // is empty. Ties go to the positive turn.
    std::optional<float> NearestTurn(float angle) const;
    // How far the set reaches around `angle` on each side without a gap: the run that holds it,
    // as turns from `angle` (the first not above 0, the second not below it). Empty outside.
    std::optional<std::pair<float, float>> RunAround(float angle) const;
    // True when every direction from `from` to `from + turn` (either way round) is in the set.
    bool HoldsPath(float from, float turn) const;

    // The signed difference b − a folded into (−180, 180].
    static float Difference(float a, float b);
    static float Wrap(float angle);

private:
    static constexpr int kWords = (kCells + 63) / 64;
    using Words = std::array<std::uint64_t, kWords>;

    static int Cell(float angle);
    bool Test(int cell) const { return (_cells[cell >> 6] >> (cell & 63)) & 1u; }
    // Cells from `first` on, `count` of them, without wrapping.
    void SetRun(int first, int count);
    // The distance from `cell` (0 for itself) to the nearest cell holding `value`, going up or
    // down and wrapping; -1 when there is none.
    int DistanceUp(int cell, bool value) const;
    int DistanceDown(int cell, bool value) const;
    // Cell i of `cells` as cell i + by, wrapping; `by` in [0, kCells).
    static Words Rotated(const Words& cells, int by);

    // Cell i is bit i % 64 of word i / 64; the bits past the last cell stay clear.
    Words _cells{};
};

}  // namespace tower
