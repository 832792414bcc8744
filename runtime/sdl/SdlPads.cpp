/*
 * Keeps the game controllers SDL reports, each as an instance id paired with its open SDL
 * controller, and turns their SDL events into the pad events of gfxrt.h. An added event opens and
 * records a pad. Button and axis events pass only for recorded pads, and a removed event closes
 * and forgets one. start must succeed before update does anything, and stop undoes both. A
 * compile-time check keeps the contract's button and axis numbers equal to SDL's, so translate
 * copies them without a lookup.
 */
#include "runtime/sdl/SdlPads.h"

#include <algorithm>
#include <string>

#include "runtime/common/Runtime.h"

namespace gfxrt {

namespace {

// The contract numbers buttons and axes as SDL does, so that they pass
// through as they are.
struct SameNumber {
    int contract;
    int sdl;
};
// The count entry ties RT_PAD_AXIS_COUNT to SDL's axis maximum, so the range check in translate
// rejects exactly the axes past SDL's last.
constexpr SameNumber sameNumbers[] = {
    {RT_PAD_BUTTON_A, SDL_CONTROLLER_BUTTON_A},
    {RT_PAD_BUTTON_B, SDL_CONTROLLER_BUTTON_B},
    {RT_PAD_BUTTON_X, SDL_CONTROLLER_BUTTON_X},
    {RT_PAD_BUTTON_Y, SDL_CONTROLLER_BUTTON_Y},
    {RT_PAD_BUTTON_BACK, SDL_CONTROLLER_BUTTON_BACK},
    {RT_PAD_BUTTON_GUIDE, SDL_CONTROLLER_BUTTON_GUIDE},
    {RT_PAD_BUTTON_START, SDL_CONTROLLER_BUTTON_START},
    {RT_PAD_BUTTON_LEFT_STICK, SDL_CONTROLLER_BUTTON_LEFTSTICK},
    {RT_PAD_BUTTON_RIGHT_STICK, SDL_CONTROLLER_BUTTON_RIGHTSTICK},
    {RT_PAD_BUTTON_LEFT_SHOULDER, SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
    {RT_PAD_BUTTON_RIGHT_SHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    {RT_PAD_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_UP},
    {RT_PAD_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {RT_PAD_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {RT_PAD_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
    {RT_PAD_AXIS_LEFT_X, SDL_CONTROLLER_AXIS_LEFTX},
    {RT_PAD_AXIS_LEFT_Y, SDL_CONTROLLER_AXIS_LEFTY},
    {RT_PAD_AXIS_RIGHT_X, SDL_CONTROLLER_AXIS_RIGHTX},
    {RT_PAD_AXIS_RIGHT_Y, SDL_CONTROLLER_AXIS_RIGHTY},
    {RT_PAD_AXIS_TRIGGER_LEFT, SDL_CONTROLLER_AXIS_TRIGGERLEFT},
    {RT_PAD_AXIS_TRIGGER_RIGHT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT},
    {RT_PAD_AXIS_COUNT, SDL_CONTROLLER_AXIS_MAX},
};
// If a contract number stops matching SDL's, the build fails instead of pads reporting the wrong
// buttons.
static_assert(std::all_of(std::begin(sameNumbers), std::end(sameNumbers),
                          [](const SameNumber& n) { return n.contract == n.sdl; }));

}  // namespace

// The hint is set before the subsystem starts. On failure started_ stays false, so update and stop
// make no game-controller calls.
bool SdlPads::start() {
    // The platform has SDL read the pads (update), so that a plugged-in
    // joystick does not make every wait of SDL's a poll.
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
    // SDL_InitSubSystem returns 0 on success.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Runtime::instance().log(std::string("cannot start SDL's game controllers: ") + SDL_GetError());
        return false;
    }
    started_ = true;
    return true;
}

// A second call finds no pads and started_ false, so it does nothing. With a failed start there
// are no pads to close either.
void SdlPads::stop() {
    for (const Pad& pad : open_) {
        SDL_GameControllerClose(pad.controller);
    }
    open_.clear();
    if (started_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        started_ = false;
    }
}

// Does nothing unless start succeeded.
void SdlPads::update() {
    if (started_) {
        SDL_GameControllerUpdate();
    }
}

// A linear search over the open pads.
bool SdlPads::isOpen(SDL_JoystickID id) const {
    return std::any_of(open_.begin(), open_.end(), [id](const Pad& pad) { return pad.id == id; });
}

// Each call starts from a zeroed record. The pad's instance id goes in code, the button or axis
// number in value.
bool SdlPads::translate(const SDL_Event& in, rt_event& out) {
    out = rt_event{};
    switch (in.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // "which" is the device's index here, its instance id in the
            // other events. SDL may announce a pad that was there at start
            // twice.
            const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(in.cdevice.which);
            // A negative id means SDL found no device at that index. A pad already recorded is not
            // opened twice, so each id appears once in open_.
            if (id < 0 || isOpen(id)) {
                return false;
            }
            SDL_GameController* controller = SDL_GameControllerOpen(in.cdevice.which);
            if (controller == nullptr) {
                Runtime::instance().log(std::string("cannot open a game controller: ") + SDL_GetError());
                return false;
            }
            // A pad is recorded only once SDL has opened it, so a failed open leaves no entry.
            open_.push_back({id, controller});
            out.type = RT_EVENT_PAD_ADDED;
            out.code = id;
            return true;
        }
        // Here "which" is the instance id. A pad never recorded (its open failed, or it was never
        // a game controller) gives no event.
        case SDL_CONTROLLERDEVICEREMOVED: {
            const auto pad =
                std::find_if(open_.begin(), open_.end(), [&](const Pad& p) { return p.id == in.cdevice.which; });
            if (pad == open_.end()) {
                return false;
            }
            // The controller is closed through the iterator before erase invalidates it.
            SDL_GameControllerClose(pad->controller);
            open_.erase(pad);
            out.type = RT_EVENT_PAD_REMOVED;
            out.code = in.cdevice.which;
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // A button numbered at or past the contract's count is dropped.
            if (!isOpen(in.cbutton.which) || in.cbutton.button >= RT_PAD_BUTTON_COUNT) {
                return false;
            }
            out.type = in.type == SDL_CONTROLLERBUTTONDOWN ? RT_EVENT_PAD_BUTTON_DOWN : RT_EVENT_PAD_BUTTON_UP;
            out.code = in.cbutton.which;
            out.value = in.cbutton.button;
            out.down = in.type == SDL_CONTROLLERBUTTONDOWN ? 1 : 0;
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (!isOpen(in.caxis.which) || in.caxis.axis >= RT_PAD_AXIS_COUNT) {
                return false;
            }
            out.type = RT_EVENT_PAD_AXIS;
            out.code = in.caxis.which;
            out.value = in.caxis.axis;
            // The axis value goes in x as SDL reports it: -32768 to 32767 for sticks, 0 to 32767
            // for triggers.
            out.x = in.caxis.value;
            return true;
        default:
            return false;
    }
}

}  // namespace gfxrt
