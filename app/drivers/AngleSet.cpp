/*
 * Keeps a set of directions as a bitmap of half-degree cells and works on it a word at a time
 * where it can. Angles are wrapped and rounded to a cell by Cell, so the turns handed back are
 * whole multiples of half a degree. The bits past cell 719 must stay clear, because Empty and Full
 * compare whole words. NearestTurn and RunAround both rest on the circular scans DistanceUp and
 * DistanceDown, the first looking for held cells and the second for clear ones.
 */
#include "app/drivers/AngleSet.h"

#include <bit>
#include <cmath>

namespace tower {

namespace {

// 720 cells fill eleven words and 16 bits of a twelfth, so the mask is 0xFFFF.
constexpr int kTopBits = AngleSet::kCells % 64;
// The used bits of the last word.
constexpr std::uint64_t kTopMask =
    kTopBits == 0 ? ~std::uint64_t{0} : (std::uint64_t{1} << kTopBits) - 1u;

}  // namespace

float AngleSet::Wrap(float angle) {
    const float wrapped = std::fmod(angle, 360.0f);
    // fmod keeps the sign of its input: -10 stays -10 and becomes 350 here. A tiny negative angle
    // can round up to 360 itself, which Cell folds back to 0.
    return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
}

float AngleSet::Difference(float a, float b) {
    float d = Wrap(b - a);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

int AngleSet::Cell(float angle) {
    const int cell = static_cast<int>(std::lround(Wrap(angle) / kCellDegrees));
    // Rounding can reach 720: 359.8 gives 719.6, then 720, which is cell 0 again.
    return cell % kCells;
}

AngleSet AngleSet::All() {
    AngleSet s;
    s._cells.fill(~std::uint64_t{0});
    s._cells[kWords - 1] &= kTopMask;
    return s;
}

bool AngleSet::Empty() const {
    for (std::uint64_t w : _cells)
        if (w != 0) return false;
    return true;
}

bool AngleSet::Full() const {
    for (int i = 0; i + 1 < kWords; ++i)
        if (_cells[static_cast<std::size_t>(i)] != ~std::uint64_t{0}) return false;
    return _cells[kWords - 1] == kTopMask;
}

void AngleSet::SetRun(int first, int count) {
    while (count > 0) {
        const int bit = first & 63;
        const int take = std::min(count, 64 - bit);
        // A shift by 64 is undefined, so a whole word gets its ones directly.
        const std::uint64_t ones = take == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << take) - 1u;
        _cells[static_cast<std::size_t>(first >> 6)] |= ones << bit;
        first += take;
        count -= take;
    }
}

void AngleSet::AddArc(float from, float to) {
    // Written as a negation so that a NaN bound also adds nothing.
    if (!(to >= from)) return;
    if (to - from >= 360.0f) {
        *this = All();
        return;
    }
    const int first = Cell(from);
    // Counts the steps between the ends, so the arc covers one cell more. From -10 to 10, first is
    // 700 and count is 40: of the 41 cells, 20 go to 700..719 and 21 to 0..20.
    const int count = static_cast<int>(std::lround((to - from) / kCellDegrees));
    if (count + 1 >= kCells) {
        *this = All();
        return;
    }
    // count + 1 cells from `first`, the part past the top of the circle from its bottom.
    const int below = std::min(count + 1, kCells - first);
    SetRun(first, below);
    SetRun(0, count + 1 - below);
}

AngleSet::Words AngleSet::Rotated(const Words& cells, int by) {
    if (by == 0) return cells;
    // out[i + by] = in[i]: the cells shifted up by `by`, and the top `by` cells brought round.
    Words out{};
    const int wordShift = by >> 6, bitShift = by & 63;
    for (int i = kWords - 1; i >= wordShift; --i) {
        std::uint64_t w = cells[static_cast<std::size_t>(i - wordShift)] << bitShift;
        if (bitShift != 0 && i - wordShift - 1 >= 0)
            w |= cells[static_cast<std::size_t>(i - wordShift - 1)] >> (64 - bitShift);
        out[static_cast<std::size_t>(i)] = w;
    }
    // Cells shifted past 719 land in the unused bits here; the second loop brings them in at the
    // bottom.
    out[kWords - 1] &= kTopMask;
    // The cells from kCells - by up, shifted down to the bottom.
    const int down = kCells - by;
    // With by = 100, down is 620, so cell 700 comes round to cell 80.
    const int downWords = down >> 6, downBits = down & 63;
    for (int i = 0; i + downWords < kWords; ++i) {
        std::uint64_t w = cells[static_cast<std::size_t>(i + downWords)] >> downBits;
        if (downBits != 0 && i + downWords + 1 < kWords)
            w |= cells[static_cast<std::size_t>(i + downWords + 1)] << (64 - downBits);
        out[static_cast<std::size_t>(i)] |= w;
    }
    out[kWords - 1] &= kTopMask;
    return out;
}

bool AngleSet::Contains(float angle) const {
    return Test(Cell(angle));
}

AngleSet AngleSet::Turned(float degrees) const {
    AngleSet out;
    // A negative turn becomes the matching upward one: -10 degrees rotates by 700 cells.
    out._cells = Rotated(_cells, Cell(degrees));
    return out;
}

AngleSet AngleSet::operator&(const AngleSet& other) const {
    AngleSet out;
    for (int i = 0; i < kWords; ++i)
        out._cells[static_cast<std::size_t>(i)] =
            _cells[static_cast<std::size_t>(i)] & other._cells[static_cast<std::size_t>(i)];
    return out;
}

AngleSet AngleSet::operator|(const AngleSet& other) const {
    AngleSet out;
    for (int i = 0; i < kWords; ++i)
        out._cells[static_cast<std::size_t>(i)] =
            _cells[static_cast<std::size_t>(i)] | other._cells[static_cast<std::size_t>(i)];
    return out;
}

AngleSet AngleSet::operator~() const {
    AngleSet out;
    for (int i = 0; i < kWords; ++i)
        out._cells[static_cast<std::size_t>(i)] = ~_cells[static_cast<std::size_t>(i)];
    // The complement sets the unused bits too; left set, they would make Empty and Full answer
    // wrongly.
    out._cells[kWords - 1] &= kTopMask;
    return out;
}

int AngleSet::DistanceUp(int cell, bool value) const {
    // Two passes over the words: from `cell` to the top, then from the bottom round to it.
    for (int pass = 0, at = cell, walked = 0; pass < 2; ++pass) {
        while (at < kCells) {
            std::uint64_t w = _cells[static_cast<std::size_t>(at >> 6)];
            if (!value) w = ~w;
            if (at >> 6 == kWords - 1) w &= kTopMask;
            w >>= (at & 63);
            if (w != 0) {
                const int d = walked + std::countr_zero(w);
                return d < kCells ? d : -1;
            }
            const int next = ((at >> 6) + 1) << 6;
            walked += next - at;
            at = next;
        }
        // Set afresh rather than carried on, since the first pass counts to the end of the last
        // word: from cell 700 it has walked 68, but only 20 cells lead to the top.
        walked = kCells - cell;
        at = 0;
    }
    return -1;
}

int AngleSet::DistanceDown(int cell, bool value) const {
    for (int pass = 0, at = cell, walked = 0; pass < 2; ++pass) {
        while (at >= 0) {
            std::uint64_t w = _cells[static_cast<std::size_t>(at >> 6)];
            if (!value) w = ~w;
            if (at >> 6 == kWords - 1) w &= kTopMask;
            const int bit = at & 63;
            // Drops the cells above the current one; bit 63 has none, and its shift would be by
            // 64.
            if (bit != 63) w &= (std::uint64_t{1} << (bit + 1)) - 1u;
            if (w != 0) {
                // The highest bit left is the nearest cell below. From cell 5 to cell 710, the
                // second pass starts with walked = 6 and adds 15 - 6, giving 15.
                const int d = walked + (bit - (63 - std::countl_zero(w)));
                return d < kCells ? d : -1;
            }
            walked += bit + 1;
            at -= bit + 1;
        }
        walked = cell + 1;
        at = kCells - 1;
    }
    return -1;
}

std::optional<float> AngleSet::NearestTurn(float angle) const {
    if (Empty()) return std::nullopt;
    const int at = Cell(angle);
    const int up = DistanceUp(at, true), down = DistanceDown(at, true);
    // Ties go to the positive turn.
    if (down < 0 || up <= down) return up * kCellDegrees;
    return -down * kCellDegrees;
}

std::optional<std::pair<float, float>> AngleSet::RunAround(float angle) const {
    const int at = Cell(angle);
    if (!Test(at)) return std::nullopt;
    // A full set has no clear cell, so the scans below would return -1 and not a distance.
    if (Full()) return std::make_pair(-180.0f, 180.0f);
    // The run ends one cell before the first clear one. With cells 700..20 held and angle 0, both
    // scans give 21, so the result is -10 and 10.
    const int down = DistanceDown(at, false) - 1, up = DistanceUp(at, false) - 1;
    return std::make_pair(-down * kCellDegrees, up * kCellDegrees);
}

bool AngleSet::HoldsPath(float from, float turn) const {
    const int at = Cell(from);
    const int steps = static_cast<int>(std::lround(std::fabs(turn) / kCellDegrees));
    const int direction = turn < 0.0f ? -1 : 1;
    // Both ends are tested. The remainder of a negative number is negative in C++, hence the added
    // kCells: one step down from cell 0 tests cell 719.
    for (int i = 0; i <= steps; ++i)
        if (!Test(((at + direction * i) % kCells + kCells) % kCells)) return false;
    return true;
}

}  // namespace tower
