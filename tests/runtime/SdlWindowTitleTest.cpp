// The real module's window takes each title the program sets while it runs,
// as the X server and so a window manager see it; the window found by its
// opening title is the one renamed, not a new one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "RuntimeModule.h"
#include "X11WindowName.h"
#include "tests/support/x11/VirtualDisplay.h"
#include "tests/support/x11/XClient.h"

namespace {

using vyn::testing::Primitives;
using vyn::testing::RuntimeModule;
using vyn::testing::utf8WindowName;
using vyn::testing::VirtualDisplay;
using vyn::testing::WindowPrimitives;
using vyn::testing::XClient;

constexpr const char* openingTitle = "vyn title test: opening";

// The titles set one after another, once the window has shown the one before.
const char* const titles[] = {
    "vyn title test: level.json *",
    "Vyn editor — /levels/café.json *",
    "Vyn editor — /levels/caf\xE9.json",  // a Latin-1 file name
    "",
};
// What the window shows for each.
const char* const shownTitles[] = {
    "vyn title test: level.json *",
    "Vyn editor — /levels/café.json *",
    "Vyn editor — /levels/caf\uFFFD.json",
    "",
};

struct Session {
    const Primitives* rt = nullptr;
    const WindowPrimitives* window = nullptr;
    XClient* x = nullptr;
    std::string display;
    rt_node* stage = nullptr;
    XClient::WindowId found = 0;
    std::size_t set = 0;  // titles set so far
    // Per title: the window's name once it had changed.
    std::vector<std::string> shown;
    // Once the first title was shown: the windows of the new plain name
    // (WM_NAME, which a window manager without UTF-8 reads) and of the old.
    XClient::WindowId foundByNewName = 0;
    XClient::WindowId foundByOpeningName = 0;
    int polls = 0;
    bool gaveUp = false;
};

void onEvent(void* context, rt_event* event) {
    auto* s = static_cast<Session*>(context);
    if (event->type == RT_EVENT_QUIT) {
        s->rt->close();
        return;
    }
    if (event->type != RT_EVENT_POLL) return;
    s->rt->setNextWake(s->stage, 0.02);
    // A bound on the number of polls, not on time: about 20 s at 50 polls a second.
    if (++s->polls > 1000) {
        s->gaveUp = true;
        s->rt->close();
        return;
    }
    if (s->found == 0) {
        s->rt->renderStage(s->stage);
        s->found = s->x->find(openingTitle);
        if (s->found == 0) return;
    } else {
        // Wait until the server has the title set last.
        const std::optional<std::string> name = utf8WindowName(s->display, s->found);
        if (!name || *name != shownTitles[s->set - 1]) return;
        s->shown.push_back(*name);
        if (s->set == 1) {
            s->foundByNewName = s->x->find(titles[0]);
            s->foundByOpeningName = s->x->find(openingTitle);
        }
        if (s->set == std::size(titles)) {
            s->rt->close();
            return;
        }
    }
    s->window->setTitle(titles[s->set++]);
}

TEST(SdlWindowTitle, TheOpenWindowTakesEachTitleSet) {
    VirtualDisplay display;
    ASSERT_TRUE(display.ok()) << display.error();
    ASSERT_EQ(setenv("DISPLAY", display.name().c_str(), 1), 0);
    XClient x(display.name());
    ASSERT_TRUE(x.ok());

    RuntimeModule module(std::string(VYN_BIN_DIR) + "/libgfxrt.so");
    Primitives rt(module);
    WindowPrimitives window(module);

    // No window yet: the call changes nothing and does not fail.
    window.setTitle("vyn title test: too early");

    Session session;
    session.rt = &rt;
    session.window = &window;
    session.x = &x;
    session.display = display.name();
    rt_stage_handler handler{onEvent, &session};
    struct Start {
        Session* session;
        rt_stage_handler* handler;
    } start{&session, &handler};

    rt_main_frame_args args{};
    args.on_frame.fn = [](void* c, rt_main_frame* frame) {
        auto* st = static_cast<Start*>(c);
        const Primitives& p = *st->session->rt;
        st->session->stage = p.getFrameStage(frame);
        p.setStageHandler(st->session->stage, st->handler, 160, 100);
    };
    args.on_frame.context = &start;
    args.width = 160;
    args.height = 100;
    args.title = openingTitle;
    rt.createMainFrame(&args);

    EXPECT_FALSE(session.gaveUp) << "titles shown: " << session.shown.size() << " of " << std::size(titles);
    ASSERT_NE(session.found, 0u) << "no window titled " << openingTitle;
    ASSERT_EQ(session.shown.size(), std::size(titles));
    for (std::size_t i = 0; i < std::size(titles); ++i) {
        EXPECT_EQ(session.shown[i], shownTitles[i]) << "title " << i;
    }
    // The plain name follows too: the same window, renamed.
    EXPECT_EQ(session.foundByNewName, session.found);
    EXPECT_EQ(session.foundByOpeningName, 0u);

    // The window has closed: nothing to name.
    window.setTitle("vyn title test: too late");
}

}  // namespace
