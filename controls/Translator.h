#pragma once

#include <compare>
#include <functional>
#include <map>
#include <vector>

#include "controls/Bindings.h"
#include "runtime/contract/gfxrt.h"

namespace controls {

// A key or pad button pressed while the Controls panel waits for one.
struct Captured {
    enum class Kind { key, pad };
    Kind kind = Kind::key;
    // A key's code, or a pad input (controls/KeyNames.h).
    int code = 0;
    bool operator==(const Captured&) const = default;
};

// Turns the native events of keys and pads into the key events of the
// game's keys, where native events enter the program: what follows (the
// stage, the recording of a run, the game) sees only the game's keys, so a
// run replays alike whatever the bindings and the device.
//
// In play a key bound to actions becomes their game keys (K bound to jump:
// W), a game key bound to no action is dropped (W once jump is on K), and
// other keys (Enter, the arrows, F11, M, G) pass as they are. Pad buttons
// become their actions' game keys; the left stick runs and steers past its
// dead zone, each axis on its own, so that a diagonal holds two keys.
//
// In a menu (the front end says when) keys pass as they are, except those
// of pause and restart, which still act; the pad moves through the menu
// with the d-pad or the stick (the arrows), chooses with A (Enter) and goes
// back with B (Esc), and its pause and restart buttons still act.
//
// A game key held by two sources (the key and a pad button) goes down with
// the first and up with the last. Each source releases what it pressed,
// whatever changed while it was held. A key's auto-repeat, and its flags,
// go with it. A window that loses the focus forgets what is held. A pad
// pulled out releases what it held, and in play pauses the game (Esc down
// and up).
class Translator {
public:
    using Emit = std::function<void(const rt_event&)>;

    static constexpr int stickDeadZone = 8000;
    static constexpr int triggerThreshold = 16384;

    explicit Translator(Bindings bindings = {});

    [[nodiscard]] const Bindings& bindings() const { return bindings_; }
    void setBindings(Bindings bindings) { bindings_ = std::move(bindings); }

    // Whether a menu, not the game, has the keys.
    [[nodiscard]] bool inMenu() const { return inMenu_; }
    void setMenu(bool inMenu) { inMenu_ = inMenu; }

    // The next key or pad button pressed goes to `onCaptured` instead of on,
    // and so does its release; keys and pad input meanwhile are swallowed
    // (releases still go on).
    void capture(std::function<void(const Captured&)> onCaptured) { capture_ = std::move(onCaptured); }
    void cancelCapture() { capture_ = nullptr; }
    [[nodiscard]] bool capturing() const { return static_cast<bool>(capture_); }

    // Hands `emit` what the native event becomes: none, itself, or key
    // events (ups and downs of game keys). Events of other kinds pass as
    // they are; pad events never do.
    void translate(const rt_event& record, const Emit& emit);

private:
    enum class SourceKind { key, padInput, stick };
    struct Source {
        SourceKind kind;
        int pad;
        // A key's code, a pad input, or for the stick axis * 2 + (1 when
        // pushed the positive way).
        int id;
        auto operator<=>(const Source&) const = default;
    };

    void keyDown(const rt_event& record, const Emit& emit);
    void keyUp(const rt_event& record, const Emit& emit);
    void padDown(const rt_event& record, int input, const Emit& emit);
    void stick(const rt_event& record, const Emit& emit);
    void padRemoved(const rt_event& record, const Emit& emit);

    // What each source becomes now.
    [[nodiscard]] std::vector<int> keyOutputs(int code) const;
    [[nodiscard]] std::vector<int> padOutputs(int input) const;
    [[nodiscard]] std::vector<int> stickOutputs(int axis, int direction) const;
    [[nodiscard]] std::vector<int> gameKeysOf(const std::vector<Action>& actions, bool menuOnly) const;

    // Holds the source's outputs down, each going down with its first holder.
    void press(const Source& source, const std::vector<int>& outputs, const rt_event& cause, const Emit& emit);
    // Lets go of what the source holds, each going up with its last holder.
    void release(const Source& source, const rt_event& cause, const Emit& emit);
    // A key event of a game key, as `cause` (a key's event or a pad's) brings it.
    static rt_event keyEvent(const rt_event& cause, int code, bool down);

    Bindings bindings_;
    bool inMenu_ = false;
    std::function<void(const Captured&)> capture_;
    // What each source holds down, and how many sources hold each key.
    std::map<Source, std::vector<int>> held_;
    std::map<int, int> holders_;
};

}  // namespace controls
