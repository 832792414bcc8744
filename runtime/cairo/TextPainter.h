// Lays out and draws a text field's text: lines split at line breaks, each
// aligned within the box, glyphs from the registered font at the format's
// size and colour, everything clipped to the box.
#ifndef VYN_RUNTIME_CAIRO_TEXTPAINTER_H
#define VYN_RUNTIME_CAIRO_TEXTPAINTER_H

#include <cairo.h>

#include <cstdint>
#include <vector>

#include "runtime/cairo/FontRegistry.h"
#include "runtime/common/TextField.h"

namespace gfxrt {

// The glyphs of a field's text placed in the box, kept until what they
// depend on changes (a field's drawCache).
struct TextLayout {
    // What it was made from: the field's layout version, the font face and
    // the scale part of the transform (glyph metrics depend on it).
    std::uint64_t version = 0;
    cairo_font_face_t* face = nullptr;
    double xx = 0, yx = 0, xy = 0, yy = 0;
    bool valid = false;

    std::vector<cairo_glyph_t> glyphs;
    // Per drawn line: how many of the glyphs, and its underline (x, y, width, height).
    struct Line {
        int count;
        double underline[4];
    };
    std::vector<Line> lines;
};

class TextPainter {
public:
    explicit TextPainter(FontRegistry& fonts) : fonts_(fonts) {}
    // Draws the field; true when its text had to be laid out first (the
    // layout is kept in the field until its text, format or box changes).
    bool paint(cairo_t* cr, const TextField& field, double alpha);

private:
    static void layOut(cairo_scaled_font_t* font, const TextField& field, TextLayout& layout);

    FontRegistry& fonts_;
};

}  // namespace gfxrt

#endif
