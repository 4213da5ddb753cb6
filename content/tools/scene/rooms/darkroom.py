"""Room 3, the dark room: candles in the four quarters, two flanking the hammer table and two
flanking door 2, as the picture's fires show them; N hammer table with the green box, E the
painting (shown only while the room is lit), S door 2 from its far side, the light sphere on
the floor."""

import math

from scenelib import Node, bind
from scene.build import (PAPER, RAISE_PANEL, BUTTON, FULL, box, button, closeup, image, label,
                         quad, room, touchable, world)
from scene.passages import openings
from scene.record import Pose, Reach, Room
from scene.ui.messages import panel

NAME, CENTRE = "dark room", (10, 10)


def fire_off_panel(managers):
    """The question a burning candle asks: put it out, or leave it burning."""
    p = Node("FireOffText", active=False)
    p.add(image("FireOffTextDim", FULL, [0, 0, 0, 0.45]))
    p.add(image("FireOffTextSheet", [80, 640, 920, 560], PAPER))
    p.add(label("FireOffTextLine", [130, 680, 820, 320], "@msg.fireofftext", 52, align="left"))
    p.add(button("FireOff", [110, 1060, 400, 110], bind(managers, "FireOff", component="CandleManager"),
                 None, "@candle.putout"))
    p.add(button("FireOffKeep", [570, 1060, 400, 110], bind(managers, "FireOffText", component="CandleManager"),
                 None, "@candle.keep", color=[0.45, 0.4, 0.34, 0.95]))
    return p


def build(ctx):
    # Dark by its colours until lit; each burning candle adds a warm light of its own.
    managers = ctx.managers
    dark = room("DarkRoom", CENTRE, "wallblack", "black", "cellblack", openings(NAME, CENTRE))
    candle_stands = []
    for k, (x, z) in enumerate([(-1.5, 4.3), (1.5, 4.3), (1.5, -4.3), (-1.5, -4.3)]):
        n = k + 1
        # Touched by the candle: the post sinks behind the item bar.
        stand = dark.add(touchable(f"CandleStand{n}", (x, 0, z), (0, 1.35, 0), (0.6, 0.9, 0.6),
                                   bind(managers, "TouchCandle", k)))
        candle_stands.append(stand)
        stand.add(box(f"CandleStandPost{n}", (0, 0.5, 0), (0.3, 1.0, 0.3), "wallblack",
                      mesh="cylinder"))
        stand.add(box(f"Candle{n}", (0, 1.35, 0), (0.22, 0.7, 0.22), f"candle{n}dark",
                      mesh="cylinder"))
        fire = stand.add(Node(f"CandleFire{n}", active=False, position=(0, 1.85, 0)))
        fire.comp("ParticleEffect", startColor=[1, 0.65, 0.25, 1], rate=24, lifetime=0.6, speed=0.4,
                  size=0.12)
        fire.comp("Light", color=[1, 0.72, 0.42, 1], intensity=1.1, range=7)
        glow = fire.add(Node(f"CandleGlow{n}").comp("CameraFacing"))
        # CameraFacing turns the object's forward towards the camera; a quad shows its face
        # along -z, so the quad is turned round inside it.
        glow.add(quad(f"CandleGlowQuad{n}", (0, 0, 0), (0.3, 0.4), "fire", yaw=180))

    # Touched by its top and the green box, as the hall's table is.
    hammertable = dark.add(touchable("HammerTable", (0, 0, 3.6), (0, 1.2, 0), (2.2, 0.5, 1.2),
                                     bind(managers, "TouchHammerTable")))
    tabletop = hammertable.add(box("HammerTableTop", (0, 0.95, 0), (2.2, 0.1, 1.1), "black"))
    for k, (lx, lz) in enumerate([(-1.0, -0.45), (1.0, -0.45), (-1.0, 0.45), (1.0, 0.45)]):
        hammertable.add(box(f"HammerTableLeg{k + 1}", (lx, 0.45, lz), (0.1, 0.9, 0.1), "wallblack"))
    greenbox = hammertable.add(touchable("GreenBox", (0.3, 1.0, 0), (0, 0.2, 0), (0.62, 0.4, 0.48),
                                         bind(managers, "TouchGreenBox")))
    boxbody = greenbox.add(box("GreenBoxBody", (0, 0.13, 0), (0.6, 0.26, 0.45), "black"))
    hammer = greenbox.add(Node("Hammer", position=(0, 0.28, 0)))
    hammer.add(box("HammerHead", (0.15, 0, 0), (0.08, 0.05, 0.14), "iron"))
    hammer.add(box("HammerGrip", (-0.05, 0, 0), (0.36, 0.03, 0.04), "darkwood"))
    greenboxcap = greenbox.add(Node("GreenBoxCap", position=(0.31, 0.3, 0.235)))
    boxlid = greenboxcap.add(box("GreenBoxLid", (-0.31, 0.025, -0.235), (0.64, 0.05, 0.49), "black"))

    paint = dark.add(touchable("Paint", (4.86, 2.8, 0), (0, 0, 0), (2.6, 1.6, 0.12),
                               bind(managers, "TouchPaint"), rot=(0, 90, 0), active=False))
    paint.add(quad("PaintCanvas", (0, 0, 0.02), (2.4, 1.4), "paint"))
    # Close to the wall, and touched by its upper part, so the item bar leaves it clear.
    lightsphere = dark.add(touchable("LightSphere", (-0.6, 0.3, -4.55), (0, 0.075, 0),
                                     (0.5, 0.35, 0.3), bind(ctx.managers, "GetLightSphere"),
                                     active=False))
    lightsphere.add(box("LightSphereBall", (0, 0, 0), (0.5, 0.5, 0.5), "lightsphere",
                        mesh="sphere"))

    views = {}
    for k, stand in enumerate(candle_stands):
        c = world(stand, (0, 1.4, 0))
        yaw = math.degrees(math.atan2(c[0] - 10, c[2] - 10))
        views[f"candle{k + 1}camera"] = closeup(f"Candle{k + 1}Camera", c, 0.56, yaw, 15, 50, 200)
    views["hammertablecamera"] = closeup("HammerTableCamera", (10, 1.15, 13.6), 1.1, 0, 35)
    views["greenboxcamera"] = closeup("GreenBoxCamera", world(greenbox, (0, 0.15, 0)), 0.5, 0,
                                      50, 50, RAISE_PANEL)
    views["door2backcamera"] = closeup("Door2BackCamera", (10, 1.6, 5), 1.66, 180, 5, raise_px=130)
    floor = next(c for c in dark.children if c.name == "DarkRoomFloor")
    fireofftext = fire_off_panel(managers)
    candles = {
        "fireofftext": fireofftext, "paint": paint, "table": tabletop, "boxcap": boxlid,
        "boxbody": boxbody, "floor": floor, "candlelight": "candlelight",
        **{f"candle{i}dark": f"candle{i}dark" for i in range(1, 5)},
        "wallblack": "wallblack", "cellblack": "cellblack", "floormat": "floormat",
        "black": "black", "tablemat": "tablemat", "boxmat": "boxmat", "gamemanager": managers}
    return Room(
        NAME, CENTRE, [dark], views,
        messages={f: panel(f) for f in ("notlooktext", "painttext")},
        fields={"GameManager": {"hammertable": hammertable, "greenboxcap": greenboxcap,
                                "hammer": hammer, "candlemanager": managers},
                "CandleManager": candles,
                "DoorManager": {"lightsphere": lightsphere}},
        panels=[fireofftext],
        reach=Reach(
            main=[Pose(0, candle_stands[:2] + [hammertable]), Pose(90, [paint]),
                  Pose(180, candle_stands[2:] + ["Door2Body", "Walk2", lightsphere])],
            closeups={"hammertablecamera": [greenbox], "door2backcamera": ["Door2Body"],
                      **{f"candle{k + 1}camera": [s] for k, s in enumerate(candle_stands)}}))
