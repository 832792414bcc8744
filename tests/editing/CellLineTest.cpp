/*
 * Tests the editor's cell geometry. cellLine lists, in order, the map cells that a segment between
 * two points, or between two cells' centres, passes through, and cellAt maps a point to the cell
 * that holds it. Fixed cases pin down the exact order, including what happens at exact corners and
 * in negative cells. A seeded random test checks several properties at once on long moves: the
 * path runs between the right end cells, joins only by sides, and every cell on it really touches
 * the segment.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

#include "editing/CellLine.h"
#include "world/GameMap.h"

namespace game {
// Prints a cell as (x,y), so a failed EXPECT_EQ on cell lists, and the `<< cells[k]` in the random
// test, show readable coordinates.
std::ostream& operator<<(std::ostream& out, const Cell& cell) { return out << "(" << cell.x << "," << cell.y << ")"; }
}  // namespace game

using editing::Cell;
using editing::cellLine;

namespace {

// The cases read this as 50 units per cell; for example, cellAt(49.999, 50) gives (0,1).
constexpr double size = game::GameMap::cellSize;

// Whether the segment touches the cell's closed square: the segment clipped
// to the square's slabs keeps a part.
bool touches(double x0, double y0, double x1, double y1, Cell cell) {
    // enter and leave bound the part of the segment, by parameter from 0 to 1, still inside every
    // slab clipped so far; each clip can only narrow it.
    double enter = 0, leave = 1;
    const auto clip = [&](double from, double to, double low, double high) {
        const double d = to - from;
        // If the segment is parallel to this axis there is nothing to divide by: it is inside
        // exactly when its fixed coordinate lies in the closed range.
        if (d == 0) return from >= low && from <= high;
        // These are the parameters where the segment meets the slab's two lines; they are swapped
        // so that a segment running in the negative direction still gives enter before leave.
        double a = (low - from) / d, b = (high - from) / d;
        if (a > b) std::swap(a, b);
        enter = std::max(enter, a);
        leave = std::min(leave, b);
        // The 1e-9 slack counts a segment that only grazes an edge or corner as touching; the
        // diagonal cases pass exactly through corners.
        return enter <= leave + 1e-9;
    };
    return clip(x0, x1, cell.x * size, (cell.x + 1) * size) && clip(y0, y1, cell.y * size, (cell.y + 1) * size);
}

}  // namespace

TEST(CellLine, ListsTheCellsASegmentCrossesInOrder) {
    struct Case {
        const char* name;
        double x0, y0, x1, y1;
        std::vector<Cell> cells;
    };
    for (const Case& c : {
             Case{"within one cell", 10, 10, 40, 45, {{0, 0}}},
             Case{"a point", 30, 30, 30, 30, {{0, 0}}},
             Case{"a point left of zero", -0.5, 0, -0.5, 0, {{-1, 0}}},
             Case{"along a row", 25, 25, 225, 25, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
             Case{"leftwards through negative cells", -10, -10, -110, -10, {{-1, -1}, {-2, -1}, {-3, -1}}},
             Case{"up a column", 60, 10, 60, -90, {{1, 0}, {1, -1}, {1, -2}}},
             Case{"shallow", 10, 10, 160, 60, {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {3, 1}}},
             Case{"shallow, backwards", 160, 60, 10, 10, {{3, 1}, {2, 1}, {2, 0}, {1, 0}, {0, 0}}},
             Case{"steep through negative cells",
                  -5,
                  5,
                  -60,
                  -240,
                  {{-1, 0}, {-1, -1}, {-1, -2}, {-1, -3}, {-1, -4}, {-2, -4}, {-2, -5}}},
             // Through the corners exactly: the cell beside in x comes first.
             Case{"fast diagonal through corners",
                  25,
                  25,
                  175,
                  175,
                  {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {3, 2}, {3, 3}}},
             Case{"fast diagonal up and left", 25, -25, -75, -125, {{0, -1}, {-1, -1}, {-1, -2}, {-2, -2}, {-2, -3}}},
         }) {
        // Names the case in every failure, because one loop checks them all.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cellLine(c.x0, c.y0, c.x1, c.y1), c.cells);
    }
}

// Each cell stands for its centre, so (0,0) to (-2,2) runs exactly through corners and takes the x
// neighbour first, as in the corner cases above.
TEST(CellLine, BetweenCellsFollowsTheirCentres) {
    EXPECT_EQ(cellLine(Cell{0, 0}, Cell{3, 0}), (std::vector<Cell>{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
    EXPECT_EQ(cellLine(Cell{-1, 2}, Cell{-1, 2}), (std::vector<Cell>{{-1, 2}}));
    EXPECT_EQ(cellLine(Cell{0, 0}, Cell{-2, 2}), (std::vector<Cell>{{0, 0}, {-1, 0}, {-1, 1}, {-2, 1}, {-2, 2}}));
}

// Long random moves, as a fast pointer makes between two readings: the
// cells join by a side from the first point's to the last one's, each lies
// on the segment, and none repeats.
TEST(CellLine, AFastMoveSkipsNoCell) {
    // The fixed seed replays the same 300 moves on every run.
    std::mt19937 random(11);
    std::uniform_real_distribution<double> coordinate(-3000, 3000);
    for (int i = 0; i < 300; ++i) {
        const double x0 = coordinate(random), y0 = coordinate(random);
        const double x1 = coordinate(random), y1 = coordinate(random);
        SCOPED_TRACE(testing::Message() << x0 << "," << y0 << " -> " << x1 << "," << y1);
        const auto cells = cellLine(x0, y0, x1, y1);
        const Cell first = editing::cellAt(x0, y0), last = editing::cellAt(x1, y1);
        ASSERT_EQ(cells.front(), first);
        ASSERT_EQ(cells.back(), last);
        // A side-joined path needs exactly |dx|+|dy| steps; for example, (0,0) to (2,-1) gives 4
        // cells. Together with the unit-step check below, this rules out repeats and detours.
        ASSERT_EQ(cells.size(), std::size_t(std::abs(last.x - first.x) + std::abs(last.y - first.y) + 1));
        for (std::size_t k = 0; k < cells.size(); ++k) {
            // Every listed cell must touch the segment.
            ASSERT_TRUE(touches(x0, y0, x1, y1, cells[k])) << cells[k];
            if (k > 0) {
                ASSERT_EQ(std::abs(cells[k].x - cells[k - 1].x) + std::abs(cells[k].y - cells[k - 1].y), 1);
            }
        }
    }
}

TEST(CellLine, CellAtFloorsTowardNegativeCells) {
    EXPECT_EQ(editing::cellAt(0, 0), (Cell{0, 0}));
    EXPECT_EQ(editing::cellAt(49.999, 50), (Cell{0, 1}));
    EXPECT_EQ(editing::cellAt(-0.001, -50), (Cell{-1, -1}));
    // -50.001/50 floors to -2, while the huge y is clamped to the largest int.
    EXPECT_EQ(editing::cellAt(-50.001, 1e300), (Cell{-2, 2147483647}));
}
