"""What the generator refuses to write: broken references, unknown assets or texts, objects
that must start hidden and do not, and touch areas a player could not reach."""

import os

from scenelib import (REF_H, REF_W, Node, in_rect, polygon_overlaps_rect, project,
                      project_box)
from scene.passages import PASSAGES, SIDE_NAMES, side


class CheckError(Exception):
    pass


BANNER = 150


def fail(msg):
    raise CheckError(msg)


def all_nodes(scene):
    for r in scene.roots:
        yield from r.walk()


def references(value):
    if isinstance(value, Node):
        yield value
    elif isinstance(value, dict):
        for v in value.values():
            yield from references(v)
    elif isinstance(value, (list, tuple)):
        for v in value:
            yield from references(v)


def texts(value):
    if isinstance(value, dict):
        for k, v in value.items():
            if k == "text" and isinstance(v, str):
                yield v
            else:
                yield from texts(v)
    elif isinstance(value, list):
        for v in value:
            yield from texts(v)


def check_objects(scene, content):
    nodes = list(all_nodes(scene))
    names = {}
    for n in nodes:
        if n.name in names:
            fail(f"object name '{n.name}' is used twice ({names[n.name]} and {n.path()})")
        names[n.name] = n.path()
    known = {id(n) for n in nodes}
    mats = {m["name"] for m in scene.assets.materials}
    pictures = scene.assets.pictures
    for n in nodes:
        for c in n.components:
            for ref in references(c):
                if id(ref) not in known:
                    fail(f"{n.path()}: {c['type']} refers to '{ref.name}', which is not in the "
                         "scene")
            if c["type"] == "MeshRenderer" and c["material"] not in mats:
                fail(f"{n.path()}: no material '{c['material']}'")
            if c["type"] == "UIElement":
                x, y, w, h = c["rect"]
                if x < 0 or y < 0 or x + w > REF_W or y + h > REF_H:
                    fail(f"{n.path()}: rect {c['rect']} leaves the 1080 x 1920 layout")
                # The advert banners cover the top and bottom strips for the whole scene.
                if c.get("button") and (y < BANNER or y + h > REF_H - BANNER):
                    fail(f"{n.path()}: button rect {c['rect']} reaches into a banner strip "
                         f"(the top and bottom {BANNER} pixels)")
                pic = c.get("picture")
                if pic and pic not in pictures:
                    fail(f"{n.path()}: no picture '{pic}'")
            if c["type"] == "Camera" and not n.get("CameraStableAspect"):
                fail(f"{n.path()}: a camera without CameraStableAspect")
    for m in scene.assets.materials:
        if m.get("texture") and m["texture"] not in pictures:
            fail(f"material {m['name']}: no picture '{m['texture']}'")
    for pic in pictures:
        if not os.path.exists(os.path.join(content, "pictures", pic + ".svg")):
            fail(f"picture file pictures/{pic}.svg is missing")


def check_hidden(scene):
    """Every close-up view, control, panel and page starts hidden; the title is in front."""
    for r in scene.rooms:
        for field, v in r.views.items():
            if v.active:
                fail(f"view {field} of the {r.name} must be inactive at scene start")
        for n in r.messages.values():
            if n.active:
                fail(f"{n.path()} must be inactive at scene start")
    for p in scene.parts:
        for n in p.hidden:
            if n.active:
                fail(f"{n.path()} must be inactive at scene start")


def check_texts(scene, strings):
    """Every key in both tables, both tables with the same keys."""
    langs = sorted(strings)
    for a in langs:
        for b in langs:
            missing = sorted(set(strings[a]) - set(strings[b]))
            if missing:
                fail(f"strings/{b}.json lacks {', '.join(missing)}")
    for n in all_nodes(scene):
        for c in n.components:
            for t in texts(c):
                if t.startswith("@") and not t.startswith("@@"):
                    for lang in langs:
                        if t[1:] not in strings[lang]:
                            fail(f"{n.path()}: no text '{t[1:]}' in strings/{lang}.json")


def check_text_fits(scene, strings):
    """Every UI text fits its rect in both languages, at the normal size and the large one,
    and so do the texts a manager puts into one (the save notice's lines)."""
    from scene import textfit
    into = {}  # text field of a manager -> the UI element that shows it
    for n in all_nodes(scene):
        c = n.get("NoticeManager")
        if c:
            for f in ("setasidetext", "notkepttext", "recoveredtext", "inusetext"):
                into[(n.path(), f)] = (c[f], c["noticetext"])
    items = []
    for n in all_nodes(scene):
        c = n.get("UIElement")
        if c and c.get("text"):
            items.append((n.path(), c["text"], c))
    for (path, field), (text, target) in sorted(into.items()):
        items.append((f"{path} ({field})", text, target.get("UIElement")))
    problems = []
    for where, text, ui in items:
        for lang in sorted(strings):
            shown = strings[lang][text[1:]] if text.startswith("@") and not text.startswith(
                "@@") else text.lstrip("@")
            for scale, kind in ((1, "normal"), (textfit.LARGE_TEXT, "large")):
                why = textfit.overflow(shown, lang, ui.get("fontSize", 48) * scale, ui["rect"])
                if why:
                    problems.append(f"{where}: its text ({lang}, {kind} size "
                                    f"{ui.get('fontSize', 48) * scale:g}) does not fit: {why}")
                    break
    if problems:
        fail(f"{len(problems)} texts do not fit their panels:\n  " + "\n  ".join(problems))


def controls(scene, kind):
    """The control rects shown with a kind of view ("main", "closeup"), by name."""
    out = {}
    for p in scene.parts:
        out.update(p.controls.get(kind, {}))
    return out


def main_pose(scene, room, pose):
    """A stand-in for the main camera at a pose of the room's reach table."""
    cam = scene.main_camera
    at = pose.at or (room.centre[0], 2.5, room.centre[1])
    probe = Node(cam.name, position=at, rotation=(0, pose.yaw, 0))
    probe.fov = cam.fov
    return probe


def reach_cases(scene):
    """(room, view, targets, kind of view) for every view a room's reach table names."""
    for r in scene.rooms:
        for pose in r.reach.main:
            yield r, main_pose(scene, r, pose), pose.targets, "main"
        for field, targets in r.reach.closeups.items():
            if field not in r.views:
                fail(f"the {r.name}'s reach table names view {field}, which it does not build")
            yield r, r.views[field], targets, "closeup"


def resolve(scene, room, target):
    if isinstance(target, Node):
        return target
    found = [n for n in all_nodes(scene) if n.name == target]
    if not found:
        fail(f"the {room.name}'s reach table names '{target}', which is not in the scene")
    return found[0]


def area(room, node):
    """The box (centre, size in the node's space) a player sees and aims at."""
    if node.name in room.reach.areas:
        return room.reach.areas[node.name]
    a = node.get("TouchArea")
    if a is None:
        fail(f"the {room.name}'s reach table names {node.name}, which has no touch area")
    return a["center"], a["size"]


def check_reachable(scene):
    """Every touch area that a player needs must show on screen in the view that touches it,
    clear of the controls shown with that view, so a player (and a script's `tap`) can reach
    it: from each pose of the rooms' reach tables, and in each close-up view."""
    for r, cam, targets, kind in reach_cases(scene):
        shown = controls(scene, kind)
        for target in targets:
            node = resolve(scene, r, target)
            center, _ = area(r, node)
            p = project(cam, cam.fov, node.world_point(center))
            where = f"{cam.name} at {cam.position}, yaw {cam.rotation[1]}"
            if p is None:
                fail(f"{node.name} is off-screen in {where}")
            for name, rect in shown.items():
                if in_rect(p, rect):
                    fail(f"{node.name} at ({p[0]:.0f}, {p[1]:.0f}) lies under {name} {rect} "
                         f"in {where}")


# The reference screen and a smaller one of the same aspect: the UI is laid out in
# reference pixels and scales with the screen, so both must agree.
SCREENS = [(REF_W, REF_H), (540, 960)]


def check_clear_of_controls(scene):
    """No touch area's box, as seen in a view that touches it, overlaps a control shown
    with that view: the control would take the touch, or hide what is to be touched."""
    for r, cam, targets, kind in reach_cases(scene):
        shown = controls(scene, kind)
        where = f"{cam.name} at {cam.position}, yaw {cam.rotation[1]}"
        for target in targets:
            node = resolve(scene, r, target)
            center, size = area(r, node)
            for w, h in SCREENS:
                k = w / REF_W
                outline = project_box(cam, cam.fov, node, center, size, (w, h))
                for name, rect in shown.items():
                    if polygon_overlaps_rect(outline, [v * k for v in rect]):
                        xs, ys = [p[0] / k for p in outline], [p[1] / k for p in outline]
                        fail(f"{node.name} (seen over {min(xs):.0f}-{max(xs):.0f} x "
                             f"{min(ys):.0f}-{max(ys):.0f}) overlaps {name} {rect} in {where} "
                             f"on a {w} x {h} screen")


def world_box(node):
    """The world-space bounds of an unrotated box mesh: its scale is its size."""
    corners = [node.world_point((sx * 0.5, sy * 0.5, sz * 0.5))
               for sx in (-1, 1) for sy in (-1, 1) for sz in (-1, 1)]
    return [(min(c[i] for c in corners), max(c[i] for c in corners)) for i in range(3)]


def check_passages(scene):
    """Each passage is open in the wall of both its rooms: no skin of that wall lies across
    the opening, and the wall does stand on the shared plane."""
    rooms = {r.name: r for r in scene.rooms}
    for p in PASSAGES:
        axis, along = (0, 2) if p.axis == "x" else (2, 0)
        what = f"passage {p.number} ({' - '.join(p.rooms)})"
        for name in p.rooms:
            r = rooms.get(name)
            if r is None:
                fail(f"{what}: there is no room '{name}'")
            shell = next(n for n in r.roots if hasattr(n, "walls"))
            s = side(p, r.centre)
            wall = f"the {name}'s {SIDE_NAMES[s]} wall"
            skins = [(n, world_box(n)) for n in shell.walls[s]]
            if not any(b[axis][0] - 0.15 <= p.at <= b[axis][1] + 0.15 for _, b in skins):
                fail(f"{what}: {wall} does not stand on {p.axis} = {p.at}")
            for n, b in skins:
                if (b[along][0] < p.along + p.width / 2 - 1e-6
                        and b[along][1] > p.along - p.width / 2 + 1e-6
                        and b[1][0] < p.height - 1e-6):
                    fail(f"{what}: {wall} ({n.name}) closes the opening at {p.axis} = {p.at}")


# The doors with a body, by passage number, and the touch box of each in its closed pose.
DOOR_BODIES = {1: "Door1Body", 2: "Door2Body", 4: "Door3Body"}


def touch_box(node):
    """The world bounds of a node's touch area."""
    a = node.get("TouchArea")
    c, size = a["center"], a["size"]
    corners = [node.world_point(tuple(c[i] + s[i] * size[i] / 2 for i in range(3)))
               for s in [(x, y, z) for x in (-1, 1) for y in (-1, 1) for z in (-1, 1)]]
    return [(min(p[i] for p in corners), max(p[i] for p in corners)) for i in range(3)]


def check_walks(scene):
    """Each passage has its walk area, bound to GoStraight with its number, standing in the
    opening, so that it is touched through the opening from both rooms once the door is
    open; both rooms' reach tables aim at it; and a closed door's body encloses it, so the
    body's faces take a touch from either side before it."""
    nodes = {n.name: n for n in all_nodes(scene)}
    rooms = {r.name: r for r in scene.rooms}
    for p in PASSAGES:
        name = f"Walk{p.number}"
        what = f"passage {p.number} ({' - '.join(p.rooms)})"
        walk = nodes.get(name)
        area = walk.get("TouchArea") if walk else None
        if area is None:
            fail(f"{what}: there is no walk area {name}")
        on = area.get("onTouch") or {}
        if on.get("step") != "GoStraight" or on.get("arg") != p.number:
            fail(f"{what}: {name} is not bound to GoStraight({p.number})")
        axis, along = (0, 2) if p.axis == "x" else (2, 0)
        box = touch_box(walk)
        if not (abs((box[axis][0] + box[axis][1]) / 2 - p.at) <= 0.15
                and box[along][0] >= p.along - p.width / 2 - 1e-6
                and box[along][1] <= p.along + p.width / 2 + 1e-6
                and box[1][0] >= -1e-6 and box[1][1] <= p.height + 1e-6):
            fail(f"{what}: {name} does not stand in the opening")
        for room in p.rooms:
            r = rooms[room]
            if not any(t is walk or t == name for pose in r.reach.main for t in pose.targets):
                fail(f"{what}: the {room}'s reach table does not aim at {name}")
        body = nodes.get(DOOR_BODIES.get(p.number, ""))
        if body is None:
            continue
        b = touch_box(body)
        if not all(b[i][0] <= box[i][0] + 1e-6 and b[i][1] >= box[i][1] - 1e-6
                   for i in range(3)) or b[axis][1] - b[axis][0] <= box[axis][1] - box[axis][0]:
            fail(f"{what}: the closed {body.name} does not cover {name}, whose touch would "
                 f"come first")


def run(scene, strings, content):
    check_objects(scene, content)
    check_hidden(scene)
    check_texts(scene, strings)
    check_text_fits(scene, strings)
    check_reachable(scene)
    check_clear_of_controls(scene)
    check_passages(scene)
    check_walks(scene)
