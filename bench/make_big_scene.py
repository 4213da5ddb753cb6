#!/usr/bin/env python3
"""Writes the game's scene with its rooms copied, to measure what a larger game costs:
    bench/make_big_scene.py FACTOR OUT_DIR
OUT_DIR/GameScene.json holds the rooms FACTOR times (each copy's objects renamed with a
suffix, so names stay unique; their references keep pointing at the original rooms) and
OUT_DIR/strings links to the game's string tables. The copies are placed beside the
original rooms, out of the original views."""
import json
import os
import sys

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
factor, out = int(sys.argv[1]), sys.argv[2]
with open(os.path.join(root, "GameScene.json"), encoding="utf-8") as f:
    scene = json.load(f)


def renamed(obj, suffix):
    copy = dict(obj)
    copy["name"] = obj["name"] + suffix
    if "children" in obj:
        copy["children"] = [renamed(c, suffix) for c in obj["children"]]
    return copy


rooms = next(o for o in scene["objects"] if o["name"] == "Rooms")
originals = list(rooms["children"])
for k in range(1, factor):
    for room in originals:
        copy = renamed(room, f"_copy{k}")
        p = list(copy.get("position", [0, 0, 0]))
        p[0] += 100.0 * k
        copy["position"] = p
        rooms["children"].append(copy)

os.makedirs(out, exist_ok=True)
with open(os.path.join(out, "GameScene.json"), "w", encoding="utf-8") as f:
    json.dump(scene, f, ensure_ascii=False, indent=1)
link = os.path.join(out, "strings")
if not os.path.exists(link):
    os.symlink(os.path.join(os.path.abspath(root), "strings"), link)
