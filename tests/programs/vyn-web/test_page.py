"""The page (vyn.html) in headless Chromium plays as the desktop plays.

Runs against the page built by tools/web.sh and the desktop programs of the
test build, whose folders CTest passes in VYN_WEB_DIR and VYN_BIN. Each test
loads the page afresh (a page runs one program): with ?test it plays
nothing until the test asks, through window.vynTest.
"""

import base64
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.abspath(os.path.join(HERE, "..", "..", ".."))
sys.path.insert(0, os.path.join(SOURCE, "tests", "support", "browser"))

from cdp import Browser  # noqa: E402
import png  # noqa: E402
from serve import serve  # noqa: E402

WEB = os.environ.get("VYN_WEB_DIR", os.path.join(SOURCE, "build-web", "web"))
BIN = os.environ.get("VYN_BIN", os.path.join(SOURCE, "build-test", "bin"))
SCRIPTS = os.path.join(SOURCE, "tests", "replay", "scripts")


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


class Desktop:
    """The desktop's programs, each run with player folders of the test's own."""

    def __init__(self, folder):
        self.folder = folder
        self.env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(folder, "config"),
                        XDG_DATA_HOME=os.path.join(folder, "data"), SDL_AUDIODRIVER="dummy")

    def replay(self, *words):
        done = subprocess.run([os.path.join(BIN, "vyn-replay"), *words], env=self.env, capture_output=True,
                              text=True, timeout=300)
        if done.returncode != 0:
            raise AssertionError("vyn-replay %s failed: %s" % (" ".join(words), done.stderr))


class Page:
    """vyn.html?test in a page of its own, ready to run."""

    def __init__(self, browser, url):
        self.page = browser.page
        self.page.navigate(url + "/vyn.html?test")
        self.page.evaluate("vynTest.ready", await_promise=True, timeout=60)

    def run(self, files, words, outputs, timeout=120):
        """Runs the program with the words; its status and the outputs' texts."""
        self.start(files, words, outputs)
        return self.finish(timeout)

    def start(self, files, words, outputs):
        self.page.evaluate("window.pageRun = vynTest.run(%s, %s, %s).then(r => JSON.stringify(r)); true"
                           % (json.dumps(files), json.dumps(words), json.dumps(outputs)))

    def finish(self, timeout=120):
        result = json.loads(self.page.evaluate("window.pageRun", await_promise=True, timeout=timeout))
        return result["status"], result["files"]


class PagePlaysAsTheDesktop(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not os.path.exists(os.path.join(WEB, "vyn.wasm")):
            raise AssertionError("no page in %s: tools/web.sh builds it" % WEB)
        cls.folder = tempfile.mkdtemp(prefix="vyn-page-test-")
        cls.server = serve(WEB)
        cls.url = cls.server.__enter__()
        cls.browser = Browser(width=1120, height=660)
        cls.browser.__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.browser.__exit__(None, None, None)
        cls.server.__exit__(None, None, None)
        shutil.rmtree(cls.folder, ignore_errors=True)

    def setUp(self):
        self.desktop = Desktop(tempfile.mkdtemp(dir=self.folder))

    def failure_context(self):
        return "\n--- the page's console:\n" + self.browser.page.console_text()

    def test_first_lights_winning_script_gives_the_desktops_trace_and_first_frame(self):
        script = os.path.join(SCRIPTS, "first-light.txt")
        trace = os.path.join(self.desktop.folder, "trace.txt")
        shot = os.path.join(self.desktop.folder, "first.png")
        self.desktop.replay("--trace", trace, "--shot", "1:" + shot, script)

        page = Page(self.browser, self.url)
        status, files = page.run({"/tmp/script.txt": read(script)},
                                 ["replay", "--trace", "/tmp/trace.txt", "--shot", "1:/tmp/first.png",
                                  "/tmp/script.txt"], ["/tmp/trace.txt"])
        self.assertEqual(status, 0, self.failure_context())
        self.assertEqual(files["/tmp/trace.txt"], read(trace), "the page's trace differs" + self.failure_context())

        drawn = png.read_png(base64.b64decode(page.page.evaluate("vynTest.png('/tmp/first.png')")))
        comparison = png.compare_away_from_edges(png.read_png(shot), drawn, margin=2, tolerance=8)
        if not comparison.ok:
            difference = os.path.join(tempfile.gettempdir(), "vyn-page-first-frame-difference.png")
            comparison.write_difference(difference)
            self.fail("the page's first frame differs from the desktop's: %s (differences: %s)"
                      % (comparison, difference))

    def test_every_script_gives_the_desktops_trace(self):
        # The game's own level and the shipped ones, rewinding and the front
        # end among them: whatever the page's math library, the same bits.
        for name in sorted(os.listdir(SCRIPTS)):
            with self.subTest(script=name):
                script = os.path.join(SCRIPTS, name)
                trace = os.path.join(self.desktop.folder, name + ".trace")
                self.desktop.replay("--trace", trace, script)
                page = Page(self.browser, self.url)
                status, files = page.run({"/tmp/script.txt": read(script)},
                                         ["replay", "--trace", "/tmp/trace.txt", "/tmp/script.txt"],
                                         ["/tmp/trace.txt"])
                self.assertEqual(status, 0, self.failure_context())
                self.assertEqual(files["/tmp/trace.txt"], read(trace), name + self.failure_context())

    def test_a_run_played_in_the_page_replays_on_the_desktop_to_its_trace(self):
        page = Page(self.browser, self.url)
        page.start({}, ["--record", "/tmp/run.txt", "--trace", "/tmp/trace.txt"], ["/tmp/run.txt", "/tmp/trace.txt"])
        keys = page.page
        keys.wait_for("document.title !== ''", timeout=30)
        time.sleep(0.5)
        # The title's first item, First light; then run right, jump, turn
        # into the beam and steer it up, all by the keys' places.
        keys.press("Enter")
        time.sleep(0.5)
        for code, held in (("KeyD", 0.8), ("KeyW", 0.2), ("KeyA", 0.5), ("ShiftLeft", 0.3), ("KeyS", 0.2),
                           ("KeyW", 0.2)):
            keys.key(code, down=True)
            time.sleep(held)
            keys.key(code, down=False)
            time.sleep(0.1)
        keys.evaluate("vynTest.quit()")
        status, files = page.finish()
        self.assertEqual(status, 0, self.failure_context())
        run, live = files["/tmp/run.txt"], files["/tmp/trace.txt"]
        self.assertIn("down D", run)
        self.assertIn("down W", run)

        recording = os.path.join(self.desktop.folder, "run.txt")
        with open(recording, "w", encoding="utf-8") as f:
            f.write(run)
        replayed = os.path.join(self.desktop.folder, "trace.txt")
        self.desktop.replay("--trace", replayed, recording)
        self.assertEqual(read(replayed), live, "the desktop replays the page's run otherwise")

    def test_a_pad_plays_through_the_browsers_gamepad_interface(self):
        page = Page(self.browser, self.url)
        pad = page.page
        # A pad in the browser's standard layout, worked by the test.
        pad.evaluate("""window.testPad = {index: 0, connected: true, axes: [0, 0, 0, 0],
                         buttons: Array.from({length: 17}, () => ({pressed: false, value: 0}))};
                        navigator.getGamepads = () => [window.testPad]; true""")
        page.start({}, ["--record", "/tmp/run.txt", "--trace", "/tmp/trace.txt"], ["/tmp/run.txt", "/tmp/trace.txt"])
        pad.wait_for("document.title !== ''", timeout=30)
        time.sleep(0.5)
        # A on the title plays First light; the d-pad's right runs; A jumps.
        for button, held in ((0, 0.2), (15, 0.8), (0, 0.2)):
            pad.evaluate("testPad.buttons[%d] = {pressed: true, value: 1}; true" % button)
            time.sleep(held)
            pad.evaluate("testPad.buttons[%d] = {pressed: false, value: 0}; true" % button)
            time.sleep(0.3)
        pad.evaluate("vynTest.quit()")
        status, files = page.finish()
        self.assertEqual(status, 0, self.failure_context())
        run = files["/tmp/run.txt"]
        # The pad's input reaches the recording as the game's keys.
        for line in ("down ENTER", "down D", "down W"):
            self.assertIn(line, run)
        games = [json.loads(line)["game"] for line in files["/tmp/trace.txt"].splitlines() if '"game"' in line]
        self.assertGreater(max(game["player"]["x"] for game in games), 10, "the d-pad ran nowhere")

    def test_a_run_the_player_opens_is_watched_with_every_frame_drawn(self):
        script = read(os.path.join(SCRIPTS, "the-well.txt"))
        tab = self.browser.page
        tab.navigate(self.url + "/vyn.html")
        # As the page keeps a run the player picked for its next start.
        tab.evaluate("sessionStorage.setItem('vyn-run', %s); true" % json.dumps(script))
        tab.navigate(self.url + "/vyn.html")
        tab.wait_for("document.getElementById('message').style.display === 'flex'", timeout=120)
        self.assertEqual(tab.evaluate("document.getElementById('message').textContent"),
                         "The run has ended. Reload the page to play.")
        trace = os.path.join(self.desktop.folder, "trace.txt")
        self.desktop.replay("--trace", trace, os.path.join(SCRIPTS, "the-well.txt"))
        updates = len(read(trace).splitlines())
        # One drawn frame per update: the intervals between them.
        self.assertGreaterEqual(tab.evaluate("window.vynFrameIntervals.length"), updates - 1, self.failure_context())

    def test_a_hidden_page_pauses_its_game(self):
        page = Page(self.browser, self.url)
        tab = page.page
        page.start({}, ["--trace", "/tmp/trace.txt"], ["/tmp/trace.txt"])
        tab.wait_for("document.title !== ''", timeout=30)
        time.sleep(0.5)
        tab.press("Enter")
        time.sleep(0.5)
        # The tab hidden as the browser hides it, and shown again.
        for state in ("hidden", "visible"):
            tab.evaluate("Object.defineProperty(document, 'visibilityState', {get: () => '%s', configurable: true});"
                         "document.dispatchEvent(new Event('visibilitychange')); true" % state)
            time.sleep(0.5)
        tab.evaluate("vynTest.quit()")
        status, files = page.finish()
        self.assertEqual(status, 0, self.failure_context())
        screens = [json.loads(line)["screen"] for line in files["/tmp/trace.txt"].splitlines()]
        self.assertIn("playing", screens)
        self.assertEqual(screens[-1], "paused", "the game went on behind the hidden tab")

    def test_a_run_recorded_on_the_desktop_plays_in_the_page_to_its_trace(self):
        recording, live = self.record_on_the_desktop()
        page = Page(self.browser, self.url)
        status, files = page.run({"/tmp/run.txt": recording}, ["replay", "--trace", "/tmp/trace.txt", "/tmp/run.txt"],
                                 ["/tmp/trace.txt"])
        self.assertEqual(status, 0, self.failure_context())
        self.assertEqual(files["/tmp/trace.txt"], live, "the page plays the desktop's run otherwise")

    def record_on_the_desktop(self):
        """vyn played on an X server of the test's own: its recording and its live trace."""
        for program in ("Xvfb", "openbox", "xdotool"):
            if shutil.which(program) is None:
                self.skipTest("%s is not installed (tools/setup.sh installs it)" % program)
        read_end, write_end = os.pipe()
        server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x720x24", "-nolisten",
                                   "tcp"], pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)
        os.close(write_end)
        processes = [server]
        try:
            # The server writes its display's number, then a line break,
            # once it takes connections.
            number = b""
            while not number.endswith(b"\n"):
                more = os.read(read_end, 16)
                if not more:
                    break
                number += more
            os.close(read_end)
            self.assertTrue(number.strip(), "the X server did not start")
            display = ":" + number.decode().strip()
            env = dict(self.desktop.env, DISPLAY=display)
            processes.append(subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=subprocess.DEVNULL,
                                              stderr=subprocess.DEVNULL))
            run = os.path.join(self.desktop.folder, "desktop-run.txt")
            trace = os.path.join(self.desktop.folder, "desktop-trace.txt")
            game = subprocess.Popen([os.path.join(BIN, "vyn"), "--record", run, "--trace", trace], env=env,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            processes.append(game)

            def xdotool(*words):
                subprocess.run(["xdotool", *words], env=env, check=True, timeout=30, stdout=subprocess.DEVNULL)

            xdotool("search", "--sync", "--name", "^Vyn")
            time.sleep(1.0)
            xdotool("key", "Return")
            time.sleep(0.5)
            for key, held in (("d", 0.8), ("w", 0.2), ("a", 0.4), ("Shift_L", 0.3)):
                xdotool("keydown", key)
                time.sleep(held)
                xdotool("keyup", key)
                time.sleep(0.1)
            window = subprocess.run(["xdotool", "search", "--name", "^Vyn"], env=env, capture_output=True,
                                    text=True, timeout=30).stdout.split()[0]
            xdotool("windowclose", window)
            _, errors = game.communicate(timeout=60)
            self.assertEqual(game.returncode, 0, errors)
            recording = read(run)
            self.assertIn("down D", recording)
            return recording, read(trace)
        finally:
            for process in reversed(processes):
                if process.poll() is None:
                    process.terminate()
                    try:
                        process.wait(timeout=10)
                    except subprocess.TimeoutExpired:
                        process.kill()


if __name__ == "__main__":
    unittest.main()
