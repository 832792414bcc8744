#include "editing/CellLine.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "base/Truncate.h"
#include "world/GameMap.h"

namespace editing {

namespace {

constexpr double cellSize = game::GameMap::cellSize;

// Along one axis: which way the walk steps, how many steps remain, and the
// fraction of the segment at which it next crosses a cell border.
struct Axis {
    int step = 0;
    std::int64_t remaining = 0;
    double nextBorder = std::numeric_limits<double>::infinity();
    double borderGap = std::numeric_limits<double>::infinity();

    Axis(double from, double to, std::int32_t fromCell, std::int32_t toCell)
        : step(toCell < fromCell ? -1 : 1), remaining(std::llabs(static_cast<std::int64_t>(toCell) - fromCell)) {
        const double length = std::abs(to - from);
        if (remaining == 0 || length == 0) return;
        const double border =
            step > 0 ? (static_cast<double>(fromCell) + 1) * cellSize : static_cast<double>(fromCell) * cellSize;
        nextBorder = std::abs(border - from) / length;
        borderGap = cellSize / length;
    }
};

}  // namespace

Cell cellAt(double worldX, double worldY) {
    return {base::truncate(std::floor(worldX / cellSize)), base::truncate(std::floor(worldY / cellSize))};
}

std::vector<Cell> cellLine(double fromX, double fromY, double toX, double toY) {
    Cell cell = cellAt(fromX, fromY);
    const Cell last = cellAt(toX, toY);
    Axis x(fromX, toX, cell.x, last.x);
    Axis y(fromY, toY, cell.y, last.y);

    std::vector<Cell> cells;
    cells.reserve(static_cast<std::size_t>(x.remaining + y.remaining + 1));
    cells.push_back(cell);
    // The number of steps comes from the end cells, not from the crossings,
    // so rounding can reorder two crossings but never lose the last cell.
    while (x.remaining > 0 || y.remaining > 0) {
        Axis& axis = y.remaining == 0 || (x.remaining > 0 && x.nextBorder <= y.nextBorder) ? x : y;
        (&axis == &x ? cell.x : cell.y) += axis.step;
        axis.nextBorder += axis.borderGap;
        --axis.remaining;
        cells.push_back(cell);
    }
    return cells;
}

std::vector<Cell> cellLine(Cell from, Cell to) {
    const auto centre = [](std::int32_t n) { return (static_cast<double>(n) + 0.5) * cellSize; };
    return cellLine(centre(from.x), centre(from.y), centre(to.x), centre(to.y));
}

}  // namespace editing
