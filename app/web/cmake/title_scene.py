"""Writes the title alone as a scene of its own, for the page to draw as its first frame
while the whole scene is still to be read and built: the UI root with its own components
and, under it, the title panel's objects that the first frame shows (none that start
hidden) with only the components that draw (a behaviour such as the opening's runs in the
whole scene only), each touch's link to a step left out (nothing in the title takes a
touch), and only the pictures it draws. A scene without a
title panel gives an empty one. Compact, as compact_json.py writes.
    python3 title_scene.py IN.json OUT.json"""
import sys

from compact_json import read, save

DRAWN = {"Camera", "CameraStableAspect", "UIElement", "UIStack"}
ROOT, PANEL = "UI", "TitlePanel"


def is_link(value):
    return isinstance(value, dict) and "step" in value


def drawn(obj, pictures):
    out = {k: v for k, v in obj.items() if k not in ("components", "children")}
    components = []
    for c in obj.get("components", []):
        if c.get("type") not in DRAWN:
            continue
        components.append({k: v for k, v in c.items() if not is_link(v)})
        if isinstance(c.get("picture"), str):
            pictures.add(c["picture"])
    if components:
        out["components"] = components
    children = [drawn(child, pictures) for child in obj.get("children", [])
                if child.get("active", True) is not False]
    if children:
        out["children"] = children
    return out


def main():
    scene = read(sys.argv[1])
    root = next((o for o in scene.get("objects", []) if o.get("name") == ROOT), None)
    panel = next((o for o in (root or {}).get("children", []) if o.get("name") == PANEL), None)
    pictures = set()
    title = {"scene": "Title", "objects": []}
    if panel is not None:
        top = drawn({k: v for k, v in root.items() if k != "children"}, pictures)
        top["children"] = [drawn(panel, pictures)]
        title["pictures"] = [p for p in scene.get("pictures", []) if p.get("name") in pictures]
        title["objects"] = [top]
    save(title, sys.argv[2])


main()
