"""Builders shared by the room and UI modules: room shells, furniture parts, touch areas,
UI elements in reference pixels and close-up views."""

import math

from scenelib import ASPECT, REF_H, REF_W, Node, bind

# --------------------------------------------------------------------------------------
# Geometry
# --------------------------------------------------------------------------------------

WALL_T = 0.1      # each room builds its own wall skin; two skins make a 0.2 wall
WALL_IN = 4.95    # centre of a wall skin from the room centre
ROOM_H = 5.0


def box(name, pos, size, mat, rot=None, mesh="box", active=True):
    return Node(name, active, pos, rot, size).comp("MeshRenderer", mesh=mesh, material=mat)


def touchable(name, pos, center, size, on_touch=None, rot=None, active=True, enabled=True):
    """An unscaled object whose touch area is a box in its own space; the visible parts are
    its children, so the touch box stays in world units."""
    fields = {"center": list(center), "size": list(size)}
    if not enabled:
        fields["enabled"] = False
    if on_touch:
        fields["onTouch"] = on_touch
    return Node(name, active, pos, rot).comp("TouchArea", **fields)


def wall_side(prefix, side, openings, mat):
    """One wall skin of a room, cut by openings given as (offset along the wall, width,
    height); offsets run along +x for the north and south walls and +z for east and west."""
    pieces = []
    cuts = sorted(openings)
    edges = [-5.0]
    for off, width, _ in cuts:
        edges += [off - width / 2, off + width / 2]
    edges.append(5.0)
    spans = [(edges[i], edges[i + 1], 0, ROOM_H) for i in range(0, len(edges), 2)]
    spans += [(off - w / 2, off + w / 2, h, ROOM_H) for off, w, h in cuts]
    for k, (a, b, y0, y1) in enumerate(spans):
        if b - a < 1e-6 or y1 - y0 < 1e-6:
            continue
        mid, length, cy, height = (a + b) / 2, b - a, (y0 + y1) / 2, y1 - y0
        if side in "NS":
            z = WALL_IN if side == "N" else -WALL_IN
            pos, size = (mid, cy, z), (length, height, WALL_T)
        else:
            x = WALL_IN if side == "E" else -WALL_IN
            pos, size = (x, cy, mid), (WALL_T, height, length)
        pieces.append(box(f"{prefix}Wall{side}{k + 1}", pos, size, mat))
    return pieces


def floor_pieces(prefix, mat, hole=None):
    """The floor slab, or four slabs around a rectangular hole (x0, x1, z0, z1)."""
    if not hole:
        return [box(f"{prefix}Floor", (0, -0.05, 0), (10, 0.1, 10), mat)]
    x0, x1, z0, z1 = hole
    rects = [(-5, 5, -5, z0), (-5, 5, z1, 5), (-5, x0, z0, z1), (x1, 5, z0, z1)]
    return [box(f"{prefix}Floor{k + 1}", ((a + b) / 2, -0.05, (c + d) / 2), (b - a, 0.1, d - c),
                mat) for k, (a, b, c, d) in enumerate(rects)]


def room(name, centre, wall_mat, floor_mat, ceil_mat, openings, hole=None, light=(1, 0.86, 0.66)):
    """A 10 x 10 room with floor, ceiling, four walls and a ceiling light (none when `light`
    is None). `openings` maps a side ("N", "E", "S", "W") to its openings."""
    r = Node(name, position=(centre[0], 0, centre[1]))
    r.add(*floor_pieces(name, floor_mat, hole))
    r.add(box(f"{name}Ceiling", (0, ROOM_H + 0.05, 0), (10, 0.1, 10), ceil_mat))
    r.walls = {}  # the skins of each side, for the passage checks
    for side in "NESW":
        r.walls[side] = wall_side(name, side, openings.get(side, []), wall_mat)
        r.add(*r.walls[side])
    if light:
        r.add(Node(f"{name}Light", position=(0, 4.6, 0)).comp(
            "Light", color=list(light) + [1], intensity=1.25, range=13))
    return r


def door_frame(prefix, pos, along, width, height, mat):
    """Two posts and a lintel around an opening in a wall at `pos`; `along` is "x" or "z"."""
    f = Node(prefix, position=pos)
    t = 0.16
    for k, s in enumerate((-1, 1)):
        off = s * (width / 2 + t / 2)
        p = (off, height / 2, 0) if along == "x" else (0, height / 2, off)
        size = (t, height, 0.26) if along == "x" else (0.26, height, t)
        f.add(box(f"{prefix}Post{k + 1}", p, size, mat))
    lintel = (width + 2 * t, t, 0.26) if along == "x" else (0.26, t, width + 2 * t)
    f.add(box(f"{prefix}Lintel", (0, height + t / 2, 0), lintel, mat))
    return f


def hinged_door(name, hinge, rot, width, height, mat, on_touch=None):
    """A door body whose pivot is its hinge. The closed pose is Euler (-90, 0, z): the body's
    own z axis stands upright and its own y axis runs along the door leaf, so the door turns
    about the hinge when the code sets its rotation."""
    body = touchable(name, hinge, (0, width / 2, height / 2), (0.16, width, height), on_touch, rot)
    body.add(box(f"{name}Panel", (0, width / 2, height / 2),
                 (0.12, width - 0.02, height - 0.02), mat))
    return body


def quad(name, pos, size, mat, yaw=0, active=True):
    """A flat picture; its visible face looks along -z of its own space, so yaw 0 hangs it
    on a north wall, 180 on a south wall, 90 on an east wall and 270 on a west wall."""
    return box(name, pos, (size[0], size[1], 1), mat, rot=(0, yaw, 0), mesh="quad", active=active)



# --------------------------------------------------------------------------------------
# UI (reference pixels, origin top left)
# --------------------------------------------------------------------------------------

INK = [0.16, 0.12, 0.08, 1]
PAPER = [0.96, 0.93, 0.85, 0.97]
GOLD = [0.95, 0.8, 0.45, 1]
WHITE = [1, 1, 1, 1]
BUTTON = [0.32, 0.22, 0.14, 0.95]
CLEAR = [0, 0, 0, 0]


def ui(name, rect, active=True, **fields):
    return Node(name, active).comp("UIElement", rect=list(rect), **fields)


def image(name, rect, color=WHITE, picture=None, pass_through=False, active=True):
    f = {"image": True, "color": color}
    if picture:
        f["picture"] = picture
    if pass_through:
        f["passThrough"] = True
    return ui(name, rect, active, **f)


def label(name, rect, key, size=48, color=INK, align="center", active=True):
    return ui(name, rect, active, text=key, textColor=color, fontSize=size, align=align)


def button(name, rect, on_click=None, picture=None, key=None, color=None, text_color=WHITE,
           size=56, active=True):
    f = {"image": True, "button": True, "color": color or (WHITE if picture else BUTTON)}
    if picture:
        f["picture"] = picture
    if key:
        f.update(text=key, textColor=text_color, fontSize=size)
    if on_click:
        f["onClick"] = on_click
    return ui(name, rect, active, **f)


def inset(rect, d):
    return [rect[0] + d, rect[1] + d, rect[2] - 2 * d, rect[3] - 2 * d]


FULL = [0, 0, REF_W, REF_H]


def panel_close(parent, name, rect):
    """A close control that hides the panel it sits in."""
    c = parent.add(button(name, rect, None, "close"))
    c.comp("BackControl")
    c.get("UIElement")["onClick"] = bind(c, "Back")
    return c


# --------------------------------------------------------------------------------------
# Views
# --------------------------------------------------------------------------------------

BACKGROUND = [0.05, 0.05, 0.07, 1]
# Close-ups keep their subject above the controls at the bottom of the screen; a view with a
# lock panel keeps it above the panel.
RAISE, RAISE_PANEL = 160, 330


def world(node, local=(0, 0, 0)):
    return node.world_point(local)


def camera(name, position, rotation, fov, **fields):
    v = Node(name, active=False, position=position, rotation=rotation)
    v.comp("Camera", fieldOfView=fov, nearClip=0.05, farClip=60, **fields, background=BACKGROUND)
    v.comp("CameraStableAspect", refCamera=v)
    v.fov = fov
    return v


def closeup(name, subject, half_width, yaw, elevation=0, fov=60, raise_px=RAISE):
    """A close-up view of `subject`, from the direction `yaw` and `elevation` degrees above,
    at the distance that shows `half_width` either side of it on a portrait screen."""
    t = math.tan(math.radians(fov) / 2)
    d = half_width / (t * ASPECT)
    e, y = math.radians(elevation), math.radians(yaw)
    forward = (math.sin(y) * math.cos(e), -math.sin(e), math.cos(y) * math.cos(e))
    eye = tuple(subject[i] - forward[i] * d for i in range(3))
    # Looking a little below the subject puts it `raise_px` above the middle of the screen.
    tilt = math.degrees(math.atan(raise_px / (REF_H / 2) * t))
    return camera(name, [round(c, 3) for c in eye], (round(elevation + tilt, 2), yaw % 360, 0),
                  fov)
