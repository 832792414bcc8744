// The program's side of the window's title (display/WindowTitle), on the
// headless module, read back through its driver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/WindowTitle.h"
#include "display/events/Event.h"
#include "tests/support/headless/HeadlessLoop.h"

namespace {

using gfx::display::setWindowTitle;

std::string shownTitle() { return HeadlessLoop::api().window_title(); }

TEST(WindowTitle, IsTheTitleLastSetWhileTheWindowIsOpenAndNothingOutsideIt) {
    setWindowTitle("before the window");
    EXPECT_EQ(shownTitle(), "");

    HeadlessLoop loop;
    std::string opening;
    std::vector<std::string> shown;
    int frames = 0;
    loop.run(0.1, [&](gfx::display::Stage& stage) {
        opening = shownTitle();
        setWindowTitle("Vyn editor — /levels/first.json");
        shown.push_back(shownTitle());
        // Later, from the program's own listener: an edit marks the title.
        stage.addEventListener(gfx::events::Event::ENTER_FRAME, [&](const gfx::events::EventPtr&) {
            if (++frames == 2) {
                setWindowTitle("Vyn editor — /levels/first.json *");
                shown.push_back(shownTitle());
            }
        });
    });
    EXPECT_EQ(opening, "test");  // what HeadlessLoop opens its window with
    EXPECT_EQ(shown,
              (std::vector<std::string>{"Vyn editor — /levels/first.json", "Vyn editor — /levels/first.json *"}));

    setWindowTitle("after the window");
    EXPECT_EQ(shownTitle(), "Vyn editor — /levels/first.json *");
}

}  // namespace
