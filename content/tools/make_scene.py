#!/usr/bin/env python3
"""Writes content/GameScene.json, the one scene of the game.

    make_scene.py                 write the scene next to this script's folder
    make_scene.py --out FILE      write it elsewhere
    make_scene.py --check FILE    exit 1 when FILE differs from what this script writes

The rooms follow the room plan: room centres on a 10-unit grid at eye height 2.5, walls at
+-5 from the centre, ceiling at 5. Yaw 0 faces +z (north), yaw 90 faces +x (east). The UI is
laid out in the 1080 x 1920 portrait reference, origin top left; the top and bottom 150
pixels are left free for the advert banners. How the generator is laid out: README.md.
"""

import argparse
import json
import os
import sys

sys.dont_write_bytecode = True  # the test runs this from the source tree

from scenelib import Node, dumps, to_json_value
from scene import audio, checks, views, wiring
from scene.assets import palette
from scene.record import Context
from scene.rooms import chaos, daemon, darkroom, hall, pool, spring
from scene.ui import (ending, guard, help, hud, items, locks, memories, menu, messages,
                      notice, settings, title, water)

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.dirname(HERE)
SCENE_NAME = "GameScene"

ROOMS = [hall, spring, pool, darkroom, daemon, chaos]


def scene(edit=None):
    """The wired scene; `edit`, given the rooms' records, may change them first."""
    ctx = Context(managers=Node("Managers"), assets=palette())
    rooms = [r.build(ctx) for r in ROOMS]
    if edit:
        edit(rooms)
    hints = help.build(ctx)
    memnode = Node("Memories")
    setnode = Node("Settings")
    controls = hud.build(ctx, memnode)
    main = views.build(ctx)
    ui = [controls, locks.build(ctx),
          messages.build(wiring.in_file_order(rooms, "messages")
                         + [p for r in rooms for p in r.panels]),
          items.build(ctx), water.build(ctx), menu.build(ctx, setnode), hints,
          title.build(ctx, ads=hints.roots[1], hud=controls, settings=setnode),
          guard.build(ctx), ending.build(ctx), settings.build(ctx, setnode)]
    roots = main.roots + [n for r in rooms for n in r.roots + list(r.views.values())] + \
        [n for p in ui for n in p.roots]
    ui.append(memories.build(ctx, memnode, roots, main.roots[0],
                             memories.find(controls.roots, "RememberButton")))
    # Last, so it stands over every panel.
    ui.append(notice.build(ctx))
    return wiring.wire(ctx, rooms, main, ui, [audio.build(ctx)])


def build():
    strings = {}
    for lang in ("ja", "en"):
        with open(os.path.join(CONTENT, "strings", f"{lang}.json"), encoding="utf-8") as f:
            strings[lang] = json.load(f)
    try:
        s = scene()
        checks.run(s, strings, CONTENT)
    except (wiring.WiringError, checks.CheckError) as e:
        raise SystemExit(f"make_scene.py: {e}")
    doc = {
        "scene": SCENE_NAME,
        "ambient": [0.27, 0.26, 0.29, 1],
        "materials": s.assets.materials,
        "pictures": [{"name": p, "file": f"pictures/{p}.svg"} for p in s.assets.pictures],
        "clips": [{"name": c, "synth": c} for c in s.assets.clips],
        "objects": [r.to_json() for r in s.roots],
    }
    return dumps(to_json_value(doc)) + "\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(CONTENT, "GameScene.json"))
    ap.add_argument("--check", metavar="FILE")
    args = ap.parse_args()
    text = build()
    if args.check:
        with open(args.check, encoding="utf-8") as f:
            if f.read() != text:
                print(f"{args.check} is out of date: run content/tools/make_scene.py",
                      file=sys.stderr)
                return 1
        return 0
    with open(args.out, "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
