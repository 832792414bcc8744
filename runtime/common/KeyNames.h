// The names of keys as a US keyboard prints them, for both modules: a key
// that prints a character is named by it ("W", "7", ";"), the others by
// what they do ("Shift", "Page Up", "Keypad 1", "F5").
#ifndef VYN_RUNTIME_COMMON_KEYNAMES_H
#define VYN_RUNTIME_COMMON_KEYNAMES_H

#include <string>
#include <string_view>

namespace gfxrt {

// The name of the key of this code (gfxrt.h) on a US keyboard; empty for a
// code no key has.
std::string usKeyName(int code);

// Whether the key prints a character (a letter, a digit, punctuation): what
// it prints, and so its name, depends on the keyboard's layout. The other
// keys are named alike on every layout.
bool printsCharacter(int code);

// rt_key_label__3's answer for `name`: as much of it as fits in `out`
// (`size` bytes with the terminating 0, only whole UTF-8 characters, always
// terminated when size > 0; nothing written when out is null or size is not
// positive); returns the whole name's length.
int copyKeyLabel(std::string_view name, char* out, int size);

}  // namespace gfxrt

#endif
