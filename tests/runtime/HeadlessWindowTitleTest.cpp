// The window's title on the headless module: what it opened with, each title
// set while the main frame runs, nothing before or after one, and text that
// is not UTF-8 made so. The driver reads the title back (window_title).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessHarness.h"

namespace {

using vyn::testing::Headless;
using vyn::testing::WindowPrimitives;

const WindowPrimitives& window() {
    static const WindowPrimitives primitives(Headless::get().module());
    return primitives;
}

std::string shownTitle() { return Headless::get().api().window_title(); }

// Runs a main frame opened with `title` and hands `body` its stage.
void runFrame(
    const char* title, const std::function<void(rt_node* stage)>& body = [](rt_node*) {}) {
    Headless::get().withStage(100, 100, body, false, title);
}

TEST(HeadlessWindowTitle, IsEmptyBeforeTheFirstMainFrameWhichOpensWithItsOwnTitle) {
    EXPECT_EQ(shownTitle(), "");
    // No window yet: nothing to name, and nothing kept for the one to come.
    window().setTitle("set too early");
    EXPECT_EQ(shownTitle(), "");
    std::string opening;
    runFrame("Vyn editor — /levels/first.json", [&](rt_node*) { opening = shownTitle(); });
    EXPECT_EQ(opening, "Vyn editor — /levels/first.json");
}

TEST(HeadlessWindowTitle, FollowsEachTitleSetWhileTheMainFrameRuns) {
    // One title a poll, as an editor marks and unmarks unsaved edits.
    // Static: the handler below takes no captures.
    static const struct {
        const char* set;
        const char* shown;
    } steps[] = {
        {"Vyn editor — /levels/first.json *", "Vyn editor — /levels/first.json *"},
        {"Vyn editor — /levels/first.json", "Vyn editor — /levels/first.json"},
        {nullptr, ""},
        {"Vyn editor — /home/player/a rather long folder name/of levels/with spaces/level.json",
         "Vyn editor — /home/player/a rather long folder name/of levels/with spaces/level.json"},
        {"", ""},
        {"🎮 ×2", "🎮 ×2"},
    };
    struct Run {
        rt_node* stage = nullptr;
        std::size_t step = 0;
        std::vector<std::string> shown;
    } run;
    rt_stage_handler handler{[](void* c, rt_event* event) {
                                 auto* r = static_cast<Run*>(c);
                                 if (event->type != RT_EVENT_POLL) return;
                                 if (r->step == std::size(steps)) {
                                     Headless::get().api().stop();
                                     return;
                                 }
                                 window().setTitle(steps[r->step++].set);
                                 r->shown.push_back(shownTitle());
                                 Headless::get().rt().setNextWake(r->stage, 0.1);
                             },
                             &run};
    Headless::get().withStage(
        100, 100,
        [&](rt_node* stage) {
            run.stage = stage;
            Headless::get().rt().setStageHandler(stage, &handler, 100, 100);
        },
        true, "opening");
    ASSERT_EQ(run.shown.size(), std::size(steps));
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        EXPECT_EQ(run.shown[i], steps[i].shown) << "step " << i;
    }
}

TEST(HeadlessWindowTitle, StaysAsLastShownAfterTheMainFrameEndsAndTheNextOpensWithItsOwn) {
    runFrame("opening", [](rt_node*) { window().setTitle("Vyn editor — a.json *"); });
    EXPECT_EQ(shownTitle(), "Vyn editor — a.json *");
    // The window has closed: nothing changes, and the next main frame is not
    // named by it.
    window().setTitle("after the end");
    EXPECT_EQ(shownTitle(), "Vyn editor — a.json *");
    std::string opening = "unread";
    runFrame(nullptr, [&](rt_node*) { opening = shownTitle(); });
    EXPECT_EQ(opening, "");
    runFrame("second", [&](rt_node*) { opening = shownTitle(); });
    EXPECT_EQ(opening, "second");
}

TEST(HeadlessWindowTitle, EachByteThatIsNotUtf8IsShownAsTheReplacementCharacter) {
    const struct {
        const char* why;
        const char* set;
        const char* shown;
    } cases[] = {
        {"a file name in Latin-1", "/levels/caf\xE9.json", "/levels/caf\uFFFD.json"},
        {"a stray continuation byte", "a\x80z", "a\uFFFDz"},
        {"a byte no sequence begins with", "\xFF\xFE", "\uFFFD\uFFFD"},
        {"a sequence cut short by the end", "level \xE2\x80", "level \uFFFD\uFFFD"},
        {"a sequence cut short by an ASCII byte", "\xE2\x80z", "\uFFFD\uFFFDz"},
        {"an overlong slash", "\xC0\xAF", "\uFFFD\uFFFD"},
        {"an overlong three-byte form", "\xE0\x80\xAF", "\uFFFD\uFFFD\uFFFD"},
        {"a surrogate", "\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"the last code point, kept", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        {"the last before the surrogates, kept", "\xED\x9F\xBF", "\xED\x9F\xBF"},
        {"the first of four bytes, kept", "\xF0\x90\x80\x80", "\xF0\x90\x80\x80"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        std::string shown;
        runFrame("opening", [&](rt_node*) {
            window().setTitle(c.set);
            shown = shownTitle();
        });
        EXPECT_EQ(shown, c.shown);
        // The title a window opens with is made UTF-8 alike.
        runFrame(c.set, [&](rt_node*) { shown = shownTitle(); });
        EXPECT_EQ(shown, c.shown);
    }
}

}  // namespace
