/*
 * Draws a text field with Cairo, clipped to the field's box, in the format's font, size and
 * colour. paint sets up the context, then reuses the TextLayout kept in the field's drawCache
 * unless the layout version, the font face or the linear part of the transform has changed; in
 * that case layOut rebuilds it. layOut turns each line into glyphs already placed in field
 * coordinates, so drawing needs only one cairo_show_glyphs call per line.
 */
#include "runtime/cairo/TextPainter.h"

#include <memory>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "runtime/cairo/CairoShapes.h"
#include "runtime/common/TextLines.h"

namespace gfxrt {

bool TextPainter::paint(cairo_t* cr, const TextField& field, double alpha) {
    const TextFormat& format = field.format();
    // Empty text, or a size that is zero, negative or NaN, returns before cairo_save, so the
    // context is left untouched and no layout is reported.
    if (field.text().empty() || !(format.size > 0)) {
        return false;
    }
    // The clip, font, options and source set from here on are all undone by the cairo_restore at
    // the end.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, field.fieldWidth(), field.fieldHeight());
    cairo_clip(cr);

    cairo_font_face_t* face = fonts_.face(format.font);
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, format.size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    // Cairo copies the options when they are set, so they can be destroyed straight away.
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    setSourceColor(cr, format.color, alpha);

    // Glyph metrics depend on the scale of the transform, not on where the
    // field is: a field that only moves keeps its layout.
    cairo_matrix_t ctm;
    cairo_get_matrix(cr, &ctm);
    if (!field.drawCache) {
        field.drawCache = std::make_shared<TextLayout>();
    }
    TextLayout& layout = *static_cast<TextLayout*>(field.drawCache.get());
    const bool stale = !layout.valid || layout.version != field.layoutVersion() || layout.face != face ||
                       layout.xx != ctm.xx || layout.yx != ctm.yx || layout.xy != ctm.xy || layout.yy != ctm.yy;
    if (stale) {
        // The scaled font is taken only after face, size, options and transform are set, because
        // it is built from all four.
        layOut(cairo_get_scaled_font(cr), field, layout);
        layout.version = field.layoutVersion();
        layout.face = face;
        layout.xx = ctm.xx;
        layout.yx = ctm.yx;
        layout.xy = ctm.xy;
        layout.yy = ctm.yy;
        layout.valid = true;
    }

    // The glyphs of every line sit in one array; first marks where this line's run begins and
    // moves on by each line's count, even a zero one.
    std::size_t first = 0;
    for (const TextLayout::Line& line : layout.lines) {
        if (line.count > 0) {
            cairo_show_glyphs(cr, layout.glyphs.data() + first, line.count);
            if (format.underline) {
                cairo_rectangle(cr, line.underline[0], line.underline[1], line.underline[2], line.underline[3]);
                cairo_fill(cr);
            }
        }
        first += static_cast<std::size_t>(line.count);
    }
    cairo_restore(cr);
    return stale;
}

void TextPainter::layOut(cairo_scaled_font_t* font, const TextField& field, TextLayout& layout) {
    const TextFormat& format = field.format();
    layout.glyphs.clear();
    layout.lines.clear();
    cairo_font_extents_t extents;
    cairo_scaled_font_extents(font, &extents);

    const double gutter = TextField::gutter;
    // With a gutter of 2, ascent 12, descent 4 and leading 2, the baselines fall at 14, 32 and 50,
    // and an empty line still takes its step.
    double baseline = gutter + extents.ascent;
    for (std::string_view line : splitLines(field.text())) {
        cairo_glyph_t* glyphs = nullptr;
        int count = 0;
        TextLayout::Line placed{0, {0, 0, 0, 0}};
        if (!line.empty() &&
            cairo_scaled_font_text_to_glyphs(font, 0, 0, line.data(), static_cast<int>(line.size()), &glyphs, &count,
                                             nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
            count > 0) {
            cairo_text_extents_t size;
            cairo_scaled_font_glyph_extents(font, glyphs, count, &size);
            // Spacing follows every glyph, the last one included: 3 glyphs with a 30-pixel advance
            // and spacing 2 give a width of 36, and glyph i moves right by 2i.
            const double width = size.x_advance + format.letterSpacing * count;
            const double left = lineLeft(format.align, field.fieldWidth(), width);
            for (int i = 0; i < count; ++i) {
                glyphs[i].x += left + format.letterSpacing * i;
                glyphs[i].y += baseline;
                layout.glyphs.push_back(glyphs[i]);
            }
            const double thickness = underlineThickness(format.size);
            placed = {count, {left, baseline + thickness, width, thickness}};
        }
        cairo_glyph_free(glyphs);
        layout.lines.push_back(placed);
        baseline += extents.ascent + extents.descent + format.leading;
    }
}

}  // namespace gfxrt
