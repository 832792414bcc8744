// What one voice sounds like, rendered offline through the mixer: its wave
// and pitch, the slide, the envelope, the filter, the tremolo, the detune,
// the noise share, and a change gliding to new values.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "runtime/sound/Mixer.h"
#include "tests/support/sound/SoundProbe.h"

namespace {

using gfxrt::sound::Mixer;
using vyn::testing::allZero;
using vyn::testing::peak;
using vyn::testing::rate;
using vyn::testing::render;
using vyn::testing::rms;
using vyn::testing::tone;
using vyn::testing::upwardCrossings;
using vyn::testing::window;

// The peak level in the two milliseconds around `t`.
double levelAt(const std::vector<float>& samples, double t) { return peak(window(samples, t - 0.001, t + 0.001)); }

// The expected levels are the RMS of a wave peaking at 1: sine sqrt(1/2), triangle and saw
// sqrt(1/3), square 1. One upward crossing per cycle means one second at 440 Hz should give 440 ±
// 1.
TEST(Voice, EachWaveHasItsPitchAndLevel) {
    const struct {
        int wave;
        const char* name;
        double rms;
    } waves[] = {
        {RT_WAVE_SINE, "sine", std::sqrt(0.5)},
        {RT_WAVE_TRIANGLE, "triangle", std::sqrt(1.0 / 3)},
        {RT_WAVE_SQUARE, "square", 1.0},
        {RT_WAVE_SAW, "saw", std::sqrt(1.0 / 3)},
    };
    for (const auto& w : waves) {
        SCOPED_TRACE(w.name);
        Mixer mixer(rate);
        ASSERT_GT(mixer.play(tone(w.wave, 440)), 0);
        const std::vector<float> second = render(mixer, 1.0);
        EXPECT_NEAR(upwardCrossings(second), 440, 1);
        EXPECT_NEAR(rms(second), w.rms, 0.03);
        EXPECT_LE(peak(second), 1.05);
    }
}

// A mixer made fresh renders the same noise every time. With frequency 0 the noise crosses zero
// more than 8000 times a second. Its level matches that of values spread evenly between -1 and 1.
TEST(Voice, NoiseIsTheSameEveryTimeAndChangesOncePerCycleOfItsFrequency) {
    const auto noise = [](double frequency) {
        Mixer mixer(rate);
        EXPECT_GT(mixer.play(tone(RT_WAVE_NOISE, frequency)), 0);
        return render(mixer, 1.0);
    };
    const std::vector<float> white = noise(0);
    EXPECT_EQ(white, noise(0));
    EXPECT_NEAR(rms(white), std::sqrt(1.0 / 3), 0.03);
    EXPECT_GT(upwardCrossings(white), 8000);

    // At 1000 Hz each upward crossing needs a new value, and a new value comes at most once per
    // cycle, so there can be at most 1000 crossings in a second.
    const std::vector<float> low = noise(1000);
    EXPECT_NEAR(rms(low), std::sqrt(1.0 / 3), 0.05);
    EXPECT_LE(upwardCrossings(low), 1000);
    EXPECT_GT(upwardCrossings(low), 200);
}

// The slide takes 0.5 s to go from 200 Hz to 800 Hz, because 200 * 16^0.5 = 800. Over the first
// 0.05 s it makes about 200 * (16^0.05 - 1) / ln 16 ≈ 10.7 cycles.
TEST(Voice, SlidesExponentiallyToItsEndFrequencyAndStaysThere) {
    Mixer mixer(rate);
    rt_sound s = tone(RT_WAVE_SINE, 200, 2);
    s.frequency_end = 800;
    s.slide = 0.5;
    ASSERT_GT(mixer.play(s), 0);
    const std::vector<float> samples = render(mixer, 1.5);
    EXPECT_NEAR(upwardCrossings(window(samples, 0, 0.05)), 10.5, 1.5);
    // 200 * 16^t Hz: some 40 cycles from 0.2 s to 0.3 s (a straight line
    // from 200 to 800 Hz would make 50).
    EXPECT_NEAR(upwardCrossings(window(samples, 0.2, 0.3)), 40, 2);
    // Once the slide is over, the pitch stays at frequency_end for the second that follows.
    EXPECT_NEAR(upwardCrossings(window(samples, 0.5, 1.5)), 800, 1);
}

// The stages follow one another: delay 0 to 0.1 s, attack 0.1 to 0.2, decay to the sustain 0.2 to
// 0.3, hold 0.3 to 0.5, release 0.5 to 0.6. Each ramp is linear, so halfway down the decay the
// level is (1 + 0.5) / 2 = 0.75.
TEST(Voice, TheEnvelopeShapesTheLevelAndTheVoiceEndsAfterItsRelease) {
    Mixer mixer(rate);
    rt_sound s = tone(RT_WAVE_SINE, 1000);
    s.delay = 0.1;
    s.attack = 0.1;
    s.decay = 0.1;
    s.sustain = 0.5;
    s.hold = 0.2;
    s.release = 0.1;
    s.volume = 0.8;
    ASSERT_GT(mixer.play(s), 0);
    const std::vector<float> samples = render(mixer, 1.0);
    // The window stops just short of 0.1 s, so the first sample of the attack is not counted.
    EXPECT_TRUE(allZero(window(samples, 0, 0.0999)));
    const struct {
        double t;
        double level;  // of the envelope, before the volume
    } shape[] = {
        {0.15, 0.5},                 // half way up the attack
        {0.2, 1.0},                  // its top
        {0.25, 0.75},                // half way down the decay
        {0.35, 0.5},                 // the sustain, held
        {0.49, 0.5},  {0.55, 0.25},  // half way through the release
    };
    for (const auto& p : shape) {
        SCOPED_TRACE(p.t);
        EXPECT_NEAR(levelAt(samples, p.t), 0.8 * p.level, 0.03);
    }
    // The voice is still heard in the last millisecond of its release and is silent just after it.
    // It has also left the pool by the time the render ends.
    EXPECT_GT(peak(window(samples, 0.59, 0.5999)), 0);
    EXPECT_TRUE(allZero(window(samples, 0.6001, 1.0)));
    EXPECT_EQ(mixer.playing(), 0);
}

// tone() gives hold -1, so the voice holds its sustain of 0.8 for as long as it plays. After stop,
// the release falls linearly from that level: halfway through its 0.05 s it is 0.4.
TEST(Voice, AHeldVoiceSoundsUntilStoppedThenFadesOverItsRelease) {
    Mixer mixer(rate);
    rt_sound s = tone(RT_WAVE_TRIANGLE, 500);
    s.sustain = 0.8;
    s.release = 0.05;
    const int id = mixer.play(s);
    ASSERT_GT(id, 0);
    EXPECT_NEAR(peak(window(render(mixer, 3.0), 2.9, 3.0)), 0.8, 0.01);
    EXPECT_EQ(mixer.playing(), 1);

    mixer.stop(id);
    const std::vector<float> after = render(mixer, 0.5);
    EXPECT_NEAR(levelAt(after, 0.025), 0.4, 0.03);
    EXPECT_TRUE(allZero(window(after, 0.0501, 0.5)));
    EXPECT_EQ(mixer.playing(), 0);
}

// A stop during the delay frees the voice at once, with no render in between, and no sample of it
// is ever heard.
TEST(Voice, AVoiceStoppedBeforeItsDelayIsOverIsNeverHeard) {
    Mixer mixer(rate);
    rt_sound s = tone(RT_WAVE_SQUARE, 300, 0.1);
    s.delay = 0.5;
    const int id = mixer.play(s);
    ASSERT_GT(id, 0);
    EXPECT_TRUE(allZero(render(mixer, 0.2)));
    mixer.stop(id);
    EXPECT_EQ(mixer.playing(), 0);
    EXPECT_TRUE(allZero(render(mixer, 1.0)));
}

// A cutoff of 0 leaves the wave unfiltered. A 500 Hz cutoff must take more than 90% of a 4000 Hz
// square's level, while a 5000 Hz cutoff must keep more than 90% of a 100 Hz square's. The level
// is measured from 0.1 s to 0.5 s.
TEST(Voice, TheLowPassFilterTakesTheHighsAndLeavesTheLows) {
    const auto level = [](double frequency, double cutoff) {
        Mixer mixer(rate);
        rt_sound s = tone(RT_WAVE_SQUARE, frequency);
        s.cutoff = cutoff;
        EXPECT_GT(mixer.play(s), 0);
        return rms(window(render(mixer, 0.5), 0.1, 0.5));
    };
    const double open = level(4000, 0);
    EXPECT_LT(level(4000, 500), 0.1 * open);
    EXPECT_GT(level(100, 5000), 0.9 * level(100, 0));
}

// The slide of 1 s moves the cutoff from 200 to 10000 as it does the pitch. After the slide, from
// 1.5 s to 1.9 s, the level stays within 15% of where it was at the end of the slide, so the
// cutoff stays at its end value.
TEST(Voice, TheCutoffSlidesWithThePitch) {
    Mixer mixer(rate);
    rt_sound s = tone(RT_WAVE_NOISE, 0, 2);
    s.cutoff = 200;
    s.cutoff_end = 10000;
    s.slide = 1;
    ASSERT_GT(mixer.play(s), 0);
    const std::vector<float> samples = render(mixer, 2.0);
    const double closed = rms(window(samples, 0, 0.1));
    const double opened = rms(window(samples, 0.95, 1.0));
    EXPECT_LT(closed, 0.3 * opened);
    EXPECT_NEAR(rms(window(samples, 1.5, 1.9)), opened, 0.15 * opened);
}

// Depth 0.5 takes up to half of the level away, so the level swings between 0.5 and 1, five times
// a second. The level is read every 5 ms. A swell is counted when the level drops below 0.6, and
// the next one can only be counted after the level has gone back above 0.9.
TEST(Voice, TheTremoloTakesItsDepthAwayAtItsRate) {
    Mixer mixer(rate);
    rt_sound s = tone(RT_WAVE_SINE, 1000);
    s.tremolo_rate = 5;
    s.tremolo_depth = 0.5;
    ASSERT_GT(mixer.play(s), 0);
    const std::vector<float> samples = render(mixer, 1.0);
    double lowest = 1;
    double highest = 0;
    int swells = 0;
    bool low = false;
    for (double t = 0.005; t < 1.0; t += 0.005) {
        const double level = levelAt(samples, t);
        lowest = std::min(lowest, level);
        highest = std::max(highest, level);
        if (!low && level < 0.6) {
            low = true;
            ++swells;
        } else if (low && level > 0.9) {
            low = false;
        }
    }
    EXPECT_NEAR(lowest, 0.5, 0.02);
    EXPECT_NEAR(highest, 1.0, 0.02);
    EXPECT_EQ(swells, 5);
}

// Two sines 4 Hz apart cancel out and add up again four times a second, so the level passes near
// silence and near full level. The troughs are 250 ms apart and the level is read every 5 ms.
TEST(Voice, ADetunedSecondOscillatorBeatsAgainstTheFirst) {
    Mixer mixer(rate);
    rt_sound s = tone(RT_WAVE_SINE, 1000);
    s.detune = 0.004;  // 1004 Hz: four beats a second
    ASSERT_GT(mixer.play(s), 0);
    const std::vector<float> samples = render(mixer, 1.0);
    double lowest = 1;
    double highest = 0;
    for (double t = 0.005; t < 1.0; t += 0.005) {
        lowest = std::min(lowest, levelAt(samples, t));
        highest = std::max(highest, levelAt(samples, t));
    }
    EXPECT_LT(lowest, 0.05);
    EXPECT_GT(highest, 0.95);
}

// Half the output is the sine, at the same phase as in the pure render, and the other half is
// noise. Taking away half the pure wave leaves noise at half the level of full noise, 0.5 *
// sqrt(1/3).
TEST(Voice, TheNoiseShareReplacesThatShareOfTheWave) {
    Mixer pure(rate);
    Mixer mixed(rate);
    rt_sound s = tone(RT_WAVE_SINE, 440);
    ASSERT_GT(pure.play(s), 0);
    s.noise = 0.5;
    ASSERT_GT(mixed.play(s), 0);
    const std::vector<float> wave = render(pure, 1.0);
    const std::vector<float> both = render(mixed, 1.0);
    std::vector<float> rest(wave.size());
    for (std::size_t i = 0; i < wave.size(); ++i) rest[i] = both[i] - 0.5F * wave[i];
    EXPECT_NEAR(rms(rest), 0.5 * std::sqrt(1.0 / 3), 0.02);
}

// The first 2 ms after the change still peak above 0.6, so the volume glides down rather than
// jumping to 0.25. From 50 ms on, the voice plays 880 Hz at a peak of 0.25.
TEST(Voice, AChangeGlidesToTheNewPitchAndVolume) {
    Mixer mixer(rate);
    const int id = mixer.play(tone(RT_WAVE_SINE, 440));
    ASSERT_GT(id, 0);
    (void)render(mixer, 0.5);
    rt_sound next = tone(RT_WAVE_SINE, 880);
    next.volume = 0.25;
    mixer.change(id, next);
    const std::vector<float> samples = render(mixer, 1.05);
    EXPECT_GT(peak(window(samples, 0, 0.002)), 0.6);  // still on its way down
    EXPECT_NEAR(upwardCrossings(window(samples, 0.05, 1.05)), 880, 1);
    EXPECT_NEAR(peak(window(samples, 0.05, 1.05)), 0.25, 0.005);
}

TEST(Voice, AChangeEndsTheSlideAndMovesTheFilter) {
    Mixer mixer(rate);
    rt_sound s = tone(RT_WAVE_SQUARE, 200);
    s.frequency_end = 2000;
    s.slide = 1;
    s.cutoff = 200;
    const int id = mixer.play(s);
    ASSERT_GT(id, 0);
    const double filtered = rms(window(render(mixer, 0.1), 0.05, 0.1));
    rt_sound next = tone(RT_WAVE_SQUARE, 300);  // cutoff 0: the filter opens
    mixer.change(id, next);
    const std::vector<float> samples = render(mixer, 1.0);
    EXPECT_NEAR(upwardCrossings(window(samples, 0.5, 1.0)), 150, 1);
    EXPECT_GT(rms(window(samples, 0.5, 1.0)), 0.9);
    EXPECT_LT(filtered, 0.5);

    next.cutoff = 200;  // and closes again
    mixer.change(id, next);
    EXPECT_LT(rms(window(render(mixer, 0.5), 0.1, 0.5)), 0.5);
}

// The 0.01 s tone has ended within the first 0.1 s. A change sent to its id afterward does not
// bring it back.
TEST(Voice, AChangeToAVoiceThatEndedChangesNothing) {
    Mixer mixer(rate);
    const int id = mixer.play(tone(RT_WAVE_SINE, 440, 0.01));
    ASSERT_GT(id, 0);
    EXPECT_FALSE(allZero(render(mixer, 0.1)));
    mixer.change(id, tone(RT_WAVE_SINE, 440));
    EXPECT_EQ(mixer.playing(), 0);
    EXPECT_TRUE(allZero(render(mixer, 0.1)));
}

}  // namespace
