#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace game {

// The level file: a JSON object whose "blocks" and "items" are arrays of
// [x, y] cell entries, and which may name the level ("name", a string) and
// give the maker's time ("makerTime", see Details). Reading is lenient
// about layout; formatting produces one exact compact form (written whole
// by base::writeWholeFile). Every failure is a std::runtime_error whose
// message starts with the path.
class MapFile {
public:
    using CellPair = std::array<double, 2>;
    // Per entry the numbers that matter, x and y; an element missing from a
    // shorter entry is 0.
    using Entries = std::vector<CellPair>;

    // What a level file may say of its level besides its cells; absent
    // keys stay empty. None of it is part of the level's id.
    struct Details {
        std::optional<std::string> name;
        // The maker's time: the update at which the maker's own run wins,
        // counted as records count a run's time (60 updates a second).
        std::optional<int> makerTime;

        bool operator==(const Details&) const = default;
    };

    struct Contents {
        Entries blocks;
        Entries items;
        Details details;
    };

    // Reads and checks the whole file. Keys may come in any order, other
    // keys and further elements of an entry are ignored, and a null element
    // counts as 0. Missing, unreadable or malformed input throws: anything
    // but a regular file, a NUL byte anywhere, a number beyond the range of
    // a double. A "name" that is not a string, or a "makerTime" that is not
    // a whole number from 1 to the largest int, is malformed too: ignoring
    // it would let the next save drop what the maker wrote there.
    [[nodiscard]] static Contents read(const std::string& path);

    // {"blocks":[[x,y],...],"items":[[x,y],...]} with no whitespace, each
    // number as "%.10g", followed by ,"name":"..." and ,"makerTime":N when
    // details holds them (the name escaped as JSON, its UTF-8 as it is).
    [[nodiscard]] static std::string format(const std::vector<CellPair>& blocks, const std::vector<CellPair>& items,
                                            const Details& details = {});
    // One entry as format writes it: "[x,y]".
    [[nodiscard]] static std::string formatCell(const CellPair& cell);
};

}  // namespace game
