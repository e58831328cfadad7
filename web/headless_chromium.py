"""Debian's Chromium, headless, driven through python3-selenium, for the page's
tests (web/page_test.py) and its benchmark (bench/page_bench.py).

The flags keep Chromium from reaching out on its own (without them it tries
the network at every start); --no-sandbox is passed only as root, where the
sandbox cannot start. Every browser gets a fresh profile folder.
"""

import os
import pathlib
import shutil

FLAGS = [
    "--headless",
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--window-size=1200,1000",
]


def missing():
    """Why Chromium cannot be driven here, or None."""
    if not shutil.which("chromium") or not shutil.which("chromedriver"):
        return "no chromium or chromedriver (Debian's chromium, chromium-driver)"
    try:
        import selenium  # noqa: F401
    except ImportError:
        return "this python3 has no selenium (Debian's python3-selenium, for /usr/bin/python3)"
    return None


def start(profile, logs=False):
    """A headless Chromium whose profile lives in the folder `profile`; with
    `logs`, it keeps its console and performance (network) logs."""
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service

    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium")
    flags = FLAGS + [f"--user-data-dir={profile}"]
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        flags.append("--no-sandbox")
    for flag in flags:
        options.add_argument(flag)
    if logs:
        options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
    return webdriver.Chrome(service=Service(shutil.which("chromedriver")), options=options)


def page_url(path):
    return pathlib.Path(path).resolve().as_uri()


def open_page(driver, url):
    """Loads the page and waits until it says it is ready; returns the time
    from navigation to ready, in milliseconds (the page's own mark)."""
    from selenium.webdriver.support.ui import WebDriverWait

    driver.get(url)
    WebDriverWait(driver, 10).until(
        lambda d: d.execute_script("return document.documentElement.dataset.state") == "ready"
    )
    return driver.execute_script(
        "return performance.getEntriesByName('roxcust-ready')[0].startTime"
    )
