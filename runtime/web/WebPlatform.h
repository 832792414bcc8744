// The web module's platform: a canvas in a page, the page's clock and
// events. The loop waits for the page's animation frames, so that each
// frame is drawn in one and the page runs in between. Driven (the page's
// test entry point, through the driver table of gfxrt_headless.h), it runs
// on a virtual clock instead, as the headless module does, and delivers only
// the events its driver pushes.
#ifndef VYN_RUNTIME_WEB_WEBPLATFORM_H
#define VYN_RUNTIME_WEB_WEBPLATFORM_H

#include <cstdint>
#include <deque>
#include <limits>
#include <string>

#include "runtime/common/Platform.h"
#include "runtime/common/ScriptedEvents.h"
#include "runtime/contract/gfxrt_headless.h"
#include "runtime/web/CanvasRenderer.h"

namespace gfxrt {

class WebPlatform : public Platform {
public:
    double now() override;
    Wake waitFor(double time, rt_event& event) override;
    void sleepUntil(double time) override;
    void delivered(const rt_event& event) override;
    bool openWindow(const rt_main_frame_args& args, Window& opened) override;
    void setTitle(const std::string& title) override;
    void closeWindow() override;
    void present(Stage& stage) override;
    void setDisplayState(Stage& stage, int state) override;

    // An event of the page, delivered at the next frame; ignored while driven.
    void pushFromPage(const rt_event& event);

    // The driver (see gfxrt_headless.h). Driven from the first call on;
    // watched when the page asks (in time, every frame drawn).
    void drive();
    void pushEvent(double time, const rt_event& event) { scripted_.push(time, event); }
    void setHook(rth_hook_fn fn, void* context);
    void advanceTime(double seconds);
    void setEndTime(double seconds) { endTime_ = seconds; }
    [[nodiscard]] int renderCount() const { return renders_; }
    [[nodiscard]] int drawnCount() const { return drawn_; }
    [[nodiscard]] int paintedCount() const { return renderer_.paintedCount(); }
    void setDrawEveryFrame(bool on) { drawEveryFrame_ = on; }
    // Draws the last frame if it was put off, and saves it as PNG.
    bool savePng(const char* path);
    [[nodiscard]] const std::string& title() const { return title_; }

private:
    // Gives the page its turn until its next animation frame.
    void waitForPageFrame();
    void draw(Stage& stage);
    void callHook(int what, const rt_event* event);

    CanvasRenderer renderer_;
    bool driven_ = false;
    std::deque<rt_event> fromPage_;  // in delivery order
    std::string title_;

    // The page's clock, moved on by `ahead_` where the stage woke a little
    // after a page frame's time (see waitFor).
    double ahead_ = 0;
    double lastNow_ = 0;
    // Since the last page frame: how much later than its time a wake may be
    // and still come in it.
    double frameSlack_ = 0;
    double lastFrameTime_ = -1;
    double frameInterval_ = 1.0 / 60;
    double frameStartedAt_ = 0;
    // What the canvas shows: the scene's version drawn last.
    std::uint64_t drawnVersion_ = 0;
    bool drawnOnce_ = false;

    // Driven.
    bool watched_ = false;
    double watchStartedAt_ = 0;
    double clock_ = 0;
    double endTime_ = std::numeric_limits<double>::infinity();
    ScriptedEvents scripted_;
    bool drawEveryFrame_ = true;
    bool pending_ = false;
    int renders_ = 0;
    int drawn_ = 0;
    rth_hook_fn hook_ = nullptr;
    void* hookContext_ = nullptr;
};

WebPlatform& webPlatform();

}  // namespace gfxrt

#endif
