/*
 * Runs a Stage inside HeadlessLoop, which drives it for a set span of simulated seconds after a
 * setup callback and records each native call it made in `seen`. Records queued through
 * `HeadlessLoop::api()`, before the loop exists or from inside a listener, reach the stage at
 * their set times. The cases check three things: when frames are drawn and polls scheduled, how
 * native key and mouse records become display events, and how an exception thrown in a callback
 * leaves the module so that a later loop still runs.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "display/Sprite.h"
#include "display/Stage.h"
#include "display/events/KeyboardEvent.h"
#include "display/events/MouseEvent.h"
#include "tests/support/headless/HeadlessLoop.h"

using gfx::display::DisplayObject;
using gfx::display::Sprite;
using gfx::display::Stage;
using gfx::events::Event;
using gfx::events::EventPhase;
using gfx::events::EventPtr;
using gfx::events::KeyboardEvent;
using gfx::events::MouseEvent;

namespace {

// One frame at 60 frames per second, about 0.016667 s, used as the yardstick for frame spacing.
constexpr double framePeriod = 1.0 / 60;

// Times of the "enterFrame" events a stage broadcasts.
struct FrameLog {
    std::vector<double> times;
    void listen(Stage& stage) {
        stage.addEventListener(Event::ENTER_FRAME,
                               [this](const EventPtr&) { times.push_back(HeadlessLoop::api().time()); });
    }
    int between(double from, double to) const {
        int count = 0;
        for (double t : times) count += (t > from && t < to) ? 1 : 0;
        return count;
    }
};

}  // namespace

// Only the first frame queues the poll, 10 ms after itself; later frames return at once because
// `earlyPoll` is already set.
TEST(StageFrames, APollSoonAfterAFrameDrawsNothingAndWakesBeforeTheNextOne) {
    HeadlessLoop loop;
    FrameLog frames;
    double earlyPoll = -1;
    loop.run(0.2, [&](Stage& stage) {
        stage.set_frameRate(60);
        frames.listen(stage);
        stage.addEventListener(Event::ENTER_FRAME, [&](const EventPtr&) {
            if (earlyPoll >= 0) return;
            earlyPoll = HeadlessLoop::api().time() + 0.010;
            const rt_event poll = HeadlessLoop::event(RT_EVENT_POLL);
            HeadlessLoop::api().push_event_at(earlyPoll, &poll);
        });
    });
    ASSERT_GE(frames.times.size(), 2u);
    // Frames are at least one period apart and come close to it.
    for (std::size_t i = 1; i < frames.times.size(); ++i) {
        // The 1e-12 allows for rounding in the simulated clock. The 2 ms upper bound keeps frames
        // from drifting late.
        EXPECT_GE(frames.times[i] - frames.times[i - 1], framePeriod - 1e-12);
        EXPECT_LT(frames.times[i] - frames.times[i - 1], framePeriod + 0.002);
    }
    std::size_t i = 0;
    while (i < loop.seen.size() && loop.seen[i].time < earlyPoll) ++i;
    ASSERT_LT(i + 1, loop.seen.size());
    EXPECT_EQ(loop.seen[i].event.type, RT_EVENT_POLL);
    // `renders` stays 1 at the poll: only the first frame has been drawn, and the early poll drew
    // nothing.
    EXPECT_EQ(loop.seen[i].renders, 1);
    // The next call comes 1/60 − 0.010 − 0.005 seconds later, still before the frame.
    EXPECT_NEAR(loop.seen[i + 1].time - earlyPoll, framePeriod - 0.010 - Stage::earlyWakeup, 1e-9);
    EXPECT_EQ(loop.seen[i + 1].renders, 1);
}

// An idle stage at 60 frames per second is polled twice per frame: once
// early, then when the frame is due; never in a busy series of polls.
TEST(StageFrames, AnIdleStageIsPolledAtMostTwicePerFrame) {
    HeadlessLoop loop;
    FrameLog frames;
    loop.run(10, [&](Stage& stage) {
        stage.set_frameRate(60);
        frames.listen(stage);
    });
    int polls = 0;
    for (const auto& seen : loop.seen) polls += seen.event.type == RT_EVENT_POLL ? 1 : 0;
    ASSERT_GE(frames.times.size(), 590u);
    // Ten seconds gives about 600 frames, so at least 590 are required; the extra 2 allows for the
    // polls at the start and end of the run.
    EXPECT_LE(polls, 2 * static_cast<int>(frames.times.size()) + 2);
}

// With a frame rate of 0, the redraw at 0.5 s gives the only enterFrame. The resize at 0.6 s
// renders without one and sends RESIZE once, so two renders in all, and the stage takes the new
// width.
TEST(StageFrames, FrameRateZeroDrawsOnlyOnRedrawAndResize) {
    HeadlessLoop loop;
    FrameLog frames;
    int resizes = 0;
    const rt_event redraw = HeadlessLoop::event(RT_EVENT_REDRAW);
    const rt_event resize = HeadlessLoop::event(RT_EVENT_RESIZE, 0, 0, 640, 480);
    HeadlessLoop::api().push_event_at(0.5, &redraw);
    HeadlessLoop::api().push_event_at(0.6, &resize);
    loop.run(1.0, [&](Stage& stage) {
        stage.set_frameRate(0);
        frames.listen(stage);
        stage.addEventListener(Event::RESIZE, [&](const EventPtr&) { ++resizes; });
    });
    ASSERT_EQ(frames.times.size(), 1u);
    EXPECT_DOUBLE_EQ(frames.times[0], 0.5);
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(HeadlessLoop::api().render_count(), 2);
    EXPECT_EQ(loop.stage->get_stageWidth(), 640);
}

// Records are planted at 0.2 s and 0.5 s, so frames should run, stop for 0.3 s and then resume.
TEST(StageFrames, DeactivationStopsFramesUntilActivation) {
    HeadlessLoop loop;
    FrameLog frames;
    std::vector<std::string> focus;
    const rt_event deactivate = HeadlessLoop::event(RT_EVENT_DEACTIVATE);
    const rt_event activate = HeadlessLoop::event(RT_EVENT_ACTIVATE);
    HeadlessLoop::api().push_event_at(0.2, &deactivate);
    HeadlessLoop::api().push_event_at(0.5, &activate);
    loop.run(0.7, [&](Stage& stage) {
        stage.set_frameRate(60);
        frames.listen(stage);
        // Activation changes reach every object of the tree.
        auto child = stage.addChild(std::make_shared<Sprite>());
        for (const auto* type : {"activate", "deactivate"}) {
            child->addEventListener(type, [&](const EventPtr& e) { focus.push_back(e->type); });
        }
    });
    EXPECT_GT(frames.between(0, 0.2), 5);
    EXPECT_EQ(frames.between(0.2, 0.5), 0);
    // A ±1e-9 window around 0.5 s proves that activation draws a frame at once instead of waiting
    // a period.
    EXPECT_EQ(frames.between(0.5 - 1e-9, 0.5 + 1e-9), 1);  // the first frame comes at once
    EXPECT_GT(frames.between(0.5, 0.7), 5);
    EXPECT_EQ(focus, (std::vector<std::string>{"deactivate", "activate"}));
    EXPECT_TRUE(loop.stage->get_active());
}

// The records are queued before the loop is built and still arrive. Each keyCode is the record's
// value as it is, and charCode and shiftKey come from the record's character and flags.
TEST(StageInput, KeyValuesBecomeKeyCodes) {
    struct Case {
        int value;
        int keyCode;
    };
    // Keypad 1, A, F11, keypad 0, F12, Shift: each its own key, though some
    // codes are those of lower-case letters' characters.
    const std::vector<Case> cases{{97, 97}, {65, 65}, {122, 122}, {96, 96}, {123, 123}, {16, 16}};
    for (const auto& c : cases) {
        // Every down record carries efShiftDown and the character 'a', which every keyDown must
        // then report.
        const rt_event key = HeadlessLoop::event(RT_EVENT_KEY_DOWN, c.value, 0, 0, 0, Stage::efShiftDown, 'a');
        HeadlessLoop::api().push_event(&key);
    }
    const rt_event up = HeadlessLoop::event(RT_EVENT_KEY_UP, RT_KEY_A, 0, 0, 0, Stage::efLocationRight);
    HeadlessLoop::api().push_event(&up);

    HeadlessLoop loop;
    std::vector<std::shared_ptr<KeyboardEvent>> received;
    loop.run(0.05, [&](Stage& stage) {
        for (const auto* type : {"keyDown", "keyUp"}) {
            stage.addEventListener(
                type, [&](const EventPtr& e) { received.push_back(std::static_pointer_cast<KeyboardEvent>(e)); });
        }
    });
    ASSERT_EQ(received.size(), cases.size() + 1);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(received[i]->type, "keyDown");
        EXPECT_EQ(received[i]->keyCode, cases[i].keyCode) << "value " << cases[i].value;
        EXPECT_EQ(received[i]->charCode, 'a');
        EXPECT_TRUE(received[i]->shiftKey);
        EXPECT_EQ(received[i]->keyLocation, 1);
    }
    EXPECT_EQ(received.back()->type, "keyUp");
    EXPECT_EQ(received.back()->keyCode, 65);
    EXPECT_EQ(received.back()->keyLocation, 0);
}

// Each of the three objects gets a bubbling and a capturing listener. The expected order has field
// at its target only once, then the bubble back up.
TEST(StageInput, KeyEventsCaptureTargetAndBubbleAndCanBeStopped) {
    HeadlessLoop loop;
    std::vector<std::string> order;
    std::shared_ptr<Sprite> field;
    int stopAt = -1;
    loop.run(0.05, [&](Stage& stage) {
        stage.set_name("stage");
        auto panel = stage.addChild(std::make_shared<Sprite>());
        panel->set_name("panel");
        field = panel->addChild(std::make_shared<Sprite>());
        field->set_name("field");
        auto record = [&](const EventPtr& e) {
            const char* phase = e->eventPhase == EventPhase::CAPTURING_PHASE ? "capture"
                                : e->eventPhase == EventPhase::AT_TARGET     ? "target"
                                                                             : "bubble";
            order.push_back(static_cast<DisplayObject*>(e->currentTarget)->get_name() + " " + phase + " " +
                            static_cast<DisplayObject*>(e->target)->get_name());
            if (stopAt >= 0 && static_cast<int>(order.size()) == stopAt) e->stopPropagation();
        };
        for (DisplayObject* object : {static_cast<DisplayObject*>(&stage), static_cast<DisplayObject*>(panel.get()),
                                      static_cast<DisplayObject*>(field.get())}) {
            object->addEventListener("keyDown", record);
            object->addEventListener("keyDown", record, true);
        }
        const rt_event key = HeadlessLoop::event(RT_EVENT_KEY_DOWN, 65, field->id());
        HeadlessLoop::api().push_event(&key);
    });
    EXPECT_EQ(order, (std::vector<std::string>{"stage capture field", "panel capture field", "field target field",
                                               "panel bubble field", "stage bubble field"}));
    ASSERT_FALSE(loop.seen.empty());
    // A result of 0 tells the module the key was not used, because no listener stopped it.
    EXPECT_EQ(loop.seen.front().event.result, 0);

    // Stopped at the target: the ancestors' bubble listeners do not run and
    // the module learns that the key was used.
    HeadlessLoop again;
    order.clear();
    stopAt = 3;
    again.run(0.05, [&](Stage& stage) {
        stage.set_name("stage");
        auto target = stage.addChild(std::make_shared<Sprite>());
        target->set_name("field");
        for (DisplayObject* object : {static_cast<DisplayObject*>(&stage), static_cast<DisplayObject*>(target.get())}) {
            // This run's listeners stop the event themselves on field, the target, so the stage's
            // bubble listener never runs.
            object->addEventListener("keyDown", [&](const EventPtr& e) {
                order.push_back(static_cast<DisplayObject*>(e->currentTarget)->get_name());
                if (static_cast<DisplayObject*>(e->currentTarget)->get_name() == "field") e->stopPropagation();
            });
        }
        const rt_event key = HeadlessLoop::event(RT_EVENT_KEY_DOWN, 65, target->id());
        HeadlessLoop::api().push_event(&key);
    });
    EXPECT_EQ(order, (std::vector<std::string>{"field"}));
    ASSERT_FALSE(again.seen.empty());
    // Stopping at the target sets the record's result to 1.
    EXPECT_EQ(again.seen.front().event.result, 1);
}

// The input filter sees each record first; what it yields, in its order,
// goes to onNativeEvent and then to the stage's listeners; what it drops
// reaches neither. A key stopped by a listener is cancelled in the record
// that brought it.
TEST(StageInput, TheInputFilterComesFirstAndMayDropOrMultiplyEvents) {
    // W is the key the filter drops; 65 passes unchanged, and its keyDown listener stops it.
    const int w = RT_KEY_W;
    // A pad button: two key downs. W: dropped. A: passed as it is.
    for (const rt_event& record :
         {HeadlessLoop::event(RT_EVENT_PAD_BUTTON_DOWN, RT_PAD_BUTTON_A), HeadlessLoop::event(RT_EVENT_KEY_DOWN, w),
          HeadlessLoop::event(RT_EVENT_KEY_DOWN, 65), HeadlessLoop::event(RT_EVENT_KEY_UP, 65)}) {
        HeadlessLoop::api().push_event(&record);
    }
    HeadlessLoop loop;
    std::vector<std::string> order;
    loop.run(0.05, [&](Stage& stage) {
        stage.inputFilter = [&](const rt_event& record, const Stage::Deliver& deliver) {
            if (record.type == RT_EVENT_PAD_BUTTON_DOWN) {
                order.push_back("filter pad");
                // Both synthetic records keep the pad record's id, so both deliveries belong to
                // that one native record.
                for (int code : {68, 83}) deliver(HeadlessLoop::event(RT_EVENT_KEY_DOWN, code, record.id));
            } else if (record.type == RT_EVENT_KEY_DOWN || record.type == RT_EVENT_KEY_UP) {
                order.push_back("filter " + std::to_string(record.value));
                if (record.value != w) deliver(record);
            } else {
                deliver(record);
            }
        };
        stage.onNativeEvent = [&](const rt_event& record) {
            if (record.type == RT_EVENT_KEY_DOWN || record.type == RT_EVENT_KEY_UP) {
                order.push_back("native " + std::to_string(record.value));
            }
        };
        stage.addEventListener("keyDown", [&](const EventPtr& e) {
            const auto& key = static_cast<const KeyboardEvent&>(*e);
            order.push_back("keyDown " + std::to_string(key.keyCode));
            if (key.keyCode == 65) e->stopPropagation();
        });
    });
    // For each record the filter runs first, then each delivered record goes to onNativeEvent and
    // then to the listeners, one delivery at a time. The dropped W shows only as "filter 87".
    EXPECT_EQ(order,
              (std::vector<std::string>{"filter pad", "native 68", "keyDown 68", "native 83", "keyDown 83", "filter 87",
                                        "filter 65", "native 65", "keyDown 65", "filter 65", "native 65"}));
    std::vector<int> results;
    // Only the key-down and pad-down records are kept: the pad, W and A, in queue order. A's key
    // up is left out.
    for (const auto& seen : loop.seen) {
        if (seen.event.type == RT_EVENT_KEY_DOWN || seen.event.type == RT_EVENT_PAD_BUTTON_DOWN) {
            results.push_back(seen.event.result);
        }
    }
    EXPECT_EQ(results, (std::vector<int>{0, 0, RT_RESULT_CANCELLED}))
        << "the pad's keys were not stopped, W never reached a listener, A was stopped";
}

TEST(StageInput, MouseButtonsAndWheel) {
    struct Case {
        int type;
        int value;
        std::string expected;
        int delta;
    };
    // Value 0 is the left button, 1 the middle and 2 the right. A MOUSE_UP with value 3 or 4 is
    // the wheel, with a delta of +1 or −1.
    const std::vector<Case> cases{
        {RT_EVENT_MOUSE_DOWN, 0, "mouseDown", 0},       {RT_EVENT_MOUSE_UP, 0, "mouseUp", 0},
        {RT_EVENT_MOUSE_DOWN, 2, "rightMouseDown", 0},  {RT_EVENT_MOUSE_UP, 2, "rightMouseUp", 0},
        {RT_EVENT_MOUSE_DOWN, 1, "middleMouseDown", 0}, {RT_EVENT_MOUSE_UP, 3, "mouseWheel", 1},
        {RT_EVENT_MOUSE_UP, 4, "mouseWheel", -1},       {RT_EVENT_MOUSE_MOVE, 0, "mouseMove", 0},
    };
    for (const auto& c : cases) {
        // Every record carries stage position (12, 34) and efLeftDown, which becomes buttonDown on
        // every event.
        const rt_event e = HeadlessLoop::event(c.type, c.value, 0, 12, 34, Stage::efLeftDown);
        HeadlessLoop::api().push_event(&e);
    }
    // No such buttons: nothing is sent, nothing is read out of bounds.
    for (const auto& [type, value] :
         {std::pair{RT_EVENT_MOUSE_DOWN, 3}, std::pair{RT_EVENT_MOUSE_DOWN, -1}, std::pair{RT_EVENT_MOUSE_UP, -1},
          std::pair{RT_EVENT_MOUSE_UP, INT_MIN}, std::pair{RT_EVENT_MOUSE_CLICK, -7}}) {
        const rt_event ignored = HeadlessLoop::event(type, value, 0, 1, 1);
        HeadlessLoop::api().push_event(&ignored);
    }

    HeadlessLoop loop;
    std::vector<std::shared_ptr<MouseEvent>> received;
    loop.run(0.05, [&](Stage& stage) {
        for (const auto& type :
             {"mouseDown", "mouseUp", "rightMouseDown", "rightMouseUp", "middleMouseDown", "mouseWheel", "mouseMove"}) {
            stage.addEventListener(
                type, [&](const EventPtr& e) { received.push_back(std::static_pointer_cast<MouseEvent>(e)); });
        }
    });
    // Exactly one event per valid case proves that the five records with unknown buttons sent
    // nothing.
    ASSERT_EQ(received.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(received[i]->type, cases[i].expected);
        EXPECT_EQ(received[i]->delta, cases[i].delta) << cases[i].expected;
        EXPECT_EQ(received[i]->stageX, 12);
        EXPECT_EQ(received[i]->stageY, 34);
        EXPECT_TRUE(received[i]->buttonDown);
        EXPECT_TRUE(received[i]->bubbles);
        EXPECT_TRUE(received[i]->cancelable);
    }
}

// The button sits at x = 100 and the clicks land at stage x 110, so localX is 10.
TEST(StageInput, TwoClicksCloseTogetherMakeADoubleClick) {
    HeadlessLoop loop;
    std::vector<std::string> received;
    std::vector<double> localX;
    loop.run(1.0, [&](Stage& stage) {
        auto button = stage.addChild(std::make_shared<Sprite>());
        button->set_x(100);
        button->doubleClickEnabled = true;
        for (const auto* type : {"click", "doubleClick", "rightClick"}) {
            button->addEventListener(type, [&](const EventPtr& e) {
                received.push_back(e->type);
                localX.push_back(std::static_pointer_cast<MouseEvent>(e)->localX);
            });
        }
        // Clicks (down and up on the button) at 0.15, 0.35 and 0.8 seconds; a
        // right click at 0.9.
        const std::vector<std::pair<double, int>> script{{0.1, RT_EVENT_MOUSE_DOWN},  {0.15, RT_EVENT_MOUSE_UP},
                                                         {0.3, RT_EVENT_MOUSE_DOWN},  {0.35, RT_EVENT_MOUSE_UP},
                                                         {0.75, RT_EVENT_MOUSE_DOWN}, {0.8, RT_EVENT_MOUSE_UP}};
        for (const auto& [time, type] : script) {
            const rt_event e = HeadlessLoop::event(type, 0, button->id(), 110, 5);
            HeadlessLoop::api().push_event_at(time, &e);
        }
        for (const auto& [time, type] : {std::pair{0.85, RT_EVENT_MOUSE_DOWN}, std::pair{0.9, RT_EVENT_MOUSE_UP}}) {
            const rt_event e = HeadlessLoop::event(type, 2, button->id(), 110, 5);
            HeadlessLoop::api().push_event_at(time, &e);
        }
    });
    // The clicks at 0.15 and 0.35 s are 0.2 s apart, so the second click sends both click and
    // doubleClick. The click at 0.8 s comes 0.45 s after that and stays single. The value-2 pair
    // sends only rightClick.
    EXPECT_EQ(received, (std::vector<std::string>{"click", "click", "doubleClick", "click", "rightClick"}));
    ASSERT_FALSE(localX.empty());
    EXPECT_DOUBLE_EQ(localX.front(), 10);
}

TEST(StageInput, QuitCallsOnQuit) {
    HeadlessLoop loop;
    int quits = 0;
    const rt_event quit = HeadlessLoop::event(RT_EVENT_QUIT);
    HeadlessLoop::api().push_event_at(0.1, &quit);
    loop.run(1.0, [&](Stage& stage) { stage.onQuit = [&] { ++quits; }; });
    EXPECT_EQ(quits, 1);
}

// What the program throws inside a native callback (the frame callback or a
// listener in a frame) closes the main frame and comes out where it was
// started; the module is not left running, and the next main frame runs.
TEST(StageLoop, WhatTheProgramThrowsClosesTheMainFrameAndTheNextOneRuns) {
    const struct {
        const char* where;
        std::function<void(Stage&, int& frames)> setup;
        int framesBefore;
    } cases[] = {
        {"the frame callback", [](Stage&, int&) { throw std::runtime_error("the level file is broken"); }, 0},
        {"a listener in a frame",
         [](Stage& stage, int& frames) {
             stage.addEventListener(Event::ENTER_FRAME, [&frames](const EventPtr&) {
                 // Throws on the second enterFrame, after the counter has reached 2, so
                 // framesBefore for this case is 2.
                 if (++frames == 2) throw std::runtime_error("the level file is broken");
             });
         },
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        int frames = 0;
        HeadlessLoop failing;
        try {
            failing.run(10, [&](Stage& stage) { c.setup(stage, frames); });
            ADD_FAILURE() << "the exception must come out of the main frame";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "the level file is broken");
        }
        // The counter stays where the throw left it, so no frame ran after the failure.
        EXPECT_EQ(frames, c.framesBefore) << "no frame after the failure";
        EXPECT_FALSE(HeadlessLoop::api().is_running());
        // The handler returned to the module as usual (its hook saw the
        // event) and the program heard nothing more.
        if (c.framesBefore > 0) {
            ASSERT_FALSE(failing.seen.empty());
            // The last recorded call's time equals the module's current time: the throwing
            // callback still returned to the hook before the loop stopped.
            EXPECT_EQ(failing.seen.back().time, HeadlessLoop::api().time());
        }

        // A fresh loop must still get frames, so the failure left no running state behind.
        HeadlessLoop next;
        FrameLog later;
        next.run(0.1, [&](Stage& stage) { later.listen(stage); });
        EXPECT_FALSE(later.times.empty());
    }
}
