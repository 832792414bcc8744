// The SDL module's game controllers ("pads"): each one SDL finds is opened
// and named by SDL's instance id for it, its buttons and axes become the pad
// events of gfxrt.h, and it is closed when pulled out. Joysticks that are
// not game controllers stay closed and unheard.
//
// SDL reads the pads only when asked (update): left to itself it would poll
// every millisecond while any joystick is plugged in, even one the game never
// opens. The platform asks whenever it looks for events, and keeps its waits
// short while a pad is open.
#ifndef VYN_RUNTIME_SDL_SDLPADS_H
#define VYN_RUNTIME_SDL_SDLPADS_H

#include <SDL.h>

#include <vector>

#include "runtime/contract/gfxrt.h"

namespace gfxrt {

class SdlPads {
public:
    // With the window: starts SDL's game controllers. Pads already plugged
    // in arrive as added events. False (logged) when SDL cannot; the window
    // then opens without pads.
    bool start();
    // Closes every pad and stops SDL's game controllers.
    void stop();
    // Has SDL read the open pads and look for new ones; what it finds goes
    // into its event queue.
    void update();
    [[nodiscard]] bool anyOpen() const { return !open_.empty(); }
    // Fills "out" for an SDL event of a pad the program hears about, opening
    // a pad added and closing one removed, and returns true; false for any
    // other event (a pad added again, a button or axis the contract does
    // not name, a pad that is not open).
    bool translate(const SDL_Event& in, rt_event& out);

private:
    struct Pad {
        SDL_JoystickID id;
        SDL_GameController* controller;
    };
    [[nodiscard]] bool isOpen(SDL_JoystickID id) const;

    std::vector<Pad> open_;
    bool started_ = false;
};

}  // namespace gfxrt

#endif
