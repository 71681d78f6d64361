#include "app/drivers/AngleSet.h"

#include <cmath>

namespace tower {

float AngleSet::Wrap(float angle) {
    const float wrapped = std::fmod(angle, 360.0f);
    return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
}

float AngleSet::Difference(float a, float b) {
    float d = Wrap(b - a);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

int AngleSet::Cell(float angle) {
    const int cell = static_cast<int>(std::lround(Wrap(angle) / kCellDegrees));
    return cell % kCells;
}

AngleSet AngleSet::All() {
    AngleSet s;
    s._cells.set();
    return s;
}

void AngleSet::AddArc(float from, float to) {
    if (!(to >= from)) return;
    if (to - from >= 360.0f) {
        _cells.set();
        return;
    }
    const int first = Cell(from);
    const int count = static_cast<int>(std::lround((to - from) / kCellDegrees));
    if (count + 1 >= kCells) {
        _cells.set();
        return;
    }
    // The arc's cells at the bottom of the circle, then turned up to where it starts: the bot
    // adds arcs for every ball of the body in every frame.
    const std::bitset<kCells> run = ~std::bitset<kCells>() >> (kCells - (count + 1));
    _cells |= Rotated(run, first);
}

std::bitset<AngleSet::kCells> AngleSet::Rotated(const std::bitset<kCells>& cells, int by) {
    if (by == 0) return cells;
    const auto shift = static_cast<std::size_t>(by);
    return (cells << shift) | (cells >> (kCells - shift));
}

bool AngleSet::Contains(float angle) const {
    return _cells.test(static_cast<std::size_t>(Cell(angle)));
}

AngleSet AngleSet::Turned(float degrees) const {
    AngleSet out;
    out._cells = Rotated(_cells, Cell(degrees));
    return out;
}

AngleSet AngleSet::operator&(const AngleSet& other) const {
    AngleSet out;
    out._cells = _cells & other._cells;
    return out;
}

AngleSet AngleSet::operator|(const AngleSet& other) const {
    AngleSet out;
    out._cells = _cells | other._cells;
    return out;
}

AngleSet AngleSet::operator~() const {
    AngleSet out;
    out._cells = ~_cells;
    return out;
}

std::optional<float> AngleSet::NearestTurn(float angle) const {
    if (Empty()) return std::nullopt;
    const int at = Cell(angle);
    for (int step = 0; step <= kCells / 2; ++step) {
        if (_cells.test(static_cast<std::size_t>((at + step) % kCells))) return step * kCellDegrees;
        if (_cells.test(static_cast<std::size_t>((at - step + kCells) % kCells)))
            return -step * kCellDegrees;
    }
    return std::nullopt;
}

std::optional<std::pair<float, float>> AngleSet::RunAround(float angle) const {
    const int at = Cell(angle);
    if (!_cells.test(static_cast<std::size_t>(at))) return std::nullopt;
    if (Full()) return std::make_pair(-180.0f, 180.0f);
    int down = 0, up = 0;
    while (_cells.test(static_cast<std::size_t>((at - down - 1 + kCells) % kCells))) ++down;
    while (_cells.test(static_cast<std::size_t>((at + up + 1) % kCells))) ++up;
    return std::make_pair(-down * kCellDegrees, up * kCellDegrees);
}

bool AngleSet::HoldsPath(float from, float turn) const {
    const int at = Cell(from);
    const int steps = static_cast<int>(std::lround(std::fabs(turn) / kCellDegrees));
    const int direction = turn < 0.0f ? -1 : 1;
    for (int i = 0; i <= steps; ++i)
        if (!_cells.test(
                static_cast<std::size_t>(((at + direction * i) % kCells + kCells) % kCells)))
            return false;
    return true;
}

}  // namespace tower
