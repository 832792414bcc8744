// The entries of a driver table (gfxrt_headless.h) that every driven module
// answers alike: the loop, the stage and its hits.
#ifndef VYN_RUNTIME_COMMON_DRIVERBASICS_H
#define VYN_RUNTIME_COMMON_DRIVERBASICS_H

#include <cmath>

#include "runtime/common/EventLoop.h"
#include "runtime/common/Runtime.h"

namespace gfxrt::driver {

inline void stop() { eventLoop().close(); }
inline int isRunning() { return eventLoop().running() ? 1 : 0; }

inline void setMinStep(double seconds) {
    if (seconds > 0 && std::isfinite(seconds)) eventLoop().pacing.minStep = seconds;
}

inline rt_node* stage() { return NodeRegistry::toHandle(Runtime::instance().stage()); }

inline int stageId() {
    Stage* s = Runtime::instance().stage();
    return s ? s->id() : 0;
}

inline int hitTestAt(double x, double y) {
    Stage* s = Runtime::instance().stage();
    return s ? s->hitAt(x, y) : 0;
}

}  // namespace gfxrt::driver

#endif
