/*
 * Reads the tables needed for line metrics and character advances straight from a font file's
 * bytes. read takes units per em from head, the ascender and descender from hhea, one advance per
 * long horizontal metric from hmtx, and a character-to-glyph map from the best Unicode subtable of
 * cmap. A missing or short table, or zero units per em or zero long metrics, gives no metrics.
 * advance then looks a character up and scales its glyph's units to pixels.
 */
#include "runtime/common/FontMetrics.h"

#include <algorithm>

#include "runtime/common/FontTables.h"

namespace gfxrt {

namespace {

// At most this many characters are taken from a character map: a damaged
// one could name every code point.
constexpr std::size_t maxCharacters = 1u << 17;

void readFormat4(const FontReader& file, std::size_t at, std::size_t end,
                 std::unordered_map<char32_t, std::uint16_t>& glyphs) {
    // Format 4 has the segment count times two at 6 and the end codes at 14, then a 2-byte pad,
    // the start codes, the deltas and the range offsets, each 2 bytes per segment; all four arrays
    // must fit in the subtable.
    if (at + 14 > end) return;
    const std::size_t segments = file.u16(at + 6) / 2;
    const std::size_t ends = at + 14;
    const std::size_t starts = ends + 2 * segments + 2;
    const std::size_t deltas = starts + 2 * segments;
    const std::size_t ranges = deltas + 2 * segments;
    if (ranges + 2 * segments > end) return;
    for (std::size_t s = 0; s < segments; ++s) {
        const std::uint32_t first = file.u16(starts + 2 * s);
        const std::uint32_t last = file.u16(ends + 2 * s);
        const std::uint32_t delta = file.u16(deltas + 2 * s);
        const std::uint32_t range = file.u16(ranges + 2 * s);
        // The 0xFFFF code that ends the last segment is never mapped.
        for (std::uint32_t c = first; c <= last && c != 0xFFFF; ++c) {
            std::uint32_t glyph = 0;
            if (range == 0) {
                // Deltas add modulo 65536: a delta of 0xFFFD maps character 0x41 to glyph 0x3E.
                glyph = (c + delta) & 0xFFFF;
            } else {
                // A range offset counts bytes from this segment's own range-offset entry into the
                // glyph array that follows the range offsets.
                const std::size_t place = ranges + 2 * s + range + 2 * (c - first);
                if (place + 2 > end) break;
                glyph = file.u16(place);
                if (glyph != 0) glyph = (glyph + delta) & 0xFFFF;
            }
            if (glyph != 0) glyphs.emplace(c, static_cast<std::uint16_t>(glyph));
            if (glyphs.size() >= maxCharacters) return;
        }
    }
}

void readFormat12(const FontReader& file, std::size_t at, std::size_t end,
                  std::unordered_map<char32_t, std::uint16_t>& glyphs) {
    if (at + 16 > end) return;
    // Format 12 has the group count at 12, then 12-byte groups of first code, last code and first
    // glyph; each group is checked against the end before it is read.
    const std::size_t groups = file.u32(at + 12);
    for (std::size_t g = 0; g < groups; ++g) {
        const std::size_t group = at + 16 + 12 * g;
        if (group + 12 > end) return;
        const std::uint32_t first = file.u32(group);
        const std::uint32_t last = file.u32(group + 4);
        const std::uint32_t glyph = file.u32(group + 8);
        // Codes above 0x10FFFF stop the group, which also bounds a group whose last code is huge.
        for (std::uint32_t c = first; c <= last && c <= 0x10FFFF; ++c) {
            glyphs.emplace(c, static_cast<std::uint16_t>(glyph + (c - first)));
            if (glyphs.size() >= maxCharacters) return;
        }
    }
}

// The Unicode character map: the full one (format 12) if there is one,
// else the one of the basic plane (format 4).
void readCharacterMap(const FontReader& file, const FontReader::Table& cmap,
                      std::unordered_map<char32_t, std::uint16_t>& glyphs) {
    const std::size_t end = cmap.offset + cmap.length;
    if (cmap.length < 4) return;
    const std::size_t count = file.u16(cmap.offset + 2);
    std::size_t best = 0;
    int bestRank = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t record = cmap.offset + 4 + 8 * i;
        if (record + 8 > end) break;
        const std::size_t at = cmap.offset + file.u32(record + 4);
        if (at + 2 > end) continue;
        const std::uint32_t platform = file.u16(record);
        const std::uint32_t format = file.u16(at);
        const bool unicode =
            platform == 0 || (platform == 3 && (file.u16(record + 2) == 1 || file.u16(record + 2) == 10));
        // Platform 0, or Windows with encoding 1 or 10, counts as Unicode; among those, format 12
        // ranks above format 4, and the first subtable of a rank is kept.
        const int rank = !unicode ? 0 : format == 12 ? 2 : format == 4 ? 1 : 0;
        if (rank > bestRank) {
            best = at;
            bestRank = rank;
        }
    }
    if (bestRank == 2) readFormat12(file, best, end, glyphs);
    if (bestRank == 1) readFormat4(file, best, end, glyphs);
}

}  // namespace

std::optional<FontMetrics> FontMetrics::read(const unsigned char* data, std::size_t size) {
    const FontReader file(data, size);
    const auto head = file.table("head");
    const auto hhea = file.table("hhea");
    const auto hmtx = file.table("hmtx");
    const auto cmap = file.table("cmap");
    if (!head || head->length < 20 || !hhea || hhea->length < 36 || !hmtx || !cmap) return std::nullopt;
    FontMetrics metrics;
    const std::uint32_t unitsPerEm = file.u16(head->offset + 18);
    if (unitsPerEm == 0) return std::nullopt;
    metrics.unitsPerEm_ = unitsPerEm;
    metrics.ascender_ = file.s16(hhea->offset + 4);
    metrics.descender_ = file.s16(hhea->offset + 6);
    // The count is clamped to what hmtx holds at 4 bytes per metric, so an overstated count reads
    // no further than the table.
    const std::size_t longMetrics = std::min<std::size_t>(file.u16(hhea->offset + 34), hmtx->length / 4);
    if (longMetrics == 0) return std::nullopt;
    for (std::size_t g = 0; g < longMetrics; ++g) metrics.advances_.push_back(file.u16(hmtx->offset + 4 * g));
    readCharacterMap(file, *cmap, metrics.glyphs_);
    return metrics;
}

double FontMetrics::advance(char32_t character, double size) const {
    const auto found = glyphs_.find(character);
    const std::size_t glyph = found != glyphs_.end() ? found->second : 0;
    // Glyphs past the last long metric share its advance.
    const std::uint16_t units = advances_[std::min(glyph, advances_.size() - 1)];
    // With 1000 units per em, a 500-unit advance at size 20 is 500 / 1000 * 20 = 10 pixels.
    return units / unitsPerEm_ * size;
}

}  // namespace gfxrt
