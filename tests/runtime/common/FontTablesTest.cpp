// A font's names and metrics read straight from its tables (for a module
// without a font library) agree with what FreeType and Cairo read from the
// same file, and a damaged file is refused or read without reading past its
// end.
#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "runtime/common/FontMetrics.h"
#include "runtime/common/FontNames.h"
#include "runtime/common/Utf8.h"

namespace {

std::vector<unsigned char> fontFile() {
    std::ifstream in(VYN_TEST_FONT, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FontTables, NamesAreFreeTypesNames) {
    const auto bytes = fontFile();
    ASSERT_FALSE(bytes.empty());
    rt_font_info ours{};
    ASSERT_TRUE(gfxrt::readFontNames(bytes.data(), bytes.size(), ours));
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face = nullptr;
    ASSERT_EQ(FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face), 0);
    EXPECT_STREQ(ours.family_name, "Source Sans Pro Light");
    EXPECT_STREQ(ours.style_name, "Regular");
    EXPECT_EQ(ours.bold, (face->style_flags & FT_STYLE_FLAG_BOLD) ? 1 : 0);
    EXPECT_EQ(ours.italic, (face->style_flags & FT_STYLE_FLAG_ITALIC) ? 1 : 0);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

// Each character's advance, and the line's ascent and descent, as Cairo
// lays out text with unhinted metrics: where each glyph of a line lands.
TEST(FontTables, AdvancesAndLineMetricsAreCairosUnhinted) {
    auto bytes = fontFile();
    const auto metrics = gfxrt::FontMetrics::read(bytes.data(), bytes.size());
    ASSERT_TRUE(metrics);
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face = nullptr;
    ASSERT_EQ(FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face), 0);
    cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 4, 4);
    cairo_t* cr = cairo_create(surface);
    cairo_set_font_face(cr, cairoFace);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    for (const double size : {9.0, 20.0, 37.5}) {
        cairo_set_font_size(cr, size);
        cairo_font_extents_t extents;
        cairo_font_extents(cr, &extents);
        EXPECT_NEAR(metrics->ascent(size), extents.ascent, 1e-6) << size;
        EXPECT_NEAR(metrics->descent(size), extents.descent, 1e-6) << size;
        // Letters, digits, punctuation, a letter beyond ASCII, a character
        // the font lacks.
        const std::string line = "Shards 3/4 ...the moon is falling! Won in 14.45 s \xC3\xA9 \xE2\x98\x83";
        cairo_glyph_t* glyphs = nullptr;
        int count = 0;
        ASSERT_EQ(
            cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(cr), 0, 0, line.data(),
                                             static_cast<int>(line.size()), &glyphs, &count, nullptr, nullptr, nullptr),
            CAIRO_STATUS_SUCCESS);
        const std::u32string characters = gfxrt::codePoints(line);
        ASSERT_EQ(characters.size(), static_cast<std::size_t>(count));
        double x = 0;
        for (int i = 0; i < count; ++i) {
            EXPECT_NEAR(x, glyphs[i].x, 1e-3) << "character " << i << " at size " << size;
            x += metrics->advance(characters[i], size);
        }
        cairo_glyph_free(glyphs);
    }
    cairo_font_options_destroy(options);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    cairo_font_face_destroy(cairoFace);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

// Cut short anywhere, or with bytes changed at random, the file is refused
// or read within its bytes (the sanitizers see any read past them).
TEST(FontTables, DamagedFilesNeverReadPastTheirEnd) {
    const auto bytes = fontFile();
    for (std::size_t length = 0; length < bytes.size(); length += 1 + length / 3) {
        const std::vector<unsigned char> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
        rt_font_info info{};
        (void)gfxrt::readFontNames(cut.data(), cut.size(), info);
        (void)gfxrt::FontMetrics::read(cut.data(), cut.size());
    }
    std::mt19937 random(3);
    for (int round = 0; round < 200; ++round) {
        auto damaged = bytes;
        // The table directory and the tables' own headers are where a
        // change sends offsets astray.
        for (int i = 0; i < 8; ++i) damaged[random() % 2048] = static_cast<unsigned char>(random());
        rt_font_info info{};
        (void)gfxrt::readFontNames(damaged.data(), damaged.size(), info);
        if (auto metrics = gfxrt::FontMetrics::read(damaged.data(), damaged.size())) {
            (void)metrics->advance(U'A', 12);
        }
    }
    rt_font_info info{};
    EXPECT_FALSE(gfxrt::readFontNames(nullptr, 0, info));
    EXPECT_FALSE(gfxrt::FontMetrics::read(nullptr, 0));
}

}  // namespace
