#!/usr/bin/python3
"""Makes the web build's site in OUT from the linked program and the game's files:

- three packs of files: what the game needs to start, fetched before it starts; the sounds of the menu
  and the battle, fetched while it loads; and the rest (the music, the result screens' sounds), fetched
  once the menu shows;
- every file the page fetches named by its content's hash, so a host can keep it for good;
- the page with its loading screen, the web app manifest with its icons, and the service worker that
  keeps this build's files for offline play;
- a .br and a .gz twin beside each file.

Usage: make-site.py --out DIR --program DIR --icons DIR --assets DIR --generated DIR --fonts DIR"""
import argparse
import brotli
import gzip
import hashlib
import json
import re
import sys
import urllib.parse
import xml.etree.ElementTree as ElementTree
from pathlib import Path

# Resource paths fetched after the menu shows: nothing the menu or a battle plays needs them.
LATE = ("Audio/Music/", "Audio/UI/Win", "Audio/UI/Thunder", "Audio/UI/Rain")
# Resource paths fetched while the game loads: the menu plays the first of them.
SOON = ("Audio/UI/", "Audio/Object/")
# The page's colours: the loading art's sky.
THEME = "#5cc3f3"
ICON_SIZES = (192, 512)
FAVICON_SIZE = 32
HASHED = re.compile(r"\.[0-9a-f]{12}\.[a-z0-9]+$")
WEB = Path(__file__).resolve().parent


def resource_path(relative):
    """"Audio/Music/0" for "Audio/Music/0.ogg"; sidecars keep their inner suffix ("X.sprite")."""
    return str(relative.with_suffix("")).replace("\\", "/")


def matches(relative, prefixes):
    path = resource_path(relative)
    return any(path == prefix or (prefix.endswith("/") and path.startswith(prefix)) for prefix in prefixes)


def collect(roots):
    """(path in the page's file system, file on disk) for every file the game reads, notes left out."""
    found = []
    for mount, folder in roots:
        for file in sorted(folder.rglob("*")):
            if file.is_file() and not file.name.endswith(".notes.md"):
                found.append((f"{mount}/{file.relative_to(folder).as_posix()}", file))
    return found


def pack(files):
    """The files one after another, and where each lies: [{"path", "start", "end"}]."""
    data, table = bytearray(), []
    for path, file in files:
        content = file.read_bytes()
        table.append({"path": path, "start": len(data), "end": len(data) + len(content)})
        data += content
    return bytes(data), table


def hashed_name(stem, suffix, content):
    return f"{stem}.{hashlib.sha256(content).hexdigest()[:12]}{suffix}"


def page_texts(language_file):
    """The page's own texts (page "Web" of the language file) in the game's three languages."""
    texts, name = {}, None
    for item in ElementTree.parse(language_file).getroot().iter("item"):
        if item.get("parent") == "Web":
            texts[item.get("name")] = {"en": item.get("English"), "zh-Hans": item.get("ChineseSimplified"),
                                       "zh-Hant": item.get("ChineseTraditional")}
        if item.get("parent") == "Public" and item.get("name") == "game_name":
            name = item.get("English")
    if not name:
        sys.exit(f"make-site: {language_file} has no English game_name for the page's title")
    return texts, name


def svg_data_url(file):
    return "data:image/svg+xml," + urllib.parse.quote(file.read_text(encoding="utf-8"), safe=":/=';,-.")


def write_twins(file):
    content = file.read_bytes()
    file.with_name(file.name + ".br").write_bytes(brotli.compress(content, quality=11))
    file.with_name(file.name + ".gz").write_bytes(gzip.compress(content, 9, mtime=0))


def main():
    parser = argparse.ArgumentParser()
    for name in ("out", "program", "icons", "assets", "generated", "fonts"):
        parser.add_argument("--" + name, type=Path, required=True)
    options = parser.parse_args()
    out = options.out
    files = collect([("/assets", options.assets), ("/generated-assets", options.generated), ("/fonts", options.fonts)])
    def relative(entry):
        return Path(entry[0].split("/", 2)[2])

    late = [entry for entry in files if matches(relative(entry), LATE)]
    soon = [entry for entry in files if entry not in late and matches(relative(entry), SOON)]
    core = [entry for entry in files if entry not in late and entry not in soon]
    if not late or not soon:
        sys.exit("make-site: no sounds or no music found among the files")

    # Everything the page fetches, by its hashed name: (name, content).
    site = {}

    def add(stem, suffix, content):
        name = hashed_name(stem, suffix, content)
        site[name] = content
        return name

    program_js = (options.program / "sweet-bounce.js").read_bytes()
    program_wasm = (options.program / "sweet-bounce.wasm").read_bytes()
    core_data, core_table = pack(core)

    def later(stem, entries):
        data, table = pack(entries)
        return {"url": add(stem, ".data", data), "size": len(data), "files": table,
                "resources": sorted({resource_path(relative(entry)) for entry in entries})}

    icons = {size: (options.icons / f"{size}x{size}" / "apps" / "sweet-bounce.png").read_bytes()
             for size in ICON_SIZES + (FAVICON_SIZE,)}
    build = {
        "js": {"url": add("sweet-bounce", ".js", program_js), "size": len(program_js)},
        "wasm": {"url": add("sweet-bounce", ".wasm", program_wasm), "size": len(program_wasm)},
        "core": {"url": add("core", ".data", core_data), "size": len(core_data), "files": core_table},
        # In the order they are fetched.
        "later": [later("sounds", soon), later("music", late)],
    }
    icon_names = {size: add(f"icon-{size}", ".png", content) for size, content in icons.items()}

    texts, game_name = page_texts(options.assets / "Config" / "language_config.xml")
    manifest = {
        "name": game_name,
        "short_name": game_name,
        "start_url": "./",
        "scope": "./",
        "display": "standalone",
        "orientation": "portrait",
        "theme_color": THEME,
        "background_color": THEME,
        "icons": [{"src": icon_names[size], "sizes": f"{size}x{size}", "type": "image/png", "purpose": "any"}
                  for size in ICON_SIZES],
    }
    page = (WEB / "shell.html").read_text(encoding="utf-8")
    for key, value in {
        "BUILD": json.dumps(build, separators=(",", ":")),
        "TEXTS": json.dumps(texts, ensure_ascii=False, separators=(",", ":")),
        "LOADING_ART": svg_data_url(options.assets / "Sprite" / "LoadingBackground.svg"),
        "FAVICON": icon_names[FAVICON_SIZE],
        "TOUCH_ICON": icon_names[192],
        "THEME": THEME,
        "TITLE": game_name,
        # As the page's script fetches them (fetch(), same origin), or the browser would fetch them twice.
        "PRELOAD": "\n".join(f'<link rel="preload" href="{build[part]["url"]}" as="fetch" crossorigin>'
                              for part in ("js", "wasm", "core")),
    }.items():
        page = page.replace("{{" + key + "}}", value)
    if "{{" in page:
        sys.exit("make-site: the page has a placeholder left: " + page[page.index("{{"):][:40])
    # One build's files change together: the version names them all, and the page.
    version = hashlib.sha256(("\n".join(sorted(site)) + page).encode()).hexdigest()[:12]
    worker = (WEB / "service-worker.js").read_text(encoding="utf-8")
    worker = worker.replace("{{VERSION}}", version).replace("{{FILES}}", json.dumps(sorted(site)))

    out.mkdir(parents=True, exist_ok=True)
    # Files of earlier builds go: the folder holds one build.
    for old in out.iterdir():
        if old.is_file() and (HASHED.search(old.name.removesuffix(".br").removesuffix(".gz")) or
                              old.name.startswith("sweet-bounce.")):
            old.unlink()
    written = dict(site)
    written["index.html"] = page.encode()
    written["manifest.webmanifest"] = json.dumps(manifest, ensure_ascii=False, indent=1).encode()
    written["sw.js"] = worker.encode()
    for name, content in written.items():
        (out / name).write_bytes(content)
        if not name.endswith(".png"):
            write_twins(out / name)

    def compressed(name):
        twin = out / (name + ".br")
        return twin.stat().st_size if twin.exists() else (out / name).stat().st_size

    first = ["index.html", build["js"]["url"], build["wasm"]["url"], build["core"]["url"]]
    sounds, music = (batch["url"] for batch in build["later"])
    print(f"web: the game starts on {sum(compressed(n) for n in first) / 1e6:.2f} MB brotli "
          f"({sum(len(written[n]) for n in first) / 1e6:.2f} MB), its sounds follow in {compressed(sounds) / 1e6:.2f} MB, "
          f"the music after the menu in {compressed(music) / 1e6:.2f} MB; version {version}")

if __name__ == "__main__":
    main()
