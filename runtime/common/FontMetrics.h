// What text layout needs of a font file, read straight from its tables for
// a module that has no font library to ask: the ascent and descent of its
// lines (hhea) and the advance of each character's glyph (cmap, hmtx), all
// unhinted, in pixels at a size. A character the font lacks takes the
// advance of its missing glyph, as it is drawn. Every offset is checked: a
// damaged file gives no metrics, never a read past its end.
#ifndef VYN_RUNTIME_COMMON_FONTMETRICS_H
#define VYN_RUNTIME_COMMON_FONTMETRICS_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace gfxrt {

class FontMetrics {
public:
    [[nodiscard]] static std::optional<FontMetrics> read(const unsigned char* data, std::size_t size);

    [[nodiscard]] double ascent(double size) const { return ascender_ / unitsPerEm_ * size; }
    [[nodiscard]] double descent(double size) const { return -descender_ / unitsPerEm_ * size; }
    [[nodiscard]] double advance(char32_t character, double size) const;

private:
    double unitsPerEm_ = 1000;
    double ascender_ = 0;
    double descender_ = 0;
    std::vector<std::uint16_t> advances_;  // by glyph
    std::unordered_map<char32_t, std::uint16_t> glyphs_;
};

}  // namespace gfxrt

#endif
