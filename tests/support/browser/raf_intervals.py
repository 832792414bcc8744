"""Frame intervals of a page in headless Chromium: median, p99 and count.

    python3 tests/support/browser/raf_intervals.py tests/support/browser/fixtures/empty.html --seconds 10
    python3 tests/support/browser/raf_intervals.py build-web/web/vyn.html --game --seconds 10

By default a script is injected that records the time between
requestAnimationFrame callbacks (from the callbacks' own timestamps). With
--game the page's own window.vynFrameIntervals (milliseconds between the
frames the game drew) is read instead. Either way the first --warmup seconds
after the load are left out, so loading does not count as a slow frame.

A local file is served over HTTP from its folder, as the page needs (a
WebAssembly module is not fetched from a file: URL).
"""

import argparse
import json
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from cdp import Browser  # noqa: E402
from serve import serve  # noqa: E402

_RECORD_CALLBACK_INTERVALS = """
new Promise(resolve => {
  const intervals = [];
  const end = performance.now() + %(ms)f;
  let last = null;
  function frame(time) {
    if (last !== null) intervals.push(time - last);
    last = time;
    if (time < end) requestAnimationFrame(frame); else resolve(intervals);
  }
  requestAnimationFrame(frame);
})
"""


def measure(url, seconds, game=False, warmup=1.0, width=1120, height=630):
    """The frame intervals (ms) seen over `seconds` after `warmup` seconds of the page."""
    with Browser(width=width, height=height) as browser:
        return measure_in(browser.page, url, seconds, game, warmup)


def measure_in(page, url, seconds, game=False, warmup=1.0):
    """measure() in a page of a browser that is already running."""
    page.navigate(url)
    try:
        if game:
            page.wait_for("Array.isArray(window.vynFrameIntervals)", timeout=30)
            time.sleep(warmup)
            start = page.evaluate("window.vynFrameIntervals.length")
            time.sleep(seconds)
            return page.evaluate(f"window.vynFrameIntervals.slice({start})")
        time.sleep(warmup)
        return page.evaluate(_RECORD_CALLBACK_INTERVALS % {"ms": seconds * 1000},
                             await_promise=True, timeout=seconds + 10)
    except Exception:
        sys.stderr.write(page.console_text() + "\n")
        raise


def summarize(intervals):
    """count, median, p99 (nearest rank), mean and max of a list of intervals."""
    if not intervals:
        return {"count": 0, "median": None, "p99": None, "mean": None, "max": None}
    ordered = sorted(intervals)
    count = len(ordered)
    middle = count // 2
    median = ordered[middle] if count % 2 else (ordered[middle - 1] + ordered[middle]) / 2
    p99 = ordered[max(0, -(-99 * count // 100) - 1)]  # the smallest value ≥ 99 % of them
    return {"count": count, "median": median, "p99": p99, "mean": sum(ordered) / count,
            "max": ordered[-1]}


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("page", help="a URL, or a local .html file to serve")
    parser.add_argument("--seconds", type=float, default=10.0)
    parser.add_argument("--warmup", type=float, default=1.0)
    parser.add_argument("--game", action="store_true",
                        help="read window.vynFrameIntervals instead of injecting a recorder")
    parser.add_argument("--width", type=int, default=1120)
    parser.add_argument("--height", type=int, default=630)
    parser.add_argument("--json", action="store_true", help="print the summary as JSON")
    args = parser.parse_args(argv)

    def run(url):
        return measure(url, args.seconds, args.game, args.warmup, args.width, args.height)

    if os.path.exists(args.page):
        folder, name = os.path.split(os.path.abspath(args.page))
        with serve(folder) as base_url:
            intervals = run(f"{base_url}/{name}")
    else:
        intervals = run(args.page)
    summary = summarize(intervals)
    if args.json:
        print(json.dumps(summary))
    elif summary["count"] == 0:
        print("no frames were recorded")
        return 1
    else:
        print(f"{summary['count']} intervals over {args.seconds:g} s: median "
              f"{summary['median']:.2f} ms, p99 {summary['p99']:.2f} ms, "
              f"mean {summary['mean']:.2f} ms, max {summary['max']:.2f} ms")
    return 0 if summary["count"] else 1


if __name__ == "__main__":
    sys.exit(main())
