/*
 * Keeps scripted events sorted by time, with equal times in the order they were pushed, and hands
 * out only the earliest one, and only once it is due.
 */
#include "runtime/common/ScriptedEvents.h"

#include <algorithm>

namespace gfxrt {

void ScriptedEvents::push(double time, const rt_event& event) {
    // upper_bound finds the first event strictly later than `time`, so pushing at 2 into times [1,
    // 2, 3] inserts before the 3.
    auto at = std::upper_bound(queue_.begin(), queue_.end(), time,
                               [](double t, const Queued& queued) { return t < queued.time; });
    queue_.insert(at, Queued{time, event});
}

bool ScriptedEvents::takeDue(double time, double end, double& clock, rt_event& event) {
    // A NaN time on the front event never counts as due.
    if (queue_.empty() || !(queue_.front().time <= time) || !(queue_.front().time <= end)) return false;
    const Queued next = queue_.front();
    queue_.pop_front();
    // The clock never moves backwards.
    clock = std::max(clock, next.time);
    event = next.event;
    return true;
}

}  // namespace gfxrt
