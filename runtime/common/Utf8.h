// Text handed to the module as UTF-8, made well-formed before a window
// system sees it: a window system may refuse text that is not, and keep
// showing what it had before.
#ifndef VYN_RUNTIME_COMMON_UTF8_H
#define VYN_RUNTIME_COMMON_UTF8_H

#include <string>
#include <string_view>

namespace gfxrt {

// `text` (null counts as empty) with every byte that is not part of a
// well-formed UTF-8 sequence replaced by U+FFFD: a stray continuation byte,
// a sequence cut short, an overlong form, a surrogate or a code point above
// U+10FFFF.
std::string wellFormedUtf8(const char* text);

// Appends the character's UTF-8 bytes.
void appendUtf8(std::string& out, char32_t c);

// The characters of `text`, each byte that is not part of a well-formed
// sequence as U+FFFD.
std::u32string codePoints(std::string_view text);

}  // namespace gfxrt

#endif
