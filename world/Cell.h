// One cell of the map's grid, by its column and row.
#pragma once

#include <cstdint>

namespace game {

struct Cell {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
};

}  // namespace game
