#!/usr/bin/python3
"""Plays the web build (build-web/) in headless Chromium: the page starts the game, a touch on level 1 and
one on begin start a battle, whose screenshot is checked, and after a reload the saved game is still
there and goes on from where it was. Prints the frame time the page measured. Exit code 0 when every check holds.

Usage: web/browser-test.py [BUILD_WEB_DIR]"""
import base64
import functools
import http.server
import io
import json
import pathlib
import sqlite3
import sys
import tempfile
import threading
import time

from PIL import Image, ImageStat
from selenium import webdriver
from selenium.webdriver.chrome.service import Service

WIDTH, HEIGHT = 450, 800
passed, failures = [], []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    (passed if condition else failures).append(what)
    return condition


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

    def log_message(self, *args):
        pass


def serve(folder):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(QuietHandler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless=new", "--no-sandbox", "--disable-dev-shm-usage", f"--user-data-dir={profile}",
                 f"--window-size={WIDTH},{HEIGHT}", "--use-gl=angle", "--use-angle=swiftshader",
                 "--enable-unsafe-swiftshader", "--autoplay-policy=no-user-gesture-required"):
        options.add_argument(flag)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    # The page is seen as a phone's: touches, not a mouse.
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": WIDTH, "height": HEIGHT, "deviceScaleFactor": 1, "mobile": True})
    return driver


def wait_for(driver, script, what, seconds=60):
    deadline = time.time() + seconds
    while time.time() < deadline:
        value = driver.execute_script(script)
        if value:
            return value
        time.sleep(0.2)
    check(False, what)
    print("  page log:\n    " + "\n    ".join(driver.execute_script("return window.sweetBounce.log")[-20:]))
    return None


def frames(driver):
    return driver.execute_script("return window.sweetBounce.frames()")


def wait_frames(driver, count):
    start = frames(driver)
    deadline = time.time() + 30
    while frames(driver) < start + count and time.time() < deadline:
        time.sleep(0.05)


def canvas_box(driver):
    return driver.execute_script(
        "const r = document.getElementById('canvas').getBoundingClientRect();"
        "return [r.left, r.top, r.width, r.height];")


def tap(driver, x, y):
    """A finger down and up at a point given in the canvas's 0..1 space, origin at the top left."""
    left, top, width, height = canvas_box(driver)
    point = {"x": left + x * width, "y": top + y * height, "id": 1}
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [point]})
    wait_frames(driver, 3)
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
    wait_frames(driver, 3)


def screenshot(driver, name):
    png = base64.b64decode(driver.execute_cdp_cmd("Page.captureScreenshot", {"format": "png"})["data"])
    path = pathlib.Path(tempfile.gettempdir()) / f"sweet-bounce-web-{name}.png"
    path.write_bytes(png)
    print(f"     screenshot {path}")
    left, top, width, height = canvas_box(driver)
    return Image.open(io.BytesIO(png)).convert("RGB").crop(
        (int(left), int(top), int(left + width), int(top + height)))


def mean_color(image, x, y, radius=0.01):
    """The mean color of a square around a point in the canvas's 0..1 space, origin at the top left."""
    px, py, r = x * image.width, y * image.height, radius * image.width
    return ImageStat.Stat(image.crop((int(px - r), int(py - r), int(px + r), int(py + r)))).mean


def is_yellow(color):
    return color[0] > 200 and color[1] > 150 and color[2] < 120


def is_green(color):
    return color[1] > 150 and color[1] > color[0] + 40 and color[1] > color[2] + 40


# The first battle opens under the tutorial's dimming overlay: these look at the hue, not the brightness.
def looks_yellow(color):
    return color[0] > 50 and color[1] > 0.6 * color[0] and color[2] < 0.4 * color[0]


def looks_green(color):
    return color[1] > 50 and color[1] > 1.25 * color[0] and color[1] > 1.25 * color[2]


def saved_game(driver):
    """The key-value store as the page's file system holds it (with its write-ahead log), read with SQLite."""
    files = driver.execute_script(
        "const FS = window.sweetBounce.module.FS, found = {};"
        "for (const name of ['prefs.sqlite3', 'prefs.sqlite3-wal']) {"
        "  try { let text = ''; for (const b of FS.readFile('/data/' + name)) text += String.fromCharCode(b);"
        "        found[name] = btoa(text); } catch (e) {} }"
        "return found;")
    if "prefs.sqlite3" not in files:
        return {}
    with tempfile.TemporaryDirectory() as folder:
        for name, data in files.items():
            (pathlib.Path(folder) / name).write_bytes(base64.b64decode(data))
        with sqlite3.connect(pathlib.Path(folder) / "prefs.sqlite3") as db:
            if not db.execute("SELECT 1 FROM sqlite_master WHERE name = 'entries'").fetchall():
                return {}
            return dict(db.execute("SELECT key, value FROM entries"))


def started(driver):
    return wait_for(driver, "return window.sweetBounce.frames() > 30", "the game runs in the page")


def wait_for_screen(driver, name, looks_right, seconds=20, tap_at=None):
    """Screenshots until looks_right holds for one (the screen has come up), which it returns. With tap_at,
    taps there first and again every few seconds, as a player does when a panel still opening ignores it."""
    deadline = time.time() + seconds
    next_tap = 0
    while True:
        if tap_at and time.time() >= next_tap:
            tap(driver, *tap_at)
            next_tap = time.time() + 5
        image = screenshot(driver, name)
        if looks_right(image) or time.time() > deadline:
            return image if check(looks_right(image), f"the {name} screen shows") else None
        time.sleep(0.25)


# Where the main menu's and the level panel's buttons are on a 9:16 canvas (0..1, origin top left), and
# a point of level 1's yellow face clear of its digit.
LEVEL_1 = (0.18, 0.29)
LEVEL_1_FACE = (0.13, 0.29)
BEGIN = (0.5, 0.729)
# In the battle: the pause button's ring and the energy bar along the top.
PAUSE = (0.07, 0.05)
ENERGY = (0.33, 0.11)
# The music player saves the track to play at the next start, one of four.
TRACKS = 4


def main_menu(driver):
    return wait_for_screen(driver, "main menu", lambda image: is_yellow(mean_color(image, *LEVEL_1_FACE)))


def main():
    folder = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent / "build-web")
    if not (folder / "index.html").is_file():
        print(f"No web build in {folder}: run web/build.sh first")
        return 1
    server = serve(str(folder))
    url = f"http://127.0.0.1:{server.server_address[1]}/"
    with tempfile.TemporaryDirectory() as profile:
        driver = browser(profile)
        try:
            driver.get(url)
            if not started(driver) or not main_menu(driver):
                return 1
            wait_for_screen(driver, "level 1", lambda image: is_green(mean_color(image, *BEGIN)), tap_at=LEVEL_1)
            battle = wait_for_screen(driver, "battle", lambda image: looks_yellow(mean_color(image, *PAUSE)) and
                                     looks_green(mean_color(image, *ENERGY)), tap_at=BEGIN)
            if battle:
                check(not is_green(mean_color(battle, *BEGIN)), "the level panel has closed for the battle")
            times = sorted(driver.execute_script("return window.sweetBounce.frameTimes.slice(-120)"))

            # What was saved must come back from the browser's storage after a reload.
            before = saved_game(driver)
            check("Key_UserData" in before and "Key_SettingData" in before,
                  f"the game saves the player's data in the page's file system: {before}")
            wait_for(driver, "return !(window.sweetBounce.module.sweetBounceSaves || {}).running", "the saves are written")
            driver.refresh()
            if started(driver) and main_menu(driver):
                after = saved_game(driver)
                check(after.get("Key_SettingData") == before.get("Key_SettingData"),
                      f"the settings survive a reload: {after.get('Key_SettingData')}")
                user = json.loads(before.get("Key_UserData", "{}"))
                user_after = json.loads(after.get("Key_UserData", "{}"))
                # A lost store would start again from the first track, not go on from the saved one.
                check(user_after.get("music") == (user.get("music", -1) + 1) % TRACKS,
                      f"the music goes on from the saved track: {user.get('music')} then {user_after.get('music')}")
                check({key: value for key, value in user.items() if key != "music"}.items() <= user_after.items(),
                      f"the player's progress survives a reload: {after.get('Key_UserData')}")
            errors = [line for line in driver.execute_script("return window.sweetBounce.log") if "rror" in line]
            errors += [entry["message"] for entry in driver.get_log("browser")
                       if entry["level"] == "SEVERE" and "favicon.ico" not in entry["message"]]
            check(not errors, "no errors in the game's log or the page's console" +
                  "".join("\n  " + error for error in errors))
            if times:
                print(f"     frame time in the battle: median {times[len(times) // 2]:.2f} ms, "
                      f"90th percentile {times[len(times) * 9 // 10]:.2f} ms over {len(times)} frames")
        finally:
            driver.quit()
            server.shutdown()
    print(f"browser test: {len(passed)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
