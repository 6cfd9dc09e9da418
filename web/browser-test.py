#!/usr/bin/python3
"""Plays the web build (build-web/) in headless Chromium, served as web/serve.py serves it (compressed,
with cache headers). Exit code 0 when every check holds.

1. A 450 x 800 touch screen: the page starts the game, a touch on level 1 and one on begin start the
   tutorial's battle, whose screenshot is checked; the tutorial is played to its end, and after a reload
   the saved game is still there and goes on from where it was.
2. Two tabs of one origin each switch a different sound setting; a third tab finds both switched.
3. A phone: 390 x 844 at device pixel ratio 3 with touch, on a throttled network (9 Mbit/s, 150 ms round
   trips): the page's first paint, the main menu's time and the bytes fetched before it; the canvas fills
   the page at every portrait aspect the game lays out for, and a phone held sideways is asked to turn;
   Chromium finds the page installable; then, with the server stopped, a reload still reaches the main
   menu, and a new build served in its place replaces the old one on the next visit.
At both pixel ratios, in the menu and the battle, the game's loop runs once per frame the page paints.
Prints those figures and the frame time. Usage: web/browser-test.py [BUILD_WEB_DIR]"""
import base64
import importlib.util
import io
import json
import os
import pathlib
import shutil
import sqlite3
import sys
import tempfile
import time

from PIL import Image, ImageStat
from selenium import webdriver
from selenium.webdriver.chrome.service import Service

HERE = pathlib.Path(__file__).resolve().parent
_spec = importlib.util.spec_from_file_location("serve", HERE / "serve.py")
serve = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(serve)

SCREEN = (450, 800)
PHONE = (390, 844)
PHONE_RATIO = 3
# The throttled profile: 9 Mbit/s down and up, 150 ms round trips.
THROTTLED = {"offline": False, "latency": 150, "downloadThroughput": 9e6 / 8, "uploadThroughput": 9e6 / 8}
# Loop runs and painted frames may differ by this share before the pacing counts as broken.
PACING_TOLERANCE = 0.05
passed, failures = [], []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    (passed if condition else failures).append(what)
    return condition


def find_program(name, setting):
    """A program on PATH, or where the environment variable says."""
    found = os.environ.get(setting) or shutil.which(name)
    if not found:
        sys.exit(f"browser test: no {name} on PATH (or set {setting})")
    return found


def browser(profile, size, ratio):
    options = webdriver.ChromeOptions()
    options.binary_location = find_program("chromium", "SB_CHROMIUM")
    flags = ["--headless=new", "--disable-dev-shm-usage", f"--user-data-dir={profile}",
             f"--window-size={size[0]},{size[1]}", "--use-gl=angle", "--use-angle=swiftshader",
             "--enable-unsafe-swiftshader", "--autoplay-policy=no-user-gesture-required", "--no-first-run",
             # A closed network refuses Chromium's own connections, many at a time.
             "--disable-background-networking", "--disable-component-update", "--disable-sync", "--disable-quic"]
    # Chromium will not start as root inside its sandbox; users are not root.
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        flags.append("--no-sandbox")
    for flag in flags:
        options.add_argument(flag)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service(find_program("chromedriver", "SB_CHROMEDRIVER")), options=options)
    emulate(driver, size, ratio)
    return driver


def emulate(driver, size, ratio):
    """The current tab is seen as a phone's: touches, not a mouse, at the given size and pixel ratio."""
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": size[0], "height": size[1], "deviceScaleFactor": ratio, "mobile": True})


def wait_for(driver, script, what, seconds=60):
    deadline = time.time() + seconds
    while time.time() < deadline:
        value = driver.execute_script(script)
        if value:
            return value
        time.sleep(0.1)
    check(False, what)
    print("  page log:\n    " + "\n    ".join(driver.execute_script("return window.sweetBounce.log")[-20:]))
    return None


def loop_runs(driver):
    return driver.execute_script("return window.sweetBounce.loopRuns()")


def wait_frames(driver, count):
    start = loop_runs(driver)
    deadline = time.time() + 30
    while loop_runs(driver) < start + count and time.time() < deadline:
        time.sleep(0.05)


def canvas_box(driver):
    return driver.execute_script(
        "const r = document.getElementById('canvas').getBoundingClientRect();"
        "return [r.left, r.top, r.width, r.height];")


def tap(driver, spot):
    """A finger down and up at a point of the canvas (see fractions)."""
    left, top, width, height = canvas_box(driver)
    x, y = fractions(spot, width, height)
    point = {"x": left + x * width, "y": top + y * height, "id": 1}
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [point]})
    wait_frames(driver, 3)
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
    wait_frames(driver, 3)


def screenshot(driver, name):
    png = base64.b64decode(driver.execute_cdp_cmd("Page.captureScreenshot", {"format": "png"})["data"])
    path = pathlib.Path(tempfile.gettempdir()) / f"sweet-bounce-web-{name.replace(' ', '-')}.png"
    path.write_bytes(png)
    image = Image.open(io.BytesIO(png)).convert("RGB")
    # The screenshot has the device's pixels; the canvas box is in the page's.
    scale = image.width / driver.execute_script("return window.innerWidth")
    left, top, width, height = (value * scale for value in canvas_box(driver))
    return image.crop((int(left), int(top), int(left + width), int(top + height)))


def mean_color(image, spot, radius=0.01):
    """The mean color of a square around a point of the canvas (see fractions)."""
    x, y = fractions(spot, image.width, image.height)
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


def dimmed(image):
    """Whether the top of the screen lies under a modal panel's dark mask (the sky there is bright)."""
    return sum(ImageStat.Stat(image.crop((0, 0, image.width, image.height // 10))).mean) < 300


def green_button(image):
    """The middle of the green "Next" button of a tutorial tip, in 0..1 canvas space, or None: the widest
    patch of green below the energy bar (which is green too; so may a lollipop be)."""
    width, height = 90, 160
    small = image.resize((width, height))
    green = {(x, y) for y in range(height // 5, height) for x in range(width) if is_green(small.getpixel((x, y)))}
    best = []
    while green:
        patch, todo = [], [green.pop()]
        while todo:
            x, y = todo.pop()
            patch.append((x, y))
            for near in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                if near in green:
                    green.remove(near)
                    todo.append(near)
        span = max(x for x, _ in patch) - min(x for x, _ in patch)
        if len(patch) >= 6 and (not best or span > best[0]):
            best = [span, patch]
    if not best:
        return None
    patch = best[1]
    return (sum(x for x, _ in patch) / len(patch) / width, sum(y for _, y in patch) / len(patch) / height)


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


def record(saves, key):
    try:
        return json.loads(saves.get(key, "{}"))
    except ValueError:
        return {}


def started(driver):
    return wait_for(driver, "return window.sweetBounce.loopRuns() > 30", "the game runs in the page")


def saves_written(driver):
    return wait_for(driver, "return !(window.sweetBounce.module.sweetBounceSaves || {}).running",
                    "the saves are written")


def wait_for_screen(driver, name, looks_right, seconds=20, tap_at=None):
    """Screenshots until looks_right holds for one (the screen has come up), which it returns. With tap_at,
    taps there first and again every few seconds, as a player does when a panel still opening ignores it."""
    deadline = time.time() + seconds
    next_tap = 0
    while True:
        if tap_at and time.time() >= next_tap:
            tap(driver, tap_at)
            next_tap = time.time() + 5
        image = screenshot(driver, name)
        if looks_right(image) or time.time() > deadline:
            return image if check(looks_right(image), f"the {name} screen shows") else None
        time.sleep(0.25)


# Points of the game's layout in its units (1080 across a 9:16 screen), from an anchor as the game's
# templates place them: the level map's level 1 (and a point of its yellow face clear of its digit), the
# level panel's begin button, the menu's music and sound switches, and in the battle the pause button's
# ring and the energy bar along the top. The level map hangs under the title, so its first row keeps
# its distance from the top at every aspect.
LEVEL_1 = ("top", -346, 500)
LEVEL_1_FACE = ("top", -400, 500)
BEGIN = ("center", 0, 439)
MUSIC = ("bottom", 205, 140)
SOUND = ("bottom", 378, 140)
PAUSE = ("top left", 75, 96)
RESUME = ("center", 0, -192)
ENERGY = ("top left", 356, 211)


def fractions(spot, width, height):
    """A point as 0..1 of the canvas, origin top left: an anchored layout point, or fractions already."""
    if not isinstance(spot[0], str):
        return spot
    anchor, x, y = spot
    unit = min(width / 1080, height / 1920)
    if anchor == "center":
        return (0.5 + x * unit / width, 0.5 + y * unit / height)
    if anchor == "bottom":
        return (0.5 + x * unit / width, 1 - y * unit / height)
    if anchor == "top":
        return (0.5 + x * unit / width, y * unit / height)
    return (x * unit / width, y * unit / height)


# The music player saves the track to play at the next start, one of four.
TRACKS = 4


def main_menu(driver):
    return wait_for_screen(driver, "main menu", lambda image: is_yellow(mean_color(image, LEVEL_1_FACE)))


def battle(driver):
    wait_for_screen(driver, "level 1", lambda image: is_green(mean_color(image, BEGIN)), tap_at=LEVEL_1)
    return wait_for_screen(driver, "battle", lambda image: looks_yellow(mean_color(image, PAUSE)) and
                           looks_green(mean_color(image, ENERGY)), tap_at=BEGIN)


def pacing(driver, where, seconds=3):
    """Loop runs and painted frames a second, and the share of the time the page's thread was busy."""
    def sample():
        metrics = {m["name"]: m["value"] for m in driver.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]}
        counts = driver.execute_script("return [window.sweetBounce.loopRuns(), window.sweetBounce.paintedFrames()]")
        return counts, metrics["TaskDuration"], metrics["Timestamp"]
    (runs0, painted0), busy0, at0 = sample()
    time.sleep(seconds)
    (runs1, painted1), busy1, at1 = sample()
    runs, painted = (runs1 - runs0) / (at1 - at0), (painted1 - painted0) / (at1 - at0)
    ratio = driver.execute_script("return window.devicePixelRatio")
    print(f"     {where} at ratio {ratio:g}: {painted:.1f} painted frames and {runs:.1f} loop runs a second, "
          f"the page's thread {100 * (busy1 - busy0) / (at1 - at0):.0f}% busy")
    check(painted > 0 and abs(runs - painted) <= PACING_TOLERANCE * painted,
          f"{where} at ratio {ratio:g}: one loop run per painted frame")


def errors_logged(driver):
    errors = [line for line in driver.execute_script("return window.sweetBounce.log") if "rror" in line]
    return errors + [entry["message"] for entry in driver.get_log("browser") if entry["level"] == "SEVERE"]


def finish_tutorial(driver):
    """Taps each tip's "Next" in the tutorial's battle until the tutorial is recorded as done."""
    deadline = time.time() + 60
    while time.time() < deadline:
        if record(saved_game(driver), "Key_UserData").get("tutorial") is False:
            return True
        button = green_button(screenshot(driver, "tutorial"))
        if button:
            tap(driver, button)
        time.sleep(0.5)
    return False


def first_visit(driver, url):
    """Part 1: play, save, reload."""
    driver.get(url)
    if not started(driver) or not main_menu(driver):
        return False
    pacing(driver, "the menu")
    shown = battle(driver)
    if not shown:
        return False
    check(not is_green(mean_color(shown, BEGIN)), "the level panel has closed for the battle")
    pacing(driver, "the battle")
    times = sorted(driver.execute_script("return window.sweetBounce.frameTimes.slice(-120)"))
    if times:
        print(f"     frame time in the battle: median {times[len(times) // 2]:.2f} ms, "
              f"90th percentile {times[len(times) * 9 // 10]:.2f} ms over {len(times)} frames")
    check(finish_tutorial(driver), "the tutorial is played to its end and recorded as done")
    # Turned sideways and back, the battle has paused.
    for size in (SCREEN[::-1], SCREEN):
        emulate(driver, size, 1)
        wait_frames(driver, 10)
    check(bool(wait_for_screen(driver, "pause", lambda image: is_green(mean_color(image, RESUME)) and dimmed(image),
                               seconds=5)), "a battle pauses while the phone is held sideways")

    # What was saved must come back from the browser's storage after a reload.
    before = saved_game(driver)
    check("Key_UserData" in before and "Key_SettingData" in before,
          f"the game saves the player's data in the page's file system: {before}")
    saves_written(driver)
    driver.refresh()
    if not started(driver) or not main_menu(driver):
        return False
    # The music comes after the menu; the track it starts is saved then.
    wait_for(driver, "return window.sweetBounce.module.lateAssets.batches.every(b => b.arrived)", "the music arrives after the menu")
    wait_frames(driver, 5)
    after = saved_game(driver)
    check(record(after, "Key_SettingData") == record(before, "Key_SettingData"),
          f"the settings survive a reload: {after.get('Key_SettingData')}")
    user, user_after = record(before, "Key_UserData"), record(after, "Key_UserData")
    # A lost store would start again from the first track, not go on from the saved one.
    check(user_after.get("music") == (user.get("music", -1) + 1) % TRACKS,
          f"the music goes on from the saved track: {user.get('music')} then {user_after.get('music')}")
    check({key: value for key, value in user.items() if key != "music"}.items() <= user_after.items(),
          f"the player's progress survives a reload: {after.get('Key_UserData')}")
    return True


def two_tabs(driver, url):
    """Part 2: tab A switches the sound off, tab B (open since before) the music; neither undoes the other."""
    first = driver.current_window_handle
    driver.switch_to.new_window("window")
    emulate(driver, SCREEN, 1)
    driver.get(url)
    second = driver.current_window_handle
    if not started(driver) or not main_menu(driver):
        return
    settings = record(saved_game(driver), "Key_SettingData")
    if not check(settings.get("playSound") is True and settings.get("playMusic") is True,
                 f"both tabs start with sound and music on: {settings}"):
        return
    for handle, switch, key in ((first, SOUND, "playSound"), (second, MUSIC, "playMusic")):
        driver.switch_to.window(handle)
        tap(driver, switch)
        wait_frames(driver, 10)
        check(record(saved_game(driver), "Key_SettingData").get(key) is False, f"a tab switches {key} off")
        saves_written(driver)
    driver.switch_to.new_window("window")
    emulate(driver, SCREEN, 1)
    driver.get(url)
    if started(driver):
        saves = saved_game(driver)
        settings = record(saves, "Key_SettingData")
        check(settings.get("playSound") is False and settings.get("playMusic") is False,
                          f"two tabs keep each other's settings: {settings}")
        check(record(saves, "Key_UserData").get("tutorial") is False,
              f"two tabs keep the progress made before them: {saves.get('Key_UserData')}")
    driver.close()
    driver.switch_to.window(second)
    driver.close()
    driver.switch_to.window(first)


def page_figures(driver):
    """First paint, the menu's time (ms after the navigation began) and the bytes fetched before it."""
    return driver.execute_script("""
        const paint = performance.getEntriesByType("paint").find(e => e.name === "first-contentful-paint");
        const s = window.sweetBounce, at = s.log.findIndex(line => line.includes("state Main"));
        const menu = at >= 0 ? s.logTimes[at] : null;
        let bytes = 0;
        for (const e of performance.getEntriesByType("navigation").concat(performance.getEntriesByType("resource")))
          if (menu !== null && e.responseEnd <= menu) bytes += e.transferSize;
        return [paint ? paint.startTime : null, menu, bytes];""")


# (page size, canvas box expected as left, top, width, height): 9:21, 9:19.5, 9:16 and 3:4 fill the page;
# a page taller than 9:21 or squarer than 3:4 keeps the nearest of them, centred.
ASPECTS = [
    ((360, 840), (0, 0, 360, 840)),
    ((390, 844), (0, 0, 390, 844)),
    ((450, 800), (0, 0, 450, 800)),
    ((600, 800), (0, 0, 600, 800)),
    ((300, 800), (0, 50, 300, 700)),
    ((720, 800), (60, 0, 600, 800)),
]


def aspects(driver):
    for size, box in ASPECTS:
        emulate(driver, size, PHONE_RATIO)
        wait_frames(driver, 10)
        shown = [round(value) for value in canvas_box(driver)]
        pixels = driver.execute_script("const c = document.getElementById('canvas'); return [c.width, c.height];")
        check(shown == list(box) and pixels == [box[2] * PHONE_RATIO, box[3] * PHONE_RATIO],
              f"a {size[0]}x{size[1]} page shows the game at {box} drawn at {pixels}")
    turned = {}
    for size in ((844, 390), PHONE):
        emulate(driver, size, PHONE_RATIO)
        wait_frames(driver, 5)
        turned[size] = driver.execute_script("return !document.getElementById('turn').hidden")
    check(turned == {(844, 390): True, PHONE: False}, f"a phone held sideways is asked to turn: {turned}")


def next_build(driver, folder, port):
    """A new build on the same address: the next visit shows its page, and its worker drops the old files."""
    kept_before = driver.execute_script("return caches.keys()")
    with tempfile.TemporaryDirectory() as copy:
        for file in pathlib.Path(folder).iterdir():
            if file.is_file() and file.name not in ("index.html.br", "index.html.gz", "sw.js.br", "sw.js.gz"):
                shutil.copy(file, copy)
        page = pathlib.Path(copy) / "index.html"
        page.write_text(page.read_text(encoding="utf-8").replace("<head>", '<head><meta name="next-build">', 1),
                        encoding="utf-8")
        worker = pathlib.Path(copy) / "sw.js"
        worker.write_text(worker.read_text(encoding="utf-8").replace('"sweet-bounce-', '"sweet-bounce-next-', 1),
                          encoding="utf-8")
        server = serve.start(copy, port=port)
        try:
            driver.refresh()
            shown = wait_for(driver, "return !!document.querySelector('meta[name=next-build]')",
                             "the next visit shows a new build")
            kept = wait_for(driver, """
                caches.keys().then(names => { window.sweetBounce.cacheNames = names; });
                const names = window.sweetBounce.cacheNames || [];
                return names.length === 1 && names[0].startsWith("sweet-bounce-next-") && names;""",
                            "a new build's worker keeps its files in place of the old ones", 30)
            if shown and kept:
                print(f"ok   a new build replaces the old one on the next visit: {kept_before} then {kept}")
                passed.append("a new build replaces the old one")
        finally:
            server.stop()


def phone(url, server, folder):
    """Part 3: the phone on a throttled network, then offline."""
    with tempfile.TemporaryDirectory() as profile:
        driver = browser(profile, PHONE, PHONE_RATIO)
        try:
            driver.execute_cdp_cmd("Performance.enable", {})
            driver.execute_cdp_cmd("Network.enable", {})
            driver.execute_cdp_cmd("Network.emulateNetworkConditions", THROTTLED)
            driver.get(url)
            if not started(driver) or not main_menu(driver):
                return
            paint, menu, bytes_before = page_figures(driver)
            print(f"     throttled (9 Mbit/s, 150 ms): first paint {paint / 1000:.2f} s, main menu {menu / 1000:.2f} s, "
                  f"{bytes_before / 1e6:.2f} MB fetched before the menu")
            check(bytes_before <= 3e6, f"at most 3 MB are fetched before the menu: {bytes_before / 1e6:.2f} MB")
            check(driver.execute_script("return !document.getElementById('loading')"),
                  "the game's loading panel has replaced the page's")
            pacing(driver, "the menu")
            wait_for(driver, "return window.sweetBounce.module.lateAssets.batches.every(b => b.arrived)", "the music arrives after the menu", 90)
            driver.execute_cdp_cmd("Network.emulateNetworkConditions", {**THROTTLED, "latency": 0,
                                                                        "downloadThroughput": -1, "uploadThroughput": -1})
            aspects(driver)
            if battle(driver):
                pacing(driver, "the battle")
            # Offline: the service worker has kept this build; the server goes away.
            kept = wait_for(driver, """
                const s = window.sweetBounce, build = s.build;
                if (!navigator.serviceWorker.controller) return false;
                const wanted = [build.js.url, build.wasm.url, build.core.url].concat(build.later.map(p => p.url));
                caches.keys().then(names => caches.open(names.find(n => n.startsWith("sweet-bounce-"))))
                  .then(c => c.keys()).then(keys => {
                    const urls = keys.map(k => k.url);
                    s.kept = urls.some(u => u.endsWith("/")) && wanted.every(w => urls.some(u => u.endsWith("/" + w)));
                  }, () => {});
                return s.kept;""", "the service worker keeps the build", 60)
            manifest = driver.execute_cdp_cmd("Page.getAppManifest", {})
            icons = sorted(icon.get("sizes") for icon in json.loads(manifest.get("data") or "{}").get("icons", []))
            problems = manifest.get("errors", []) + \
                driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})["installabilityErrors"]
            check(icons == ["192x192", "512x512"] and not problems,
                  f"the browser finds the page installable, with icons {icons}" + "".join(f"\n  {p}" for p in problems))
            if kept:
                server.stop()
                driver.refresh()
                check(bool(started(driver) and main_menu(driver)), "offline, a reload reaches the main menu")
                wait_for(driver, "return window.sweetBounce.module.lateAssets.batches.every(b => b.arrived)", "offline, the music arrives")
                next_build(driver, folder, server.server_address[1])
            errors = errors_logged(driver)
            check(not errors, "no errors in the phone's log or console" + "".join("\n  " + e for e in errors))
        finally:
            driver.quit()


def main():
    started_at = time.time()
    folder = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else HERE.parent / "build-web")
    if not (folder / "index.html").is_file():
        print(f"No web build in {folder}: run web/build.sh first")
        return 1
    server = serve.start(folder)
    url = f"http://127.0.0.1:{server.server_address[1]}/"
    with tempfile.TemporaryDirectory() as profile:
        driver = browser(profile, SCREEN, 1)
        try:
            driver.execute_cdp_cmd("Performance.enable", {})
            if first_visit(driver, url):
                two_tabs(driver, url)
            errors = errors_logged(driver)
            check(not errors, "no errors in the game's log or the page's console" + "".join("\n  " + e for e in errors))
        finally:
            driver.quit()
            server.stop()
    phone_run(folder)
    print(f"     browser test wall time {time.time() - started_at:.0f} s")
    print(f"browser test: {len(passed)} passed, {len(failures)} failed")
    return 1 if failures else 0


def phone_run(folder):
    server = serve.start(folder)
    try:
        phone(f"http://127.0.0.1:{server.server_address[1]}/", server, folder)
    finally:
        server.stop()


if __name__ == "__main__":
    sys.exit(main())
