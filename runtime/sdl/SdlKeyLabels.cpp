// rt_key_label__3 on the player's keyboard: a key that prints a character is
// named by what the layout prints in its place (upper-case, as keys show
// letters); the others by the names every module shares (KeyNames).
#include <string>

#include "runtime/common/Export.h"
#include "runtime/common/KeyNames.h"
#include "runtime/common/Utf8.h"
#include "runtime/contract/gfxrt.h"
#include "runtime/sdl/KeyCodes.h"

namespace gfxrt {

namespace {

// The capital of a small letter of the Latin, Greek and Cyrillic alphabets
// that keyboards print; any other character as it is.
char32_t capitalOf(char32_t c) {
    const auto between = [c](char32_t first, char32_t last) { return c >= first && c <= last; };
    if (between(U'a', U'z') || (between(0xE0, 0xFE) && c != 0xF7) || (between(0x3B1, 0x3C9) && c != 0x3C2) ||
        between(0x430, 0x44F)) {
        return c - 0x20;
    }
    if (between(0x450, 0x45F)) {
        return c - 0x50;
    }
    if (c == 0xFF) {
        return 0x178;
    }
    // Latin Extended-A: pairs of capital and small letter, the capital first
    // at even code points up to U+0137 and from U+014A, at odd ones between.
    if ((between(0x100, 0x137) || between(0x14A, 0x177)) && c % 2 == 1) {
        return c - 1;
    }
    if ((between(0x139, 0x148) || between(0x179, 0x17E)) && c % 2 == 0) {
        return c - 1;
    }
    return c;
}

std::string layoutKeyName(int code) {
    if (printsCharacter(code)) {
        // SDL knows the layout once its video has started (before, and for
        // a dead key, it has no character for the place): the US name then.
        const SDL_Keycode printed = SDL_GetKeyFromScancode(placeOf(code));
        if (printed > ' ' && printed != SDLK_DELETE && (printed & SDLK_SCANCODE_MASK) == 0 && printed <= 0x10FFFF) {
            std::string name;
            appendUtf8(name, capitalOf(static_cast<char32_t>(printed)));
            return name;
        }
    }
    return usKeyName(code);
}

}  // namespace

}  // namespace gfxrt

// NOLINTBEGIN(bugprone-reserved-identifier): the primitives' exported names
GFXRT_EXPORT int rt_key_label__3(int code, char* out, int size) {
    return gfxrt::copyKeyLabel(gfxrt::layoutKeyName(code), out, size);
}
// NOLINTEND(bugprone-reserved-identifier)
