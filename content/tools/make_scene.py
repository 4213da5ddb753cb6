#!/usr/bin/env python3
"""Writes content/GameScene.json, the one scene of the game.

    make_scene.py                 write the scene next to this script's folder
    make_scene.py --out FILE      write it elsewhere
    make_scene.py --check FILE    exit 1 when FILE differs from what this script writes

The rooms follow the room plan: room centres on a 10-unit grid at eye height 2.5, walls at
+-5 from the centre, ceiling at 5. Yaw 0 faces +z (north), yaw 90 faces +x (east). The UI is
laid out in the 1080 x 1920 portrait reference, origin top left; the top and bottom 150
pixels are left free for the advert banners.
"""

import argparse
import json
import math
import os
import sys

sys.dont_write_bytecode = True  # the test runs this from the source tree

from scenelib import (ASPECT, Node, bind, dumps, in_rect, project, to_json_value, REF_W, REF_H)

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.dirname(HERE)

WALL_T = 0.1      # each room builds its own wall skin; two skins make a 0.2 wall
WALL_IN = 4.95    # centre of a wall skin from the room centre
ROOM_H = 5.0

# --------------------------------------------------------------------------------------
# Assets
# --------------------------------------------------------------------------------------

MATERIALS = []


def material(name, color, texture=None, unlit=False, emission=None):
    m = {"name": name, "color": list(color)}
    if texture:
        m["texture"] = texture
    if unlit:
        m["unlit"] = True
    if emission:
        m["emission"] = list(emission)
    MATERIALS.append(m)
    return name


# Rooms.
material("hallwall", [0.78, 0.72, 0.62, 1])
material("hallfloor", [0.45, 0.33, 0.24, 1])
material("ceiling", [0.86, 0.85, 0.82, 1])
material("springwall", [0.6, 0.72, 0.68, 1])
material("springfloor", [0.42, 0.47, 0.44, 1])
material("poolwall", [0.66, 0.7, 0.8, 1])
material("poolfloor", [0.52, 0.54, 0.58, 1])
material("daemonwall", [0.45, 0.4, 0.5, 1])
material("daemonfloor", [0.3, 0.27, 0.32, 1])
material("chaoswall", [0.72, 0.68, 0.76, 1])
material("chaosfloor", [0.5, 0.46, 0.52, 1])
# The dark room. Its walls and ceiling share `wallblack` and `cellblack`, whose colours the
# candles switch; the table, the box and the floor wear `black` until the room is lit.
material("wallblack", [0, 0, 0, 1])
material("cellblack", [0, 0, 0, 1])
material("black", [0.02, 0.02, 0.02, 1])
material("floormat", [0.42, 0.36, 0.3, 1])
material("tablemat", [0.48, 0.32, 0.18, 1])
material("boxmat", [0.2, 0.55, 0.28, 1])
material("candlelight", [0.95, 0.92, 0.82, 1])
for i in range(1, 5):
    material(f"candle{i}dark", [0.4, 0.4, 0.4, 1])
# Doors.
material("door", [0.56, 0.37, 0.2, 1])
material("blackdoor", [0.6, 0.6, 0.6, 1])
material("exitdoor", [0.24, 0.19, 0.17, 1])
material("iron", [0.3, 0.31, 0.34, 1])
material("brass", [0.82, 0.66, 0.3, 1])
# Furniture and things.
material("wood", [0.5, 0.32, 0.18, 1])
material("darkwood", [0.3, 0.19, 0.11, 1])
material("stone", [0.6, 0.6, 0.58, 1])
material("darkstone", [0.32, 0.31, 0.33, 1])
material("bluebox", [0.16, 0.3, 0.78, 1])
material("crystal", [0.62, 0.9, 1, 1], unlit=True)
material("memo", [1, 1, 1, 1], texture="tex_memo")
material("picturecanvas", [1, 1, 1, 1], texture="tex_picture")
material("frame", [0.62, 0.46, 0.2, 1])
# Pictures with transparent parts need an alpha below 1 to be drawn blended.
material("greenfire", [0.45, 1, 0.5, 0.95], texture="tex_flame", unlit=True)
material("fire", [1, 0.62, 0.25, 0.95], texture="tex_flame", unlit=True)
material("map", [1, 1, 1, 1], texture="tex_map")
material("water", [0.3, 0.55, 0.92, 0.7])
material("ice", [0.82, 0.93, 1, 0.85])
material("glass", [0.7, 0.85, 0.95, 0.3])
material("keymat", [0.88, 0.72, 0.3, 1])
for suit in ("clover", "spade", "heart", "diamond"):
    material(f"carving{suit}", [1, 1, 1, 0.99], texture=f"suit_{suit}")
material("metalboard", [0.56, 0.59, 0.64, 1])
material("paint", [1, 1, 1, 1], texture="tex_paint")
material("redbook", [0.7, 0.15, 0.12, 1])
material("purplebook", [0.42, 0.2, 0.55, 1])
material("goldbook", [0.78, 0.62, 0.2, 1])
material("graybook", [0.45, 0.45, 0.48, 1])
material("lightsphere", [1, 0.97, 0.8, 1], unlit=True)
material("darksphere", [0.16, 0.05, 0.26, 1])
material("chaossphere", [0.7, 0.4, 0.9, 1], unlit=True)
material("eye", [1, 0.15, 0.1, 1], unlit=True)
material("flash", [1, 1, 1, 0.8], unlit=True)
material("treasure", [0.85, 0.68, 0.22, 1])

PICTURES = [
    # Controls.
    "turn_left", "turn_right", "back", "menu", "hint", "close",
    "magic_gravity", "magic_freeze", "magic_fire", "magic_hold", "item_hold", "item_slot",
    "title_emblem", "flame_button", "arrow_up", "arrow_down",
    "suit_clover", "suit_spade", "suit_heart", "suit_diamond",
    # Items: the empty picture and the nine item pictures, in the inventory's table order.
    "item_none", "item_wand", "item_warpcrystal", "item_lightsphere_on",
    "item_lightsphere_off", "item_hammer", "item_key", "item_signmemo", "item_darksphere",
    "item_chaossphere",
    # Textures of the rooms.
    "tex_memo", "tex_picture", "tex_flame", "tex_map", "tex_paint",
]

CLIPS = ["unlock", "click", "airmagic", "freezemagic", "firemagic", "itemget"]

# --------------------------------------------------------------------------------------
# Geometry helpers
# --------------------------------------------------------------------------------------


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


def room(name, centre, wall_mat, floor_mat, ceil_mat, openings, hole=None, light=(1, 0.95, 0.85)):
    """A 10 x 10 room with floor, ceiling, four walls and a ceiling light. `openings` maps a
    side ("N", "E", "S", "W") to its openings."""
    r = Node(name, position=(centre[0], 0, centre[1]))
    r.add(*floor_pieces(name, floor_mat, hole))
    r.add(box(f"{name}Ceiling", (0, ROOM_H + 0.05, 0), (10, 0.1, 10), ceil_mat))
    for side in "NESW":
        r.add(*wall_side(name, side, openings.get(side, []), wall_mat))
    r.add(Node(f"{name}Light", position=(0, 4.6, 0)).comp(
        "Light", color=list(light) + [1], intensity=1.1, range=13))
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
# UI helpers (reference pixels, origin top left)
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


# Where the controls sit.
HINT_RECT = [24, 170, 150, 150]
MENU_RECT = [906, 170, 150, 150]
LEFT_RECT = [12, 860, 130, 200]
RIGHT_RECT = [938, 860, 130, 200]
BACK_RECT = [24, 1410, 160, 160]
MAGIC_BAR = [250, 1400, 580, 180]
MAGIC_X = [275, 465, 655]
MAGIC_Y, MAGIC_SIZE = 1415, 150
ITEM_BAR = [40, 1590, 1000, 180]
ITEM_X = [55 + 165 * i for i in range(6)]
ITEM_Y, ITEM_SIZE = 1605, 150
LOCK_PANEL = [0, 1240, 1080, 340]
FULL = [0, 0, REF_W, REF_H]

# --------------------------------------------------------------------------------------
# The scene
# --------------------------------------------------------------------------------------

managers = Node("Managers")
scene_roots = [managers]

# ---------------- Rooms ----------------

rooms = Node("Rooms")
scene_roots.append(rooms)

# Room 0, the hall: the start. N table and picture, E door 1, S exit door and map, W arch.
hall = rooms.add(room("Hall", (0, 0), "hallwall", "hallfloor", "ceiling", {
    "E": [(0, 2.0, 3.2)],
    "W": [(0, 2.4, 3.6)],
}))

table = hall.add(touchable("Table", (0, 0, 4.1), (0, 0.75, 0), (2.4, 1.5, 1.3),
                           bind(managers, "TouchTable")))
table.add(box("TableTop", (0, 0.95, 0), (2.4, 0.1, 1.2), "wood"))
for k, (lx, lz) in enumerate([(-1.1, -0.5), (1.1, -0.5), (-1.1, 0.5), (1.1, 0.5)]):
    table.add(box(f"TableLeg{k + 1}", (lx, 0.45, lz), (0.1, 0.9, 0.1), "darkwood"))

bluebox = table.add(touchable("BlueBox", (-0.45, 1.0, 0), (0, 0.2, 0), (0.62, 0.4, 0.48)))
bluebox.add(box("BlueBoxBottom", (0, 0.02, 0), (0.6, 0.04, 0.45), "bluebox"))
for k, (p, s) in enumerate([((0, 0.15, -0.21), (0.6, 0.26, 0.03)),
                            ((0, 0.15, 0.21), (0.6, 0.26, 0.03)),
                            ((-0.285, 0.15, 0), (0.03, 0.26, 0.45)),
                            ((0.285, 0.15, 0), (0.03, 0.26, 0.45))]):
    bluebox.add(box(f"BlueBoxSide{k + 1}", p, s, "bluebox"))
# The lid swings sideways about its back corner when it is opened.
blueboxcap = bluebox.add(Node("BlueBoxCap", position=(0.31, 0.28, 0.235)))
blueboxcap.add(box("BlueBoxLid", (-0.31, 0.025, -0.235), (0.64, 0.05, 0.49), "bluebox"))
blueboxcap.add(box("BlueBoxLock", (-0.31, -0.04, -0.48), (0.1, 0.08, 0.02), "brass"))
warpcrystal = bluebox.add(box("WarpCrystal", (0, 0.14, 0), (0.1, 0.2, 0.1), "crystal",
                              rot=(0, 45, 0), mesh="sphere"))

memo = table.add(touchable("Memo", (0.6, 1.0, -0.1), (0, 0.03, 0), (0.5, 0.1, 0.4)))
memo.add(box("MemoPaper", (0, 0.006, 0), (0.38, 1, 0.28), "memo", rot=(0, 12, 0), mesh="plane"))

# The picture above the table: a painted room with four candle stands, and three lanterns
# in a row. Its fires sit in front of the canvas: the green fires blink the blue box code
# (left, middle, right = buttons 1, 2, 3) and each other fire stands where a candle stands in
# the dark room, north at the top (Fire1 NW = Candle1, Fire4 NE = Candle2, Fire3 SE =
# Candle3, Fire2 SW = Candle4).
picture = hall.add(touchable("Picture", (0, 3.3, 4.86), (0, 0, 0), (2.0, 2.2, 0.12)))
picture.add(quad("PictureCanvas", (0, 0, 0.02), (1.8, 2.0), "picturecanvas"))
for k, (p, s) in enumerate([((0, 1.05, 0), (2.0, 0.1, 0.08)), ((0, -1.05, 0), (2.0, 0.1, 0.08)),
                            ((-0.95, 0, 0), (0.1, 2.2, 0.08)), ((0.95, 0, 0), (0.1, 2.2, 0.08))]):
    picture.add(box(f"PictureFrame{k + 1}", p, s, "frame"))
for k, x in enumerate([-0.5, 0, 0.5]):
    picture.add(quad(f"GreenFire{k + 1}", (x, 0.05, -0.03), (0.26, 0.34), "greenfire"))
for k, (x, y) in enumerate([(-0.58, 0.68), (-0.58, -0.62), (0.58, -0.62), (0.58, 0.68)]):
    picture.add(quad(f"Fire{k + 1}", (x, y, -0.03), (0.24, 0.32), "fire", active=False))

hall.add(door_frame("Door1Frame", (5, 0, 0), "z", 2.0, 3.2, "darkwood"))
door1 = hall.add(hinged_door("Door1Body", (5, 0, 1), (-90, 0, 0), 2.0, 3.2, "door"))
# The dial lock on the hall side of door 1, near the free edge of the leaf.
diallock = door1.add(Node("DialLock", position=(-0.1, 1.6, 1.3)))
diallock.add(box("DialLockBody", (0, 0, 0), (0.06, 0.34, 0.5), "brass"))
for k in range(4):
    diallock.add(box(f"DialLockWheel{k + 1}", (-0.05, -0.12 + 0.08 * k, 0), (0.04, 0.06, 0.4),
                     "iron"))
hall.add(touchable("Walk1", (5, 0, 0), (0, 1.6, 0), (0.02, 3.2, 2.0)))

exitdoor = hall.add(touchable("ExitDoor", (0.9, 0, -4.84), (0, 1.75, 0), (2.2, 3.5, 0.2),
                              bind(managers, "TouchExitDoor")))
exitdoor.add(box("ExitDoorLeft", (-0.55, 1.7, 0), (1.08, 3.4, 0.12), "exitdoor"))
exitdoor.add(box("ExitDoorRight", (0.55, 1.7, 0), (1.08, 3.4, 0.12), "exitdoor"))
exitdoor.add(box("ExitDoorBar", (0, 1.6, 0.09), (2.3, 0.18, 0.08), "iron"))
exitdoor.add(box("ExitDoorPadlock", (0, 1.42, 0.13), (0.28, 0.34, 0.08), "brass"))
exitdoor.add(box("ExitDoorLintel", (0, 3.5, 0), (2.4, 0.16, 0.2), "darkwood"))

hallmap = hall.add(touchable("Map", (-1.4, 3.1, -4.86), (0, 0, 0), (1.4, 1.0, 0.12),
                             bind(managers, "TouchMap"), rot=(0, 180, 0)))
hallmap.add(quad("MapSheet", (0, 0, 0.02), (1.3, 0.9), "map"))
hallmap.add(box("MapRod", (0, 0.49, 0), (1.42, 0.05, 0.05), "darkwood"))

arch = hall.add(Node("Arch", position=(-5, 0, 0)))
for k, s in enumerate((-1, 1)):
    arch.add(box(f"ArchPillar{k + 1}", (0, 1.8, s * 1.35), (0.34, 3.6, 0.3), "stone"))
arch.add(box("ArchKeystone", (0, 3.75, 0), (0.34, 0.3, 3.0), "stone"))
walk0 = hall.add(touchable("Walk0", (-5, 0, 0), (0, 1.8, 0), (0.02, 3.6, 2.4)))

# Room 1, the spring: N waterfall with passage 3 behind it, W key tank, S handle and sign
# memo, and a row of carved suit marks high on the south wall: heart, clover, diamond,
# spade from left to right, the positions door 1's dials must show.
spring = rooms.add(room("Spring", (-10, 0), "springwall", "springfloor", "ceiling", {
    "N": [(0, 2.4, 3.6)],
}))
waterfall = spring.add(touchable("Waterfall", (0, 0, 4.55), (0, 2.2, 0), (2.6, 4.4, 0.4)))
waterfall.add(box("FallWater", (0, 2.5, 0), (2.4, 5.0, 0.15), "water"))
waterfall.add(box("FallIce", (0, 2.5, 0), (2.5, 5.0, 0.3), "ice", active=False))
brokenice = waterfall.add(Node("BrokenFallIce", active=False))
for k, (x, y, z) in enumerate([(-0.7, 0.25, -0.4), (0.5, 0.2, -0.5), (0.1, 0.35, -0.2)]):
    brokenice.add(box(f"IceShard{k + 1}", (x, y, z), (0.5, 0.5, 0.4), "ice",
                      rot=(20 * k, 35 * k, 10)))
spring.add(box("SpringBasin", (0, 0.15, 3.8), (3.2, 0.3, 1.2), "stone"))
spring.add(touchable("Walk3", (0, 0, 4.95), (0, 1.8, 0), (2.4, 3.6, 0.02)))

tank = spring.add(touchable("Tank", (-3.9, 0, 0), (0, 1.0, 0), (1.6, 2.0, 2.0)))
tank.add(box("TankGlass", (0, 1.0, 0), (1.4, 2.0, 1.8), "glass"))
tank.add(box("TankLid", (0, 2.03, 0), (1.5, 0.06, 1.9), "iron"))
tankhole = tank.add(touchable("TankHole", (0.72, 1.6, 0), (0, 0, 0), (0.1, 0.4, 0.4)))
tankhole.add(box("TankHoleRim", (0, 0, 0), (0.3, 0.04, 0.3), "iron", rot=(0, 0, 90),
                 mesh="cylinder"))
tank.add(box("KeyWater", (0, 0.85, 0), (1.3, 1.6, 1.7), "water", active=False))
key = tank.add(touchable("Key", (0, 0.1, 0), (0, 0, 0), (0.5, 0.2, 0.3)))
key.add(box("KeyBow", (-0.15, 0, 0), (0.14, 0.04, 0.14), "keymat", mesh="torus"))
key.add(box("KeyShaft", (0.05, 0, 0), (0.28, 0.03, 0.04), "keymat"))

spring.add(box("WaterPipe", (0, 2.2, -4.75), (9.8, 0.25, 0.25), "iron"))
handle = spring.add(touchable("Handle", (1.0, 1.6, -4.55), (0, 0, 0.05), (0.7, 0.7, 0.3)))
handle.add(box("HandleHub", (0, 0, 0), (0.16, 0.2, 0.16), "brass", mesh="cylinder"))
handle.add(box("HandleLever", (0.22, 0.05, 0), (0.5, 0.06, 0.08), "brass"))
spring.add(box("SignLedge", (-1.4, 1.1, -4.7), (1.0, 0.08, 0.4), "stone"))
signmemo = spring.add(touchable("SignMemo", (-1.4, 1.15, -4.65), (0, 0.02, 0), (0.5, 0.1, 0.4)))
signmemo.add(box("SignMemoPaper", (0, 0.005, 0), (0.34, 1, 0.24), "memo", mesh="plane"))
carvings = spring.add(Node("SuitCarvings", position=(0, 3.7, -4.88)))
for suit, x in [("heart", 1.5), ("clover", 0.5), ("diamond", -0.5), ("spade", -1.5)]:
    carvings.add(quad(f"Carving{suit.capitalize()}", (x, 0, 0), (0.7, 0.7), f"carving{suit}",
                      yaw=180))

# Room 2, the pool: N dry pool before door 2, E blocks and emit holes, S bookshelf and
# metal boards 1 and 2, W door 1 from its far side.
pool = rooms.add(room("Pool", (10, 0), "poolwall", "poolfloor", "ceiling", {
    "N": [(0, 2.0, 3.2)],
    "W": [(0, 2.0, 3.2)],
}, hole=(-2.0, 2.0, 1.3, 3.9)))
pit = pool.add(Node("DryPool", position=(0, 0, 2.6)))
pit.add(box("PoolBottom", (0, -2.6, 0), (4.0, 0.1, 2.6), "stone"))
for k, (p, s) in enumerate([((0, -1.3, -1.3), (4.0, 2.6, 0.05)),
                            ((0, -1.3, 1.3), (4.0, 2.6, 0.05)),
                            ((-2.0, -1.3, 0), (0.05, 2.6, 2.6)),
                            ((2.0, -1.3, 0), (0.05, 2.6, 2.6))]):
    pit.add(box(f"PoolWall{k + 1}", p, s, "stone"))
water = pit.add(touchable("Water", (0, -2.35, 0), (0, 0, 0), (3.9, 0.4, 2.5), active=False))
water.add(box("WaterSurface", (0, 0, 0), (3.9, 0.1, 2.5), "water"))
pit.add(box("Ice", (0, 0.05, 0), (3.9, 0.3, 2.5), "ice", active=False))

pool.add(door_frame("Door2Frame", (0, 0, 4.95), "x", 2.0, 3.2, "door"))
door2 = pool.add(hinged_door("Door2Body", (-1, 0, 4.95), (-90, 0, -90), 2.0, 3.2, "door"))
pool.add(touchable("Walk2", (0, 0, 4.95), (0, 1.6, 0), (2.0, 3.2, 0.02)))

# The water runs out of emit hole 1 over block 1 to emit hole 2 and down into the pool.
# Blocks travel 5.5 in their shafts: a lowered block shows a stub of 1, a raised one
# reaches the ceiling. Block 1 starts lowered, block 2 raised.
BLOCK_H = 6.5
block1 = pool.add(touchable("Block1", (3.8, 1.0 - BLOCK_H / 2, -0.7), (0, 0, 0),
                            (1.0, BLOCK_H, 1.0)))
block1.add(box("Block1Stone", (0, 0, 0), (1.0, BLOCK_H, 1.0), "darkstone"))
block2 = pool.add(touchable("Block2", (3.8, 6.5 - BLOCK_H / 2, 0.7), (0, 0, 0),
                            (1.0, BLOCK_H, 1.0)))
block2.add(box("Block2Stone", (0, 0, 0), (1.0, BLOCK_H, 1.0), "darkstone"))
emithole1 = pool.add(touchable("EmitHole1", (4.88, 3.8, -1.9), (0, 0, 0), (0.2, 0.6, 0.6)))
emithole1.add(box("EmitHole1Mouth", (0, 0, 0), (0.45, 0.06, 0.45), "iron", rot=(0, 0, 90),
                  mesh="cylinder"))
emithole2 = pool.add(touchable("EmitHole2", (4.88, 1.0, 1.9), (0, 0, 0), (0.2, 0.6, 0.6)))
emithole2.add(box("EmitHole2Mouth", (0, 0, 0), (0.45, 0.06, 0.45), "iron", rot=(0, 0, 90),
                  mesh="cylinder"))
pool.add(box("FlowWater1", (4.82, 1.9, -1.9), (0.06, 3.8, 0.4), "water"))
pool.add(box("FlowWater2", (3.4, 0.03, 2.3), (2.9, 0.06, 0.4), "water", active=False))
blocktrigger = pool.add(Node("BlockTrigger", position=(3.8, 0, 0)))

shelf = pool.add(Node("Bookshelf", position=(-1.0, 0, -4.6)))
shelf.add(box("BookshelfBack", (0, 2.4, -0.25), (1.6, 4.8, 0.06), "darkwood"))
for k, y in enumerate([0.05, 1.0, 2.0, 3.0, 4.0, 4.8]):
    shelf.add(box(f"BookshelfBoard{k + 1}", (0, y, 0), (1.6, 0.06, 0.5), "wood"))
for k, s in enumerate((-1, 1)):
    shelf.add(box(f"BookshelfSide{k + 1}", (s * 0.8, 2.4, 0), (0.06, 4.8, 0.5), "wood"))
# The item book stands out of reach on the top shelf; gravity brings it down 3.2.
itembook = shelf.add(touchable("ItemBook", (0.4, 4.3, 0.05), (0, 0, 0), (0.2, 0.5, 0.4)))
itembook.add(box("ItemBookCover", (0, 0, 0), (0.12, 0.5, 0.36), "redbook"))
chaosbook = shelf.add(touchable("ChaosHintBook", (-0.4, 1.3, 0.05), (0, 0, 0), (0.2, 0.5, 0.4)))
chaosbook.add(box("ChaosHintBookCover", (0, 0, 0), (0.12, 0.5, 0.36), "purplebook"))
metalboards = []
for k, x in enumerate([0.8, 1.75]):
    mb = pool.add(touchable(f"MetalBoard{k + 1}", (x, 0.7, -4.82), (0, 0, 0), (0.85, 1.4, 0.12)))
    mb.add(box(f"MetalBoard{k + 1}Plate", (0, 0, 0), (0.8, 1.4, 0.05), "metalboard"))
    metalboards.append(mb)

# Room 3, the dark room: candles in the four quarters, two flanking the hammer table and two
# flanking door 2, as the picture's fires show them; N hammer table with the green box, E the
# painting (shown only while the room is lit), S door 2 from its far side, the light
# sphere on the floor.
dark = rooms.add(room("DarkRoom", (10, 10), "wallblack", "black", "cellblack", {
    "S": [(0, 2.0, 3.2)],
}))
candle_stands = []
for k, (x, z) in enumerate([(-1.5, 4.3), (1.5, 4.3), (1.5, -4.3), (-1.5, -4.3)]):
    n = k + 1
    stand = dark.add(touchable(f"CandleStand{n}", (x, 0, z), (0, 0.9, 0), (0.6, 1.8, 0.6)))
    candle_stands.append(stand)
    stand.add(box(f"CandleStandPost{n}", (0, 0.5, 0), (0.3, 1.0, 0.3), "wallblack",
                  mesh="cylinder"))
    stand.add(box(f"Candle{n}", (0, 1.35, 0), (0.22, 0.7, 0.22), f"candle{n}dark", mesh="cylinder"))
    fire = stand.add(Node(f"CandleFire{n}", active=False, position=(0, 1.85, 0)))
    fire.comp("ParticleEffect", startColor=[1, 0.65, 0.25, 1], rate=24, lifetime=0.6, speed=0.4,
              size=0.12)
    glow = fire.add(Node(f"CandleGlow{n}").comp("CameraFacing"))
    # CameraFacing turns the object's forward towards the camera; a quad shows its face
    # along -z, so the quad is turned round inside it.
    glow.add(quad(f"CandleGlowQuad{n}", (0, 0, 0), (0.3, 0.4), "fire", yaw=180))

hammertable = dark.add(touchable("HammerTable", (0, 0, 3.6), (0, 0.75, 0), (2.2, 1.5, 1.2)))
hammertable.add(box("HammerTableTop", (0, 0.95, 0), (2.2, 0.1, 1.1), "black"))
for k, (lx, lz) in enumerate([(-1.0, -0.45), (1.0, -0.45), (-1.0, 0.45), (1.0, 0.45)]):
    hammertable.add(box(f"HammerTableLeg{k + 1}", (lx, 0.45, lz), (0.1, 0.9, 0.1), "wallblack"))
greenbox = hammertable.add(touchable("GreenBox", (0.3, 1.0, 0), (0, 0.2, 0), (0.62, 0.4, 0.48)))
greenbox.add(box("GreenBoxBody", (0, 0.13, 0), (0.6, 0.26, 0.45), "black"))
hammer = greenbox.add(Node("Hammer", position=(0, 0.28, 0)))
hammer.add(box("HammerHead", (0.15, 0, 0), (0.08, 0.05, 0.14), "iron"))
hammer.add(box("HammerGrip", (-0.05, 0, 0), (0.36, 0.03, 0.04), "darkwood"))
greenboxcap = greenbox.add(Node("GreenBoxCap", position=(0.31, 0.3, 0.235)))
greenboxcap.add(box("GreenBoxLid", (-0.31, 0.025, -0.235), (0.64, 0.05, 0.49), "black"))

paint = dark.add(touchable("Paint", (4.86, 2.8, 0), (0, 0, 0), (2.6, 1.6, 0.12), rot=(0, 90, 0),
                           active=False))
paint.add(quad("PaintCanvas", (0, 0, 0.02), (2.4, 1.4), "paint"))
lightsphere = dark.add(touchable("LightSphere", (-0.6, 0.3, -4.2), (0, 0, 0), (0.6, 0.6, 0.6),
                                 active=False))
lightsphere.add(box("LightSphereBall", (0, 0, 0), (0.5, 0.5, 0.5), "lightsphere", mesh="sphere"))

# Room 4, the daemon room: N the daemon statue with the dark sphere at its feet, E door 4,
# W metal boards 3 and 4, S passage 3 back through the waterfall.
daemonroom = rooms.add(room("DaemonRoom", (-10, 10), "daemonwall", "daemonfloor", "ceiling", {
    "S": [(0, 2.4, 3.6)],
    "E": [(0, 2.0, 3.2)],
}, light=(0.85, 0.8, 1.0)))
daemon = daemonroom.add(touchable("Daemon", (0, 0, 3.8), (0, 1.9, 0), (2.4, 3.8, 1.2)))
daemon.add(box("DaemonPlinth", (0, 0.2, 0), (2.2, 0.4, 1.1), "darkstone"))
daemon.add(box("DaemonBody", (0, 1.6, 0), (1.5, 2.4, 0.8), "darkstone"))
daemon.add(box("DaemonHead", (0, 3.2, 0), (0.9, 0.8, 0.7), "darkstone"))
for eye, x in [("LeftEye", -0.2), ("RightEye", 0.2)]:
    daemon.add(box(eye, (x, 3.3, -0.36), (0.14, 0.1, 0.04), "eye", mesh="sphere"))
daemonroom.add(box("DarkSphereStone", (0, 0.3, 2.8), (0.6, 0.6, 0.6), "darkstone"))
darksphere = daemonroom.add(touchable("DarkSphere", (0, 0.85, 2.8), (0, 0, 0), (0.6, 0.6, 0.6),
                                      enabled=False))
darksphere.add(box("DarkSphereBall", (0, 0, 0), (0.45, 0.45, 0.45), "darksphere", mesh="sphere"))
daemonroom.add(door_frame("Door3Frame", (5, 0, 0), "z", 2.0, 3.2, "darkwood"))
door4 = daemonroom.add(hinged_door("Door3Body", (5, 0, 1), (-90, 0, 0), 2.0, 3.2, "door"))
door4.add(box("Door3Keyhole", (-0.08, 1.7, 1.3), (0.03, 0.12, 0.06), "iron"))
daemonroom.add(touchable("Walk4", (5, 0, 0), (0, 1.6, 0), (0.02, 3.2, 2.0)))
for k, z in enumerate([-0.8, 0.8]):
    mb = daemonroom.add(touchable(f"MetalBoard{k + 3}", (-4.82, 0.8, z), (0, 0, 0),
                                  (0.12, 1.6, 1.2)))
    mb.add(box(f"MetalBoard{k + 3}Plate", (0, 0, 0), (0.05, 1.6, 1.1), "metalboard"))
    metalboards.append(mb)

# Room 5, the chaos room: N the statue on its pedestal with the treasure table behind it,
# E the tombstone, W the wall that the chaos closes.
chaos = rooms.add(room("ChaosRoom", (0, 10), "chaoswall", "chaosfloor", "ceiling", {
    "W": [(0, 2.0, 3.2)],
}, light=(1.0, 0.95, 1.0)))
chaos.add(box("Pedestal", (0, 0.4, 2.4), (1.2, 0.8, 1.2), "stone"))
statue = chaos.add(touchable("Statue", (0, 0.8, 2.4), (0, 0.8, 0), (1.0, 1.6, 1.0)))
statue.add(box("StatueBody", (0, 0.6, 0), (0.6, 1.2, 0.5), "stone"))
statue.add(box("StatueHead", (0, 1.4, 0), (0.4, 0.4, 0.4), "stone", mesh="sphere"))
statue.add(box("ChaosSphereOnStatue", (0, 1.0, -0.4), (0.3, 0.3, 0.3), "chaossphere", mesh="sphere",
               active=False))
statue.add(box("WarpCrystalOnStatue", (0, 1.0, -0.4), (0.1, 0.2, 0.1), "crystal", mesh="sphere",
               active=False))
treasuretable = chaos.add(touchable("TreasureTable", (0, 0, 4.0), (0, 0.75, 0), (3.0, 1.5, 1.2)))
treasuretable.add(box("TreasureTableTop", (0, 0.95, 0), (3.0, 0.1, 1.1), "wood"))
for k, (lx, lz) in enumerate([(-1.4, -0.45), (1.4, -0.45), (-1.4, 0.45), (1.4, 0.45)]):
    treasuretable.add(box(f"TreasureTableLeg{k + 1}", (lx, 0.45, lz), (0.1, 0.9, 0.1), "darkwood"))
# Turned to face the player, so that its lid hinge is the far edge.
treasurebox = treasuretable.add(touchable("TreasureBox", (0, 1.0, 0), (0, 0.2, 0), (0.8, 0.4, 0.6),
                                          rot=(0, 180, 0)))
treasurebox.add(box("TreasureBoxBody", (0, 0.15, 0), (0.76, 0.3, 0.54), "treasure"))
treasureboxcap = treasurebox.add(Node("TreasureBoxCap", position=(0, 0.3, -0.28)))
treasureboxcap.add(box("TreasureBoxLid", (0, 0.03, 0.28), (0.8, 0.06, 0.58), "treasure"))
treasurebook = treasuretable.add(touchable("TreasureHintBook", (-1.0, 1.0, 0), (0, 0.05, 0),
                                           (0.5, 0.15, 0.4)))
treasurebook.add(box("TreasureHintBookCover", (0, 0.04, 0), (0.4, 0.08, 0.3), "goldbook"))
memorybook = treasuretable.add(touchable("MemoryBook", (1.0, 1.0, 0), (0, 0.05, 0),
                                         (0.5, 0.15, 0.4)))
memorybook.add(box("MemoryBookCover", (0, 0.04, 0), (0.4, 0.08, 0.3), "graybook"))
tombstone = chaos.add(touchable("TombStone", (4.2, 0, 0), (0, 0.8, 0), (0.5, 1.6, 1.2)))
tombstone.add(box("TombStoneSlab", (0, 0.8, 0), (0.25, 1.6, 1.0), "darkstone"))
closedwall = chaos.add(touchable("ClosedWall", (-4.8, 0, 0), (0, 1.7, 0), (0.2, 3.4, 2.4),
                                 active=False))
closedwall.add(box("ClosedWallStone", (0, 1.7, 0), (0.2, 3.4, 2.4), "darkstone"))
calm = chaos.add(Node("ChaosRoomCalm", position=(0, 4.4, 0)))
calm.add(box("Chandelier", (0, 0, 0), (0.8, 0.1, 0.8), "brass", mesh="torus"))
chaos.add(box("ChaosPower", (0, 2.5, 0), (3, 3, 3), "chaossphere", mesh="sphere", active=False))
chaos.add(box("Flash1", (0, 2.5, 0), (0.001, 0.001, 0.001), "flash", mesh="sphere"))
chaos.add(box("Flash2", (0, 2.5, 0), (0.001, 0.001, 0.001), "flash", mesh="sphere"))

# ---------------- Views ----------------

views = Node("Views")
scene_roots.append(views)


def world(node, local=(0, 0, 0)):
    return node.world_point(local)


maincamera = views.add(Node("MainCamera", active=False, position=(0, 2.5, 0), rotation=(0, 0, 0)))
maincamera.comp("Camera", fieldOfView=80, nearClip=0.05, farClip=60, main=True,
                background=[0.05, 0.05, 0.07, 1])
maincamera.comp("CameraStableAspect", refCamera=maincamera)
maincamera.fov = 80

V = {}
# Close-ups keep their subject above the controls at the bottom of the screen; a view with a
# lock panel keeps it above the panel.
RAISE, RAISE_PANEL = 160, 330


def add_view(field, name, subject, half_width, yaw, elevation=0, fov=60, raise_px=RAISE):
    """A close-up view of `subject`, from the direction `yaw` and `elevation` degrees above,
    at the distance that shows `half_width` either side of it on a portrait screen."""
    t = math.tan(math.radians(fov) / 2)
    d = half_width / (t * ASPECT)
    e, y = math.radians(elevation), math.radians(yaw)
    forward = (math.sin(y) * math.cos(e), -math.sin(e), math.cos(y) * math.cos(e))
    eye = tuple(subject[i] - forward[i] * d for i in range(3))
    # Looking a little below the subject puts it `raise_px` above the middle of the screen.
    tilt = math.degrees(math.atan(raise_px / (REF_H / 2) * t))
    v = views.add(Node(name, active=False, position=[round(c, 3) for c in eye],
                       rotation=(round(elevation + tilt, 2), yaw % 360, 0)))
    v.comp("Camera", fieldOfView=fov, nearClip=0.05, farClip=60, background=[0.05, 0.05, 0.07, 1])
    v.comp("CameraStableAspect", refCamera=v)
    v.fov = fov
    V[field] = v


add_view("door1camera", "Door1Camera", (5, 1.6, 0), 1.3, 90, 5)
add_view("door2camera", "Door2Camera", (10, 0.9, 3.6), 1.5, 0, 32)
add_view("door2backcamera", "Door2BackCamera", (10, 1.6, 5), 1.3, 180, 5)
add_view("door3camera", "Door3Camera", (-5, 1.6, 10), 1.3, 90, 5)
add_view("block1camera", "Block1Camera", (13.8, 2.0, -1.2), 1.4, 90, 10)
add_view("block2camera", "Block2Camera", (13.8, 1.6, 1.2), 1.4, 90, 10)
add_view("handlecamera", "HandleCamera", world(handle), 0.6, 180, 15, 55)
add_view("picturecamera", "PictureCamera", world(picture), 1.05, 0, 0, raise_px=120)
add_view("tablecamera", "TableCamera", (0, 1.15, 4.1), 1.15, 0, 35)
add_view("blueboxcamera", "BlueBoxCamera", world(bluebox, (0, 0.15, 0)), 0.5, 0, 50, 50,
         RAISE_PANEL)
add_view("mapcamera", "MapCamera", world(hallmap), 0.75, 180, 0)
add_view("itembookcamera", "ItemBookCamera", world(itembook, (0, -0.5, 0)), 0.8, 180, -20)
add_view("fallcamera", "FallCamera", (-10, 2.2, 4.55), 1.6, 0, 0)
for k, stand in enumerate(candle_stands):
    c = world(stand, (0, 1.4, 0))
    yaw = math.degrees(math.atan2(c[0] - 10, c[2] - 10))
    add_view(f"candle{k + 1}camera", f"Candle{k + 1}Camera", c, 0.5, yaw, 15, 50)
add_view("hammertablecamera", "HammerTableCamera", (10, 1.15, 13.6), 1.1, 0, 35)
add_view("greenboxcamera", "GreenBoxCamera", world(greenbox, (0, 0.15, 0)), 0.5, 0, 50, 50,
         RAISE_PANEL)
add_view("tankcameara", "TankCamera", world(tank, (0, 0.8, 0)), 1.1, 270, 20)
add_view("tankholecamera", "TankHoleCamera", world(tankhole), 0.3, 270, 10, 45)
add_view("metalboardcamera1", "MetalBoardCamera1", (11.3, 1.1, -4.82), 1.1, 180, 10)
add_view("metalboardcamera2", "MetalBoardCamera2", (-14.82, 1.2, 10), 1.4, 270, 10)
add_view("doorkeycamera", "DoorKeyCamera", world(diallock), 0.45, 90, 10, 50, RAISE_PANEL)
add_view("daemoncamera", "DaemonCamera", (-10, 1.7, 13.6), 1.5, 0, 10)
add_view("treasurecamera", "TreasureCamera", (0, 1.2, 14.0), 1.1, 0, 55)
add_view("statuecamera", "StatueCamera", world(statue, (0, 0.8, 0)), 0.8, 0, 5)

# ---------------- UI ----------------

uiroot = Node("UI")
scene_roots.append(uiroot)
uiroot.comp("Camera", orthographic=True, ui=True, orthographicSize=9.6, background=[0, 0, 0, 0])
uiroot.comp("CameraStableAspect", refCamera=uiroot)

def panel_close(parent, name, rect):
    """A close control that hides the panel it sits in."""
    c = parent.add(button(name, rect, None, "close"))
    c.comp("BackControl")
    c.get("UIElement")["onClick"] = bind(c, "Back")
    return c


# Controls, all hidden until the game is entered.
hud = uiroot.add(Node("HUD"))
leftbutton = hud.add(button("LeftButton", LEFT_RECT, bind(managers, "LeftTurn"), "turn_left",
                            active=False))
rightbutton = hud.add(button("RightButton", RIGHT_RECT, bind(managers, "RightTurn"), "turn_right",
                             active=False))
menubutton = hud.add(button("MenuButton", MENU_RECT, bind(managers, "MenuPanelOn"), "menu",
                            active=False))
# Open link: the hint panel's step binds here when the hints land.
hintbutton = hud.add(button("HintButton", HINT_RECT, None, "hint", active=False))

itemlist = hud.add(image("ItemList", ITEM_BAR, [0.1, 0.08, 0.06, 0.75], active=False))
for i in range(6):
    r = [ITEM_X[i], ITEM_Y, ITEM_SIZE, ITEM_SIZE]
    # Open link: each slot binds to the inventory's ItemHoldCheck with its number.
    slot = itemlist.add(button(f"ItemSlot{i + 1}", r, None, "item_slot", active=(i == 0)))
    # The wand is the starting inventory.
    slot.add(image(f"ItemImage{i + 1}", inset(r, 12),
                   picture="item_wand" if i == 0 else "item_none", pass_through=True))
    slot.add(image(f"ItemHold{i + 1}", inset(r, -6), picture="item_hold", pass_through=True,
                   active=False))

magiclist = hud.add(image("MagicList", MAGIC_BAR, [0.1, 0.08, 0.12, 0.7], active=False))
magic_names = ["Gravity", "Freeze", "Fire"]
magic_pics = ["magic_gravity", "magic_freeze", "magic_fire"]
magicholds, magictexts = [], []
for n, (mname, pic) in enumerate(zip(magic_names, magic_pics)):
    r = [MAGIC_X[n], MAGIC_Y, MAGIC_SIZE, MAGIC_SIZE]
    b = magiclist.add(button(f"{mname}Button", r, bind(managers, "MagicHoldCheck", n), pic))
    magicholds.append(b.add(image(f"{mname}Hold", inset(r, -8), picture="magic_hold",
                                  pass_through=True, active=False)))
for n, mname in enumerate(magic_names):
    t = magiclist.add(image(f"{mname}Text", [60, 1060, 960, 320], PAPER, active=False))
    t.add(label(f"{mname}TextLine", [100, 1080, 800, 280], f"@magic.{mname.lower()}", 46,
                align="left"))
    panel_close(t, f"{mname}TextClose", [920, 1075, 80, 80])
    magictexts.append(t)

backbutton = hud.add(button("BackButton", BACK_RECT, bind(managers, "Back"), "back", active=False))


# Lock panels: each covers the lower part of the screen, with its own close control where
# the back button would be (the back button does not close a lock panel).
locks = uiroot.add(Node("LockPanels"))
blueboxpanel = locks.add(image("BlueBoxPanel", LOCK_PANEL, [0.08, 0.1, 0.2, 0.88], active=False))
blueboxpanel.add(label("BlueBoxPanelTitle", [200, 1250, 680, 70], "@lock.bluebox", 44, WHITE))
for k, x in enumerate([330, 520, 710]):
    # Open link: the blue box lock binds PushButton with k + 1 when it lands.
    blueboxpanel.add(button(f"BlueBoxButton{k + 1}", [x, 1340, 160, 160], None, "flame_button"))
panel_close(blueboxpanel, "BlueBoxPanelClose", BACK_RECT)

greenboxpanel = locks.add(image("GreenBoxPanel", LOCK_PANEL, [0.08, 0.18, 0.1, 0.88], active=False))
for k, x in enumerate([330, 520, 710]):
    greenboxpanel.add(button(f"GreenBoxUp{k + 1}", [x + 25, 1255, 110, 95], None, "arrow_up"))
    # The dials show code letters, not words of a language: the lock compares them as shown.
    greenboxpanel.add(ui(f"GreenBoxLetter{k + 1}", [x, 1355, 160, 110], image=True, color=PAPER,
                         text="A", textColor=INK, fontSize=84))
    greenboxpanel.add(button(f"GreenBoxDown{k + 1}", [x + 25, 1470, 110, 95], None, "arrow_down"))
panel_close(greenboxpanel, "GreenBoxPanelClose", BACK_RECT)

doorkeypanel1 = locks.add(image("DoorKeyPanel1", LOCK_PANEL, [0.18, 0.12, 0.06, 0.88],
                                active=False))
suits = ["clover", "spade", "heart", "diamond"]
for k, x in enumerate([250, 450, 650, 850]):
    r = [x, 1300, 170, 230]
    # Open link: each dial binds the door lock's TouchDoorKey with k when doors land.
    dial = doorkeypanel1.add(button(f"DoorKeyDial{k + 1}", r, None, None, color=PAPER))
    # Dial position p shows suit p; position 0 at scene start.
    for p, suit in enumerate(suits):
        dial.add(image(f"Dial{k + 1}{suit.capitalize()}", [x + 20, 1330, 130, 130],
                       picture=f"suit_{suit}", pass_through=True, active=(p == 0)))
panel_close(doorkeypanel1, "DoorKeyPanelClose", BACK_RECT)

# Message panels: a dimmed screen, a sheet with the text and a close button. Each panel's
# close button carries TextPanelManager, which hides the panel.
MESSAGES = [
    "emitholetext", "emithole1watertext", "emithole2watertext", "memobeforetext",
    "memoaftertext", "notreachdoortext", "exitdoortext", "notlooktext", "painttext",
    "notreachkeytext", "daemontext", "notdooropentext", "treasureboxtext", "chaostext",
    "statuetext", "tombstonetext", "chaosroomtext", "notreachgravitytext",
]
messages = uiroot.add(Node("Messages"))
message_nodes = {}


def message_panel(field):
    name = "Msg" + field[0].upper() + field[1:]
    p = Node(name, active=False)
    p.add(image(f"{name}Dim", FULL, [0, 0, 0, 0.45]))
    p.add(image(f"{name}Sheet", [80, 640, 920, 560], PAPER))
    p.add(label(f"{name}Line", [130, 680, 820, 360], f"@msg.{field}", 52, align="left"))
    close = p.add(button(f"{name}Close", [340, 1060, 400, 110], None, None, "@ui.close"))
    close.comp("TextPanelManager")
    close.get("UIElement")["onClick"] = bind(close, "TextPanelOff")
    return p


for field in MESSAGES:
    message_nodes[field] = messages.add(message_panel(field))

menupanel = uiroot.add(Node("MenuPanel", active=False))
menupanel.add(image("MenuDim", FULL, [0, 0, 0, 0.5]))
menupanel.add(image("MenuSheet", [160, 600, 760, 720], PAPER))
menupanel.add(label("MenuTitle", [160, 640, 760, 120], "@menu.title", 72))
menupanel.add(button("GoToTitleButton", [260, 820, 560, 150], bind(managers, "GoToStartScene"),
                     key="@menu.totitle"))
menupanel.add(button("MenuCloseButton", [260, 1040, 560, 150], bind(managers, "MenuPanelOff"),
                     key="@menu.close"))

# The title panel. OpeningManager sits on it, so its per-frame step stops once the game is
# entered. The first page is a full-screen sheet: once shown it covers the title buttons,
# and a tap anywhere turns the page.
titlepanel = uiroot.add(image("TitlePanel", FULL, [0.08, 0.07, 0.12, 1]))
titlegroup = titlepanel.add(Node("Title"))
titlegroup.add(image("TitleEmblem", [340, 300, 400, 400], picture="title_emblem",
                     pass_through=True))
titlegroup.add(label("TitleName", [40, 740, 1000, 180], "@title.name", 120, GOLD))
titlegroup.add(label("TitleSub", [40, 930, 1000, 90], "@title.sub", 46, [0.85, 0.82, 0.9, 1]))
startbutton, continuebutton, tutorialbutton = [
    titlepanel.add(button(f"{name}Button", [240, y, 600, 150],
                          bind(titlepanel, f"Push{name}Button"), key=f"@title.{name.lower()}",
                          active=False))
    for name, y in [("Start", 1150), ("Continue", 1340), ("Tutorial", 1530)]]
pages = []
page1 = titlepanel.add(image("OpeningPage1", FULL, [0.05, 0.05, 0.08, 1], active=False))
page1.add(label("OpeningPage1Line", [90, 250, 900, 300], "@opening.page1", 50, WHITE, "left"))
pages.append(page1)
for k in range(2, 5):
    pages.append(titlepanel.add(label(f"OpeningPage{k}", [90, 250 + 330 * (k - 1), 900, 300],
                                      f"@opening.page{k}", 50, WHITE, "left", active=False)))
goline = titlepanel.add(label("GoLine", [90, 1600, 900, 120], "@opening.go", 64, GOLD,
                              active=False))

# Open link: the tutorial's pages and TutorialManager arrive with the tutorial.
tutorialpanel = uiroot.add(Node("TutorialPanel", active=False))

# The input guard: an invisible sheet over everything while a timed sequence runs.
guard = uiroot.add(image("Guard", FULL, CLEAR, active=False))

# ---------------- Managers ----------------

titlepanel.comp("OpeningManager",
                title=titlegroup, text1=pages[0], text2=pages[1], text3=pages[2], text4=pages[3],
                gotext=goline, openingpanel=titlepanel, tutorialpanel=tutorialpanel,
                startbutton=startbutton, continuebutton=continuebutton,
                tutorialbutton=tutorialbutton, go=goline, gamemanager=managers)

gm = {
    "guard": guard, "table": table, "hammertable": hammertable, "blueboxcap": blueboxcap,
    "greenboxcap": greenboxcap, "treasureboxcap": treasureboxcap, "warpclystal": warpcrystal,
    "hammer": hammer, "tank": tank, "daemon": daemon, "signhint": signmemo,
    "darksphere": darksphere, "treasuretable": treasuretable, "blocktrigger": blocktrigger,
    "maincamera": maincamera,
}
gm.update(V)
gm.update({"menupanel": menupanel, "blueboxpanel": blueboxpanel, "greenboxpanel": greenboxpanel,
           "doorkeypanel1": doorkeypanel1})
gm.update(message_nodes)
gm.update({"magicmanager": managers, "openingmanager": titlepanel})
gm.update({"leftbutton": leftbutton, "rightbutton": rightbutton, "backbutton": backbutton,
           "itemlist": itemlist, "menubutton": menubutton, "magiclist": magiclist,
           "hintbutton": hintbutton})
gm.update({"aud": managers})
gm.update({clip: clip for clip in CLIPS})
managers.comp("GameManager", **gm)
managers.comp("MagicManager", gravitymagichold=magicholds[0], freezemagichold=magicholds[1],
              firemagichold=magicholds[2], magicholds=magicholds, magictext=magictexts,
              gamemanager=managers)
managers.comp("AudioSource", volume=1)

# --------------------------------------------------------------------------------------
# Checks
# --------------------------------------------------------------------------------------

SCENE_NAME = "GameScene"


def fail(msg):
    raise SystemExit(f"make_scene.py: {msg}")


def all_nodes():
    for r in scene_roots:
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


def check(strings):
    nodes = list(all_nodes())
    names = {}
    for n in nodes:
        if n.name in names:
            fail(f"object name '{n.name}' is used twice ({names[n.name]} and {n.path()})")
        names[n.name] = n.path()
    known = {id(n) for n in nodes}
    mats = {m["name"] for m in MATERIALS}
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
                pic = c.get("picture")
                if pic and pic not in PICTURES:
                    fail(f"{n.path()}: no picture '{pic}'")
            if c["type"] == "Camera" and not n.get("CameraStableAspect"):
                fail(f"{n.path()}: a camera without CameraStableAspect")
    for m in MATERIALS:
        if m.get("texture") and m["texture"] not in PICTURES:
            fail(f"material {m['name']}: no picture '{m['texture']}'")
    for pic in PICTURES:
        if not os.path.exists(os.path.join(CONTENT, "pictures", pic + ".svg")):
            fail(f"picture file pictures/{pic}.svg is missing")
    # Every close-up view, control, panel and page starts hidden; the title is in front.
    for field in list(V) + ["maincamera"]:
        if gm[field].active:
            fail(f"view {field} must be inactive at scene start")
    for n in [leftbutton, rightbutton, backbutton, itemlist, menubutton, magiclist, hintbutton,
              guard, menupanel, blueboxpanel, greenboxpanel, doorkeypanel1, startbutton,
              continuebutton, tutorialbutton, goline, tutorialpanel, *pages, *magicholds,
              *magictexts, *message_nodes.values()]:
        if n.active:
            fail(f"{n.path()} must be inactive at scene start")
    # Texts: every key in both tables, both tables with the same keys.
    langs = sorted(strings)
    for a in langs:
        for b in langs:
            missing = sorted(set(strings[a]) - set(strings[b]))
            if missing:
                fail(f"strings/{b}.json lacks {', '.join(missing)}")
    for n in nodes:
        for c in n.components:
            for t in texts(c):
                if t.startswith("@") and not t.startswith("@@"):
                    for lang in langs:
                        if t[1:] not in strings[lang]:
                            fail(f"{n.path()}: no text '{t[1:]}' in strings/{lang}.json")


def check_reachable():
    """Every touch area that a player needs must show on screen in the view that touches it,
    clear of the controls shown with that view, so a player (and a script's `tap`) can reach
    it: from the middle of each room facing each way, and in each close-up view."""
    main_controls = [LEFT_RECT, RIGHT_RECT, ITEM_BAR, MENU_RECT, HINT_RECT]
    closeup_controls = [BACK_RECT, MAGIC_BAR, ITEM_BAR, MENU_RECT, HINT_RECT]

    # A lowered block shows only its top above the floor, and the pool's water is touched
    # once it has risen 2.5 to the brim.
    probes = {"Block1": (0, BLOCK_H / 2 - 0.5, 0), "Water": (0, 2.5, 0)}

    def reach(cam, node, controls):
        local = probes.get(node.name, node.get("TouchArea")["center"])
        p = project(cam, cam.fov, node.world_point(local))
        where = f"{cam.name} at {cam.position}, yaw {cam.rotation[1]}"
        if p is None:
            fail(f"{node.name} is off-screen in {where}")
        for r in controls:
            if in_rect(p, r):
                fail(f"{node.name} at ({p[0]:.0f}, {p[1]:.0f}) lies under a control {r} in {where}")

    from_rooms = [
        (hall, [[table, picture], [door1], [exitdoor, hallmap], [walk0]]),
        (spring, [[waterfall], [], [handle, signmemo], [tank]]),
        (pool, [[door2], [block1, block2, emithole1, emithole2],
                [itembook, chaosbook, *metalboards[:2]], [door1]]),
        (dark, [candle_stands[:2] + [hammertable], [paint],
                candle_stands[2:] + [door2, lightsphere], []]),
        (daemonroom, [[daemon], [door4], [], metalboards[2:]]),
        (chaos, [[statue], [tombstone], [], [closedwall]]),
    ]
    start = (maincamera.position, maincamera.rotation)
    for r, by_yaw in from_rooms:
        for k, nodes in enumerate(by_yaw):
            maincamera.position = (r.position[0], 2.5, r.position[2])
            maincamera.rotation = (0, 90 * k, 0)
            for node in nodes:
                reach(maincamera, node, main_controls)
    maincamera.position, maincamera.rotation = start
    for field, nodes in [
        ("tablecamera", [bluebox, memo]), ("block1camera", [block1, emithole1]),
        ("block2camera", [block2, emithole2]), ("handlecamera", [handle]),
        ("itembookcamera", [itembook]), ("fallcamera", [waterfall]),
        ("hammertablecamera", [greenbox]), ("tankcameara", [tankhole, key]),
        ("tankholecamera", [tankhole]), ("metalboardcamera1", metalboards[:2]),
        ("metalboardcamera2", metalboards[2:]), ("daemoncamera", [daemon, darksphere]),
        ("treasurecamera", [treasurebox, treasurebook, memorybook]), ("statuecamera", [statue]),
        ("door1camera", [door1]), ("door2camera", [door2, water]), ("door2backcamera", [door2]),
        ("door3camera", [door4]),
        *[(f"candle{k + 1}camera", [candle_stands[k]]) for k in range(4)],
    ]:
        for node in nodes:
            reach(V[field], node, closeup_controls)


def build():
    strings = {}
    for lang in ("ja", "en"):
        with open(os.path.join(CONTENT, "strings", f"{lang}.json"), encoding="utf-8") as f:
            strings[lang] = json.load(f)
    check(strings)
    check_reachable()
    doc = {
        "scene": SCENE_NAME,
        "ambient": [0.32, 0.31, 0.34, 1],
        "materials": MATERIALS,
        "pictures": [{"name": p, "file": f"pictures/{p}.svg"} for p in PICTURES],
        "clips": [{"name": c, "synth": c} for c in CLIPS],
        "objects": [r.to_json() for r in scene_roots],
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
