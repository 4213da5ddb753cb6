"""Room 1, the spring: N waterfall with passage 3 behind it, W key tank, S handle and sign
memo, and a row of carved suit marks high on the south wall: heart, clover, diamond, spade
from left to right, the positions door 1's dials must show. E the arch back to the hall."""

from scenelib import Node, bind
from scene.build import box, closeup, quad, room, touchable, world
from scene.passages import openings
from scene.record import Pose, Reach, Room
from scene.ui.messages import panel

NAME, CENTRE = "spring", (-10, 0)


def build(ctx):
    managers = ctx.managers
    spring = room("Spring", CENTRE, "springwall", "springfloor", "ceiling", openings(NAME, CENTRE))
    # Touch areas begin above the basin (the waterfall) and halfway up (the tank), where the
    # item bar leaves them clear in the main view.
    # Each look of the waterfall carries its own touch area, so that once the ice is broken
    # the opening behind it takes the touch (the walk) and only the shards on the basin
    # remain to be touched (to melt them).
    waterfall = spring.add(Node("Waterfall", position=(0, 0, 4.55)))
    touchfall = bind(managers, "TouchFall", component="GameManager")
    fallwater = waterfall.add(touchable("FallWater", (0, 0, 0), (0, 2.35, 0), (2.6, 4.1, 0.4),
                                        touchfall))
    fallwater.add(box("FallWaterSheet", (0, 2.5, 0), (2.4, 5.0, 0.15), "runningwater"))
    fallice = waterfall.add(touchable("FallIce", (0, 0, 0), (0, 2.35, 0), (2.6, 4.1, 0.4),
                                      touchfall, active=False))
    fallice.add(box("FallIceSheet", (0, 2.5, 0), (2.5, 5.0, 0.3), "ice"))
    brokenice = waterfall.add(touchable("BrokenFallIce", (0, 0, 0), (0, 0.65, -0.4),
                                        (2.0, 0.6, 0.8), touchfall, active=False))
    for k, (x, y, z) in enumerate([(-0.7, 0.5, -0.4), (0.5, 0.45, -0.5), (0.1, 0.6, -0.2)]):
        brokenice.add(box(f"IceShard{k + 1}", (x, y, z), (0.5, 0.5, 0.4), "ice",
                          rot=(20 * k, 35 * k, 10)))
    spring.add(box("SpringBasin", (0, 0.15, 3.8), (3.2, 0.3, 1.2), "stone"))
    walk3 = spring.add(touchable("Walk3", (0, 0, 4.95), (0, 1.8, 0), (2.4, 3.6, 0.02),
                                 bind(ctx.managers, "GoStraight", 3)))

    tank = spring.add(touchable("Tank", (-3.9, 0, 0), (0, 1.45, 0), (1.6, 1.1, 2.0),
                                bind(managers, "TouchTank")))
    tank.add(box("TankGlass", (0, 1.0, 0), (1.4, 2.0, 1.8), "glass"))
    tank.add(box("TankLid", (0, 2.03, 0), (1.5, 0.06, 1.9), "iron"))
    tankhole = tank.add(touchable("TankHole", (0.72, 1.6, 0), (0, 0, 0), (0.1, 0.4, 0.4),
                                  bind(managers, "TouchTankHole")))
    tankhole.add(box("TankHoleRim", (0, 0, 0), (0.3, 0.04, 0.3), "iron", rot=(0, 0, 90),
                     mesh="cylinder"))
    # The key lies on the dry bottom, out of reach; with water in the tank it floats up to
    # the surface, where it is taken. Only the water holds the touch area, so the dry tank's
    # key cannot be taken.
    keywater = tank.add(Node("KeyWater", active=False))
    keywater.add(box("KeyWaterBody", (0, 0.85, 0), (1.3, 1.6, 1.7), "water"))
    keywater.add(touchable("KeyReach", (0, 1.6, 0), (0, 0, 0), (1.3, 0.3, 1.7),
                           bind(managers, "GetKey")))
    key = tank.add(Node("Key", position=(0, 0.1, 0)))
    key.add(box("KeyBow", (-0.15, 0, 0), (0.14, 0.04, 0.14), "keymat", mesh="torus"))
    key.add(box("KeyShaft", (0.05, 0, 0), (0.28, 0.03, 0.04), "keymat"))

    spring.add(box("WaterPipe", (0, 2.2, -4.75), (9.8, 0.25, 0.25), "iron"))
    handle = spring.add(touchable("Handle", (1.0, 1.6, -4.55), (0, 0, 0.05), (0.7, 0.7, 0.3),
                                  bind(managers, "TouchHandle")))
    handle.add(box("HandleHub", (0, 0, 0), (0.16, 0.2, 0.16), "brass", mesh="cylinder"))
    handle.add(box("HandleLever", (0.22, 0.05, 0), (0.5, 0.06, 0.08), "brass"))
    spring.add(box("SignLedge", (-1.4, 1.1, -4.7), (1.0, 0.08, 0.4), "stone"))
    signmemo = spring.add(touchable("SignMemo", (-1.4, 1.15, -4.65), (0, 0.02, 0), (0.5, 0.1, 0.4),
                                    bind(ctx.managers, "TouchSignHint")))
    signmemo.add(box("SignMemoPaper", (0, 0.005, 0), (0.34, 1, 0.24), "memo", mesh="plane"))
    carvings = spring.add(Node("SuitCarvings", position=(0, 3.7, -4.88)))
    for suit, x in [("heart", 1.5), ("clover", 0.5), ("diamond", -0.5), ("spade", -1.5)]:
        carvings.add(quad(f"Carving{suit.capitalize()}", (x, 0, 0), (0.7, 0.7), f"carving{suit}",
                          yaw=180))

    views = {
        "handlecamera": closeup("HandleCamera", world(handle), 0.6, 180, 15, 55),
        "fallcamera": closeup("FallCamera", (-10, 2.2, 4.55), 2.15, 0, 0, raise_px=100),
        "tankcameara": closeup("TankCamera", world(tank, (0, 0.8, 0)), 1.1, 270, 20),
        "tankholecamera": closeup("TankHoleCamera", world(tankhole), 0.3, 270, 10, 45),
    }
    return Room(
        NAME, CENTRE, [spring], views,
        messages={f: panel(f) for f in ("notreachkeytext", "notreachgravitytext")},
        fields={"GameManager": {"tank": tank, "signhint": signmemo},
                "BlockManager": {"keywater": keywater, "key": key, "handle": handle},
                "FallManager": {"fallwater": fallwater, "fallice": fallice,
                                "brokenfallice": brokenice}},
        reach=Reach(
            main=[Pose(0, [fallwater, fallice, walk3]), Pose(90, ["Walk0"]),
                  Pose(180, [handle, signmemo]), Pose(270, [tank])],
            closeups={"handlecamera": [handle], "fallcamera": [fallwater, fallice, brokenice],
                      "tankcameara": [tankhole], "tankholecamera": [tankhole]}))
