// A font file's names read straight from its tables, for a module that has
// no font library to ask: the family and style from the name table (the
// English Windows entry preferred, then any Windows entry, then a Macintosh
// one), bold and italic from the head table's style bits. Every offset is
// checked against the file's size: a damaged file gives false, never a read
// past its end.
#ifndef VYN_RUNTIME_COMMON_FONTNAMES_H
#define VYN_RUNTIME_COMMON_FONTNAMES_H

#include <cstddef>
#include <string>

#include "runtime/contract/gfxrt.h"

namespace gfxrt {

// A name table's string as UTF-8: Unicode (platform 0) and Windows (3) names
// are UTF-16, big-endian; others are taken as Latin-1, which covers the
// ASCII names of fonts. Ill-formed text becomes U+FFFD.
[[nodiscard]] std::string decodeFontName(const unsigned char* bytes, std::size_t length, int platform);

// False when the bytes are not a font file with a name table.
[[nodiscard]] bool readFontNames(const unsigned char* data, std::size_t size, rt_font_info& out);

}  // namespace gfxrt

#endif
