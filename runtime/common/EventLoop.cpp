#include "runtime/common/EventLoop.h"

#include <algorithm>
#include <limits>
#include <string>

#include "runtime/common/Runtime.h"
#include "runtime/common/Stage.h"
#include "runtime/common/Utf8.h"

namespace gfxrt {

void EventLoop::run(const rt_main_frame_args& args) {
    Runtime& runtime = Runtime::instance();
    if (running_) {
        runtime.log("rt_create_main_frame: a main frame is already running");
        return;
    }
    // The window system is given well-formed UTF-8 only.
    const std::string title = wellFormedUtf8(args.title);
    rt_main_frame_args opening = args;
    opening.title = title.c_str();
    Platform::Window window;
    if (!platform_.openWindow(opening, window)) {
        return;
    }
    MainFrame* frame = runtime.openStage(window.width, window.height);
    stage_ = frame->stage;
    stage_->displayState = window.displayState;
    // The first poll comes at once.
    stage_->nextWake = platform_.now();
    lastPoll_ = -std::numeric_limits<double>::infinity();
    running_ = true;
    closed_ = false;
    struct Ending {
        EventLoop* loop;
        ~Ending() {
            if (loop) loop->end();
        }
    } ending{this};
    if (args.on_frame.fn) {
        args.on_frame.fn(args.on_frame.context, frame->handle());
    }
    if (platform_.callsBack()) {
        if (closed_) return;
        ending.loop = nullptr;
        platform_.startCallingBack();
        return;
    }
    while (step() == Step::Delivered) {}
}

bool EventLoop::turn() {
    if (!running_) return false;
    Step last = Step::Delivered;
    while (last == Step::Delivered) {
        last = step();
    }
    if (last == Step::Ended) {
        end();
        return false;
    }
    return true;
}

void EventLoop::end() {
    running_ = false;
    stage_ = nullptr;
    Runtime::instance().closeFrame();
    platform_.closeWindow();
}

EventLoop::Step EventLoop::step() {
    if (closed_) return Step::Ended;
    // Without a handler nothing of the program's can run again.
    if (!stage_->hasHandler()) {
        Runtime::instance().log("the stage has no event handler; the loop ends");
        return Step::Ended;
    }
    double wake = stage_->nextWake;
    if (pacing.minGap > 0) {
        wake = std::max(wake, lastPoll_ + pacing.minGap);
    }
    rt_event event{};
    switch (platform_.waitFor(wake, event)) {
        case Platform::Wake::Event:
            deliver(event);
            return Step::Delivered;
        case Platform::Wake::Never:
            return Step::Ended;
        case Platform::Wake::Later:
            return Step::Waiting;
        case Platform::Wake::Time:
            break;
    }
    if (platform_.now() <= lastPoll_) {
        platform_.sleepUntil(lastPoll_ + pacing.minStep);
    }
    lastPoll_ = platform_.now();
    rt_event poll{};
    poll.type = RT_EVENT_POLL;
    deliver(poll);
    return Step::Delivered;
}

void EventLoop::deliver(rt_event& event) {
    Stage& stage = *stage_;
    // The stage has its new size before the program hears of it.
    if (event.type == RT_EVENT_RESIZE) {
        stage.resize(event.x, event.y);
    }
    stage.deliver(event);
    platform_.delivered(event);
    // Closing the window is not negotiable: the loop ends after the program
    // has heard of it, whether or not it closes the main frame itself.
    if (event.type == RT_EVENT_QUIT) {
        closed_ = true;
    }
}

}  // namespace gfxrt
