#include "runtime/cairo/FontRegistry.h"

#include <cairo-ft.h>

#include <cstdio>
#include <cstring>

#include "runtime/common/FontNames.h"

namespace gfxrt {

namespace {

const cairo_user_data_key_t faceKey{};

void doneFace(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }

}  // namespace

// A registered font: the bytes FreeType reads from, the FreeType face and
// Cairo's face over it. Cairo may keep its face (and so the FreeType face)
// in its caches after we let go, so the FreeType face is freed by Cairo's
// own destroy notification; the bytes are kept alive alongside it.
struct FontRegistry::Font {
    std::shared_ptr<std::vector<unsigned char>> bytes;
    cairo_font_face_t* face = nullptr;

    ~Font() {
        if (face) {
            cairo_font_face_destroy(face);
        }
    }
};

FontRegistry::FontRegistry() {
    if (FT_Init_FreeType(&library_) != 0) {
        library_ = nullptr;
    }
}

FontRegistry::~FontRegistry() {
    fonts_.clear();
    first_.reset();
    if (fallback_) {
        cairo_font_face_destroy(fallback_);
    }
    // The FreeType library is not closed: Cairo may still hold faces of it in
    // its caches and close them later.
}

bool FontRegistry::describe(const unsigned char* data, std::size_t size, rt_font_info& out) {
    std::memset(&out, 0, sizeof out);
    if (!library_ || !data || size == 0) {
        return false;
    }
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library_, data, static_cast<FT_Long>(size), 0, &face) != 0) {
        return false;
    }
    // The names from the file's name table; FreeType's where it has none.
    const bool named = readFontNames(data, size, out);
    if ((!named || out.family_name[0] == '\0') && face->family_name) {
        std::snprintf(out.family_name, sizeof out.family_name, "%s", face->family_name);
    }
    if ((!named || out.style_name[0] == '\0') && face->style_name) {
        std::snprintf(out.style_name, sizeof out.style_name, "%s", face->style_name);
    }
    out.bold = (face->style_flags & FT_STYLE_FLAG_BOLD) ? 1 : 0;
    out.italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) ? 1 : 0;
    FT_Done_Face(face);
    return true;
}

bool FontRegistry::add(const std::string& family, const unsigned char* data, std::size_t size) {
    if (!library_ || !data || size == 0) {
        return false;
    }
    auto font = std::make_shared<Font>();
    font->bytes = std::make_shared<std::vector<unsigned char>>(data, data + size);
    FT_Face ftFace = nullptr;
    if (FT_New_Memory_Face(library_, font->bytes->data(), static_cast<FT_Long>(size), 0, &ftFace) != 0) {
        return false;
    }
    // The FreeType face reads from the bytes for as long as it lives.
    ftFace->generic.data = new std::shared_ptr<std::vector<unsigned char>>(font->bytes);
    ftFace->generic.finalizer = [](void* object) {
        auto* face = static_cast<FT_Face>(object);
        delete static_cast<std::shared_ptr<std::vector<unsigned char>>*>(face->generic.data);
        face->generic.data = nullptr;
    };
    font->face = cairo_ft_font_face_create_for_ft_face(ftFace, 0);
    if (cairo_font_face_set_user_data(font->face, &faceKey, ftFace, doneFace) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(font->face);
        font->face = nullptr;
        FT_Done_Face(ftFace);
        return false;
    }
    fonts_[family] = font;
    if (!first_) {
        first_ = font;
    }
    return true;
}

cairo_font_face_t* FontRegistry::face(const std::string& family) {
    if (auto it = fonts_.find(family); it != fonts_.end()) {
        return it->second->face;
    }
    if (first_) {
        return first_->face;
    }
    if (!fallback_) {
        fallback_ = cairo_toy_font_face_create("sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    }
    return fallback_;
}

FontRegistry& fontRegistry() {
    // Never destroyed: Cairo keeps the faces in its own caches until the
    // process ends.
    static FontRegistry* registry = new FontRegistry();
    return *registry;
}

FontFiles& fontFiles() { return fontRegistry(); }

}  // namespace gfxrt
