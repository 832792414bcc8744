// The real module's game controllers, with SDL's virtual joysticks in the
// test's own process under a virtual X server: a pad is added, pressed,
// moved and pulled out while the loop runs, from another thread, as a
// person's pad would be, and one plugged in before the window opens arrives
// as added. Pads are heard while the window has the keyboard focus, which no
// window has without a window manager: the test lets SDL hear them anyway.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "RuntimeModule.h"
#include "tests/support/x11/VirtualDisplay.h"

namespace {

using vyn::testing::Primitives;
using vyn::testing::RuntimeModule;
using vyn::testing::VirtualDisplay;

const Primitives& rt() {
    static const RuntimeModule module(std::string(VYN_BIN_DIR) + "/libgfxrt.so");
    static const Primitives primitives(module);
    return primitives;
}

bool isPadEvent(int type) { return type >= RT_EVENT_PAD_ADDED && type <= RT_EVENT_PAD_AXIS; }

// The pad events the program heard, with when it heard them; the test's
// thread waits on them.
struct Heard {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<rt_event> events;

    void add(const rt_event& event) {
        const std::lock_guard lock(mutex);
        events.push_back(event);
        changed.notify_all();
    }
    // Waits up to five seconds for the count to reach n.
    bool waitFor(std::size_t n) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(5), [&] { return events.size() >= n; });
    }
};

// A main frame whose handler records pad events and sleeps long between
// polls (ten seconds), so that only the pads themselves can wake it; the
// first event it hears starts the test's turn, and a quit event ends it.
struct Window {
    rt_node* stage = nullptr;
    Heard heard;
    std::function<void()> onFirstEvent;
    bool started = false;
    rt_stage_handler handler{[](void* c, rt_event* event) { static_cast<Window*>(c)->on(*event); }, this};

    void run() {
        rt_main_frame_args args{};
        args.on_frame.fn = [](void* context, rt_main_frame* frame) {
            auto* w = static_cast<Window*>(context);
            w->stage = rt().getFrameStage(frame);
            rt().setStageHandler(w->stage, &w->handler, 160, 120);
        };
        args.on_frame.context = this;
        args.width = 160;
        args.height = 120;
        args.title = "vyn runtime pad test";
        rt().createMainFrame(&args);
    }

    void on(const rt_event& event) {
        if (isPadEvent(event.type)) {
            heard.add(event);
        }
        if (event.type == RT_EVENT_QUIT) {
            rt().close();
            return;
        }
        rt().setNextWake(stage, 10);
        if (!started) {
            started = true;
            if (onFirstEvent) onFirstEvent();
        }
    }
};

void pushQuit() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

// A virtual joystick: a game controller of SDL's usual shape, or another.
int attach(SDL_JoystickType type, int axes, int buttons) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = static_cast<Uint16>(type);
    desc.naxes = static_cast<Uint16>(axes);
    desc.nbuttons = static_cast<Uint16>(buttons);
    desc.nhats = 0;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(index, 0) << SDL_GetError();
    return index;
}

int deviceIndexOf(SDL_JoystickID id) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == id) return i;
    }
    return -1;
}

class SdlPads : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(display.ok()) << display.error();
        ASSERT_EQ(setenv("DISPLAY", display.name().c_str(), 1), 0);
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    }

    VirtualDisplay display;
};

TEST_F(SdlPads, APadAddedPressedMovedAndPulledOutWhileTheLoopRunsIsHeardAtOnce) {
    Window window;
    SDL_JoystickID pad = -1;
    SDL_JoystickID other = -1;
    std::thread person;
    window.onFirstEvent = [&] {
        person = std::thread([&] {
            // A joystick that is no game controller goes unheard.
            other = SDL_JoystickGetDeviceInstanceID(attach(SDL_JOYSTICK_TYPE_ARCADE_STICK, 2, 4));
            pad = SDL_JoystickGetDeviceInstanceID(
                attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX));
            if (window.heard.waitFor(1)) {
                SDL_Joystick* joystick = SDL_JoystickFromInstanceID(pad);
                const auto change = [&](auto&& set, std::size_t heardAfter) {
                    // The loop is back in its long wait by then.
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                    set();
                    return window.heard.waitFor(heardAfter);
                };
                (void)(joystick != nullptr &&
                       change([&] { SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1); }, 2) &&
                       change([&] { SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 0); }, 3) &&
                       change([&] { SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -20000); }, 4) &&
                       change([&] { SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 0); }, 5) &&
                       change([&] { SDL_JoystickDetachVirtual(deviceIndexOf(pad)); }, 6));
            }
            SDL_JoystickDetachVirtual(deviceIndexOf(other));
            pushQuit();
        });
    };
    window.run();
    if (person.joinable()) person.join();

    const struct {
        int type;
        int value;
        int x;
        int down;
    } expected[] = {
        {RT_EVENT_PAD_ADDED, 0, 0, 0},
        {RT_EVENT_PAD_BUTTON_DOWN, RT_PAD_BUTTON_A, 0, 1},
        {RT_EVENT_PAD_BUTTON_UP, RT_PAD_BUTTON_A, 0, 0},
        {RT_EVENT_PAD_AXIS, RT_PAD_AXIS_LEFT_X, -20000, 0},
        {RT_EVENT_PAD_AXIS, RT_PAD_AXIS_LEFT_X, 0, 0},
        {RT_EVENT_PAD_REMOVED, 0, 0, 0},
    };
    const std::vector<rt_event>& heard = window.heard.events;
    ASSERT_GE(pad, 0);
    ASSERT_EQ(heard.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(heard[i].type, expected[i].type);
        EXPECT_EQ(heard[i].code, pad);
        EXPECT_EQ(heard[i].value, expected[i].value);
        EXPECT_EQ(heard[i].x, expected[i].x);
        EXPECT_EQ(heard[i].down, expected[i].down);
    }
}

TEST_F(SdlPads, APadPluggedInBeforeTheWindowOpensArrivesAsAddedOnce) {
    // The test's own hold on SDL's joysticks keeps the pad across the window.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    const SDL_JoystickID pad = SDL_JoystickGetDeviceInstanceID(
        attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX));

    Window window;
    std::thread waiter;
    window.onFirstEvent = [&] {
        waiter = std::thread([&] {
            // Long enough for a second announcement to come, if one did.
            window.heard.waitFor(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            pushQuit();
        });
    };
    window.run();
    if (waiter.joinable()) waiter.join();

    ASSERT_EQ(window.heard.events.size(), 1u);
    EXPECT_EQ(window.heard.events[0].type, RT_EVENT_PAD_ADDED);
    EXPECT_EQ(window.heard.events[0].code, pad);

    SDL_JoystickDetachVirtual(deviceIndexOf(pad));
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    SDL_Quit();
}

}  // namespace
