// The web module's driver table (see runtime/contract/gfxrt_headless.h), for
// the page's test entry point: a run driven through it has a virtual clock
// and the events its driver pushes, as on the headless module. The frame's
// pixels cannot be read back from the canvas here; a shot is saved as PNG
// (save_png), and the pixel reads answer nothing.
#include <cmath>
#include <limits>

#include "runtime/common/DriverBasics.h"
#include "runtime/common/Export.h"
#include "runtime/common/Runtime.h"
#include "runtime/contract/gfxrt_headless.h"
#include "runtime/web/WebPlatform.h"

namespace gfxrt {
namespace {

WebPlatform& wp() { return webPlatform(); }

void pushEvent(const rt_event* event) {
    if (event) wp().pushEvent(-std::numeric_limits<double>::infinity(), *event);
}

void pushEventAt(double time, const rt_event* event) {
    if (event) wp().pushEvent(time, *event);
}

void setHook(rth_hook_fn fn, void* context) { wp().setHook(fn, context); }
double time() { return wp().now(); }
void advanceTime(double seconds) { wp().advanceTime(seconds); }

void setEndTime(double seconds) { wp().setEndTime(seconds); }
int renderCount() { return wp().renderCount(); }
int drawnCount() { return wp().drawnCount(); }
int textLayoutCount() { return 0; }
void setDrawEveryFrame(int on) { wp().setDrawEveryFrame(on != 0); }
int paintedCount() { return wp().paintedCount(); }
const char* windowTitle() { return wp().title().c_str(); }
int noSize() { return 0; }
unsigned noPixel(int, int) { return 0; }

const unsigned char* noPixels(int* width, int* height, int* stride) {
    for (int* out : {width, height, stride}) {
        if (out) *out = 0;
    }
    return nullptr;
}

int savePng(const char* path) { return wp().savePng(path) ? 1 : 0; }

const rth_api driverApi = {
    RTH_API_VERSION,
    pushEvent,
    pushEventAt,
    setHook,
    driver::stop,
    driver::isRunning,
    time,
    advanceTime,
    driver::setMinStep,
    setEndTime,
    driver::stage,
    driver::stageId,
    driver::hitTestAt,
    renderCount,
    paintedCount,
    noSize,
    noSize,
    noPixel,
    noPixels,
    savePng,
    setDrawEveryFrame,
    drawnCount,
    textLayoutCount,
    windowTitle,
};

}  // namespace
}  // namespace gfxrt

// Asking for the table is what makes a run driven.
GFXRT_EXPORT const rth_api* rth_get_api(void) {
    gfxrt::webPlatform().drive();
    return &gfxrt::driverApi;
}
