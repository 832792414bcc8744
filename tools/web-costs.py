#!/usr/bin/env python3
"""What the page costs, for docs/performance.md: its files' size under gzip -9,
and whether the game keeps up with the browser's animation frames.

    python3 tools/web-costs.py [--seconds 20]

In one headless Chromium: an empty page's requestAnimationFrame intervals
(the reference), then vyn.html with First light started from the title, the
intervals between the frames the game draws, each over the same time. Prints
the median and p99 of both and the ratio of the game's p99 to the empty
page's median. Run tools/web.sh first.
"""

import argparse
import gzip
import os
import sys
import time

SOURCE = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
sys.path.insert(0, os.path.join(SOURCE, "tests", "support", "browser"))

from cdp import Browser  # noqa: E402
from raf_intervals import measure_in, summarize  # noqa: E402
from serve import serve  # noqa: E402

WEB = os.path.join(SOURCE, "build-web", "web")
FIXTURES = os.path.join(SOURCE, "tests", "support", "browser", "fixtures")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--seconds", type=float, default=20.0)
    args = parser.parse_args()

    total = 0
    for name in sorted(os.listdir(WEB)):
        with open(os.path.join(WEB, name), "rb") as f:
            size = len(gzip.compress(f.read(), compresslevel=9))
        total += size
        print(f"{name}: {size / 1e6:.3f} MB with gzip -9")
    print(f"the page's files: {total / 1e6:.3f} MB with gzip -9")

    with Browser(width=1120, height=660) as browser, serve(FIXTURES) as fixtures, serve(WEB) as page_url:
        page = browser.page
        reference = summarize(measure_in(page, fixtures + "/empty.html", args.seconds))
        page.navigate(page_url + "/vyn.html")
        page.wait_for("document.title !== ''", timeout=60)
        time.sleep(1)
        page.press("Enter")
        page.wait_for("Array.isArray(window.vynFrameIntervals)", timeout=30)
        time.sleep(1)
        start = page.evaluate("window.vynFrameIntervals.length")
        time.sleep(args.seconds)
        game = summarize(page.evaluate(f"window.vynFrameIntervals.slice({start})"))
    print(f"empty page: {reference['count']} frames, median {reference['median']:.2f} ms, "
          f"p99 {reference['p99']:.2f} ms")
    print(f"First light: {game['count']} frames, median {game['median']:.2f} ms, p99 {game['p99']:.2f} ms")
    print(f"the game's p99 / the empty page's median: {game['p99'] / reference['median']:.3f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
