/*
 * Runs the stage's side of the native event loop. The module calls handleNativeEvent with each
 * event record; the record passes through the optional inputFilter and then deliver, which turns
 * it into keyboard, mouse, focus, resize, activation and frame events on the display tree. After
 * each record, updateNextWake tells the module when to poll next. Everything the program runs from
 * a native callback goes through guarded, which keeps the first exception in callbackFailure and
 * closes the main frame, and runMainFrame rethrows that exception after the module returns. Mouse
 * handling keeps each button's press target in lastDown_ and the hovered stack in mouseOverStack_,
 * both as weak pointers, while the frame clock lives in lastRender_ and framePeriod_.
 */
#include "display/Stage.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "display/NativePrimitives.h"
#include "display/events/KeyboardEvent.h"
#include "display/events/MouseEvent.h"

namespace gfx::display {

namespace {

// Shorthand for the stage group, which is built on its first use.
const native::StagePrimitives& prim() { return native::StagePrimitives::get(); }

// Per mouse button (RT_BUTTON_LEFT, _MIDDLE, _RIGHT): the types of its events.
const std::array<std::string, 3> downEvents{"mouseDown", "middleMouseDown", "rightMouseDown"};
// Indexed like downEvents by button number; handleMouse also compares the translated type against
// these entries to tell whether an event starts or ends a click.
const std::array<std::string, 3> upEvents{"mouseUp", "middleMouseUp", "rightMouseUp"};
const std::array<std::string, 3> clickEvents{"click", "middleClick", "rightClick"};

// No program timers exist: without a frame to wait for, sleep "for ever".
constexpr double noTimerWake = 315000000.0;
// Added to the time until a due frame, so that the requested wake does not fall short of it; see
// updateNextWake.
constexpr double dueMargin = 1e-9;
// An early wake closer than this is as good as done.
constexpr double wakeSlack = 0.0005;

// A shared_ptr to a tree object, or null when weak_from_this().lock() yields none; callers skip
// such objects.
std::shared_ptr<DisplayObject> shared(DisplayObject* object) {
    return std::static_pointer_cast<DisplayObject>(object->weak_from_this().lock());
}

// What the program threw inside a native callback of the running main frame,
// kept until the module has returned from it.
std::exception_ptr callbackFailure;

// Runs the program's part of a native callback. What it throws ends there:
// the main frame closes and the first such exception is kept.
template <class Body>
void guarded(const Body& body) {
    try {
        body();
    } catch (...) {
        // Only the first exception is kept. Later ones, for example from on_frame running after a
        // failed event handler, are dropped, though close is still called for each.
        if (!callbackFailure) callbackFailure = std::current_exception();
        // Asks the module to end the main frame; runMainFrame rethrows the kept exception once
        // createMainFrame returns.
        prim().close();
    }
}

// The on_frame that runMainFrame installs: context points at the program's own callback, whose
// body runs under guarded; a null fn makes this do nothing.
void callFrame(void* context, rt_main_frame* frame) {
    const auto& onFrame = *static_cast<const rt_frame_callback*>(context);
    if (onFrame.fn != nullptr) guarded([&] { onFrame.fn(onFrame.context, frame); });
}

}  // namespace

// onFrame and guardedArgs live on this call's stack, and the wrapped callback's context points at
// onFrame, so that context stays valid only until this function returns.
void Stage::runMainFrame(const rt_main_frame_args& args) {
    rt_frame_callback onFrame = args.on_frame;
    rt_main_frame_args guardedArgs = args;
    guardedArgs.on_frame = {&callFrame, &onFrame};
    prim().createMainFrame(&guardedArgs);
    // exchange clears the kept failure before rethrowing it, so a later main frame starts with
    // none and its events reach the program again.
    if (auto failure = std::exchange(callbackFailure, nullptr)) std::rethrow_exception(failure);
}

// Negative sizes clamp the area to zero, which updateView then treats as empty; handler_ carries
// this as its context, so the module's calls reach this stage.
Stage::Stage(rt_node* handle, int width, int height)
    : DisplayObjectContainer(handle, "Stage"),
      handler_{&Stage::handleNativeEvent, this},
      areaWidth_(std::max(width, 0)),
      areaHeight_(std::max(height, 0)) {
    prim().setStageHandler(handle, &handler_, width, height);
    // Also sets the period: 100 frames per second gives framePeriod_ 0.01.
    set_frameRate(100);
}

Stage::~Stage() {
    // The module must not call a stage that is gone.
    const rt_stage_handler none{nullptr, nullptr};
    prim().setStageHandler(handle(), &none, 0, 0);
}

// A rate of zero or below becomes the period as well and stops frames, since pollTimers and
// updateNextWake both require frameRate_ > 0; for example, 50 gives a period of 0.02 seconds.
double Stage::set_frameRate(double value) {
    frameRate_ = value;
    framePeriod_ = frameRate_ > 0 ? 1.0 / frameRate_ : frameRate_;
    return value;
}

// With NO_SCALE the stage is as big as the window, asked of the module on every call; otherwise it
// is the fixed area clamped at construction.
int Stage::get_stageWidth() const {
    return scaleMode_ == StageScaleMode::NO_SCALE ? prim().getStageWidth(handle()) : areaWidth_;
}

int Stage::get_stageHeight() const {
    return scaleMode_ == StageScaleMode::NO_SCALE ? prim().getStageHeight(handle()) : areaHeight_;
}

StageAlign Stage::set_align(StageAlign value) {
    align_ = value;
    // Lays the stage out again at once, so drawing and the pointer conversion in handleMouse both
    // use the new alignment.
    updateView();
    return value;
}

StageScaleMode Stage::set_scaleMode(StageScaleMode value) {
    scaleMode_ = value;
    updateView();
    return value;
}

void Stage::updateView() {
    const double windowWidth = prim().getStageWidth(handle());
    const double windowHeight = prim().getStageHeight(handle());
    // A one-to-one view with every other field zero, kept for NO_SCALE and for any empty window or
    // area.
    rt_view view{1, 1, 0, 0, 0, 0, 0};
    // An empty window or area shows nothing whatever the view: it stays one
    // to one rather than divide by zero.
    if (scaleMode_ != StageScaleMode::NO_SCALE && windowWidth > 0 && windowHeight > 0 && areaWidth_ > 0 &&
        areaHeight_ > 0) {
        // For example, a window of 1000×500 and an area of 800×600 give fitX 1.25 and fitY about
        // 0.833. SHOW_ALL scales both ways by 0.833 to 667×500; centred, that leaves 333 spare
        // pixels across, so x = round(333.3 × 0.5) = 167 and y = 0.
        const double fitX = windowWidth / areaWidth_;
        const double fitY = windowHeight / areaHeight_;
        switch (scaleMode_) {
            case StageScaleMode::SHOW_ALL:
                view.scale_x = view.scale_y = std::min(fitX, fitY);
                break;
            case StageScaleMode::NO_BORDER:
                // Covering can make the spare room negative: with the same sizes, scale 1.25 gives
                // 1000×750, and centred y = round(−250 × 0.5) = −125, which pushes the overflow
                // past both edges.
                view.scale_x = view.scale_y = std::max(fitX, fitY);
                break;
            // EXACT_FIT scales each axis on its own, so the area fills the window and the spare
            // room below comes to zero.
            default:
                view.scale_x = fitX;
                view.scale_y = fitY;
                break;
        }
        // The share of the spare room that goes before the area: none against
        // the left or top edge, all of it against the right or bottom one.
        const auto before = [](bool start, bool end) { return start ? 0.0 : end ? 1.0 : 0.5; };
        const StageAlign a = align_;
        // CENTER matches neither side on either axis, and TOP or BOTTOM matches neither side
        // horizontally; both therefore get 0.5.
        const double alignX =
            before(a == StageAlign::LEFT || a == StageAlign::TOP_LEFT || a == StageAlign::BOTTOM_LEFT,
                   a == StageAlign::RIGHT || a == StageAlign::TOP_RIGHT || a == StageAlign::BOTTOM_RIGHT);
        const double alignY =
            before(a == StageAlign::TOP || a == StageAlign::TOP_LEFT || a == StageAlign::TOP_RIGHT,
                   a == StageAlign::BOTTOM || a == StageAlign::BOTTOM_LEFT || a == StageAlign::BOTTOM_RIGHT);
        // Whole pixels: the bars' edges stay sharp.
        view.x = std::round((windowWidth - view.scale_x * areaWidth_) * alignX);
        view.y = std::round((windowHeight - view.scale_y * areaHeight_) * alignY);
        // Turns on clipping to the area's size, only when the stage is scaled.
        view.clip = 1;
        view.width = areaWidth_;
        view.height = areaHeight_;
    }
    // view_ is kept as well as sent, because handleMouse converts pointer positions back to stage
    // coordinates through it.
    view_ = view;
    prim().setView(handle(), &view_);
}

StageDisplayState Stage::get_displayState() const {
    return prim().getDisplayState(handle()) == RT_DISPLAY_FULL_SCREEN ? StageDisplayState::FULL_SCREEN
                                                                      : StageDisplayState::NORMAL;
}

StageDisplayState Stage::set_displayState(StageDisplayState state) {
    // The state is read again after the request, so "fullScreen" fires only when the module's
    // state actually changed; asking for the current state, or a switch the module does not make,
    // sends nothing.
    const StageDisplayState before = get_displayState();
    prim().setDisplayState(handle(),
                           state == StageDisplayState::FULL_SCREEN ? RT_DISPLAY_FULL_SCREEN : RT_DISPLAY_NORMAL);
    if (get_displayState() != before) dispatchEvent(std::make_shared<events::Event>(events::Event::FULL_SCREEN));
    return state;
}

int Stage::set_color(int rgb) {
    prim().setColor(handle(), rgb);
    return rgb;
}

// Seconds on the module's clock; all frame and double-click timing compares values taken from
// here.
double Stage::now() const { return prim().timeStamp(); }

// Static so it can serve as the plain function pointer in handler_; context is the Stage stored
// there, and a null context or a null record is ignored.
void Stage::handleNativeEvent(void* context, rt_event* event) {
    // After a failure the main frame is closing: the program hears no more.
    if (context != nullptr && event != nullptr && !callbackFailure) {
        static_cast<Stage*>(context)->processStageEvent(*event);
    }
}

void Stage::processStageEvent(rt_event& event) {
    // A listener may drop the last outside reference to the stage.
    auto keepAlive = weak_from_this().lock();
    // Runs under guarded, so a throwing listener closes the main frame instead of unwinding into
    // the module.
    guarded([&] { doProcessStageEvent(event); });
}

void Stage::doProcessStageEvent(rt_event& event) {
    if (inputFilter) {
        // A copy: the filter may be replaced while it runs.
        const auto filter = inputFilter;
        filter(event, [&](const rt_event& yielded) {
            // Each yielded record is copied, so deliver can write its result without touching the
            // filter's record.
            rt_event record = yielded;
            deliver(record);
            // Only a non-zero result from a record of the original type goes back, so a record of
            // another type cannot set the result the module sees; a later matching record
            // overwrites an earlier one's result.
            if (record.result != 0 && record.type == event.type) event.result = record.result;
        });
    } else {
        deliver(event);
    }
    // Runs after every record, filtered or not, so the module always leaves with a fresh wake
    // time. If delivery throws, this step is skipped and guarded closes the frame instead.
    updateNextWake();
}

void Stage::deliver(rt_event& event) {
    // onNativeEvent sees every record first, including those the switch below ignores.
    if (onNativeEvent) onNativeEvent(event);
    switch (event.type) {
        case RT_EVENT_KEY_DOWN:
            handleKey(event, events::KeyboardEvent::KEY_DOWN);
            break;
        case RT_EVENT_CHAR:
            if (onKey) onKey(event.code, event.down != 0, event.char_code, event.flags);
            break;
        case RT_EVENT_KEY_UP:
            handleKey(event, events::KeyboardEvent::KEY_UP);
            break;
        case RT_EVENT_MOUSE_MOVE:
            handleMouse(event, events::MouseEvent::MOUSE_MOVE);
            break;
        case RT_EVENT_MOUSE_DOWN:
            handleMouse(event, events::MouseEvent::MOUSE_DOWN);
            break;
        case RT_EVENT_MOUSE_CLICK:
            handleMouse(event, events::MouseEvent::CLICK);
            break;
        case RT_EVENT_MOUSE_UP:
            handleMouse(event, events::MouseEvent::MOUSE_UP);
            break;
        case RT_EVENT_RESIZE:
            handleResize();
            // A resize redraws at once without enterFrame, unless renderRequest is set; in that
            // case the next due frame draws.
            if (!renderRequest) render(false);
            break;
        case RT_EVENT_POLL:
            pollTimers();
            break;
        case RT_EVENT_QUIT:
            if (onQuit) onQuit();
            break;
        case RT_EVENT_FOCUS:
            handleFocus(event);
            break;
        case RT_EVENT_SHOULD_ROTATE:
            // The result is set only when the predicate accepts; with no predicate, or one that
            // returns false, the record keeps its result.
            if (shouldRotateInterface && shouldRotateInterface(event.value)) event.result = RT_RESULT_ROTATE;
            break;
        case RT_EVENT_REDRAW:
            // A redraw request also broadcasts enterFrame, but it leaves lastRender_ alone, so the
            // frame clock is not moved.
            render(true);
            break;
        case RT_EVENT_ACTIVATE:
            setActive(true);
            break;
        case RT_EVENT_DEACTIVATE:
            setActive(false);
            break;
        case RT_EVENT_GOT_INPUT_FOCUS:
            dispatchEvent(std::make_shared<events::Event>(events::Event::FOCUS_IN));
            break;
        case RT_EVENT_LOST_INPUT_FOCUS:
            dispatchEvent(std::make_shared<events::Event>(events::Event::FOCUS_OUT));
            break;
        default:
            break;  // pads (for inputFilter), touch, text input, system messages: nothing here
    }
}

// The object itself is added only when interactive, but every ancestor up to the root is added
// whether interactive or not. An unknown id gives an empty stack, and objects that lock() cannot
// hold are left out.
std::vector<DisplayObjectPtr> Stage::interactiveStack(int id) {
    std::vector<DisplayObjectPtr> stack;
    DisplayObject* object = findByID(id);
    if (object == nullptr) return stack;
    if (object->isInteractive()) {
        if (auto self = shared(object)) stack.push_back(self);
    }
    for (DisplayObject* p = object->get_parent(); p != nullptr; p = p->get_parent()) {
        if (auto ancestor = shared(p)) stack.push_back(ancestor);
    }
    return stack;
}

// For example, with the stack [button, panel, stage], capture runs on stage and then panel,
// at-target on button, then bubbling on panel and then stage. A cancelled event stops at once, and
// a one-element stack skips capture.
void Stage::fireEvent(const events::EventPtr& event, const std::vector<DisplayObjectPtr>& stack) {
    if (stack.empty()) return;
    event->target = stack.front().get();
    if (stack.size() > 1) {
        event->eventPhase = events::EventPhase::CAPTURING_PHASE;
        // The loop ends after index 1; the size > 1 test above keeps the unsigned start index from
        // wrapping.
        for (std::size_t i = stack.size() - 1; i >= 1; --i) {
            stack[i]->dispatchToSelf(event);
            if (event->isCancelled()) return;
        }
    }
    event->eventPhase = events::EventPhase::AT_TARGET;
    stack.front()->dispatchToSelf(event);
    if (event->isCancelled() || !event->bubbles) return;
    event->eventPhase = events::EventPhase::BUBBLING_PHASE;
    for (std::size_t i = 1; i < stack.size(); ++i) {
        stack[i]->dispatchToSelf(event);
        if (event->isCancelled()) return;
    }
}

void Stage::handleKey(rt_event& record, const std::string& type) {
    const auto stack = interactiveStack(record.id);
    // A record whose id yields no stack goes nowhere and also skips the full-screen keys below.
    if (stack.empty()) return;
    const int flags = record.flags;
    // The record's value is already the key's code (gfxrt.h): the keypad's
    // keys and F1 to F11 lie among the lower-case letters' character codes.
    const int keyCode = record.value;
    auto event = std::make_shared<events::KeyboardEvent>(
        type, true, true, record.code, keyCode, (flags & efLocationRight) != 0 ? 0 : 1, (flags & efCtrlDown) != 0,
        (flags & efAltDown) != 0, (flags & efShiftDown) != 0, (flags & efCtrlDown) != 0, (flags & efCommandDown) != 0);
    event->repeat = (flags & efRepeat) != 0;
    fireEvent(event, stack);
    if (event->isCancelled()) {
        // RT_RESULT_CANCELLED goes back to the module in the record, and a cancelled key does not
        // switch full screen.
        record.result = RT_RESULT_CANCELLED;
        return;
    }
    // F11 and Alt+Enter switch between full screen and a window, once per
    // press: the key's auto-repeat does not switch back and forth.
    if (type != events::KeyboardEvent::KEY_DOWN || event->repeat) return;
    // Shift may be held with F11, but Ctrl, Alt or Command make it an ordinary key. Enter is
    // matched by its code, and needs only Alt among the flags.
    const bool f11 = record.value == fullScreenKey && (flags & (efCtrlDown | efAltDown | efCommandDown)) == 0;
    const bool altEnter = record.code == rt_key_char(RT_KEY_ENTER, 0, 0) && (flags & efAltDown) != 0;
    if (f11 || altEnter) {
        set_displayState(get_displayState() == StageDisplayState::NORMAL ? StageDisplayState::FULL_SCREEN
                                                                         : StageDisplayState::NORMAL);
    }
}

void Stage::handleMouse(rt_event& record, std::string type) {
    const int button = record.value;
    int delta = 0;
    // A negative button is no button of any mouse.
    if (type == events::MouseEvent::MOUSE_DOWN) {
        // A press of any other button number is dropped; the three in range become mouseDown,
        // middleMouseDown or rightMouseDown. Moves and native clicks keep their type.
        if (button < 0 || button > RT_BUTTON_RIGHT) return;
        type = downEvents[static_cast<std::size_t>(button)];
    } else if (type == events::MouseEvent::MOUSE_UP) {
        if (button < 0) return;
        // Releases above the right button are wheel steps: RT_BUTTON_WHEEL_UP gives delta 1, and
        // any other number gives −1.
        if (button > RT_BUTTON_RIGHT) {
            type = events::MouseEvent::MOUSE_WHEEL;
            delta = button == RT_BUTTON_WHEEL_UP ? 1 : -1;
        } else {
            type = upEvents[static_cast<std::size_t>(button)];
        }
    }

    // Hover and dispatch both use this stack; an empty stack still yields an event, whose local
    // point is the stage point.
    const auto stack = interactiveStack(record.id);
    const int flags = record.flags;
    // The stage point under the pointer, through the view the module hit-tested with.
    double stageX = record.x;
    double stageY = record.y;
    rt_view_to_stage(&view_, &stageX, &stageY);
    auto makeEvent = [&](const std::string& eventType, const DisplayObjectPtr& target) {
        geom::Point local(stageX, stageY);
        if (target) local = *target->globalToLocal(local);
        auto event = std::make_shared<events::MouseEvent>(
            eventType, true, true, local.x, local.y, nullptr, (flags & efCtrlDown) != 0, (flags & efAltDown) != 0,
            (flags & efShiftDown) != 0, (flags & efLeftDown) != 0, delta, (flags & efCommandDown) != 0);
        event->stageX = stageX;
        event->stageY = stageY;
        return event;
    };

    auto event = makeEvent(type, stack.empty() ? nullptr : stack.front());
    // Hover changes are dispatched before the event itself, so over and out listeners run before
    // the move or press listeners.
    updateMouseOver(stack, event);
    fireEvent(event, stack);

    // Clicks go to the object that also got the button-down.
    DisplayObjectPtr clickObject = stack.empty() ? shared(this) : stack.front();
    // Wheel steps and other button numbers return here; moves can pass this test but match neither
    // type below.
    if (button < RT_BUTTON_LEFT || button > RT_BUTTON_RIGHT || !clickObject) return;
    auto& lastDown = lastDown_[static_cast<std::size_t>(button)];
    if (type == downEvents[static_cast<std::size_t>(button)]) {
        lastDown = clickObject;
    } else if (type == upEvents[static_cast<std::size_t>(button)]) {
        // The press and the release must land on the same object. lastDown is reset after every
        // release, matched or not, so a release never pairs with an older press.
        if (lastDown.lock() == clickObject) {
            const std::vector<DisplayObjectPtr> target{clickObject};
            fireEvent(makeEvent(clickEvents[static_cast<std::size_t>(button)], clickObject),
                      stack.empty() ? target : stack);
            auto interactive = std::dynamic_pointer_cast<InteractiveObject>(clickObject);
            if (button == RT_BUTTON_LEFT && interactive && interactive->doubleClickEnabled) {
                const double time = now();
                // For example, left clicks at 5.00 and 5.20 are 0.20 apart, under 0.25, so the
                // second also fires doubleClick. A third click at 5.40 fires one too, because each
                // click restarts the interval.
                if (time - lastClickTime_ < doubleClickTime) {
                    fireEvent(makeEvent(events::MouseEvent::DOUBLE_CLICK, clickObject), stack.empty() ? target : stack);
                }
                lastClickTime_ = time;
            }
        }
        lastDown.reset();
    }
}

void Stage::updateMouseOver(const std::vector<DisplayObjectPtr>& stack, const events::EventPtr& cause) {
    std::vector<DisplayObjectPtr> old;
    // Expired entries are dropped, so an object freed since the last event gets no out events and
    // does not count as hovered.
    for (const auto& weak : mouseOverStack_) {
        if (auto object = weak.lock()) old.push_back(object);
    }
    const DisplayObject* oldInner = old.empty() ? nullptr : old.front().get();
    const DisplayObject* newInner = stack.empty() ? nullptr : stack.front().get();
    // Only the innermost object decides: moving within it sends nothing, even if its ancestors
    // have changed.
    if (oldInner == newInner) return;

    // handleMouse, the one caller, passes a MouseEvent, so the static cast holds. Each hover event
    // copies it, coordinates and modifiers included, then clears its target and sets its phase.
    auto mouse = std::static_pointer_cast<events::MouseEvent>(cause);
    auto make = [&](const std::string& type, bool bubbles) {
        auto event = std::make_shared<events::MouseEvent>(*mouse);
        event->type = type;
        event->bubbles = bubbles;
        event->eventPhase = events::EventPhase::AT_TARGET;
        event->target = nullptr;
        event->currentTarget = nullptr;
        return event;
    };
    auto contains = [](const std::vector<DisplayObjectPtr>& list, const DisplayObjectPtr& object) {
        return std::find(list.begin(), list.end(), object) != list.end();
    };

    // The order is mouseOut through the old stack, rollOut to each old object no longer hovered,
    // rollOver to each newly hovered object from the outermost in, then mouseOver through the new
    // stack. rollOut and rollOver go to each object alone.
    if (!old.empty()) fireEvent(make(events::MouseEvent::MOUSE_OUT, true), old);
    for (const auto& object : old) {
        if (!contains(stack, object)) object->dispatchToSelf(make(events::MouseEvent::ROLL_OUT, false));
    }
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if (!contains(old, *it)) (*it)->dispatchToSelf(make(events::MouseEvent::ROLL_OVER, false));
    }
    if (!stack.empty()) fireEvent(make(events::MouseEvent::MOUSE_OVER, true), stack);

    // Stored as weak pointers, so hovering keeps no object alive.
    mouseOverStack_.assign(stack.begin(), stack.end());
}

void Stage::handleResize() {
    updateView();
    dispatchEvent(std::make_shared<events::Event>(events::Event::RESIZE));
}

void Stage::handleFocus(rt_event& record) {
    const auto stack = interactiveStack(record.id);
    if (stack.empty()) return;
    // A non-zero value means focus came in; records whose id yields no stack were dropped just
    // above.
    const std::string& type = record.value != 0 ? events::Event::FOCUS_IN : events::Event::FOCUS_OUT;
    fireEvent(std::make_shared<events::Event>(type, true), stack);
}

void Stage::setActive(bool value) {
    // Repeated activations or deactivations are ignored.
    if (active_ == value) return;
    active_ = value;
    // Deactivating stamps lastRender_, so after reactivation pollTimers draws at once if at least
    // one period has passed since then.
    if (!active_) lastRender_ = now();
    broadcast(std::make_shared<events::Event>(active_ ? events::Event::ACTIVATE : events::Event::DEACTIVATE));
    if (active_) pollTimers();
}

void Stage::pollTimers() {
    if (frameRate_ <= 0) return;
    const double time = now();
    if (time >= lastRender_ + framePeriod_) {
        // lastRender_ takes the poll time, not the due time: if a frame is due at 10.01 and polled
        // at 10.013, the next is due at 10.023.
        lastRender_ = time;
        if (renderRequest) {
            renderRequest();
        } else {
            render(true);
        }
    }
}

void Stage::render(bool sendEnterFrame) {
    // An inactive stage draws nothing, including for redraw and resize requests.
    if (!active_) return;
    if (sendEnterFrame) broadcast(std::make_shared<events::Event>(events::Event::ENTER_FRAME));
    if (invalid_) {
        // Cleared before the broadcast, so an invalidate() from a render listener asks for render
        // again on the next frame.
        invalid_ = false;
        broadcast(std::make_shared<events::Event>(events::Event::RENDER));
    }
    prim().renderStage(handle());
}

double Stage::updateNextWake() {
    double wake = noTimerWake;
    // When inactive with pausing on, or with no positive frame rate, the stage asks for the
    // far-off noTimerWake.
    const bool paused = !active_ && pauseWhenDeactivated;
    if (!paused && frameRate_ > 0) {
        const double untilFrame = lastRender_ + framePeriod_ - now();
        // Once woken early for a frame (give or take the module's rounding),
        // sleep until it is due rather than ask to be polled again at once,
        // which would make the module poll busily. A nanosecond more, so
        // that the module's clock sum lands on the due time or after it.
        const double early = untilFrame - earlyWakeup;
        // For example, with the last draw at 10.000, a period of 0.01 and now at 10.003,
        // untilFrame is 0.007 and early is 0.002, so wake is 0.002. Polled again at 10.0049, early
        // is 0.0001, within the slack, so wake becomes 0.0051 plus the nanosecond.
        wake = std::min(wake, early > wakeSlack ? early : untilFrame + dueMargin);
    }
    prim().setNextWake(handle(), wake);
    return wake;
}

}  // namespace gfx::display
