// What makes a level unplayable or unsaveable, said before it is saved.
#pragma once

#include <string>
#include <vector>

#include "world/MapFile.h"

namespace game {

// The problems of a level whose blocks and shards are these cells (as the
// file lists them or as a map's layers give them), each as one sentence
// for the maker: a block in the start cell, a number of shards other than
// the set a win needs, and cells beyond the area a level file supports
// (one sentence per layer, naming the first such cell). None: the level
// can be played and saved.
[[nodiscard]] std::vector<std::string> levelProblems(const MapFile::Entries& blocks, const MapFile::Entries& items);

}  // namespace game
