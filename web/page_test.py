#!/usr/bin/env python3
"""roxcust.html in real browsers, opened from disk with no server.

Chromium (Debian's chromium and chromium-driver, driven through
python3-selenium): the page gets ready; its controls are named as the files
they take and are reached with the keyboard; ROX.CFG opens through its input
and by dropping, shows in the text pane and saves back byte for byte, a
file whose first line declares its encoding read as roxcust reads it; the
settings form has a control for every key, named as the file writes the key
and described in both languages; form edits made with the keyboard rewrite
only their keys' lines, and the ROX.EXE saved after them is the one roxcust
(--roxcust, built for this machine) patches from the saved ROX.CFG; pane
edits move the form, and a mistake typed in the pane has its finding beside
its line; lines whose bytes no text gives back keep their bytes; a disk
image made by mkfs.fat and mcopy opens with its files listed and saves
patched in place, byte for byte the image roxcust patches in place from the
same files; files that are not what the page needs, and patches inside an
image that roxcust refuses (a write-protected D88, a block past the
executable's end), are refused in roxcust's own words; every code of
testdata/code_page_932.txt converts through the page's converter as
recorded; and after each test the browser's logs hold no console error and
no http, https or ws request. Firefox (which Debian ships without a
driver): a headless screenshot of the page that is not blank.

Screenshots and the figures measured (page size, time to ready, the time
from a keystroke to its finding beside the line, the patch of a 1 MiB
executable) go to --out.
Exits 77, which CTest counts as skipped, when the browser or selenium is
missing (1 with ROX_REQUIRE_BROWSERS=1, as CI sets it).

usage: page_test.py --browser chromium|firefox --page HTML --testdata DIR
                    --examples DIR --roxcust PROGRAM --out DIR
"""

import argparse
import base64
import json
import os
import re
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
SOURCES = None  # the project's root, beside --testdata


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


def roxcust_on(files, result, *args):
    """What the command line does in a folder of its own that holds `files`
    (name: bytes): its exit status, what it said (UTF-8) and the file
    `result` after it."""
    with tempfile.TemporaryDirectory(prefix="roxcust_page_") as folder:
        for name, data in files.items():
            with open(os.path.join(folder, name), "wb") as out:
                out.write(data)
        run = subprocess.run([ARGS.roxcust, *args], cwd=folder, capture_output=True,
                             env={"LANG": "ja_JP.UTF-8", "PATH": "/usr/bin:/bin", "TZ": "UTC"})
        return run.returncode, (run.stdout + run.stderr).decode("utf-8"), read_bytes(
            os.path.join(folder, result))


def roxcust(exe, cfg, *args):
    """What the command line does with `exe` and `cfg` (None: no ROX.CFG) in
    a folder of their own, the executable after it last."""
    files = {"ROX.EXE": exe} if cfg is None else {"ROX.EXE": exe, "ROX.CFG": cfg}
    return roxcust_on(files, "ROX.EXE", *args)


# The block's label: "ＣＦＧ情報" in Shift-JIS and a NUL.
LABEL = bytes.fromhex("826282658266 8FEE 95F1 00".replace(" ", ""))
BLOCK_SIZE = 8240


def synthetic_executable(size, label_at):
    """A viewer executable as the tests make one: MZ, filler, the label and
    room for the block, a tail; `size` bytes in all."""
    filler = bytes((i * 7 + 3) & 0xFF for i in range(size))
    block = LABEL + bytes(BLOCK_SIZE - len(LABEL))
    return b"MZ" + filler[2:label_at] + block + filler[label_at + BLOCK_SIZE : size]


def entry_at(image, name):
    """Where the directory entry `name` (11 bytes, as stored) is in an image."""
    at = image.find(name)
    assert at >= 0 and at % 32 == 0, name
    return at


def dos_entry(image, name):
    """The time and date words of the directory entry `name` in an image."""
    return struct.unpack_from("<HH", image, entry_at(image, name) + 0x16)


ARCHIVE = 0x20  # the directory entry's attribute that DOS sets on every write


def fat_floppy(files):
    """A 1.44 MB floppy made by mkfs.fat with `files` (name: bytes) copied
    into its root by mcopy, or None without dosfstools and mtools."""
    tools = [shutil.which(tool) for tool in ("mkfs.fat", "mcopy")]
    if not all(tools):
        return None
    with tempfile.TemporaryDirectory(prefix="roxcust_page_") as folder:
        image = os.path.join(folder, "floppy.img")
        subprocess.run([tools[0], "-C", image, "1440"], check=True, capture_output=True)
        for name, data in files.items():
            host = os.path.join(folder, name)
            with open(host, "wb") as out:
                out.write(data)
            subprocess.run([tools[1], "-m", "-i", image, host, "::" + name], check=True,
                           capture_output=True, env={"MTOOLS_SKIP_CHECK": "1", "PATH": "/usr/bin:/bin"})
        return read_bytes(image)


def d88_of(raw, write_protected):
    """The D88 image of a 1.44 MB floppy's bytes: 18 sectors of 512 bytes a
    track, two tracks a cylinder."""
    sectors, size = 18, 512
    header = bytearray(0x2B0)
    header[0x1A] = 0x10 if write_protected else 0
    header[0x1B] = 0x20  # 2HD
    tracks = bytearray()
    for track in range(len(raw) // (sectors * size)):
        struct.pack_into("<I", header, 0x20 + 4 * track, len(header) + len(tracks))
        for r in range(1, sectors + 1):
            tracks += struct.pack("<BBBBHBBB5sH", track // 2, track % 2, r, 2, sectors, 0, 0, 0, bytes(5), size)
            at = (track * sectors + r - 1) * size
            tracks += raw[at : at + size]
    struct.pack_into("<I", header, 0x1C, len(header) + len(tracks))
    return bytes(header + tracks)


def first_difference(a, b):
    """The offset of the first byte where `a` and `b` differ, None where they do not."""
    if a == b:
        return None
    return next((i for i, (x, y) in enumerate(zip(a, b)) if x != y), min(len(a), len(b)))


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

    def sjis(self, text):
        return b"".join(self.encode[c] for c in text)

    def control(self, key):
        """The form's control of a key or list section, found by its visible label."""
        element_id = self.driver.execute_script(
            """
            const key = arguments[0];
            for (const label of document.querySelectorAll('label.key-name, caption.key-name')) {
              if (label.textContent === key) return label.htmlFor || label.parentElement.id;
            }
            return null;
            """,
            key,
        )
        self.assertIsNotNone(element_id, key)
        return self.element(element_id)

    def open_example(self):
        path = os.path.abspath(os.path.join(ARGS.examples, "ROX.CFG"))
        self.element("open-cfg").send_keys(path)
        self.wait_for_status("Shift-JIS")
        return read_bytes(path)

    def save(self, name, button="save-cfg"):
        for old in os.listdir(self.downloads):
            os.remove(os.path.join(self.downloads, old))
        self.element(button).click()
        return self.saved(name)

    def write_file(self, name, data):
        path = os.path.join(self.profile, name)
        with open(path, "wb") as out:
            out.write(data)
        return path

    def figure(self, line):
        """A figure measured, kept in --out/figures.txt beside the others."""
        print("figures:", line)
        with open(os.path.join(ARGS.out, "figures.txt"), "a") as out:
            out.write(line + "\n")

    def notes(self):
        return self.driver.execute_script(
            "return Array.from(document.querySelectorAll('#pane-notes li'), (li) => li.innerText)"
        )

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
        self.figure(figures)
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
        self.assertIn("ROX.EXE", self.element("save-exe").accessible_name)

        # Tab from the page's start visits every control in reading order:
        # the files, the saves (ROX.EXE's waits for an executable), the text
        # pane, then the form's first key.
        first_key = self.control("ROX@EDITOR=").get_attribute("id")
        expected = ["open-exe", "open-cfg", "open-image", "save-coding", "save-cfg", "cfg-text",
                    first_key]
        reached = []
        for _ in range(16):
            ActionChains(self.driver).send_keys(Keys.TAB).perform()
            reached.append(self.driver.switch_to.active_element.get_attribute("id"))
        order = [element_id for element_id in reached if element_id in expected]
        self.assertEqual(expected, order[: len(expected)])

    def test_config_opened_edited_and_saved(self):
        from selenium.webdriver.common.keys import Keys

        path = os.path.abspath(os.path.join(ARGS.examples, "ROX.CFG"))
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

    def test_saved_in_the_other_encoding_with_its_coding_line(self):
        from selenium.webdriver.support.ui import Select

        original = self.open_example()
        text = decode_shift_jis(original, self.decode)
        coding = Select(self.element("save-coding"))
        coding.select_by_value("utf8")
        utf8 = self.save("ROX.CFG")
        self.assertEqual(("\ufeff; -*- coding: utf-8 -*-\r\n" + text).encode("utf-8"), utf8)
        self.assertEqual("; -*- coding: utf-8 -*-", self.pane_text().split("\n")[0])
        # Read back by the command line, it makes the block the Shift-JIS file makes.
        executable = read_bytes(os.path.join(ARGS.examples, "ROX.EXE"))
        self.assertEqual(roxcust(executable, original)[2], roxcust(executable, utf8)[2])
        # And back: the declaration rewritten, the mark gone, the rest the bytes it was.
        coding.select_by_value("sjis")
        self.assertEqual(b"; -*- coding: cp932 -*-\r\n" + original, self.save("ROX.CFG"))

    def test_declared_encodings_read_as_roxcust_reads_them(self):
        executable = read_bytes(os.path.join(ARGS.examples, "ROX.EXE"))
        cases = [
            # A byte-order mark before a Shift-JIS declaration: passed over, the rest its bytes.
            ("mark, then cp932", b"\xef\xbb\xbf; -*- coding: cp932 -*-\r\nROX@EDITTOPLINE=\x95\xd2\x8f\x57\r\n",
             "Shift-JIS", "; -*- coding: cp932 -*-\nROX@EDITTOPLINE=\u7de8\u96c6\n"),
            # Bytes that would be read as UTF-8 unless declared (CF 99 is no Shift-JIS).
            ("cp932 over the guess", b"; coding: cp932\r\nROX@EDITTOPLINE=A\xcf\x99\r\n",
             "Shift-JIS", None),
            # Declared UTF-8 and not: shown as UTF-8, the patch refused as roxcust refuses it.
            ("utf-8, and not", b"; -*- coding: utf-8 -*-\r\nROX@EDITTOPLINE=\x95\xd2\r\n",
             "UTF-8", "; -*- coding: utf-8 -*-\nROX@EDITTOPLINE=\ufffd\ufffd\n"),
        ]
        for what, config, read, pane in cases:
            with self.subTest(what):
                self.open_page()
                self.drop("ROX.EXE", executable)
                self.wait_for_status("offset 0x")
                self.drop("ROX.CFG", config)
                self.wait_for_status(f"Read as {read}: ROX.CFG")
                if pane is not None:
                    self.assertEqual(pane, self.pane_text())
                self.assertEqual(config, self.save("ROX.CFG"))
                status, said, expected = roxcust(executable, config)
                if status == 0:
                    self.assertEqual(expected, self.save("ROX.EXE", "save-exe"))
                else:
                    os.remove(os.path.join(self.downloads, "ROX.CFG"))
                    self.element("save-exe").click()
                    self.wait_for_status(said.strip())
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

    def test_every_key_a_control_named_as_the_file_writes_it(self):
        from selenium.webdriver.common.by import By
        # Every row of the key descriptions, independently of the page.
        with open(os.path.join(SOURCES, "customizer", "explain", "key_descriptions.h")) as header:
            keys = re.findall(r'\{\.key = "([^"]+)"', header.read())
        self.assertGreater(len(keys), 70)
        described = self.driver.execute_script(
            """
            return Array.from(document.querySelectorAll('label.key-name, caption.key-name'),
              (label) => {
                const control = document.getElementById(label.htmlFor || label.parentElement.id);
                const ids = control.getAttribute('aria-describedby').split(' ');
                const description = document.getElementById(ids[0]);
                return [label.textContent, control.id,
                        Array.from(description.querySelectorAll('p'), (p) => [p.lang, p.textContent])];
              });
            """
        )
        self.assertEqual(keys, [key for key, _, _ in described])
        for key, element_id, summary in described:
            control = self.element(element_id)
            # The name is the key alone: the description is tied, not part of it.
            self.assertEqual(key, control.accessible_name, element_id)
            self.assertEqual(["ja", "en"], [lang for lang, _ in summary], key)
            self.assertTrue(all(text.strip() for _, text in summary), (key, summary))
        # A few controls as the tables make them: a number with its range, a
        # choice list, YES/NO, a text with its bytes, a list's table.
        tab, speed, mouse, tag = (self.control(k) for k in (
            "ROX@TAB=", "ROX@MOUSESPEED=", "ROX@MOUSE=", "ROX@TAGFILENAME="))
        options = lambda select: [o.text for o in select.find_elements(By.TAG_NAME, "option")]
        self.assertEqual(["1", "2", "4", "8"], options(tab))
        self.assertEqual(["YES", "NO"], options(mouse))
        self.assertEqual(("number", "1", "5"), tuple(speed.get_attribute(a) for a in ("type", "min", "max")))
        self.assertIn("0 / 1–12", self.element(tag.get_attribute("id") + "-bytes").text)
        self.assertIn("[STARTCOMMAND]", self.control("[STARTCOMMAND]").accessible_name)

    def test_form_edits_rewrite_only_their_lines(self):
        from selenium.webdriver.common.by import By
        from selenium.webdriver.common.keys import Keys

        original = self.open_example()
        lines = original.split(b"\n")

        def at(start):
            return next(i for i, line in enumerate(lines) if line.startswith(start))

        expected = list(lines)
        # Each by the keyboard alone: a choice list, a number, YES/NO, a text.
        self.control("ROX@TAB=").send_keys("2")
        expected[at(b"ROX@TAB=")] = b"ROX@TAB=2\r"
        speed = self.control("ROX@MOUSESPEED=")
        speed.send_keys(Keys.CONTROL, "a")
        speed.send_keys("5", Keys.TAB)
        expected[at(b"ROX@MOUSESPEED=")] = b"ROX@MOUSESPEED=5\r"
        self.control("ROX@MOUSE=").send_keys("Y")
        expected[at(b"ROX@MOUSE=")] = b"ROX@MOUSE=YES\r"
        tag = self.control("ROX@TAGFILENAME=")
        tag.send_keys(Keys.END, Keys.BACKSPACE * 3, "\u7de8")
        expected[at(b"ROX@TAGFILENAME=")] = b"ROX@TAGFILENAME=ROX." + self.sjis("\u7de8") + b"\r"
        self.assertIn("6 / 1–12", self.element(tag.get_attribute("id") + "-bytes").text)
        # A key the file lacks: a line at the end.
        vram = self.control("ROX@VRAMMODE=")
        vram.send_keys("0", Keys.TAB)
        expected.insert(len(expected) - 1, b"ROX@VRAMMODE=0\r")

        # List entries: one rewritten, one moved up, one added.
        commands = self.control("[STARTCOMMAND]")
        first = commands.find_elements(By.TAG_NAME, "input")[0]
        first.send_keys(Keys.END, " -q")
        entry = at(b"[STARTCOMMAND]") + 1
        expected[entry] = expected[entry][:-1] + b" -q\r"
        commands.find_element(By.CSS_SELECTOR, '[data-row="2"][data-action="up"]').send_keys(Keys.ENTER)
        expected[entry + 1], expected[entry + 2] = expected[entry + 2], expected[entry + 1]
        self.element(self.control("[StartCutAfterCommand]").get_attribute("id") + "-add").send_keys(
            Keys.ENTER
        )
        self.driver.switch_to.active_element.send_keys("X=Y")  # the new row has the focus
        expected.insert(at(b"[EndCutAfterCommand]"), b"X=Y\r")

        self.driver.save_screenshot(os.path.join(ARGS.out, "chromium_form.png"))
        for topic, name in (("topic-2", "display"), ("topic-9", "lists")):
            self.element(topic).screenshot(os.path.join(ARGS.out, f"chromium_form_{name}.png"))
        saved = self.save("ROX.CFG")
        self.assertEqual(b"\n".join(expected), saved)
        self.assertEqual(decode_shift_jis(saved, self.decode).replace("\r\n", "\n"), self.pane_text())

        # ROX.EXE saved from that configuration is what roxcust makes of it.
        executable = os.path.abspath(os.path.join(ARGS.examples, "ROX.EXE"))
        self.element("open-exe").send_keys(executable)
        self.wait_for_status("offset 0x")
        self.assertIn("ROX.EXE", self.element("save-exe").accessible_name)
        patched = self.save("ROX.EXE", "save-exe")
        status, said, expected_exe = roxcust(read_bytes(executable), saved)
        self.assertEqual(0, status, said)
        self.assertEqual(expected_exe, patched)
        self.assertNotEqual(read_bytes(executable), patched)
        self.assertIn("roxcust --stamp", self.element("save-note").text)

    def test_pane_edits_move_the_form(self):
        from selenium.webdriver.common.by import By
        from selenium.webdriver.common.keys import Keys

        self.open_example()
        pane_lines = self.pane_text().split("\n")
        tab_line = pane_lines.index("ROX@TAB=8")
        # Typed over the key's line (any letter case), and the key given again later.
        self.driver.execute_script(
            """
            const [pane, line] = arguments;
            const lines = pane.value.split('\\n');
            lines[line] = 'rox@tab=2';
            pane.value = lines.join('\\n');
            pane.dispatchEvent(new Event('input'));
            """,
            self.element("cfg-text"),
            tab_line,
        )
        tab = self.control("ROX@TAB=")
        self.assertEqual("2", tab.get_attribute("value"))
        where = self.element(tab.get_attribute("id") + "-where")
        self.assertIn(f"line {tab_line + 1}", where.text)
        pane = self.element("cfg-text")
        pane.send_keys(Keys.CONTROL, Keys.END)
        pane.send_keys("ROX@TAB=1", Keys.ENTER, "ROX@MOUSESPEED=9")
        self.assertEqual("1", tab.get_attribute("value"))
        self.assertIn(f"line {len(pane_lines)}", where.text)
        speed = self.control("ROX@MOUSESPEED=")
        self.assertEqual("9", speed.get_attribute("value"))
        self.assertTrue(self.driver.execute_script("return !arguments[0].checkValidity()", speed))
        # The compiled file's finding on that line, among the notes.
        last = len(pane_lines) + 1
        self.assertTrue(any(n.startswith(f"行 {last} line {last}") for n in self.notes()), self.notes())

        # A mistake typed: its finding stands beside its line, in roxcust's
        # words and in English, by the next frame. Timed from the keystroke's
        # event to the frame after the page has drawn it.
        pane.send_keys(Keys.ENTER, "ROX@MOUSE=MAYBE")
        mistake = last + 1
        beside = self.driver.find_element(By.CSS_SELECTOR, f'#pane-remarks div[data-line="{mistake}"]')
        said = beside.get_attribute("textContent")  # beyond what the line's width shows
        self.assertIn("「MAYBE」はYES/NOのどれでもありません", said)
        self.assertIn('"MAYBE" is none of YES/NO', said)
        self.driver.save_screenshot(os.path.join(ARGS.out, "chromium_findings.png"))
        timings = self.driver.execute_async_script(
            """
            const [pane, done] = arguments;
            const times = [];
            const once = (left) => {
              const start = performance.now();
              pane.value = pane.value.replace(/MAYBE\w*$/, 'MAYBE' + 'X'.repeat(left));
              pane.dispatchEvent(new Event('input'));
              requestAnimationFrame(() => setTimeout(() => {
                times.push(performance.now() - start);
                if (left > 0) once(left - 1); else done(times);
              }, 0));
            };
            once(9);
            """,
            pane,
        )
        self.figure(f"finding beside its line: {max(timings):.0f} ms at most, "
                    f"{sorted(timings)[len(timings) // 2]:.0f} ms median, over {len(timings)} edits "
                    f"of the example ROX.CFG ({len(pane_lines)} lines)")
        self.assertLess(max(timings), 100)
        # A list entry removed in the pane is a row less in the form.
        wildcards = self.control("[STARTWILDCARD]")
        self.assertEqual(3, len(wildcards.find_elements(By.TAG_NAME, "input")))
        self.driver.execute_script(
            """
            const pane = arguments[0];
            pane.value = pane.value.replace('\\n*.TXT\\n', '\\n');
            pane.dispatchEvent(new Event('input'));
            """,
            pane,
        )
        rows = wildcards.find_elements(By.TAG_NAME, "input")
        self.assertEqual(["*.*", "*.DOC"], [row.get_attribute("value") for row in rows])

    def test_disk_image_patched_in_place(self):
        from selenium.webdriver.support.ui import Select

        tools = {tool: shutil.which(tool) for tool in ("mkfs.fat", "mcopy", "mmd", "mattrib")}
        if not all(tools.values()):
            self.skipTest("no mkfs.fat or mtools (Debian's dosfstools, mtools)")
        executable = read_bytes(os.path.join(ARGS.examples, "ROX.EXE"))
        config = read_bytes(os.path.join(ARGS.examples, "ROX.CFG"))
        # A hard disk with an IBM-PC partition table: two FAT partitions of
        # 4 MiB, the files in the second.
        image = os.path.join(self.profile, "DISK.IMG")
        starts = (2048, 10240)
        table = bytearray(512)
        for i, start in enumerate(starts):
            struct.pack_into("<B3sB3sII", table, 0x1BE + 16 * i, 0, bytes(3), 0x06, bytes(3), start, 8192)
        table[510:512] = b"\x55\xaa"
        with open(image, "wb") as out:
            out.write(table)
            out.truncate(18432 * 512)
        env = {"MTOOLS_SKIP_CHECK": "1", "TZ": "UTC", "PATH": "/usr/bin:/bin"}
        run = lambda *command: subprocess.run(command, env=env, check=True, capture_output=True)
        run(tools["mkfs.fat"], "--offset", str(starts[0]), "-F", "12", image, "4096")
        run(tools["mkfs.fat"], "--offset", str(starts[1]), "-F", "16", "-s", "1", image, "4096")
        volume = f"{image}@@{starts[1] * 512}"
        run(tools["mmd"], "-i", volume, "::ROX")
        for name, data, stamp in (("ROX.EXE", executable, 981173106), ("ROX.CFG", config, 1041379200),
                                  ("OTHER.CFG", b";\r\n", 1041379200)):
            host = self.write_file(name, data)
            os.utime(host, (stamp, stamp))
            run(tools["mcopy"], "-m", "-i", volume, host, "::ROX/" + name)
        # The executable not yet marked as written, so that the patch must mark it.
        run(tools["mattrib"], "-i", volume, "-a", "::ROX/ROX.EXE")
        original = read_bytes(image)
        exe_entry = entry_at(original, b"ROX     EXE")
        self.assertEqual(0, original[exe_entry + 0x0B] & ARCHIVE)

        self.element("open-image").send_keys(image)
        self.wait_for_status("Read as Shift-JIS: ROX.CFG")
        self.assertIn("DISK.IMG: disk; 1 executables, 2 configuration files",
                      self.element("image-summary").text)
        partitions = self.driver.execute_script(
            "return Array.from(document.querySelectorAll('#image-partitions tbody tr'),"
            " (tr) => Array.from(tr.cells, (td) => td.textContent))")
        self.assertEqual([["1", "", "4", "はい yes"], ["2", "", "4", "はい yes"]], partitions)
        chosen = [Select(self.element(i)).first_selected_option.text for i in ("image-exe", "image-cfg")]
        self.assertEqual([f"2:ROX\\ROX.EXE ({len(executable)} bytes)",
                          f"2:ROX\\ROX.CFG ({len(config)} bytes)"], chosen)
        self.assertIn("DISK.IMG", self.element("save-image").accessible_name)
        saved = self.save("DISK.IMG", "save-image")
        self.driver.save_screenshot(os.path.join(ARGS.out, "chromium_image.png"))

        # Read back with mtools: the executable inside is what roxcust makes of
        # the two files, and it has the configuration's time, as roxcust gives it.
        back = self.write_file("SAVED.IMG", saved)
        inside = subprocess.run([tools["mcopy"], "-n", "-i", f"{back}@@{starts[1] * 512}", "::ROX/ROX.EXE",
                                 "-"], env=env, check=True, capture_output=True).stdout
        status, said, expected = roxcust(executable, config)
        self.assertEqual(0, status, said)
        self.assertEqual(expected, inside)
        self.assertEqual(dos_entry(saved, b"ROX     CFG"), dos_entry(saved, b"ROX     EXE"))
        self.assertNotEqual(dos_entry(original, b"ROX     CFG"), dos_entry(original, b"ROX     EXE"))
        self.assertEqual(ARCHIVE, saved[exe_entry + 0x0B] & ARCHIVE)
        # Nothing else in the image changed: the executable's clusters and its entry's
        # attributes and words alone.
        self.assertEqual(len(original), len(saved))
        clusters = range(original.find(executable), original.find(executable) + len(executable))
        entry = [exe_entry + 0x0B, *range(exe_entry + 0x16, exe_entry + 0x1A)]
        changed = [i for i in range(len(original)) if original[i] != saved[i]]
        self.assertEqual([], [i for i in changed if i not in clusters and i not in entry])
        # And the image is, byte for byte, the one roxcust patches in place from the same files.
        status, said, in_place = roxcust_on({"DISK.IMG": original}, "DISK.IMG",
                                            "-eDISK.IMG::2:ROX/ROX.EXE", "-iDISK.IMG::2:ROX/ROX.CFG")
        self.assertEqual(0, status, said)
        self.assertIsNone(first_difference(in_place, saved))

    def test_files_it_cannot_use_are_refused_in_roxcusts_words(self):
        executable = read_bytes(os.path.join(ARGS.examples, "ROX.EXE"))
        config = read_bytes(os.path.join(ARGS.examples, "ROX.CFG"))
        no_label = b"MZ" + bytes(4000)
        no_mz = b"XX" + executable[2:]
        cases = [("NOLABEL.EXE", no_label), ("NOMZ.EXE", no_mz)]
        if shutil.which("mkfs.fat"):
            floppy = os.path.join(self.profile, "FLOPPY.IMG")
            subprocess.run([shutil.which("mkfs.fat"), "-C", floppy, "1440"], check=True, capture_output=True)
            cases.append(("FLOPPY.IMG", read_bytes(floppy)))
        for name, data in cases:
            with self.subTest(name):
                path = self.write_file(name, data)
                with tempfile.TemporaryDirectory(prefix="roxcust_page_") as folder:
                    shutil.copy(path, folder)
                    with open(os.path.join(folder, "ROX.CFG"), "wb") as out:
                        out.write(config)
                    run = subprocess.run([ARGS.roxcust, "-e" + name], cwd=folder, capture_output=True,
                                         env={"LANG": "ja_JP.UTF-8", "PATH": "/usr/bin:/bin"})
                self.assertEqual(1, run.returncode)
                message = (run.stdout + run.stderr).decode("utf-8").strip()
                self.element("open-exe").send_keys(path)
                self.wait_for_status(message)
                self.assertIn("trouble", self.element("status").get_attribute("class"))
        # A configuration with a character that Shift-JIS lacks: the patch refused as roxcust refuses it.
        utf8 = "ROX@TAB=4\r\nROX@EDITTOPLINE=\U0001F600\r\n".encode("utf-8")
        status, said, _ = roxcust(executable, utf8)
        self.assertEqual(1, status, said)
        self.element("open-exe").send_keys(os.path.abspath(os.path.join(ARGS.examples, "ROX.EXE")))
        self.wait_for_status("offset 0x")
        self.drop("ROX.CFG", utf8)
        self.wait_for_status("UTF-8")
        self.element("save-exe").click()
        self.wait_for_status(said.strip())
        self.assertEqual([], os.listdir(self.downloads))
        # A file that is no disk image, opened as one: the words roxcust has for it.
        self.element("open-image").send_keys(self.write_file("NOIMAGE.IMG", config))
        self.wait_for_status("NOIMAGE.IMGのﾃﾞｨｽｸｲﾒｰｼﾞが読めません(HDI,FDI,NHD,D88の見出しもFATのﾎﾞﾘｭｰﾑも区画表もありません)")

    def test_image_patches_refused_in_roxcusts_words(self):
        executable = read_bytes(os.path.join(ARGS.examples, "ROX.EXE"))
        config = read_bytes(os.path.join(ARGS.examples, "ROX.CFG"))
        floppy = fat_floppy({"ROX.EXE": executable, "ROX.CFG": config})
        if floppy is None:
            self.skipTest("no mkfs.fat or mtools (Debian's dosfstools, mtools)")
        # The executable ends 100 bytes after its label: the block would run past its end.
        cut = executable[: executable.find(LABEL) + 100]
        cases = [("PROT.D88", d88_of(floppy, True)),
                 ("SHORT.IMG", fat_floppy({"ROX.EXE": cut, "ROX.CFG": config}))]
        for name, data in cases:
            with self.subTest(name):
                status, said, after = roxcust_on({name: data}, name, f"-e{name}::ROX.EXE",
                                                 f"-i{name}::ROX.CFG")
                self.assertEqual((1, data), (status, after), said)
                self.open_page()
                self.element("open-image").send_keys(self.write_file(name, data))
                self.wait_for_status("Read as Shift-JIS: ROX.CFG")
                self.element("save-image").click()
                self.wait_for_status(said.strip())
                self.assertIn("trouble", self.element("status").get_attribute("class"))
                self.assertEqual([], os.listdir(self.downloads))
                self.driver.save_screenshot(os.path.join(ARGS.out, f"chromium_refused_{name}.png"))

    def test_patch_of_a_large_executable(self):
        executable = synthetic_executable(1 << 20, 700001)
        self.drop("BIG.EXE", executable)
        self.wait_for_status(f"offset 0x{700001:X} (BIG.EXE)")
        times = []
        for _ in range(5):
            patched = self.save("BIG.EXE", "save-exe")
            times.append(self.driver.execute_script(
                "const all = performance.getEntriesByName('roxcust-patch'); return all[all.length - 1].duration"))
        # No ROX.CFG opened: the built-in block, as from an empty file.
        status, said, expected = roxcust(executable, b"")
        self.assertEqual(0, status, said)
        self.assertEqual(expected, patched)
        self.figure(f"patch of a 1 MiB executable: {max(times):.1f} ms at most, {min(times):.1f} ms at least, "
                    f"over {len(times)} saves (the block compiled, the bytes in and out of the module)")
        self.assertLess(max(times), 100)

    def test_marked_lines_keep_their_bytes(self):
        from selenium.webdriver.common.keys import Keys

        # A byte that is no Shift-JIS text, a code held twice (NEC's ≒, whose
        # text writes 81E0), a lone CR; and LF line ends.
        original = (b"ROX@TAB=4\n;\x85\x40\n;\x87\x90\nROX@MOUSE=NO\nROX@EDITTOPLINE=a\rb\n")
        self.drop("MARKED.CFG", original)
        self.wait_for_status("no Shift-JIS: 1)")
        notes = self.notes()
        for line, words in ((2, "no Shift-JIS text"), (3, "holds twice"), (5, "control character")):
            self.assertTrue(any(n.startswith(f"行 {line} line {line}") and words in n for n in notes),
                            (line, notes))
        marked = self.driver.execute_script(
            "return Array.from(document.querySelectorAll('#pane-gutter div.kept'), (d) => d.textContent)"
        )
        self.assertEqual(["2", "3", "5"], marked)

        # A form edit and a pane edit elsewhere leave the marked lines' bytes.
        self.control("ROX@MOUSE=").send_keys("Y")
        pane = self.element("cfg-text")
        pane.send_keys(Keys.CONTROL, Keys.HOME)
        pane.send_keys(Keys.END, "8")
        expected = original.replace(b"MOUSE=NO", b"MOUSE=YES").replace(b"TAB=4", b"TAB=48")
        self.assertEqual(expected, self.save("MARKED.CFG"))
        # A marked line the user rewrites is its text from then on.
        pane.send_keys(Keys.CONTROL, Keys.HOME)
        pane.send_keys(Keys.DOWN, Keys.DOWN, Keys.END, Keys.BACKSPACE)
        self.assertEqual(expected.replace(b";\x87\x90", b";"), self.save("MARKED.CFG"))
        self.assertEqual(["2", "5"], self.driver.execute_script(
            "return Array.from(document.querySelectorAll('#pane-gutter div.kept'), (d) => d.textContent)"
        ))

        # UTF-8 with its byte-order mark: a form edit writes UTF-8 and keeps the mark.
        utf8 = "\ufeffROX@EDITTOPLINE=-\r\n;\u7de8\u96c6\r\n".encode("utf-8")
        self.drop("UTF8.CFG", utf8)
        self.wait_for_status("UTF-8")
        self.control("ROX@EDITTOPLINE=").send_keys(Keys.END, Keys.BACKSPACE, "\u7de8")
        self.assertEqual(utf8.replace(b"=-", "=\u7de8".encode("utf-8")), self.save("UTF8.CFG"))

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
    global ARGS, SOURCES
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--browser", choices=("chromium", "firefox"), required=True)
    parser.add_argument("--page", required=True)
    parser.add_argument("--testdata", required=True)
    parser.add_argument("--examples", required=True)
    parser.add_argument("--roxcust", required=True)
    parser.add_argument("--out", required=True)
    ARGS = parser.parse_args()
    ARGS.roxcust = os.path.abspath(ARGS.roxcust)
    SOURCES = os.path.dirname(os.path.abspath(ARGS.testdata))
    os.makedirs(ARGS.out, exist_ok=True)
    if ARGS.browser == "chromium" and os.path.exists(os.path.join(ARGS.out, "figures.txt")):
        os.remove(os.path.join(ARGS.out, "figures.txt"))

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
