#!/usr/bin/env python3
"""roxcust.html in real browsers, opened from disk with no server.

Chromium (Debian's chromium and chromium-driver, driven through
python3-selenium): the page gets ready; its controls are named as the files
they take and are reached with the keyboard; ROX.CFG opens through its input
and by dropping, shows in the text pane and saves back byte for byte; every
code of testdata/code_page_932.txt converts through the page's converter as
recorded; and after each test the browser's logs hold no console error and no
http, https or ws request. Firefox (which Debian ships without a driver): a
headless screenshot of the page that is not blank.

Screenshots and the figures measured (page size, time to ready) go to --out.
Exits 77, which CTest counts as skipped, when the browser or selenium is
missing (1 with ROX_REQUIRE_BROWSERS=1, as CI sets it).

usage: page_test.py --browser chromium|firefox --page HTML --testdata DIR
                    --examples DIR --out DIR
"""

import argparse
import base64
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import zlib

sys.dont_write_bytecode = True  # no __pycache__ beside the sources
import headless_chromium  # noqa: E402

SKIPPED = 77
ARGS = None


def skip(why):
    # CI installs the browsers and asks for the tests to run.
    if os.environ.get("ROX_REQUIRE_BROWSERS") == "1":
        print(f"failed: {why}, and ROX_REQUIRE_BROWSERS=1")
        sys.exit(1)
    print(f"skipped: {why}")
    sys.exit(SKIPPED)


def read_bytes(path):
    with open(path, "rb") as file:
        return file.read()


def code_page_932(testdata):
    """The recorded table: code bytes to character, character to preferred code."""
    decode, encode = {}, {}
    with open(os.path.join(testdata, "code_page_932.txt"), encoding="ascii") as text:
        for line in text:
            fields = line.split()
            code = bytes.fromhex(fields[0])
            character = chr(int(fields[1][2:], 16))
            decode[code] = character
            if len(fields) == 2:
                encode[character] = code
    return decode, encode


def decode_shift_jis(data, decode):
    """Shift-JIS bytes as text by the recorded table (every byte here converts)."""
    text, at = [], 0
    while at < len(data):
        width = 2 if data[at] in range(0x81, 0xA0) or data[at] in range(0xE0, 0xFD) else 1
        text.append(decode[data[at : at + width]])
        at += width
    return "".join(text)


def distinct_colours(png_path, enough):
    """How many distinct pixels a PNG shows, counted up to `enough`."""
    data = read_bytes(png_path)
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return 0
    at, chunks, header = 8, [], None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at : at + 8])
        body = data[at + 8 : at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    channels = {2: 3, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace != 0:
        raise ValueError(f"unexpected PNG form: depth {depth}, colour type {colour}")
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    previous = bytearray(stride)
    seen = set()
    for row in range(height):
        start = row * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1 : start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                best = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + best) & 0xFF
        seen.update(bytes(line[i : i + channels]) for i in range(0, stride, channels))
        if len(seen) >= enough:
            return len(seen)
        previous = line
    return len(seen)


class ChromiumPageTest(unittest.TestCase):
    """The page in headless Chromium."""

    @classmethod
    def setUpClass(cls):
        cls.profile = tempfile.mkdtemp(prefix="roxcust_chromium_")
        cls.downloads = os.path.join(cls.profile, "downloads")
        os.mkdir(cls.downloads)
        cls.driver = headless_chromium.start(os.path.join(cls.profile, "profile"), logs=True)
        cls.driver.set_script_timeout(120)
        cls.driver.execute_cdp_cmd(
            "Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": cls.downloads}
        )
        cls.page_url = headless_chromium.page_url(ARGS.page)
        cls.decode, cls.encode = code_page_932(ARGS.testdata)
        cls.ready_ms = []  # each load's time from navigation to ready

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        shutil.rmtree(cls.profile, ignore_errors=True)

    def setUp(self):
        for name in os.listdir(self.downloads):
            os.remove(os.path.join(self.downloads, name))
        self.open_page()

    def tearDown(self):
        self.assert_quiet()

    # --- helpers ---------------------------------------------------------------------

    def open_page(self):
        # The first load of a fresh browser is the one a user waits for.
        self.ready_ms.append(headless_chromium.open_page(self.driver, self.page_url))

    def element(self, element_id):
        from selenium.webdriver.common.by import By

        return self.driver.find_element(By.ID, element_id)

    def status(self):
        return self.element("status").text

    def assert_quiet(self):
        """No request to the network and no console error."""
        requests, sockets = [], []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                requests.append(message["params"]["request"]["url"])
            elif message["method"] == "Network.webSocketCreated":
                sockets.append(message["params"]["url"])
        # The log must have seen the page itself, or it proves nothing.
        self.assertIn(self.page_url, requests)
        network = [
            url
            for url in requests + sockets
            if url.split(":", 1)[0].lower() in ("http", "https", "ws", "wss")
        ]
        errors = [
            entry["message"]
            for entry in self.driver.get_log("browser")
            if entry["level"] in ("SEVERE", "ERROR")
        ]
        self.assertEqual({"network": [], "console errors": []},
                         {"network": network, "console errors": errors})

    def drop(self, name, data):
        self.driver.execute_script(
            """
            const [name, base64] = arguments;
            const binary = atob(base64);
            const bytes = Uint8Array.from(binary, (c) => c.charCodeAt(0));
            const files = new DataTransfer();
            files.items.add(new File([bytes], name));
            for (const type of ['dragover', 'drop']) {
              document.body.dispatchEvent(new DragEvent(type,
                  {dataTransfer: files, bubbles: true, cancelable: true}));
            }
            """,
            name,
            base64.b64encode(data).decode("ascii"),
        )

    def wait_for_status(self, words):
        from selenium.webdriver.support.ui import WebDriverWait

        WebDriverWait(self.driver, 10).until(lambda d: words in self.status())

    def saved(self, name):
        """The bytes of a finished download."""
        path = os.path.join(self.downloads, name)
        for _ in range(100):
            if os.path.exists(path) and not os.path.exists(path + ".crdownload"):
                return read_bytes(path)
            time.sleep(0.1)
        self.fail(f"no download of {name}: {os.listdir(self.downloads)}")

    def pane_text(self):
        return self.driver.execute_script("return document.getElementById('cfg-text').value")

    # --- tests -----------------------------------------------------------------------

    def test_ready_named_and_reached_by_keyboard(self):
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.keys import Keys

        size = os.path.getsize(ARGS.page)
        first, *later = self.ready_ms
        figures = f"page {size} bytes ({size / 1e6:.2f} MB); ready {first:.0f} ms after navigation"
        figures += " in a fresh browser"
        if later:
            figures += f", at most {max(later):.0f} ms in {len(later)} loads after it"
        figures += "\n"
        print("figures:", figures, end="")
        with open(os.path.join(ARGS.out, "figures.txt"), "w") as out:
            out.write(figures)
        self.assertIn("Ready", self.status())

        names = {
            "open-exe": "ROX.EXE",
            "open-cfg": "ROX.CFG",
            "open-image": "disk image",
            "cfg-text": "ROX.CFG text",
        }
        for element_id, name in names.items():
            self.assertEqual(name, self.element(element_id).accessible_name, element_id)
        self.assertIn("ROX.CFG", self.element("save-cfg").accessible_name)

        # Tab from the page's start visits every control in reading order.
        reached = []
        for _ in range(12):
            ActionChains(self.driver).send_keys(Keys.TAB).perform()
            reached.append(self.driver.switch_to.active_element.get_attribute("id"))
        order = [element_id for element_id in reached if element_id in [*names, "save-cfg"]]
        self.assertEqual([*names, "save-cfg"], order[:5])

    def test_config_opened_edited_and_saved(self):
        from selenium.webdriver.common.keys import Keys

        path = os.path.join(ARGS.examples, "ROX.CFG")
        original = read_bytes(path)
        self.element("open-cfg").send_keys(path)
        self.wait_for_status("Shift-JIS")
        expected = decode_shift_jis(original, self.decode).replace("\r\n", "\n")
        self.assertEqual(expected, self.pane_text())
        self.driver.save_screenshot(os.path.join(ARGS.out, "chromium_text.png"))

        pane = self.element("cfg-text")
        pane.send_keys(Keys.CONTROL, Keys.END)
        pane.send_keys("ROX@EDITTOPLINE=\u7de8\u96c6")
        self.element("save-cfg").send_keys(Keys.ENTER)  # the keyboard, not the mouse
        self.assertEqual(original + b"ROX@EDITTOPLINE=\x95\xd2\x8f\x57", self.saved("ROX.CFG"))

        # A character with no Shift-JIS code: said, with its line, and not saved.
        pane.send_keys(Keys.CONTROL, Keys.END)
        pane.send_keys(Keys.ENTER, ";caf\u00e9")
        os.remove(os.path.join(self.downloads, "ROX.CFG"))
        self.element("save-cfg").click()
        self.wait_for_status("U+00E9")
        lines = original.count(b"\n") + 2
        self.assertIn(f"line {lines}", self.status())
        self.assertEqual([], os.listdir(self.downloads))

    def test_dropped_files(self):
        executable = read_bytes(os.path.join(ARGS.examples, "ROX.EXE"))
        label = "\uff23\uff26\uff27\u60c5\u5831\0"
        offset = executable.find(b"".join(self.encode[c] for c in label))
        self.assertGreater(offset, 0)
        self.drop("ROX.EXE", executable)
        self.wait_for_status(f"offset 0x{offset:X}")

        # A UTF-8 file is read as UTF-8 and saved as it came.
        text = decode_shift_jis(read_bytes(os.path.join(ARGS.examples, "ROX.CFG")), self.decode)
        utf8 = text.encode("utf-8")
        self.drop("ROX.CFG", utf8)
        self.wait_for_status("UTF-8")
        self.assertEqual(text.replace("\r\n", "\n"), self.pane_text())
        self.element("save-cfg").click()
        self.assertEqual(utf8, self.saved("ROX.CFG"))

        # Bytes that are no Shift-JIS text are shown as U+FFFD, and counted.
        self.drop("BAD.CFG", b"ROX@TAB=4\r\n;\x85\x40\r\n")
        self.wait_for_status("no Shift-JIS: 1)")
        self.assertEqual("ROX@TAB=4\n;\ufffd@\n", self.pane_text())

    def test_every_code_converts_as_recorded(self):
        # Through a fresh instance of the page's own module, made by the
        # page's loader from the page's data block: one line per code that
        # converts, as testdata/code_page_932.txt records them.
        described = self.driver.execute_async_script(
            """
            const done = arguments[arguments.length - 1];
            const binary = atob(document.getElementById('rox-module').textContent.trim());
            const wasmBinary = Uint8Array.from(binary, (c) => c.charCodeAt(0));
            const hex = (bytes) => Array.from(bytes,
                (b) => b.toString(16).toUpperCase().padStart(2, '0')).join('');
            createRoxModule({wasmBinary}).then((m) => {
              const buffer = m._rox_alloc(8);
              const run = (name, bytes) => {
                m.HEAPU8.set(bytes, buffer);
                const result = m['_rox_' + name](buffer, bytes.length);
                const data = m._rox_output_data();
                return [result, m.HEAPU8.slice(data, data + m._rox_output_size())];
              };
              const lines = [];
              const describe = (code) => {
                const [decoded, utf8] = run('shift_jis_to_utf8', code);
                if (decoded !== 0) return;
                const point = new TextDecoder().decode(utf8).codePointAt(0);
                const [encoded, back] = run('utf8_to_shift_jis', utf8);
                let line = hex(code) + ' U+' + point.toString(16).toUpperCase().padStart(4, '0');
                if (encoded !== 0) line += ' none';
                else if (hex(back) !== hex(code)) line += ' ' + hex(back);
                lines.push(line);
              };
              for (let first = 0; first <= 0xff; ++first) {
                const lead = (first >= 0x81 && first <= 0x9f) || (first >= 0xe0 && first <= 0xfc);
                if (!lead) { describe([first]); continue; }
                for (let second = 0; second <= 0xff; ++second) describe([first, second]);
              }
              done(lines.join('\\n') + '\\n');
            }, (error) => done('failed: ' + error));
            """
        )
        with open(os.path.join(ARGS.testdata, "code_page_932.txt"), encoding="ascii") as text:
            recorded = text.read()
        if described != recorded:
            with open(os.path.join(ARGS.out, "code_page_932.txt"), "w") as out:
                out.write(described)
            first = next(
                (a, b)
                for a, b in zip(recorded.splitlines() + ["(end)"], described.splitlines() + ["(end)"])
                if a != b
            )
            self.fail(f"the page converts otherwise: recorded {first[0]!r}, page {first[1]!r}")


class FirefoxScreenshotTest(unittest.TestCase):
    """The page in headless Firefox: drawn, not blank."""

    def test_screenshot_is_not_blank(self):
        profile = tempfile.mkdtemp(prefix="roxcust_firefox_")
        try:
            with open(os.path.join(profile, "user.js"), "w") as prefs:
                # Firefox's own reaching out (updates, region, remote
                # settings, safe browsing) turned off, as Chromium's flags do.
                for name, value in (
                    ("app.update.enabled", "false"),
                    ("browser.region.network.url", '""'),
                    ("browser.region.update.enabled", "false"),
                    ("browser.safebrowsing.downloads.enabled", "false"),
                    ("browser.safebrowsing.malware.enabled", "false"),
                    ("browser.safebrowsing.phishing.enabled", "false"),
                    ("browser.shell.checkDefaultBrowser", "false"),
                    ("browser.startup.homepage_override.mstone", '"ignore"'),
                    ("datareporting.policy.dataSubmissionEnabled", "false"),
                    ("extensions.update.enabled", "false"),
                    ("network.captive-portal-service.enabled", "false"),
                    ("network.connectivity-service.enabled", "false"),
                    ("services.settings.server", '"data:,"'),
                    ("toolkit.telemetry.reportingpolicy.firstRun", "false"),
                ):
                    prefs.write(f'user_pref("{name}", {value});\n')
            shot = os.path.join(ARGS.out, "firefox.png")
            if os.path.exists(shot):
                os.remove(shot)
            run = subprocess.run(
                [
                    shutil.which("firefox"),
                    "--headless",
                    "--no-remote",
                    "--profile",
                    profile,
                    "--window-size=1200,1000",
                    "--screenshot",
                    shot,
                    headless_chromium.page_url(ARGS.page),
                ],
                capture_output=True,
                text=True,
                timeout=120,
            )
            print(run.stdout + run.stderr, end="")
            self.assertEqual(0, run.returncode, run.stderr)
            self.assertTrue(os.path.exists(shot), run.stderr)
            self.assertGreaterEqual(distinct_colours(shot, 16), 16, "a blank screenshot")
        finally:
            shutil.rmtree(profile, ignore_errors=True)


def main():
    global ARGS
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--browser", choices=("chromium", "firefox"), required=True)
    parser.add_argument("--page", required=True)
    parser.add_argument("--testdata", required=True)
    parser.add_argument("--examples", required=True)
    parser.add_argument("--out", required=True)
    ARGS = parser.parse_args()
    os.makedirs(ARGS.out, exist_ok=True)

    if ARGS.browser == "chromium":
        why = headless_chromium.missing()
        if why:
            skip(f"{why}; {sys.executable}")
        tests = ChromiumPageTest
    else:
        if not shutil.which("firefox"):
            skip("no firefox (Debian's firefox-esr)")
        tests = FirefoxScreenshotTest
    suite = unittest.defaultTestLoader.loadTestsFromTestCase(tests)
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    sys.exit(0 if result.wasSuccessful() else 1)


if __name__ == "__main__":
    main()
