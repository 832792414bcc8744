// The fonts the program hands over, as the page's web fonts: each family
// registered becomes a font face of the page under that name.
#ifndef VYN_RUNTIME_WEB_WEBFONTS_H
#define VYN_RUNTIME_WEB_WEBFONTS_H

#include <map>
#include <string>

#include "runtime/common/FontFiles.h"
#include "runtime/common/FontMetrics.h"

namespace gfxrt {

class WebFonts : public FontFiles {
public:
    [[nodiscard]] bool describe(const unsigned char* data, std::size_t size, rt_font_info& out) override;
    [[nodiscard]] bool add(const std::string& family, const unsigned char* data, std::size_t size) override;
    // The font a text format's family is drawn with: the registered one,
    // else the first registered; null before any is.
    struct Font {
        std::string cssFamily;
        FontMetrics metrics;
    };
    [[nodiscard]] const Font* font(const std::string& family) const;

private:
    std::map<std::string, Font> fonts_;
    std::string first_;
};

WebFonts& webFonts();

}  // namespace gfxrt

#endif
