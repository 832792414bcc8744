// SDL keys as the program knows them: the key codes of gfxrt.h (letters
// 65-90, digits 48-57, Shift 16, Enter 13, the arrows 37-40, F1 112, keypad
// digits 96-105, ...), given by the key's place on the keyboard (SDL's
// scancode), and the character a key types, given by the layout (SDL's key
// code).
#ifndef VYN_RUNTIME_SDL_KEYCODES_H
#define VYN_RUNTIME_SDL_KEYCODES_H

#include <SDL.h>

namespace gfxrt {

// The key code of the key in this place: that of the key in the same place
// on a US keyboard; 0 for keys that have none.
int keyCodeOf(SDL_Scancode place);
// The place of the key of this code (the first, where two places share a
// code); SDL_SCANCODE_UNKNOWN for a code no key has.
SDL_Scancode placeOf(int code);
// The character code the key types with these modifiers (rt_key_char of the
// US key that types the layout's character; a character no US key types
// unshifted, such as "!" or "&", is typed as it is; 0 when it types none).
int keyCharCode(SDL_Keycode key, Uint16 modifiers);
// Whether the key is the right-hand one of a pair (Shift, Ctrl, Alt, ...).
bool isRightHandKey(SDL_Scancode place);

}  // namespace gfxrt

#endif
