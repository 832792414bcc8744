// The web module's sound: the mixer renders into the page's audio output,
// which asks for it on the page's own thread (vyn_web_render), so that no
// lock is needed. The page may play only after the player's first key or
// click; until then the output stays silent and the voices wait in the mixer.
#include <cstdio>
#include <memory>
#include <vector>

#include "runtime/common/Export.h"
#include "runtime/contract/gfxrt.h"
#include "runtime/sound/Mixer.h"
#include "runtime/web/WebPage.h"

namespace {

struct Output {
    std::unique_ptr<gfxrt::sound::Mixer> mixer;
    std::vector<float> buffer;
};

Output& output() {
    static Output* instance = new Output();
    return *instance;
}

}  // namespace

extern "C" {

__attribute__((used, visibility("default"))) float* vyn_web_render(int frames) {
    Output& out = output();
    if (!out.mixer || frames <= 0) return nullptr;
    out.buffer.resize(static_cast<std::size_t>(frames) * 2);
    out.mixer->render(out.buffer.data(), frames);
    return out.buffer.data();
}
}

// NOLINTBEGIN(bugprone-reserved-identifier): the primitives' exported names
GFXRT_EXPORT int rt_audio_open__1(rt_audio_args* args) {
    if (!args) return 0;
    Output& out = output();
    if (!out.mixer) {
        const int rate = args->rate > 0 ? args->rate : 48000;
        const int frames = args->buffer_frames > 0 ? args->buffer_frames : 512;
        const int opened = vyn_page_open_audio(rate, frames);
        if (opened <= 0) {
            std::snprintf(args->error, sizeof args->error, "%s", "the page has no audio output");
            return 0;
        }
        // The page plays at its own rate; the mixer makes sound at that rate.
        out.mixer = std::make_unique<gfxrt::sound::Mixer>(opened);
    }
    return 1;
}

GFXRT_EXPORT int rt_sound_play__1(const rt_sound* sound) {
    return sound && output().mixer ? output().mixer->play(*sound) : 0;
}

GFXRT_EXPORT void rt_sound_change__2(int voice, const rt_sound* sound) {
    if (sound && output().mixer) output().mixer->change(voice, *sound);
}

GFXRT_EXPORT void rt_sound_stop__1(int voice) {
    if (output().mixer) output().mixer->stop(voice);
}

GFXRT_EXPORT void rt_audio_set_volume__2(int bus, double volume) {
    if (output().mixer) output().mixer->setVolume(bus, volume);
}

GFXRT_EXPORT void rt_audio_pause__1(int paused) {
    if (output().mixer) output().mixer->setPaused(paused != 0);
}
// NOLINTEND(bugprone-reserved-identifier)
