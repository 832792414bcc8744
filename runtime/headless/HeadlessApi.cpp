// The headless module's driver table (see runtime/contract/gfxrt_headless.h).
#include <cmath>

#include "runtime/common/DriverBasics.h"
#include "runtime/common/Export.h"
#include "runtime/common/Runtime.h"
#include "runtime/contract/gfxrt_headless.h"
#include "runtime/headless/HeadlessPlatform.h"

namespace gfxrt {
namespace {

// Every function here works on the one platform object that headlessPlatform() makes on first use
// and never destroys, so state set through one call is seen by the others.
HeadlessPlatform& hp() { return headlessPlatform(); }

// A null event is ignored. The event is stamped with minus infinity, a time earlier than any clock
// value, rather than with the current clock.
void pushEvent(const rt_event* event) {
    if (event) {
        hp().pushEvent(-std::numeric_limits<double>::infinity(), *event);
    }
}

// Unlike pushEvent, the event carries the time given, so the driver can schedule it ahead of the
// virtual clock.
void pushEventAt(double time, const rt_event* event) {
    if (event) {
        hp().pushEvent(time, *event);
    }
}

void setHook(rth_hook_fn fn, void* context) { hp().setHook(fn, context); }
double time() { return hp().now(); }
// The clock only moves forward: asking for 2.0 when it reads 3.0 leaves it at 3.0.
void advanceTime(double seconds) { hp().advanceTime(seconds); }

void setEndTime(double seconds) { hp().setEndTime(seconds); }

int renderCount() { return hp().renderCount(); }
int drawnCount() { return hp().drawnCount(); }
int textLayoutCount() { return hp().textLayoutCount(); }
void setDrawEveryFrame(int on) { hp().setDrawEveryFrame(on != 0); }
// Reading this count first rasterises a frame that was only counted, so it can cost a full draw.
int paintedCount() { return hp().paintedCount(); }
// The pointer is the c_str of a stored string, so it no longer holds once the title is set again
// or a new main frame opens.
const char* windowTitle() { return hp().title().c_str(); }

// 0 before the first frame is drawn; like the other frame readers, calling this rasterises a
// deferred frame first.
int frameWidth() {
    cairo_surface_t* frame = hp().lastFrame();
    return frame ? cairo_image_surface_get_width(frame) : 0;
}

int frameHeight() {
    cairo_surface_t* frame = hp().lastFrame();
    return frame ? cairo_image_surface_get_height(frame) : 0;
}

// Returns 0 both for a black pixel and for no frame or a point outside it. The image is RGB24,
// where each pixel is a 32-bit word whose top byte is unused, so the mask leaves 0xRRGGBB; pure
// red reads 0xFF0000.
unsigned pixel(int x, int y) {
    cairo_surface_t* frame = hp().lastFrame();
    if (!frame || x < 0 || y < 0 || x >= cairo_image_surface_get_width(frame) ||
        y >= cairo_image_surface_get_height(frame)) {
        return 0;
    }
    // The stride is in bytes and may exceed width * 4; y is widened before the multiply.
    const unsigned char* row =
        cairo_image_surface_get_data(frame) + static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(frame);
    return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFFu;
}

// Each out pointer may be null. With no frame, all three sizes are 0 and the result is null.
const unsigned char* pixels(int* width, int* height, int* stride) {
    cairo_surface_t* frame = hp().lastFrame();
    if (width) {
        *width = frame ? cairo_image_surface_get_width(frame) : 0;
    }
    if (height) {
        *height = frame ? cairo_image_surface_get_height(frame) : 0;
    }
    if (stride) {
        *stride = frame ? cairo_image_surface_get_stride(frame) : 0;
    }
    return frame ? cairo_image_surface_get_data(frame) : nullptr;
}

// 1 only when a frame exists, the path is given and cairo writes it; 0 otherwise.
int savePng(const char* path) {
    cairo_surface_t* frame = hp().lastFrame();
    if (!frame || !path) {
        return 0;
    }
    return cairo_surface_write_to_png(frame, path) == CAIRO_STATUS_SUCCESS ? 1 : 0;
}

// The table is filled by position, so the entries must stay in the order of rth_api's fields, with
// the version first.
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
    frameWidth,
    frameHeight,
    pixel,
    pixels,
    savePng,
    setDrawEveryFrame,
    drawnCount,
    textLayoutCount,
    windowTitle,
};

}  // namespace
}  // namespace gfxrt

// The table is static, so the pointer stays valid for the life of the program.
GFXRT_EXPORT const rth_api* rth_get_api(void) { return &gfxrt::driverApi; }
