/*
 * Checks that levelProblems turns each fault of a level's blocks and shards into one message, in a
 * fixed order. A block on the start cell [0,-1] comes first, then a shard count other than 4, then
 * blocks and shards outside |x| + |y| <= 11584. Coordinates are cut toward zero before they are
 * compared. Each out-of-range kind gives one message that counts its cells and quotes the first of
 * them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "world/LevelCheck.h"

using game::MapFile;

namespace {

// Four distinct shard cells away from the start cell. With no blocks, they alone make a playable
// level.
const MapFile::Entries fourShards = {{2, -1}, {5, -4}, {-5, -4}, {-2, -3}};

TEST(LevelCheck, NamesEachProblem) {
    using Problems = std::vector<std::string>;
    const std::string outside = "outside the area a level file supports (|x| + |y| <= 11584), the first at ";
    // Worked edges: [11584,1] sums to 11585 and lies outside, while [11584,0] sums to exactly
    // 11584 and lies inside. [0.5,-1.9] cuts to the start cell [0,-1]. [2.5,-1] cuts to [2,-1] and
    // merges with it, leaving 3 shards. A shard at 1e10 is reported and also left out of the
    // count.
    const struct {
        const char* what;
        MapFile::Entries blocks, items;
        Problems problems;
    } cases[] = {
        {"a playable level", {{0, 0}, {1, -1}, {-1, -1}, {0, -2}}, fourShards, {}},
        {"the start cell blocked",
         {{0, -1}},
         fourShards,
         {"the start cell [0,-1] holds a block: the player would start inside it"}},
        {"a fraction of the start cell",
         {{0.5, -1.9}},
         fourShards,
         {"the start cell [0,-1] holds a block: the player would start inside it"}},
        {"a shard in the start cell is no block", {}, {{0, -1}, {5, -4}, {-5, -4}, {-2, -3}}, {}},
        {"three shards", {}, {{2, -1}, {5, -4}, {-5, -4}}, {"4 shards are needed to win; this level has 3"}},
        {"no shard", {}, {}, {"4 shards are needed to win; this level has 0"}},
        {"five shards",
         {},
         {{2, -1}, {5, -4}, {-5, -4}, {-2, -3}, {9, -9}},
         {"4 shards are needed to win; this level has 5"}},
        {"one shard listed twice counts once",
         {},
         {{2, -1}, {5, -4}, {-5, -4}, {2.5, -1}},
         {"4 shards are needed to win; this level has 3"}},
        {"a block beyond the range",
         {{1, 1}, {11584, 1}, {-20000, 0}},
         fourShards,
         {"2 blocks lie " + outside + "[11584,1]"}},
        {"the range's corner is inside", {{11584, 0}, {0, -11584}}, fourShards, {}},
        {"a shard beyond the range, not counted",
         {},
         {{2, -1}, {5, -4}, {-5, -4}, {1e10, 0}},
         {"4 shards are needed to win; this level has 3", "1 shard lies " + outside + "[1e+10,0]"}},
        {"everything at once",
         {{0, -1}, {0, 99999}},
         {{-11585, 0}},
         {"the start cell [0,-1] holds a block: the player would start inside it",
          "4 shards are needed to win; this level has 0", "1 block lies " + outside + "[0,99999]",
          "1 shard lies " + outside + "[-11585,0]"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(game::levelProblems(c.blocks, c.items), c.problems) << c.what;
    }
}

}  // namespace
