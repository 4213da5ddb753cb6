"""Room 4, the daemon room: N the daemon statue with the dark sphere at its feet, E door 4,
W metal boards 3 and 4, S passage 3 back through the waterfall."""

import math

from scenelib import Node, bind
from scene.build import box, closeup, door_frame, hinged_door, quad, room, touchable
from scene.passages import openings
from scene.record import Pose, Reach, Room
from scene.ui.messages import panel

NAME, CENTRE = "daemon", (-10, 10)

# The five fire points before the daemon, as the sign memo draws them: 1 at the top, then
# clockwise as the player sees them, 2 upper right, 3 lower right, 4 lower left, 5 upper left.
POINTS = [(0, 3.05), (0.72, 2.5), (0.45, 1.65), (-0.45, 1.65), (-0.72, 2.5)]
LINES = ["12", "13", "14", "15", "23", "24", "25", "34", "35", "45"]
FIGURE_Z = 2.9


def build(ctx):
    daemonroom = room("DaemonRoom", CENTRE, "daemonwall", "daemonfloor", "ceiling",
                      openings(NAME, CENTRE), light=(0.85, 0.8, 1.0))
    # Touched by its body, clear of the turn buttons and of the item bar below the plinth.
    daemon = daemonroom.add(touchable("Daemon", (0, 0, 3.8), (0, 2.3, 0), (1.6, 3.0, 1.2),
                                      bind(ctx.managers, "TouchDaemon")))
    # The daemon's own area is off while its view is open; this one, inside it, answers there.
    daemon.add(touchable("DaemonInView", (0, 0, 0.1), (0, 2.3, 0), (1.4, 2.8, 0.9),
                         bind(ctx.managers, "TouchDaemon")))
    daemon.add(box("DaemonPlinth", (0, 0.2, 0), (2.2, 0.4, 1.1), "darkstone"))
    daemon.add(box("DaemonBody", (0, 1.6, 0), (1.5, 2.4, 0.8), "darkstone"))
    daemon.add(box("DaemonHead", (0, 3.2, 0), (0.9, 0.8, 0.7), "darkstone"))
    eyes = {}
    for eye, x in [("LeftEye", -0.2), ("RightEye", 0.2)]:
        eyes[eye] = daemon.add(box(eye, (x, 3.3, -0.36), (0.14, 0.1, 0.04), "eye", mesh="sphere"))
    daemonroom.add(box("DarkSphereStone", (0, 0.3, 2.8), (0.6, 0.6, 0.6), "darkstone"))
    darksphere = daemonroom.add(touchable("DarkSphere", (0, 0.85, 2.8), (0, 0, 0), (0.6, 0.6, 0.6),
                                          bind(ctx.managers, "TouchDaemon"), enabled=False))
    darksphere.add(box("DarkSphereBall", (0, 0, 0), (0.45, 0.45, 0.45), "darksphere",
                       mesh="sphere"))
    daemonroom.add(door_frame("Door3Frame", (5, 0, 0), "z", 2.0, 3.2, "darkwood"))
    door4 = daemonroom.add(hinged_door("Door3Body", (5, 0, 1), (-90, 0, 0), 2.0, 3.2, "door",
                                       bind(ctx.managers, "TouchDoor", 4)))
    door4.add(box("Door3Keyhole", (-0.08, 1.7, 1.3), (0.03, 0.12, 0.06), "iron"))
    walk4 = daemonroom.add(touchable("Walk4", (5, 0, 0), (0, 1.6, 0), (0.02, 3.2, 2.0),
                                   bind(ctx.managers, "GoStraight", 4)))
    metalboards = []
    for k, z in enumerate([-0.8, 0.8]):
        mb = daemonroom.add(touchable(f"MetalBoard{k + 3}", (-4.82, 0.8, z), (0, 0, 0),
                                      (0.12, 1.6, 1.2), bind(ctx.managers, "TouchMetal", k + 2)))
        mb.add(box(f"MetalBoard{k + 3}Plate", (0, 0, 0), (0.05, 1.6, 1.1), "metalboard"))
        # What a raised board uncovers: the handle sending water to the tank, and the key
        # the water lifts, for the door across the room.
        daemonroom.add(quad(f"BoardPainting{k + 3}", (-4.89, 0.8, z), (1.05, 0.7), f"board{k + 3}",
                            yaw=270))
        metalboards.append(mb)

    figure = daemonroom.add(Node("AllDarkEffect", position=(0, 0, FIGURE_Z)))
    effects = []
    for k, (x, y) in enumerate(POINTS):
        point = figure.add(touchable(f"FirePoint{k + 1}", (x, y, 0), (0, 0, 0), (0.36, 0.36, 0.2),
                                     bind(daemon, "FireOn", k)))
        point.comp("ParticleEffect", startColor=[0.5, 0.5, 0.5, 1], rate=22, lifetime=0.7,
                   speed=0.35, size=0.14)
        point.add(box(f"FirePointStone{k + 1}", (0, -0.12, 0.05), (0.16, 0.06, 0.16), "darkstone",
                      mesh="sphere"))
        effects.append(point)
    lines = {}
    for ab in LINES:
        (x1, y1), (x2, y2) = POINTS[int(ab[0]) - 1], POINTS[int(ab[1]) - 1]
        length = math.hypot(x2 - x1, y2 - y1)
        angle = math.degrees(math.atan2(y2 - y1, x2 - x1))
        lines[ab] = figure.add(box(f"FireLine{ab}", ((x1 + x2) / 2, (y1 + y2) / 2, 0.02),
                                   (length, 0.05, 0.05), "fireline", rot=(0, 0, round(angle, 2)),
                                   active=False))
    daemon.comp("DaemonManager", lefteye=eyes["LeftEye"], righteye=eyes["RightEye"],
                effects=effects, **{f"darkeffectline{ab}": n for ab, n in lines.items()},
                alldarkeffect=figure, gamemanager=ctx.managers)

    views = {
        "door3camera": closeup("Door3Camera", (-5, 1.6, 10), 1.66, 90, 5, raise_px=90),
        "metalboardcamera2": closeup("MetalBoardCamera2", (-14.82, 1.2, 10), 1.4, 270, 10),
        "daemoncamera": closeup("DaemonCamera", (-10, 1.7, 13.6), 1.5, 0, 10),
    }
    return Room(
        NAME, CENTRE, [daemonroom], views,
        messages={f: panel(f) for f in ("daemontext", "notdooropentext")},
        fields={"GameManager": {"daemon": daemon, "darksphere": darksphere,
                                "daemonmanager": daemon}},
        reach=Reach(
            main=[Pose(0, [daemon]), Pose(90, [door4, walk4]), Pose(180, ["Walk3"]),
                  Pose(270, metalboards)],
            closeups={"metalboardcamera2": metalboards,
                      "daemoncamera": [daemon, darksphere, *effects],
                      "door3camera": [door4]}))
