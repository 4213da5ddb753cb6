#!/usr/bin/env python3
"""Projected size of the complete game's first visit (a benchmark, not a test).

Bakes the atlases and string tables from stand-in content of the finished game's size
(bench/make_standin.py: 150 texts a language, about 850 Japanese characters, 30 more
pictures) with the build's own tools and options, and adds the rest of today's site and
the code the components still to come will add. Prints brotli (quality 11) bytes of a
first visit in each language against the budgets. The web page draws its glyph atlas
from the browser's font, so a first visit has none to download; --baked-glyphs counts the
atlas baked at the given size and WebP options instead, as a site that shipped it would.
    bench/projection.py [--components N] [--per-component KB] [--baked-glyphs]
                        [--glyph-size PX] [--glyph-spread PX] [--glyph-webp "CWEBP OPTIONS"]
Needs the desktop build (build/: ts_atlas_tool, ts_break_tool) and the web build
(build-web/site).
"""
import argparse
import pathlib
import shlex
import shutil
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SITE = ROOT / "build-web/site"
TOOLS = ROOT / "build/bin"
kFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
kPictureZoom = "1.5"
kBudgetCode = 100 * 1000
kBudgetFirstVisit = 400 * 1000


def run(*cmd):
    subprocess.run([str(c) for c in cmd], check=True)


def brotli(path):
    return len(subprocess.run(["brotli", "-q", "11", "-c", str(path)], check=True,
                              capture_output=True).stdout)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--components", type=int, default=0,
                   help="components still to come (all 26 are registered now)")
    p.add_argument("--per-component", type=float, default=0.9,
                   help="KB of code each adds (bench/code_growth.py measures the built ones)")
    p.add_argument("--baked-glyphs", action="store_true")
    p.add_argument("--glyph-size", type=int, default=None)
    p.add_argument("--glyph-spread", type=int, default=None)
    p.add_argument("--glyph-webp", default="-lossless -near_lossless 60 -z 9")
    p.add_argument("--out", default=str(ROOT / "build-web/projection"))
    a = p.parse_args()
    out = pathlib.Path(a.out)
    shutil.rmtree(out, ignore_errors=True)
    run(sys.executable, ROOT / "bench/make_standin.py", out / "standin")

    # Pictures: today's and the stand-ins, rasterised and packed as the build does.
    raster = out / "raster"
    pngs = []
    for svg in sorted((ROOT / "content/pictures").rglob("*.svg")) + \
            sorted((out / "standin/pictures").glob("*.svg")):
        rel = svg.relative_to(ROOT / "content/pictures") if "standin" not in svg.parts \
            else pathlib.Path("standin") / svg.name
        png = (raster / rel).with_suffix(".png")
        png.parent.mkdir(parents=True, exist_ok=True)
        run("rsvg-convert", "--format=png", f"--zoom={kPictureZoom}", f"--output={png}", svg)
        pngs.append(png)
    run(TOOLS / "ts_atlas_tool", "pictures", out / "pictures.png", out / "pictures.csv",
        raster, *pngs)
    run("cwebp", "-quiet", "-lossless", "-exact", "-z", "9", out / "pictures.png",
        "-o", out / "pictures.webp")

    glyph_flags = []
    if a.glyph_size:
        glyph_flags += ["--size", a.glyph_size]
    if a.glyph_spread:
        glyph_flags += ["--spread", a.glyph_spread]
    language_files = {}
    for lang in ("ja", "en"):
        table = out / "standin/strings" / f"{lang}.json"
        run(TOOLS / "ts_break_tool", lang, table, out / f"strings-{lang}.json")
        run(TOOLS / "ts_atlas_tool", "glyphs", *glyph_flags, kFont,
            out / f"glyphs-{lang}.png", out / f"glyphs-{lang}.csv", table)
        run("cwebp", "-quiet", *shlex.split(a.glyph_webp), out / f"glyphs-{lang}.png",
            "-o", out / f"glyphs-{lang}.webp")
        language_files[lang] = [out / f"strings-{lang}.json"]
        if a.baked_glyphs:
            language_files[lang] += [out / f"glyphs-{lang}.webp", out / f"glyphs-{lang}.csv"]
        glyphs = sum(1 for line in open(out / f"glyphs-{lang}.csv")) - 1
        size = brotli(out / f"glyphs-{lang}.webp")
        print(f"{lang}: {glyphs} glyphs; baked atlas {size / 1000:.1f} KB, "
              f"{size / glyphs:.0f} B a glyph")

    # The rest of the site as it is today; the language files of today's site are replaced.
    today = [f for f in SITE.rglob("*") if f.is_file()
             and not f.name.startswith("glyphs-") and f.parent.name != "strings"
             and f.name not in ("pictures.webp", "pictures.csv")]
    code_today = brotli(SITE / "three-spells.js") + brotli(SITE / "three-spells.wasm")
    growth = a.components * a.per_component * 1000
    kb = lambda n: f"{n / 1000:6.1f} KB"
    print(f"code: {kb(code_today)} today + {a.components} components x "
          f"{a.per_component:.1f} KB = {kb(code_today + growth)}   budget {kb(kBudgetCode)}")
    for lang in ("ja", "en"):
        rows = [(f.relative_to(SITE), brotli(f)) for f in today]
        rows += [(f.name, brotli(f)) for f in (out / "pictures.webp", out / "pictures.csv")]
        rows += [(f.name, brotli(f)) for f in language_files[lang]]
        rows.append((f"code of {a.components} more components", growth))
        total = sum(n for _, n in rows)
        print(f"first visit, {lang}: {kb(total)}   budget {kb(kBudgetFirstVisit)}")
        for name, n in sorted(rows, key=lambda r: -r[1]):
            print(f"    {kb(n)}  {name}")


if __name__ == "__main__":
    main()
