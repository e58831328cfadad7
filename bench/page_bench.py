#!/usr/bin/python3
"""How large the browser page is and how soon it is ready, set beside its targets.

Opens roxcust.html from disk in a fresh headless Chromium (a new profile each
time) again and again and reads the page's own mark of the moment it is ready,
measured from the navigation's start: the first load in a new browser, as a
user meets it, and a second load in the same browser. Prints the page's size
and the median and maximum of both, then the targets: a page under 2 MB,
ready within 1 s.

usage: bench/page_bench.py [--page build/web/web/roxcust.html] [--runs 10]
(Debian's python3 with python3-selenium, chromium and chromium-driver; build
the page first: cmake --preset web && cmake --build --preset web)
"""

import argparse
import os
import platform
import shutil
import statistics
import sys
import tempfile

sys.dont_write_bytecode = True  # no __pycache__ beside the sources
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web"))
import headless_chromium  # noqa: E402

SIZE_LIMIT = 2_000_000  # bytes
READY_LIMIT = 1000  # ms


def processor():
    try:
        with open("/proc/cpuinfo") as info:
            for line in info:
                if line.startswith("model name"):
                    return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return platform.processor() or "unknown processor"


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--page", default=os.path.join(root, "build/web/web/roxcust.html"))
    parser.add_argument("--runs", type=int, default=10)
    args = parser.parse_args()
    why = headless_chromium.missing()
    if why:
        sys.exit(f"cannot measure: {why}")
    if not os.path.exists(args.page):
        sys.exit(f"no {args.page}: build the web preset first")

    url = headless_chromium.page_url(args.page)
    first, second = [], []
    for _ in range(args.runs):
        profile = tempfile.mkdtemp(prefix="roxcust_bench_")
        driver = headless_chromium.start(profile)
        try:
            first.append(headless_chromium.open_page(driver, url))
            second.append(headless_chromium.open_page(driver, url))
        finally:
            driver.quit()
            shutil.rmtree(profile, ignore_errors=True)

    size = os.path.getsize(args.page)
    print(f"measured on {processor()}, {os.cpu_count()} processors; {platform.platform()}")
    print(f"page             {size:>10} bytes ({size / 1e6:.2f} MB)")
    for name, times in (("ready, new", first), ("ready, again", second)):
        print(
            f"{name:<16} median {statistics.median(times):7.1f} ms   max {max(times):7.1f} ms"
            f"   ({len(times)} runs)"
        )
    print("targets")
    for what, value, limit in (
        ("page under 2 MB", f"{size / 1e6:.2f} MB", size < SIZE_LIMIT),
        ("ready within 1 s (max, new browser)", f"{max(first):.0f} ms", max(first) < READY_LIMIT),
    ):
        print(f"  {what:<40} {value:<12} {'holds' if limit else 'MISSED'}")


if __name__ == "__main__":
    main()
