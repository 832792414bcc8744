// Where every level's player starts.
#pragma once

#include "world/Cell.h"

namespace game {

// The cell the player stands in as a game starts: its top left corner is the
// player's start position, and its bottom edge lies on the ground line. A
// level must leave it free.
inline constexpr Cell startCell{0, -1};

}  // namespace game
