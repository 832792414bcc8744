#include "runtime/web/WebPlatform.h"

#include <algorithm>
#include <cmath>

#include "runtime/common/EventLoop.h"
#include "runtime/common/Runtime.h"
#include "runtime/common/Stage.h"
#include "runtime/web/WebPage.h"

namespace gfxrt {

namespace {

// A driven run gives the page its turn at least this often (seconds), so
// that the page stays responsive however long the run.
constexpr double drivenTurn = 0.012;

// A wake this little after a page frame's time (as a share of the time
// between frames) counts as due in that frame: the stage's clock runs on
// its own period, and a page frame that comes a little early for it would
// otherwise leave the stage's frame to the next one, halving the frame rate.
constexpr double frameSlackShare = 0.3;
constexpr double maxFrameSlack = 0.004;

}  // namespace

WebPlatform& webPlatform() {
    // Never destroyed, like the runtime state it draws.
    static WebPlatform* platform = new WebPlatform();
    return *platform;
}

Platform& platform() { return webPlatform(); }

EventLoop& eventLoop() {
    static EventLoop* loop = new EventLoop(webPlatform(), {.minStep = 0.001, .minGap = 0});
    return *loop;
}

double WebPlatform::now() {
    if (driven_) return clock_;
    lastNow_ = std::max(lastNow_, vyn_page_now() / 1000 + ahead_);
    return lastNow_;
}

Platform::Wake WebPlatform::waitFor(double time, rt_event& event) {
    if (driven_) {
        if (scripted_.takeDue(time, endTime_, clock_, event)) return Wake::Event;
        if (neverComes(time, endTime_)) return Wake::Never;
        if (watched_) {
            // Watched: the clock keeps to the page's time.
            while (time - (vyn_page_now() / 1000 - watchStartedAt_) > frameSlack_) waitForPageFrame();
        } else if (vyn_page_now() / 1000 - frameStartedAt_ > drivenTurn) {
            // However long the run, the page gets its turn.
            waitForPageFrame();
        }
        clock_ = std::max(clock_, time);
        return Wake::Time;
    }
    for (;;) {
        if (!fromPage_.empty()) {
            event = fromPage_.front();
            fromPage_.pop_front();
            return Wake::Event;
        }
        const double current = now();
        if (current >= time) return Wake::Time;
        if (time - current <= frameSlack_) {
            ahead_ += time - current;
            return Wake::Time;
        }
        waitForPageFrame();
    }
}

void WebPlatform::waitForPageFrame() {
    const double time = vyn_page_wait_frame() / 1000;
    if (lastFrameTime_ >= 0 && time > lastFrameTime_) {
        // The time between the page's frames, smoothed over a few.
        frameInterval_ += (time - lastFrameTime_ - frameInterval_) * 0.1;
    }
    lastFrameTime_ = time;
    frameStartedAt_ = vyn_page_now() / 1000;
    frameSlack_ = std::min(maxFrameSlack, frameInterval_ * frameSlackShare);
}

void WebPlatform::drive() {
    driven_ = true;
    watched_ = vyn_page_watching() != 0;
}

void WebPlatform::sleepUntil(double time) {
    if (driven_) {
        advanceTime(time);
        return;
    }
    const double current = now();
    if (time > current) ahead_ += time - current;
}

void WebPlatform::delivered(const rt_event& event) { callHook(RTH_AFTER_EVENT, &event); }

bool WebPlatform::openWindow(const rt_main_frame_args& args, Window& opened) {
    if (driven_) {
        // A driven run sees the window its program asked for, as on the
        // desktop's headless module, whatever the page's size.
        opened.width = std::max(args.width, 0);
        opened.height = std::max(args.height, 0);
        clock_ = 0;
        frameStartedAt_ = vyn_page_now() / 1000;
        watchStartedAt_ = frameStartedAt_;
        renders_ = 0;
        drawn_ = 0;
        pending_ = false;
    } else {
        opened.width = vyn_page_width();
        opened.height = vyn_page_height();
        vyn_page_listen();
    }
    opened.displayState = RT_DISPLAY_NORMAL;
    drawnOnce_ = false;
    setTitle(args.title ? args.title : "");
    return true;
}

void WebPlatform::setTitle(const std::string& title) {
    title_ = title;
    vyn_page_set_title(title_.c_str());
}

void WebPlatform::closeWindow() {
    fromPage_.clear();
    scripted_.clear();
    vyn_page_ended();
}

void WebPlatform::pushFromPage(const rt_event& event) {
    if (!driven_) fromPage_.push_back(event);
}

void WebPlatform::present(Stage& stage) {
    if (driven_) {
        ++renders_;
        if (drawEveryFrame_ || watched_) {
            draw(stage);
        } else {
            pending_ = true;
        }
        callHook(RTH_AFTER_RENDER, nullptr);
        return;
    }
    // The canvas keeps its picture: a frame that would show the same is
    // left out.
    const std::uint64_t version = Runtime::instance().sceneVersion();
    if (drawnOnce_ && version == drawnVersion_) return;
    draw(stage);
    drawnVersion_ = version;
    drawnOnce_ = true;
}

void WebPlatform::draw(Stage& stage) {
    pending_ = false;
    renderer_.render(stage);
    ++drawn_;
}

void WebPlatform::setDisplayState(Stage& stage, int state) {
    stage.displayState = state;
    vyn_page_set_full_screen(state != RT_DISPLAY_NORMAL ? 1 : 0);
}

bool WebPlatform::savePng(const char* path) {
    if (pending_) {
        if (Stage* stage = Runtime::instance().stage()) draw(*stage);
    }
    return drawn_ > 0 && path != nullptr && vyn_canvas_save_png(path) == 1;
}

void WebPlatform::callHook(int what, const rt_event* event) {
    if (hook_) hook_(hookContext_, what, event);
}

void WebPlatform::setHook(rth_hook_fn fn, void* context) {
    hook_ = fn;
    hookContext_ = context;
}

void WebPlatform::advanceTime(double seconds) { clock_ = std::max(clock_, seconds); }

}  // namespace gfxrt

extern "C" {

__attribute__((used, visibility("default"))) void vyn_web_push(int type, int value, int code, int flags, int x, int y,
                                                               int down) {
    rt_event event{};
    event.type = type;
    event.value = value;
    event.code = code;
    event.char_code = code;
    event.flags = flags;
    event.x = x;
    event.y = y;
    event.down = down;
    gfxrt::webPlatform().pushFromPage(event);
}
}
