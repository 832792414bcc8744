// The program's side of the keys' names (display/KeyLabels), on the headless
// module.
#include <gtest/gtest.h>

#include "display/KeyLabels.h"
#include "runtime/contract/gfxrt.h"

namespace {

using gfx::display::keyLabel;

TEST(KeyLabel, IsTheModulesNameWholeAndEmptyForACodeNoKeyHas) {
    EXPECT_EQ(keyLabel(RT_KEY_W), "W");
    EXPECT_EQ(keyLabel(RT_KEY_SHIFT), "Shift");
    EXPECT_EQ(keyLabel(RT_KEY_SCROLL_LOCK), "Scroll Lock");
    EXPECT_EQ(keyLabel(RT_KEY_BACKSLASH), "\\");
    EXPECT_EQ(keyLabel(0), "");
    EXPECT_EQ(keyLabel(14), "");
}

}  // namespace
