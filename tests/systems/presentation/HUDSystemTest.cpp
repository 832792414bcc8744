/*
 * Tests a HUD system that shows a countdown and a timed run of messages on a sprite layer. The
 * three plain tests check its static helpers for the remaining time, the countdown's text and the
 * message for a given timer. The fixture tests drive a real Engine holding the system and one
 * entity with a Moon, then read back the two text fields. The countdown follows the moon's
 * animationTime, while the messages follow the system's own timer, which grows by each update's
 * step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "components/Moon.h"
#include "display/Sprite.h"
#include "ecs/core/Engine.h"
#include "ecs/signals/Signal1.h"
#include "systems/presentation/HUDSystem.h"
#include "tests/support/game/PlayArea.h"

using components::Moon;
using ecs::core::Engine;
using ecs::core::Entity;
using systems::HUDSystem;

namespace {

constexpr int white = 0xFFFFFF;
constexpr int red = 0xCA6B4D;

// Members are built in declaration order, so the layer, the pause signal and the config all exist
// before SetUp hands them to the system.
struct HUDSystemTest : testing::Test {
    Engine engine;
    std::shared_ptr<gfx::display::Sprite> hud = std::make_shared<gfx::display::Sprite>();
    std::shared_ptr<HUDSystem::PauseSignal> pause = std::make_shared<HUDSystem::PauseSignal>();
    std::shared_ptr<game::GameConfig> config = windowPlayArea();
    std::shared_ptr<HUDSystem> system;
    std::shared_ptr<Moon> moon = std::make_shared<Moon>();
    std::shared_ptr<Entity> moonEntity = std::make_shared<Entity>();

    void SetUp() override {
        system = std::make_shared<HUDSystem>(config, hud, pause);
        engine.addSystem(system, 8);
        moonEntity->add(moon);
        engine.addEntity(moonEntity);
    }
    // The body runs before any member is destroyed, so the system leaves the engine while the
    // layer and signal it was given still exist.
    ~HUDSystemTest() override { engine.removeAllSystems(); }

    std::string message() const { return system->messageView->get_text(); }
    std::string countdown() const { return system->timeView->get_text(); }
    // -1 stands for a format without a colour, which matches neither white nor red.
    int countdownColor() const { return system->timeView->get_defaultTextFormat()->color.value_or(-1); }
};

}  // namespace

TEST(HUDCountdown, RemainingTimeRoundsHalfUpToTenths) {
    struct Case {
        double moonTime;
        double remaining;
    };
    // The result is 10 s minus the moon's time, to tenths with halves rounded up: 0.25 leaves
    // 9.75, shown as 9.8, and 0.04 leaves 9.96, which rounds to 10. Past 10 the result goes
    // negative.
    for (const Case& c : {Case{0, 10}, Case{0.04, 10}, Case{0.25, 9.8}, Case{9, 1}, Case{9.5, 0.5}, Case{10, 0},
                          Case{10.1, -0.1}, Case{11, -1}, Case{20, -10}}) {
        EXPECT_NEAR(HUDSystem::remainingTime(c.moonTime), c.remaining, 1e-12) << c.moonTime;
    }
}

TEST(HUDCountdown, TextKeepsThreeCharactersOrFourWithASign) {
    struct Case {
        double remaining;
        const char* text;
    };
    // Nonnegative values keep three characters and negative ones four, so 10 loses its tenth
    // ("10.") and -12.3 becomes "-12.". 93 * 0.1 is slightly above 9.3 in floating point and must
    // still print "9.3".
    for (const Case& c :
         {Case{10, "10."}, Case{9.9, "9.9"}, Case{1, "1.0"}, Case{0.5, "0.5"}, Case{0, "0.0"}, Case{-0.1, "-0.1"},
          Case{-1, "-1.0"}, Case{-9.9, "-9.9"}, Case{-10, "-10."}, Case{-12.3, "-12."}, Case{93 * 0.1, "9.3"}}) {
        EXPECT_EQ(HUDSystem::countdownText(c.remaining), c.text) << c.remaining;
    }
}

TEST(HUDMessages, OpeningLinesFollowTheTimerThenVictoryOrNothing) {
    struct Case {
        double timer;
        bool falling;
        const char* message;
    };
    // Each phase starts once the timer reaches its bound: 2.99 still gives the first line, 3 the
    // second and 6 the controls. At 10 a falling moon clears the message, while a stopped one
    // shows VICTORY, but only from 10 on.
    for (const Case& c : {Case{0, true, "...the moon is falling"}, Case{2.99, true, "...the moon is falling"},
                          Case{3, true, "collect the shards and save the world."}, Case{6, false, "controls: a w d"},
                          Case{9.99, true, "controls: a w d"}, Case{10, true, ""}, Case{10, false, "VICTORY"},
                          Case{500, false, "VICTORY"}}) {
        EXPECT_EQ(HUDSystem::messageFor(c.timer, c.falling, "controls: a w d"), c.message) << c.timer;
    }
}

TEST_F(HUDSystemTest, TextFieldsAreOnTheHudLayerOnlyWhileInTheEngine) {
    ASSERT_EQ(hud->get_numChildren(), 2);
    EXPECT_EQ(hud->getChildAt(0), system->timeView);
    EXPECT_EQ(hud->getChildAt(1), system->messageView);
    EXPECT_DOUBLE_EQ(system->timeView->get_x(), 25);
    EXPECT_DOUBLE_EQ(system->timeView->get_y(), 25);
    EXPECT_DOUBLE_EQ(system->messageView->get_x(), 25);
    EXPECT_DOUBLE_EQ(system->messageView->get_y(), 525);
    EXPECT_DOUBLE_EQ(system->messageView->get_width(), 1070);
    EXPECT_DOUBLE_EQ(system->messageView->get_height(), 80);
    auto format = system->messageView->get_defaultTextFormat();
    EXPECT_EQ(format->font, "Source Sans Pro Light");
    EXPECT_EQ(format->size, 60);
    EXPECT_EQ(format->color, white);

    engine.removeSystem(system);
    EXPECT_EQ(hud->get_numChildren(), 0);
}

TEST_F(HUDSystemTest, CountdownFollowsTheMoonsClockAndTurnsRedAfterZero) {
    struct Case {
        double moonTime;
        const char* text;
        int color;
    };
    // The update step does not drive the countdown; the moon's animationTime does. The last case
    // goes back under 10 and checks that the colour turns white again, so the colour is set on
    // each update.
    for (const Case& c : {Case{0, "10.", white}, Case{0.25, "9.8", white}, Case{10, "0.0", white},
                          Case{10.1, "-0.1", red}, Case{11, "-1.0", red}, Case{9.5, "0.5", white}}) {
        moon->animationTime = c.moonTime;
        engine.update(1.0 / 60);
        EXPECT_EQ(countdown(), c.text) << c.moonTime;
        EXPECT_EQ(countdownColor(), c.color) << c.moonTime;
    }
}

// The timer adds up the steps: 1, then 3, 6 and 10. The moon stops at 3, yet the controls line
// still shows at 6 and VICTORY waits for 10.
TEST_F(HUDSystemTest, MessagesRunOnceAndVictoryWaitsForTheOpening) {
    engine.update(1);
    EXPECT_EQ(message(), "...the moon is falling");
    engine.update(2);
    EXPECT_EQ(message(), "collect the shards and save the world.");
    moon->isFalling = false;  // won early
    engine.update(3);
    EXPECT_EQ(message(), "controls: a w d");
    engine.update(4);
    EXPECT_EQ(message(), "VICTORY");
    EXPECT_DOUBLE_EQ(system->timer, 10);
}

// The keys' line is the game's: as the program bound the keys, read when shown.
TEST_F(HUDSystemTest, TheControlsLineIsTheGamesOwn) {
    // At 6 the timer is in the controls phase; a changed config line shows at the next update, so
    // the line is read from the config each time.
    engine.update(6);
    EXPECT_EQ(message(), "controls: a w d") << "the default";
    config->controlsLine = "controls: q z d";
    engine.update(1);
    EXPECT_EQ(message(), "controls: q z d");
}

// With no Moon entity an update leaves the timer and both texts untouched. Once the moon is back
// the timer starts from 0, so 1 s in gives the first line and a full countdown.
TEST_F(HUDSystemTest, WithoutAMoonNothingChangesAndTheTimerWaits) {
    engine.removeEntity(moonEntity);
    engine.update(5);
    EXPECT_EQ(system->timer, 0);
    EXPECT_EQ(message(), "");
    EXPECT_EQ(countdown(), "");

    engine.addEntity(moonEntity);
    engine.update(1);
    EXPECT_EQ(message(), "...the moon is falling");
    EXPECT_EQ(countdown(), "10.");
}

TEST_F(HUDSystemTest, RemembersThePauseSignal) {
    pause->dispatch(true);
    EXPECT_TRUE(system->isPaused);
    pause->dispatch(false);
    EXPECT_FALSE(system->isPaused);

    // A HUD that is gone no longer listens.
    engine.removeSystem(system);
    // Dropping the last reference destroys the system; the signal then has no listener left, and
    // dispatching does nothing.
    system.reset();
    EXPECT_NO_THROW(pause->dispatch(true));
    EXPECT_EQ(pause->numListeners(), 0);
}
