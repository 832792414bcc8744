#pragma once

#include <vector>

#include "world/Cell.h"

namespace editing {

using game::Cell;

// The cell holding a world point (in pixels, game::GameMap::cellSize to a
// cell). Coordinates beyond the 32-bit range saturate; NaN counts as 0.
[[nodiscard]] Cell cellAt(double worldX, double worldY);

// Every cell the segment between two world points passes through, in order
// from the first point's cell to the last one's, each once: however far the
// pointer moved between two readings, no cell between is skipped. Where the
// segment passes exactly through a corner, the cell beside it in x is
// listed before the diagonal one, so that the cells always join by a side.
// The list holds |dx| + |dy| + 1 cells for a move of dx, dy cells.
[[nodiscard]] std::vector<Cell> cellLine(double fromX, double fromY, double toX, double toY);

// The cells the segment between the two cells' centres passes through.
[[nodiscard]] std::vector<Cell> cellLine(Cell from, Cell to);

}  // namespace editing
