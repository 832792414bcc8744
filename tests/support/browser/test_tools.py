"""Tests of the tools that drive headless Chromium against the browser page.

    python3 -m unittest discover -s tests/support/browser -p 'test_*.py'
"""

import contextlib
import io
import os
import random
import struct
import sys
import tempfile
import time
import unittest
import urllib.error
import urllib.request
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import cdp  # noqa: E402
import png  # noqa: E402
import raf_intervals  # noqa: E402
from serve import serve  # noqa: E402

FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures")


# --- a PNG encoder that filters its rows, written from the format's definition


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def _filtered(filter_type, row, prior, bpp):
    out = bytearray([filter_type])
    for i, value in enumerate(row):
        a = row[i - bpp] if i >= bpp else 0
        b = prior[i]
        c = prior[i - bpp] if i >= bpp else 0
        prediction = (0, a, b, (a + b) // 2, _paeth(a, b, c))[filter_type]
        out.append((value - prediction) % 256)
    return bytes(out)


def _encode(pixel_rows, width, colour_type, filter_types):
    """PNG bytes; row y is filtered with filter_types[y % len(filter_types)]."""
    bpp = 4 if colour_type == 6 else 3
    prior = bytes(width * bpp)
    raw = b""
    for y, row in enumerate(pixel_rows):
        raw += _filtered(filter_types[y % len(filter_types)], row, prior, bpp)
        prior = row
    return _png_file(struct.pack(">IIBBBBB", width, len(pixel_rows), 8, colour_type, 0, 0, 0),
                     zlib.compress(raw))


def _png_file(header, idat):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    return png.SIGNATURE + chunk(b"IHDR", header) + chunk(b"IDAT", idat) + chunk(b"IEND", b"")


def _random_rows(width, height, bpp, seed):
    generator = random.Random(seed)
    # Extremes make the modulo-256 sums wrap; random values reach every Paeth choice.
    values = [0, 1, 127, 128, 254, 255] + list(range(256))
    return [bytes(generator.choice(values) for _ in range(width * bpp)) for _ in range(height)]


def _drop_alpha(rows):
    return [bytes(b for i, b in enumerate(row) if i % 4 != 3) for row in rows]


class PngReadingTest(unittest.TestCase):
    def test_every_filter_type_in_rgb_and_rgba(self):
        width, height = 9, 7
        cases = [(name, [f]) for f, name in enumerate(("none", "sub", "up", "average", "paeth"))]
        cases.append(("a different filter on each row", [4, 0, 3, 1, 2]))
        for colour_type, bpp in ((2, 3), (6, 4)):
            rows = _random_rows(width, height, bpp, seed=colour_type)
            expected = png.Image(width, height, rows if bpp == 3 else _drop_alpha(rows))
            for name, filters in cases:
                with self.subTest(colour_type=colour_type, filters=name):
                    self.assertEqual(png.read_png(_encode(rows, width, colour_type, filters)), expected)

    def test_write_png_reads_back(self):
        image = png.Image(5, 3, _random_rows(5, 3, 3, seed=9))
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "picture.png")
            png.write_png(path, image)
            self.assertEqual(png.read_png(path), image)

    def test_refuses_what_it_cannot_read_right(self):
        good = _encode(_random_rows(4, 2, 3, seed=1), 4, 2, [0])
        damaged = bytearray(good)
        damaged[40] ^= 0xFF  # inside the IDAT body: the CRC no longer matches
        cases = {
            "not a PNG": b"GIF89a" + good[6:],
            "a damaged chunk": bytes(damaged),
            "cut short": good[:-20],
            "16 bits a channel": _png_file(struct.pack(">IIBBBBB", 1, 1, 16, 2, 0, 0, 0),
                                           zlib.compress(bytes(7))),
            "a palette": _png_file(struct.pack(">IIBBBBB", 1, 1, 8, 3, 0, 0, 0),
                                   zlib.compress(bytes(2))),
            "interlaced": _png_file(struct.pack(">IIBBBBB", 1, 1, 8, 2, 0, 0, 1),
                                    zlib.compress(bytes(4))),
            "too few pixels": _png_file(struct.pack(">IIBBBBB", 4, 2, 8, 2, 0, 0, 0),
                                        zlib.compress(bytes(13))),
            "an unknown filter": _png_file(struct.pack(">IIBBBBB", 1, 1, 8, 2, 0, 0, 0),
                                           zlib.compress(b"\x05abc")),
        }
        for name, data in cases.items():
            with self.subTest(name), self.assertRaises(ValueError):
                png.read_png(data)


# --- comparing pictures


def _picture(width, height, colour_at):
    return png.Image(width, height, [b"".join(bytes(colour_at(x, y)) for x in range(width))
                                     for y in range(height)])


BLUE, ORANGE = (30, 60, 200), (240, 150, 20)


def _split_at(edge_x):
    """Blue left of edge_x, orange from it on."""
    return _picture(24, 12, lambda x, y: BLUE if x < edge_x else ORANGE)


class CompareAwayFromEdgesTest(unittest.TestCase):
    def test_an_edge_may_move_by_up_to_the_margin(self):
        expected = _split_at(12)
        for shift, passes in ((0, True), (1, True), (-2, True), (2, True), (3, False), (-3, False)):
            with self.subTest(shift=shift):
                result = png.compare_away_from_edges(expected, _split_at(12 + shift), margin=2)
                self.assertEqual(result.ok, passes, str(result))
                # Columns 10..13 are near the edge; the other 20 columns are checked.
                self.assertEqual(result.checked, 20 * 12)

    def test_a_colour_change_away_from_edges_fails_and_is_located(self):
        expected = _split_at(12)
        actual = _picture(24, 12, lambda x, y: (200, 0, 0) if (x, y) == (4, 6) else
                          (BLUE if x < 12 else ORANGE))
        result = png.compare_away_from_edges(expected, actual)
        self.assertFalse(result.ok)
        self.assertEqual((result.differing, result.worst, result.worst_at), (1, 200, (4, 6)))
        self.assertIn("(4, 6)", str(result))

    def test_image_borders_are_not_edges(self):
        # A change in a corner is as much a fault as one in the middle.
        expected = png.Image.filled(10, 8, BLUE)
        for corner in ((0, 0), (9, 0), (0, 7), (9, 7)):
            with self.subTest(corner=corner):
                actual = _picture(10, 8, lambda x, y: ORANGE if (x, y) == corner else BLUE)
                result = png.compare_away_from_edges(expected, actual)
                self.assertEqual((result.checked, result.differing, result.worst_at), (80, 1, corner))

    def test_tolerance_is_per_channel_and_inclusive(self):
        expected = png.Image.filled(6, 6, (100, 100, 100))
        for change, passes in (((8, 0, 0), True), ((0, -8, 0), True), ((8, 8, -8), True),
                               ((0, 0, 9), False), ((-9, 0, 0), False)):
            with self.subTest(change=change):
                actual = png.Image.filled(6, 6, tuple(100 + d for d in change))
                self.assertEqual(png.compare_away_from_edges(expected, actual, tolerance=8).ok, passes)

    def test_a_gentle_gradient_is_checked_not_skipped(self):
        # Neighbours differ by 4 at most: within the tolerance, so no edge anywhere.
        expected = _picture(40, 4, lambda x, y: (x * 2, 0, 0))
        result = png.compare_away_from_edges(expected, expected, margin=2, tolerance=8)
        self.assertEqual(result.checked, 40 * 4)
        actual = _picture(40, 4, lambda x, y: (x * 2 + (20 if x == 20 else 0), 0, 0))
        self.assertEqual(png.compare_away_from_edges(expected, actual).worst_at, (20, 0))

    def test_sizes_must_agree(self):
        with self.assertRaisesRegex(ValueError, "24×12.*24×13"):
            png.compare_away_from_edges(_split_at(12), png.Image.filled(24, 13, BLUE))

    def test_difference_image_marks_differing_checked_and_skipped(self):
        expected = _split_at(12)
        actual = _picture(24, 12, lambda x, y: ORANGE if x >= 12 or (x, y) == (3, 3) else BLUE)
        difference = png.compare_away_from_edges(expected, actual).difference_image()
        self.assertEqual(difference.pixel(3, 3), (255, 0, 0))
        self.assertEqual(difference.pixel(3, 4), (128, 128, 128))
        self.assertEqual(difference.pixel(11, 4), (0, 0, 0))
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "difference.png")
            png.compare_away_from_edges(expected, actual).write_difference(path)
            self.assertEqual(png.read_png(path), difference)

    def test_full_size_pictures_compare(self):
        width, height = 1120, 630
        # Tiles of 40×30 pixels, each a flat colour: many edges, much interior.
        rows = [b"".join(bytes(((x // 40) * 20 % 256, (y // 30) * 15 % 256, 90)) for x in range(width))
                for y in range(height)]
        expected = png.Image(width, height, rows)
        changed = [bytearray(row) for row in rows]
        changed[100][3 * 500] ^= 0x40
        result = png.compare_away_from_edges(expected, png.Image(width, height, changed))
        self.assertEqual((result.differing, result.worst_at), (1, (500, 100)))


class SummaryTest(unittest.TestCase):
    def test_median_and_p99(self):
        cases = [
            ([5.0], 5.0, 5.0),
            ([3.0, 1.0], 2.0, 3.0),
            (list(range(1, 101)), 50.5, 99),  # the 99th of 100 values
            (list(range(1, 201)), 100.5, 198),
            ([16.7] * 99 + [50.0], 16.7, 16.7),  # one slow frame in 100 is the 1 %
            ([16.7] * 98 + [50.0, 60.0], 16.7, 50.0),
        ]
        for intervals, median, p99 in cases:
            with self.subTest(count=len(intervals)):
                summary = raf_intervals.summarize(intervals)
                self.assertEqual((summary["count"], summary["median"], summary["p99"]),
                                 (len(intervals), median, p99))
        self.assertEqual(raf_intervals.summarize([])["count"], 0)


# --- the server


class ServeTest(unittest.TestCase):
    def test_types_read_only_and_quiet(self):
        with tempfile.TemporaryDirectory() as folder:
            for name in ("game.wasm", "game.js", "font.woff2", "font.otf", "page.html"):
                with open(os.path.join(folder, name), "wb") as file:
                    file.write(b"\0asm" if name.endswith(".wasm") else b"x")
            log = io.StringIO()
            with contextlib.redirect_stderr(log), serve(folder) as base_url:
                self.assertTrue(base_url.startswith("http://127.0.0.1:"))
                for name, content_type in (("game.wasm", "application/wasm"),
                                           ("game.js", "text/javascript"),
                                           ("font.woff2", "font/woff2"),
                                           ("font.otf", "font/otf"),
                                           ("page.html", "text/html")):
                    with self.subTest(name), urllib.request.urlopen(f"{base_url}/{name}", timeout=5) as reply:
                        self.assertEqual(reply.headers.get_content_type(), content_type)
                with urllib.request.urlopen(f"{base_url}/game.wasm", timeout=5) as reply:
                    self.assertEqual(reply.read(), b"\0asm")
                for method in ("PUT", "POST", "DELETE"):
                    request = urllib.request.Request(f"{base_url}/new.txt", data=b"x", method=method)
                    with self.subTest(method), self.assertRaises(urllib.error.HTTPError) as refused:
                        urllib.request.urlopen(request, timeout=5)
                    self.assertEqual(refused.exception.code, 501)
            self.assertEqual(os.listdir(folder).count("new.txt"), 0)
            self.assertEqual(log.getvalue(), "")
        with self.assertRaisesRegex(FileNotFoundError, "no-such-folder"):
            with serve(os.path.join(folder, "no-such-folder")):
                pass


# --- the browser


class BrowserTest(unittest.TestCase):
    """One Chromium for all the tests here; each test loads its own page."""

    @classmethod
    def setUpClass(cls):
        cls._stack = contextlib.ExitStack()
        cls.base_url = cls._stack.enter_context(serve(FIXTURES))
        cls.browser = cls._stack.enter_context(cdp.Browser(width=320, height=200))
        cls.page = cls.browser.page

    @classmethod
    def tearDownClass(cls):
        cls._stack.close()

    def setUp(self):
        self.page.console_messages.clear()

    def run(self, result=None):
        # A failing test shows what the page said.
        problems = (lambda: len(result.failures) + len(result.errors)) if result else (lambda: 0)
        before = problems()
        outcome = super().run(result)
        if problems() > before and self.page.console_messages:
            sys.stderr.write(f"\n--- console of {self.id()} ---\n{self.page.console_text()}\n")
        return outcome

    def test_keys_and_clicks_reach_the_page(self):
        page = self.page
        page.navigate(self.base_url + "/keys.html")
        page.press("KeyD")
        page.key("ShiftLeft")
        page.press("KeyW")
        page.key("ShiftLeft", down=False)
        page.key("Space")
        page.key("Space", repeat=True)
        page.key("Space", down=False)
        for code in ("Enter", "Escape", "ArrowUp", "Digit1"):
            page.press(code)
        page.click(40 + 25, 30 + 10)
        page.click(10, 10)  # outside the canvas: not heard by it
        self.assertEqual(page.evaluate("events"), [
            "down KeyD d", 'typed "d"', "up KeyD",
            "down ShiftLeft Shift", "down KeyW W", 'typed "W"', "up KeyW", "up ShiftLeft",
            "down Space  ", 'typed " "', "down Space   repeat", 'typed " "', "up Space",
            "down Enter Enter", 'typed "Enter"', "up Enter",
            "down Escape Escape", "up Escape",
            "down ArrowUp ArrowUp", "up ArrowUp",
            "down Digit1 1", 'typed "1"', "up Digit1",
            "click 25 10 button 0",
        ])
        with self.assertRaisesRegex(ValueError, "KeyDD"):
            page.press("KeyDD")

    def test_evaluate_and_wait_for(self):
        page = self.page
        page.navigate(self.base_url + "/empty.html")
        self.assertEqual(page.evaluate("({list: [1, 'two', null], n: 2 ** 0.5})"),
                         {"list": [1, "two", None], "n": 2 ** 0.5})
        self.assertIsNone(page.evaluate("undefined"))
        self.assertEqual(page.evaluate("new Promise(r => setTimeout(() => r('later'), 50))",
                                       await_promise=True), "later")
        page.evaluate("setTimeout(() => { window.ready = 'yes' }, 200)")
        self.assertEqual(page.wait_for("window.ready", timeout=5), "yes")
        # Truthy as the page sees it.
        self.assertEqual(page.wait_for("[]"), [])
        with self.assertRaises(cdp.WaitTimeout):
            page.wait_for("NaN", timeout=0.2)
        # Throwing while the thing it reads does not exist yet only means "not yet".
        page.evaluate("setTimeout(() => { window.game = {frame: 3} }, 100)")
        self.assertEqual(page.wait_for("game.frame", timeout=5), 3)

    def test_failures_name_their_cause(self):
        page = self.page
        page.navigate(self.base_url + "/empty.html")
        with self.assertRaisesRegex(cdp.JavaScriptError, "Error: the page broke"):
            page.evaluate("throw new Error('the page broke')")
        with self.assertRaisesRegex(cdp.JavaScriptError, "rejected"):
            page.evaluate("Promise.reject(new Error('rejected'))", await_promise=True)
        with self.assertRaisesRegex(cdp.WaitTimeout, r"`window\.never === 1`.*last value: false"):
            page.wait_for("window.never === 1", timeout=0.3)
        with self.assertRaisesRegex(cdp.WaitTimeout, "`nothing.here`.*ReferenceError"):
            page.wait_for("nothing.here", timeout=0.3)
        # At once: waiting out this timeout would outlast the test's own.
        with self.assertRaisesRegex(cdp.JavaScriptError, "SyntaxError"):
            page.wait_for("1 +* 2", timeout=3600)
        with self.assertRaisesRegex(cdp.CDPError, "Page.nonsense"):
            page.call("Page.nonsense")
        with self.assertRaisesRegex(cdp.CDPError, "Runtime.evaluate: no reply within 0.2 s"):
            page.evaluate("new Promise(() => {})", await_promise=True, timeout=0.2)
        with self.assertRaisesRegex(cdp.NavigationError, "HTTP 404"):
            page.navigate(self.base_url + "/missing.html")

    def test_console_and_uncaught_errors_are_collected(self):
        page = self.page
        page.navigate(self.base_url + "/empty.html")
        page.evaluate("console.log('frame', 12, true); console.warn('slow');"
                      "setTimeout(() => { throw new Error('late failure') })")
        page.wait_for("true")
        deadline = time.monotonic() + 5
        while len(page.console_messages) < 3 and time.monotonic() < deadline:
            time.sleep(0.02)
        text = page.console_text()
        self.assertIn("console.log: frame 12 true", text)
        self.assertIn("console.warning: slow", text)
        self.assertIn("late failure", text)

    def test_screenshots_show_the_canvas_as_drawn(self):
        page = self.page
        page.navigate(self.base_url + "/keys.html")
        page.evaluate("""{
            const g = canvas.getContext('2d');
            g.fillStyle = 'rgb(10, 200, 30)'; g.fillRect(0, 0, 200, 100);
            g.fillStyle = 'rgb(250, 20, 120)'; g.fillRect(100, 50, 100, 50);
        }""")
        page.wait_for("new Promise(r => requestAnimationFrame(() => r(true)))")
        shot = png.read_png(page.screenshot())  # Chromium's own encoder, RGB
        self.assertEqual((shot.width, shot.height), (320, 200))
        self.assertEqual(shot.pixel(5, 5), (255, 255, 255))
        self.assertEqual(shot.pixel(40 + 50, 30 + 20), (10, 200, 30))
        self.assertEqual(shot.pixel(40 + 150, 30 + 75), (250, 20, 120))
        # The same canvas read out by the page (RGBA) and clipped from a screenshot.
        from_page = png.read_png(__import__("base64").b64decode(
            page.evaluate("canvas.toDataURL('image/png')").split(",", 1)[1]))
        clipped = png.read_png(page.screenshot(clip=(40, 30, 200, 100)))
        self.assertEqual(png.compare_away_from_edges(from_page, clipped, tolerance=0).differing, 0)
        self.assertEqual(from_page, clipped)

    def test_frame_intervals_of_an_empty_page(self):
        intervals = raf_intervals.measure_in(self.page, self.base_url + "/empty.html",
                                             seconds=0.5, warmup=0.1)
        summary = raf_intervals.summarize(intervals)
        self.assertGreater(summary["count"], 5)  # rAF runs in a headless window
        self.assertGreater(summary["median"], 1)

    def test_frame_intervals_given_by_the_page(self):
        # Only the intervals after the warm-up count.
        url = ("data:text/html,<script>window.vynFrameIntervals = [999, 999];"
               "setTimeout(() => setInterval(() => vynFrameIntervals.push(20), 20), 300)</script>")
        intervals = raf_intervals.measure_in(self.page, url, seconds=0.4, game=True, warmup=0.4)
        self.assertTrue(intervals)
        self.assertEqual(set(intervals), {20})


class BrowserLifetimeTest(unittest.TestCase):
    def test_cleans_up_on_error_and_reports_a_dead_chromium(self):
        with self.assertRaisesRegex(cdp.CDPError, "Runtime.evaluate: Chromium"):
            # At once: waiting out this timeout would outlast the test's own.
            with cdp.Browser(width=200, height=100, timeout=3600) as browser:
                folder, process = browser._folder, browser._process
                self.assertTrue(os.path.isdir(os.path.join(folder, "profile")))
                process.kill()
                browser.page.evaluate("1")
        self.assertIsNotNone(process.returncode)
        self.assertFalse(os.path.exists(folder))

    def test_a_missing_chromium_fails_at_once(self):
        with self.assertRaisesRegex(cdp.CDPError, "exited with 127"):
            cdp.Browser(chromium="/nonexistent/chromium", start_timeout=10)


if __name__ == "__main__":
    unittest.main()
