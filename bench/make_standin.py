#!/usr/bin/env python3
"""Stand-in content of the finished game's size, for the size projection (never shipped).

    bench/make_standin.py OUT_DIR

writes OUT_DIR/strings/ja.json and en.json (150 texts each, the length of the game's own
texts; the Japanese one uses the characters of content/strings/ja.json, every kana and
common kanji from ICU's Japanese exemplar set, about 850 characters in all) and
OUT_DIR/pictures/*.svg (30 pictures: the game's own, recoloured and mirrored, so that
they pack and compress as new art of the same kind would). Seeded: the same every run.
"""
import colorsys
import ctypes
import json
import pathlib
import random
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
kStrings = 150
kDistinctJapanese = 850
kPictures = 30


def icu_exemplars():
    """Characters ICU lists as standard for Japanese: kana and the joyo kanji."""
    for version in range(90, 60, -1):
        try:
            i18n = ctypes.CDLL(f"libicui18n.so.{version}")
            uc = ctypes.CDLL(f"libicuuc.so.{version}")
            break
        except OSError:
            continue
    else:
        sys.exit("make_standin: ICU's libraries not found (apt-get install libicu-dev)")
    fn = lambda lib, name: getattr(lib, f"{name}_{version}")
    status = ctypes.c_int(0)
    open_data = fn(i18n, "ulocdata_open")
    open_data.restype = ctypes.c_void_p
    get_set = fn(i18n, "ulocdata_getExemplarSet")
    get_set.restype = ctypes.c_void_p
    get_set.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_uint32, ctypes.c_int,
                        ctypes.c_void_p]
    size, char_at = fn(uc, "uset_size"), fn(uc, "uset_charAt")
    size.argtypes = [ctypes.c_void_p]
    char_at.argtypes = [ctypes.c_void_p, ctypes.c_int]
    data = open_data(b"ja", ctypes.byref(status))
    chars = get_set(data, None, 0, 0, ctypes.byref(status))
    if status.value > 0:
        sys.exit(f"make_standin: ICU error {status.value}")
    return [chr(char_at(chars, i)) for i in range(size(chars))]


def japanese(rng):
    own = json.loads((ROOT / "content/strings/ja.json").read_text())
    lengths = [len(t) for t in own.values()]
    exemplars = icu_exemplars()
    kanji = [c for c in exemplars if "\u4e00" <= c <= "\u9fff"]
    hira = [c for c in exemplars if "\u3041" <= c <= "\u309f"]
    kata = [c for c in exemplars if "\u30a1" <= c <= "\u30ff"]
    used = set("".join(own.values()))
    pool = [c for c in used if c not in "\n"]
    pool += [c for c in hira + kata if c not in used]
    extra = [c for c in kanji if c not in used]
    rng.shuffle(extra)
    pool += extra[:max(0, kDistinctJapanese - len(set(pool)))]
    new_kanji = [c for c in pool if "\u4e00" <= c <= "\u9fff"]
    unused = list(pool)
    rng.shuffle(unused)

    def take(kind):
        for i, c in enumerate(unused):
            if kind(c):
                return unused.pop(i)
        return rng.choice([c for c in pool if kind(c)])

    is_kanji = lambda c: "\u4e00" <= c <= "\u9fff"
    is_hira = lambda c: "\u3041" <= c <= "\u309f"
    is_kata = lambda c: "\u30a1" <= c <= "\u30ff"

    def phrase():
        if rng.random() < 0.12:
            return "".join(take(is_kata) for _ in range(rng.randint(3, 5))) + take(is_hira)
        return ("".join(take(is_kanji) for _ in range(rng.randint(1, 2))) +
                "".join(take(is_hira) for _ in range(rng.randint(1, 3))))

    texts = {}
    for i in range(kStrings):
        goal = rng.choice(lengths)
        text = ""
        while len(text) < goal:
            text += phrase()
            text += "。" if rng.random() < 0.25 else ("、" if rng.random() < 0.2 else "")
        texts[f"standin.{i:03d}"] = text.rstrip("、") + ("" if text.endswith("。") else "。")
    # What is still unused goes into the last texts, so every character is drawn.
    i = 0
    while unused:
        key = f"standin.{i % kStrings:03d}"
        texts[key] = texts[key][:-1] + "".join(unused[:6]) + "。"
        del unused[:6]
        i += 1
    return texts


def english(rng):
    own = json.loads((ROOT / "content/strings/en.json").read_text())
    lengths = [len(t) for t in own.values()]
    words = re.findall(r"[A-Za-z'-]+[.,!?:;]?", " ".join(own.values()))
    texts = {}
    for i in range(kStrings):
        goal, text = rng.choice(lengths), []
        while len(" ".join(text)) < goal:
            text.append(rng.choice(words))
        texts[f"standin.{i:03d}"] = " ".join(text).capitalize()
    return texts


def recolour(svg, degrees):
    def shift(m):
        r, g, b = (int(m.group(1)[i:i + 2], 16) / 255 for i in (0, 2, 4))
        h, l, s = colorsys.rgb_to_hls(r, g, b)
        r, g, b = colorsys.hls_to_rgb((h + degrees / 360) % 1, l, s)
        return "#%02x%02x%02x" % tuple(round(v * 255) for v in (r, g, b))
    return re.sub(r"#([0-9a-fA-F]{6})\b", shift, svg)


def mirror(svg):
    m = re.search(r'viewBox="([-\d.]+) ([-\d.]+) ([-\d.]+) ([-\d.]+)"', svg)
    if not m:
        return svg
    x, w = float(m.group(1)), float(m.group(3))
    head_end = svg.index(">", svg.index("<svg")) + 1
    tail = svg.rindex("</svg>")
    return (svg[:head_end] + f'<g transform="translate({2 * x + w} 0) scale(-1 1)">' +
            svg[head_end:tail] + "</g>" + svg[tail:])


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_standin.py OUT_DIR")
    out = pathlib.Path(sys.argv[1])
    rng = random.Random(3)
    (out / "strings").mkdir(parents=True, exist_ok=True)
    for lang, texts in (("ja", japanese(rng)), ("en", english(rng))):
        (out / "strings" / f"{lang}.json").write_text(
            json.dumps(texts, ensure_ascii=False, indent=2) + "\n")
    own = sorted((ROOT / "content/pictures").rglob("*.svg"))
    (out / "pictures").mkdir(exist_ok=True)
    for i in range(kPictures):
        svg = own[i % len(own)].read_text()
        (out / "pictures" / f"standin_{i:02d}.svg").write_text(
            mirror(recolour(svg, 40 + 37 * i)))


if __name__ == "__main__":
    main()
