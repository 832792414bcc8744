/*
 * Keeps the program's fonts for the web module. add reads a font's metrics, hands its bytes to the
 * page under the family name and stores the family quoted for CSS; font looks one up, falling back
 * to the first family added.
 */
#include "runtime/web/WebFonts.h"

#include "runtime/common/FontNames.h"

#include <utility>
#include "runtime/web/WebPage.h"

namespace gfxrt {

WebFonts& webFonts() {
    static WebFonts* fonts = new WebFonts();
    return *fonts;
}

FontFiles& fontFiles() { return webFonts(); }

bool WebFonts::describe(const unsigned char* data, std::size_t size, rt_font_info& out) {
    return readFontNames(data, size, out);
}

bool WebFonts::add(const std::string& family, const unsigned char* data, std::size_t size) {
    auto metrics = FontMetrics::read(data, size);
    // An empty family or unreadable metrics is refused before the page sees it. Adding a family
    // again replaces its entry, while first_ stays the earliest.
    if (family.empty() || !metrics) return false;
    vyn_page_add_font(family.c_str(), data, static_cast<int>(size));
    fonts_.insert_or_assign(family, Font{"\"" + family + "\"", std::move(*metrics)});
    if (first_.empty()) first_ = family;
    return true;
}

const WebFonts::Font* WebFonts::font(const std::string& family) const {
    auto found = fonts_.find(family);
    if (found == fonts_.end()) found = fonts_.find(first_);
    return found != fonts_.end() ? &found->second : nullptr;
}

}  // namespace gfxrt
