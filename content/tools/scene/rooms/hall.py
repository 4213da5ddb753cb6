"""Room 0, the hall: the start. N table and picture, E door 1, S exit door and map, W arch."""

from scenelib import Node, bind
from scene.build import (RAISE_PANEL, box, closeup, door_frame, hinged_door, quad, room,
                         touchable, world)
from scene.passages import openings
from scene.record import Pose, Reach, Room
from scene.ui.messages import panel

NAME, CENTRE = "hall", (0, 0)


def build(ctx):
    managers = ctx.managers
    hall = room("Hall", CENTRE, "hallwall", "hallfloor", "ceiling", openings(NAME, CENTRE))

    # Touched by its top and what stands on it: the legs sink behind the item bar.
    table = hall.add(touchable("Table", (0, 0, 4.1), (0, 1.1, 0), (2.4, 0.8, 1.3),
                               bind(managers, "TouchTable")))
    table.add(box("TableTop", (0, 0.95, 0), (2.4, 0.1, 1.2), "wood"))
    for k, (lx, lz) in enumerate([(-1.1, -0.5), (1.1, -0.5), (-1.1, 0.5), (1.1, 0.5)]):
        table.add(box(f"TableLeg{k + 1}", (lx, 0.45, lz), (0.1, 0.9, 0.1), "darkwood"))

    bluebox = table.add(touchable("BlueBox", (-0.45, 1.0, 0), (0, 0.2, 0), (0.62, 0.4, 0.48),
                                  bind(managers, "TouchBlueBox")))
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

    memo = table.add(touchable("Memo", (0.6, 1.0, -0.1), (0, 0.03, 0), (0.5, 0.1, 0.4),
                               bind(managers, "TouchMemo")))
    memo.add(box("MemoPaper", (0, 0.006, 0), (0.38, 1, 0.28), "memo", rot=(0, 12, 0),
                 mesh="plane"))

    # The picture above the table: a painted room with four candle stands, and three lanterns
    # in a row. Its fires sit in front of the canvas: the green fires blink the blue box code
    # (left, middle, right = buttons 1, 2, 3) and each other fire stands where a candle stands
    # in the dark room, north at the top (Fire1 NW = Candle1, Fire4 NE = Candle2, Fire3 SE =
    # Candle3, Fire2 SW = Candle4).
    picture = hall.add(touchable("Picture", (0, 3.3, 4.86), (0, 0, 0), (2.0, 2.2, 0.12),
                                 bind(managers, "TouchPicture")))
    picture.add(quad("PictureCanvas", (0, 0, 0.02), (1.8, 2.0), "picturecanvas"))
    for k, (p, s) in enumerate([((0, 1.05, 0), (2.0, 0.1, 0.08)),
                                ((0, -1.05, 0), (2.0, 0.1, 0.08)),
                                ((-0.95, 0, 0), (0.1, 2.2, 0.08)),
                                ((0.95, 0, 0), (0.1, 2.2, 0.08))]):
        picture.add(box(f"PictureFrame{k + 1}", p, s, "frame"))
    for k, x in enumerate([-0.5, 0, 0.5]):
        picture.add(quad(f"GreenFire{k + 1}", (x, 0.05, -0.03), (0.26, 0.34), "greenfire"))
    for k, (x, y) in enumerate([(-0.58, 0.68), (-0.58, -0.62), (0.58, -0.62), (0.58, 0.68)]):
        picture.add(quad(f"Fire{k + 1}", (x, y, -0.03), (0.24, 0.32), "fire", active=False))

    hall.add(door_frame("Door1Frame", (5, 0, 0), "z", 2.0, 3.2, "darkwood"))
    door1 = hall.add(hinged_door("Door1Body", (5, 0, 1), (-90, 0, 0), 2.0, 3.2, "door",
                                 bind(managers, "TouchDoor", 1)))
    # The dial lock on the hall side of door 1, near the free edge of the leaf.
    diallock = door1.add(Node("DialLock", position=(-0.1, 1.6, 1.3)))
    diallock.add(box("DialLockBody", (0, 0, 0), (0.06, 0.34, 0.5), "brass"))
    for k in range(4):
        diallock.add(box(f"DialLockWheel{k + 1}", (-0.05, -0.12 + 0.08 * k, 0),
                         (0.04, 0.06, 0.4), "iron"))
    # Each walk area is a thin plane inside its closed door's leaf, touched from both sides:
    # the leaf's faces stand in front of it, so a closed door takes the touch.
    walk1 = hall.add(touchable("Walk1", (5, 0, 0), (0, 1.6, 0), (0.02, 3.2, 2.0),
                               bind(managers, "GoStraight", 1)))

    # The exit door and the map beside it stay clear of the turn buttons facing south: the
    # door inside the left one, the map above the right one.
    exitdoor = hall.add(touchable("ExitDoor", (0.7, 0, -4.84), (0, 1.75, 0), (1.8, 3.5, 0.2),
                                  bind(managers, "TouchExitDoor")))
    exitdoor.add(box("ExitDoorLeft", (-0.45, 1.7, 0), (0.88, 3.4, 0.12), "exitdoor"))
    exitdoor.add(box("ExitDoorRight", (0.45, 1.7, 0), (0.88, 3.4, 0.12), "exitdoor"))
    exitdoor.add(box("ExitDoorBar", (0, 1.6, 0.09), (1.9, 0.18, 0.08), "iron"))
    exitdoor.add(box("ExitDoorPadlock", (0, 1.42, 0.13), (0.28, 0.34, 0.08), "brass"))
    exitdoor.add(box("ExitDoorLintel", (0, 3.5, 0), (2.0, 0.16, 0.2), "darkwood"))

    hallmap = hall.add(touchable("Map", (-1.2, 3.6, -4.86), (0, 0, 0), (1.4, 1.0, 0.12),
                                 bind(managers, "TouchMap"), rot=(0, 180, 0)))
    hallmap.add(quad("MapSheet", (0, 0, 0.02), (1.3, 0.9), "map"))
    hallmap.add(box("MapRod", (0, 0.49, 0), (1.42, 0.05, 0.05), "darkwood"))

    arch = hall.add(Node("Arch", position=(-5, 0, 0)))
    for k, s in enumerate((-1, 1)):
        arch.add(box(f"ArchPillar{k + 1}", (0, 1.8, s * 1.35), (0.34, 3.6, 0.3), "stone"))
    arch.add(box("ArchKeystone", (0, 3.75, 0), (0.34, 0.3, 3.0), "stone"))
    walk0 = hall.add(touchable("Walk0", (-5, 0, 0), (0, 1.8, 0), (0.02, 3.6, 2.4),
                               bind(managers, "GoStraight", 0)))

    views = {
        "door1camera": closeup("Door1Camera", (5, 1.6, 0), 1.66, 90, 5, raise_px=90),
        "picturecamera": closeup("PictureCamera", world(picture), 1.05, 0, 0, raise_px=120),
        "tablecamera": closeup("TableCamera", (0, 1.15, 4.1), 1.15, 0, 35),
        "blueboxcamera": closeup("BlueBoxCamera", world(bluebox, (0, 0.15, 0)), 0.5, 0, 50, 50,
                                 RAISE_PANEL),
        "mapcamera": closeup("MapCamera", world(hallmap), 0.75, 180, 0),
        "doorkeycamera": closeup("DoorKeyCamera", world(diallock), 0.45, 90, 10, 50,
                                 RAISE_PANEL),
    }
    return Room(
        NAME, CENTRE, [hall], views,
        messages={f: panel(f) for f in ("memobeforetext", "memoaftertext", "exitdoortext")},
        fields={"GameManager": {"table": table, "blueboxcap": blueboxcap,
                                "warpclystal": warpcrystal, "picturemanager": managers,
                                "doormanager": managers},
                "PictureManager": {"picturecamera": views["picturecamera"],
                                   "gamemanager": managers},
                "DoorManager": {"door": "door", "blackdoor": "blackdoor",
                                "gamemanager": managers, "warpmanager": managers}},
        reach=Reach(
            main=[Pose(0, [table, picture]), Pose(90, [door1, walk1]), Pose(180, [exitdoor, hallmap]),
                  Pose(270, [walk0])],
            closeups={"tablecamera": [bluebox, memo], "door1camera": [door1]}))
