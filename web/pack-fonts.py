#!/usr/bin/python3
"""Packs the game's fonts for the browser, which has no fontconfig: each X.font.json pattern is resolved
the way the desktop resolves it (fc-match), cut down to the characters the game's texts use, and listed
in fonts.json (family, style, file) for the web build's font locator.

Usage: pack-fonts.py ASSETS_DIR OUT_DIR"""
import json
import pathlib
import subprocess
import sys

from fontTools import subset


def texts(assets):
    """Every character of the language file and the other text resources, and printable ASCII."""
    chars = set(chr(c) for c in range(0x20, 0x7F))
    for path in sorted(assets.rglob("*")):
        if path.suffix in (".xml", ".json", ".txt") and path.is_file():
            chars.update(path.read_text(encoding="utf-8"))
    return "".join(sorted(c for c in chars if c >= " "))


def family_and_style(pattern):
    family, _, rest = pattern.partition(":")
    style = ""
    for prop in rest.split(":"):
        if prop.startswith("style="):
            style = prop[len("style="):]
    return family, style


def main():
    assets, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    text = texts(assets)
    table = []
    for font_json in sorted(assets.rglob("*.font.json")):
        pattern = json.loads(font_json.read_text(encoding="utf-8"))["pattern"]
        found = subprocess.run(["fc-match", "-f", "%{file}\n%{index}", pattern],
                               check=True, capture_output=True, text=True).stdout.split("\n")
        source, index = found[0], int(found[1] or 0)
        family, style = family_and_style(pattern)
        name = font_json.name[: -len(".font.json")] + (".otf" if source.endswith((".otf", ".ttc")) else ".ttf")
        options = subset.Options()
        options.font_number = index
        options.layout_features = ["*"]
        options.name_IDs = ["*"]
        options.notdef_outline = True
        font = subset.load_font(source, options)
        subsetter = subset.Subsetter(options)
        subsetter.populate(text=text)
        subsetter.subset(font)
        subset.save_font(font, str(out / name), options)
        table.append({"family": family, "style": style, "file": name})
        print(f"web: font {pattern} from {source}:{index} -> {name} ({(out / name).stat().st_size // 1024} KiB)")
    (out / "fonts.json").write_text(json.dumps(table, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
