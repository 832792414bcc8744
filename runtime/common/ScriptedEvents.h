// The events a driver queues for a module that runs on a virtual clock (the
// headless module, the web module driven), and that clock's waiting: an
// event is delivered once the clock may reach its time, and the clock jumps
// to whatever comes first.
#ifndef VYN_RUNTIME_COMMON_SCRIPTEDEVENTS_H
#define VYN_RUNTIME_COMMON_SCRIPTEDEVENTS_H

#include <cmath>
#include <deque>

#include "runtime/contract/gfxrt.h"

namespace gfxrt {

class ScriptedEvents {
public:
    // After every queued event of the same or an earlier time.
    void push(double time, const rt_event& event);
    void clear() { queue_.clear(); }
    // The first queued event, when it is due by `time` and not after `end`:
    // the clock moves on to its time.
    [[nodiscard]] bool takeDue(double time, double end, double& clock, rt_event& event);

private:
    struct Queued {
        double time;
        rt_event event;
    };
    std::deque<Queued> queue_;  // in delivery order
};

// Whether a wait until `time` would never end: it lies past `end`, or is no
// time at all.
[[nodiscard]] inline bool neverComes(double time, double end) { return !(time <= end) || !std::isfinite(time); }

}  // namespace gfxrt

#endif
