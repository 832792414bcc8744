// A font file's names read straight from its tables, for a module that has
// no font library to ask: the family and style from the name table (the
// English Windows entry preferred, then any Windows entry, then a Macintosh
// one), bold and italic from the head table's style bits. Every offset is
// checked against the file's size: a damaged file gives false, never a read
// past its end.
#ifndef VYN_RUNTIME_COMMON_FONTNAMES_H
#define VYN_RUNTIME_COMMON_FONTNAMES_H

#include <cstddef>

#include "runtime/contract/gfxrt.h"

namespace gfxrt {

// False when the bytes are not a font file with a name table.
[[nodiscard]] bool readFontNames(const unsigned char* data, std::size_t size, rt_font_info& out);

}  // namespace gfxrt

#endif
