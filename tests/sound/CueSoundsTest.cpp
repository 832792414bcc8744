// The cues as the module's synthesiser makes them, rendered offline: each
// sounds unlike the others (in length or in pitch), a bounce climbs with
// the flight, and the ambience rises as the moon falls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "runtime/sound/Mixer.h"
#include "sound/CueSounds.h"
#include "tests/support/sound/SoundProbe.h"

namespace {

using components::Cue;
using components::CueKind;

// How a cue sounds, measured: how long it is heard and how high it is.
struct Heard {
    // The time from the first to the last sample louder than 1e-3.
    double seconds = 0;
    // Upward zero crossings per second over the time it is heard: the
    // frequency of a plain wave.
    double pitch = 0;
};

// All of a cue's tones are played at once in a fresh mixer, and only the first 4 s are rendered.
// The base() of the reverse search points one past the last audible sample, so [first, last)
// covers exactly the audible part.
Heard hear(const std::vector<gfx::display::Tone>& tones) {
    using namespace vyn::testing;
    gfxrt::sound::Mixer mixer(rate);
    for (const auto& tone : tones) mixer.play(tone);
    const auto samples = render(mixer, 4);
    const auto audible = [](float s) { return std::abs(s) > 1e-3; };
    const auto first = std::find_if(samples.begin(), samples.end(), audible);
    const auto last = std::find_if(samples.rbegin(), samples.rend(), audible).base();
    // A cue that is never heard measures as zero, and the first test then reports it as not heard.
    if (first >= last) return {};
    const double seconds = static_cast<double>(last - first) / rate;
    return {seconds, upwardCrossings({first, last}) / seconds};
}

struct Named {
    std::string name;
    Cue cue;
};

const std::vector<Named> cues = {
    {"jump", {CueKind::jump}},
    {"land", {CueKind::land}},
    {"beam", {CueKind::beam}},
    {"bounce", {CueKind::bounce, 0, 1, false}},
    {"steered bounce", {CueKind::bounce, 0, 1, true}},
    {"shard", {CueKind::shard, 0, 1}},
    {"last shard", {CueKind::lastShard, 0, 4}},
    {"victory", {CueKind::victory}},
    {"shake", {CueKind::shake}},
    {"game over", {CueKind::gameOver}},
    {"menu move", {CueKind::menuMove}},
    {"menu select", {CueKind::menuSelect}},
};

// True when a and b are further apart than `by` times the larger of the two. With by 0.15, 1.0 and
// 0.8 differ (0.2 > 0.15), while 1.0 and 0.9 do not.
bool differ(double a, double b, double by) { return std::abs(a - b) > by * std::max(a, b); }

}  // namespace

// Every cue must be heard for more than 20 ms, and each pair must differ by more than 15% in
// length or more than 10% in pitch.
TEST(CueSounds, EachCueDiffersFromEveryOtherInLengthOrPitch) {
    std::vector<Heard> heard;
    for (const auto& named : cues) {
        heard.push_back(hear(sound::tonesOf(named.cue)));
        EXPECT_GT(heard.back().seconds, 0.02) << named.name << " is not heard";
    }
    for (std::size_t a = 0; a < cues.size(); ++a) {
        for (std::size_t b = a + 1; b < cues.size(); ++b) {
            EXPECT_TRUE(differ(heard[a].seconds, heard[b].seconds, 0.15) || differ(heard[a].pitch, heard[b].pitch, 0.1))
                << cues[a].name << " (" << heard[a].seconds << " s, " << heard[a].pitch << " Hz) and " << cues[b].name
                << " (" << heard[b].seconds << " s, " << heard[b].pitch << " Hz)";
        }
    }
}

// Each of counts 1 to 8 must ring at least 3% higher than the one before. The first count is
// compared with 0, so any pitch passes for it.
TEST(CueSounds, EachBounceOfAFlightRingsHigherThanTheLast) {
    double last = 0;
    for (int count = 1; count <= 8; ++count) {
        const double pitch = hear(sound::tonesOf({CueKind::bounce, 0, count})).pitch;
        EXPECT_GT(pitch, last * 1.03) << "bounce " << count;
        last = pitch;
    }
}

// A negative hold keeps the tone playing until it is stopped, as tone()'s default of -1 does.
TEST(CueSounds, TheRewindHoldsUntilStoppedAndTheEndOfOneSoundsNothing) {
    EXPECT_LT(sound::rewindTone().hold, 0);
    EXPECT_TRUE(sound::tonesOf({CueKind::rewindEnd}).empty());
    EXPECT_EQ(sound::tonesOf({CueKind::rewind}).size(), 1u);
}

// Nine moods are checked, with fall going from 0 to 2 in quarter steps. Pitch and cutoff must rise
// at every step. Tremolo must be present only when shaking, which is set once fall passes 1.
TEST(CueSounds, TheAmbienceRisesAndBrightensAsTheMoonFallsAndThrobsOnceItShakes) {
    double pitch = 0;
    double cutoff = 0;
    for (double fall = 0; fall <= 2; fall += 0.25) {
        const components::MoonMood moon{fall, true, fall > 1};
        const auto tone = sound::ambienceTone(moon);
        EXPECT_EQ(tone.bus, RT_BUS_AMBIENCE);
        EXPECT_LT(tone.hold, 0) << "held";
        EXPECT_GT(tone.frequency, pitch) << fall;
        EXPECT_GT(tone.cutoff, cutoff) << fall;
        EXPECT_EQ(tone.tremolo_depth > 0, moon.shaking) << fall;
        pitch = tone.frequency;
        cutoff = tone.cutoff;
    }
}
