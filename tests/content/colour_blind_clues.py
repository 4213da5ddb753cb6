#!/usr/bin/env python3
"""The clues read without colour: each clue picture is rendered as the game shows it (its
SVG, tinted by its material, over what stands behind it), seen through protanopia,
deuteranopia and tritanopia (Machado, Oliveira and Fernandes 2009, full severity, in linear
light) and checked: every mark still stands out from its background, and the marks a clue
tells apart still differ in shape once colour is gone (their outlines, each taken at half its
own brightness, overlap by at most MAX_OVERLAP). Writes the contact sheet of what it saw.

    colour_blind_clues.py OUT_DIR
"""

import json
import os
import subprocess
import sys
import tempfile

try:
    import numpy as np
    from PIL import Image
except ImportError:
    # Debian's python3-numpy and python3-pil, for a Python of the same version that is not
    # Debian's own (a virtual environment, pyenv).
    sys.path.append("/usr/lib/python3/dist-packages")
    import numpy as np
    from PIL import Image

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
CONTENT = os.path.join(ROOT, "content")
SIZE = 128
MAX_OVERLAP = 0.9     # intersection over union of two marks' shapes: 1 for the same shape
MIN_CONTRAST = 0.08   # luminance (linear) between a mark and its background

SIMULATIONS = {
    "normal": np.eye(3),
    "protanopia": np.array([[0.152286, 1.052583, -0.204868],
                            [0.114503, 0.786281, 0.099216],
                            [-0.003882, -0.048116, 1.051998]]),
    "deuteranopia": np.array([[0.367322, 0.860646, -0.227968],
                              [0.280085, 0.672501, 0.047413],
                              [-0.011820, 0.042940, 0.968881]]),
    "tritanopia": np.array([[1.255528, -0.076749, -0.178779],
                            [-0.078411, 0.930809, 0.147602],
                            [0.004733, 0.691367, 0.303900]]),
}


def to_linear(c):
    return np.where(c <= 0.04045, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)


def to_srgb(c):
    c = np.clip(c, 0, 1)
    return np.where(c <= 0.0031308, c * 12.92, 1.055 * c ** (1 / 2.4) - 0.055)


def render(picture, tint, background, tmp):
    """The picture over `background` (sRGB 0..1), tinted as a material tints its texture;
    linear RGB, SIZE x SIZE x 3."""
    png = os.path.join(tmp, picture + ".png")
    subprocess.run(["rsvg-convert", "-w", str(SIZE), "-h", str(SIZE), "-o", png,
                    os.path.join(CONTENT, "pictures", picture + ".svg")], check=True)
    rgba = np.asarray(Image.open(png).convert("RGBA"), dtype=np.float64) / 255
    colour = to_linear(rgba[..., :3]) * np.asarray(tint[:3])
    alpha = rgba[..., 3:] * tint[3]
    return colour * alpha + to_linear(np.asarray(background[:3])) * (1 - alpha)


def luminance(linear):
    return linear @ np.array([0.2126, 0.7152, 0.0722])


def shape(linear, background):
    """Where the mark differs from its background by more than half its own strongest
    difference: its outline, whatever its colour or brightness."""
    d = np.abs(luminance(linear) - luminance(to_linear(np.asarray(background[:3]))))
    return d > d.max() / 2, float(d[d > d.max() / 2].mean()) if d.max() > 0 else 0.0


def clues(scene):
    materials = {m["name"]: m for m in scene["materials"]}
    nodes = {}

    def walk(o):
        nodes[o["name"]] = o
        for c in o.get("children", []):
            walk(c)
    for o in scene["objects"]:
        walk(o)

    def ui_colour(name):
        return next(c for c in nodes[name]["components"] if c["type"] == "UIElement")["color"]

    canvas = [0x3b / 255, 0x33 / 255, 0x42 / 255, 1]  # tex_picture's painted room
    fire, green = materials["fire"], materials["greenfire"]
    dial = ui_colour("DoorKeyDial1")
    wall = materials["springwall"]["color"]
    suits = ("clover", "spade", "heart", "diamond")
    return [
        ("the picture's lantern fires and its candle fires", [
            ("GreenFire", green["texture"], green["color"], canvas),
            ("Fire", fire["texture"], fire["color"], canvas)]),
        ("the dials' suit marks", [(s, f"suit_{s}", [1, 1, 1, 1], dial) for s in suits]),
        ("the spring's carved suit row", [
            (s, materials[f"carving{s}"]["texture"], materials[f"carving{s}"]["color"], wall)
            for s in suits]),
    ]


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(CONTENT, "GameScene.json"), encoding="utf-8") as f:
        scene = json.load(f)
    problems, rows = [], []
    with tempfile.TemporaryDirectory() as tmp:
        for clue, marks in clues(scene):
            images = [(name, render(pic, tint, bg, tmp), bg) for name, pic, tint, bg in marks]
            for sim, m in SIMULATIONS.items():
                seen = [(name, img @ m.T, bg) for name, img, bg in images]
                rows.append(np.concatenate([to_srgb(img) for _, img, _ in seen], axis=1))
                shapes = []
                for name, img, bg in seen:
                    mask, contrast = shape(img, bg)
                    if contrast < MIN_CONTRAST:
                        problems.append(f"{clue}, {sim}: {name} hardly stands out from its "
                                        f"background (contrast {contrast:.3f} < {MIN_CONTRAST})")
                    shapes.append((name, mask))
                for i in range(len(shapes)):
                    for j in range(i + 1, len(shapes)):
                        a, b = shapes[i][1], shapes[j][1]
                        overlap = (a & b).sum() / max((a | b).sum(), 1)
                        if overlap > MAX_OVERLAP:
                            problems.append(f"{clue}, {sim}: {shapes[i][0]} and {shapes[j][0]} "
                                            f"differ only by colour (their shapes overlap "
                                            f"{overlap:.0%} > {MAX_OVERLAP:.0%})")
    width = max(r.shape[1] for r in rows)
    sheet = np.concatenate([np.pad(r, ((0, 4), (0, width - r.shape[1]), (0, 0)),
                                   constant_values=1) for r in rows])
    Image.fromarray((sheet * 255).round().astype(np.uint8)).save(
        os.path.join(out, "colour_blind_clues.png"))
    for p in problems:
        print(p, file=sys.stderr)
    print(f"{len(rows)} rows in {os.path.join(out, 'colour_blind_clues.png')}; "
          f"{len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
