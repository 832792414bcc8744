// A panel's list: a list taller than the stage shows a window of rows with
// marks while items lie above or below it, and the selection's bar, where
// the pointer chooses, is as wide as the longest item.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend/MenuView.h"
#include "tests/support/headless/HeadlessLoop.h"

namespace {

using frontend::MenuView;

constexpr double width = 1120;
constexpr double height = 630;

// Runs body with a panel of these items on a stage of the game's size.
void withMenu(std::vector<std::string> items, const std::function<void(MenuView&)>& body) {
    HeadlessLoop loop;
    loop.run(0.02, [&](gfx::display::Stage& stage) {
        auto menu =
            std::make_shared<MenuView>(MenuView::Content{"Controls", {"a line"}, std::move(items)}, width, height);
        stage.addChild(menu);
        body(*menu);
    });
}

TEST(MenuView, AListTallerThanTheStageMarksWhatLiesAboveAndBelow) {
    std::vector<std::string> items;
    for (int i = 0; i < 9; ++i) items.push_back("item " + std::to_string(i));
    withMenu(items, [](MenuView& menu) {
        ASSERT_EQ(menu.visibleRows(), 7u);
        struct Step {
            std::size_t select;
            bool above;
            bool below;
        };
        // The window follows the selection: down to the last, back up to the first.
        for (const Step& step : {Step{0, false, true}, Step{6, false, true}, Step{7, true, true}, Step{8, true, false},
                                 Step{2, true, false}, Step{1, true, true}, Step{0, false, true}}) {
            menu.select(step.select);
            EXPECT_EQ(menu.moreAbove(), step.above) << step.select;
            EXPECT_EQ(menu.moreBelow(), step.below) << step.select;
        }
    });
    withMenu({"Resume", "Quit"}, [](MenuView& menu) {
        EXPECT_FALSE(menu.moreAbove());
        EXPECT_FALSE(menu.moreBelow());
    });
}

TEST(MenuView, TheSelectionsBarIsAsWideAsTheLongestItem) {
    double shortBar = 0;
    withMenu({"Resume", "Quit"}, [&](MenuView& menu) {
        shortBar = menu.barWidth();
        EXPECT_DOUBLE_EQ(menu.barLeft(), (width - shortBar) / 2);
    });
    EXPECT_DOUBLE_EQ(shortBar, width * 0.4) << "short items keep the bar of old";

    withMenu({"Jump / up: W, pad A, d-pad up (used twice)", "Back"}, [&](MenuView& menu) {
        EXPECT_GT(menu.barWidth(), shortBar);
        EXPECT_LE(menu.barWidth(), width * 0.9);
        // The pointer chooses across the whole bar, and only there.
        const double rowY = [&] {
            for (double y = 0; y < height; y += 4) {
                if (menu.itemAt(width / 2, y)) return y;
            }
            return -1.0;
        }();
        ASSERT_GE(rowY, 0);
        EXPECT_TRUE(menu.itemAt(menu.barLeft() + 1, rowY));
        EXPECT_TRUE(menu.itemAt(menu.barLeft() + menu.barWidth() - 1, rowY));
        EXPECT_FALSE(menu.itemAt(menu.barLeft() - 1, rowY));
        EXPECT_FALSE(menu.itemAt(menu.barLeft() + menu.barWidth() + 1, rowY));
    });
    std::string endless(200, 'm');
    withMenu({endless}, [](MenuView& menu) { EXPECT_DOUBLE_EQ(menu.barWidth(), width * 0.9); });
}

}  // namespace
