// The font files the program hands over, by family name. Each painter keeps
// them in the form it draws with; every module defines fontFiles().
#ifndef VYN_RUNTIME_COMMON_FONTFILES_H
#define VYN_RUNTIME_COMMON_FONTFILES_H

#include <cstddef>
#include <string>

#include "runtime/contract/gfxrt.h"

namespace gfxrt {

class FontFiles {
public:
    virtual ~FontFiles() = default;
    // Reads a font file's family (the legacy family name of the name table,
    // the one a family of several weights gives each weight), style and
    // bold/italic flags. False when the file cannot be read as a font.
    [[nodiscard]] virtual bool describe(const unsigned char* data, std::size_t size, rt_font_info& out) = 0;
    // Registers the file's bytes (copied) under the family; a family that is
    // registered again takes the new file. False when the file is unreadable.
    [[nodiscard]] virtual bool add(const std::string& family, const unsigned char* data, std::size_t size) = 0;
};

// The module's one registry, never destroyed: painters keep using its fonts
// until the process ends.
FontFiles& fontFiles();

}  // namespace gfxrt

#endif
