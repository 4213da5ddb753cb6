"""Room 2, the pool: N dry pool before door 2, E blocks and emit holes, S bookshelf and
metal boards 1 and 2, W door 1 from its far side."""

from scenelib import Node, bind
from scene.build import (ROOM_H, box, closeup, door_frame, hinged_door, quad, room, touchable,
                         world)
from scene.passages import openings
from scene.record import Pose, Reach, Room
from scene.ui.messages import book_text, panel

NAME, CENTRE = "pool", (10, 0)
BLOCK_H, TRAVEL = 6.5, 5.5
STEP_H = 0.5
LOWERED_TOP = STEP_H + 1.0


def build(ctx):
    managers = ctx.managers
    pool = room("Pool", CENTRE, "poolwall", "poolfloor", "ceiling",
                openings(NAME, CENTRE), hole=(-2.0, 2.0, 1.3, 3.9))
    pit = pool.add(Node("DryPool", position=(0, 0, 2.6)))
    pit.add(box("PoolBottom", (0, -2.6, 0), (4.0, 0.1, 2.6), "stone"))
    for k, (p, s) in enumerate([((0, -1.3, -1.3), (4.0, 2.6, 0.05)),
                                ((0, -1.3, 1.3), (4.0, 2.6, 0.05)),
                                ((-2.0, -1.3, 0), (0.05, 2.6, 2.6)),
                                ((2.0, -1.3, 0), (0.05, 2.6, 2.6))]):
        pit.add(box(f"PoolWall{k + 1}", p, s, "stone"))
    water = pit.add(touchable("Water", (0, -2.35, 0), (0, 0, 0), (3.9, 0.4, 2.5),
                              bind(managers, "FreezeWater"), active=False))
    water.add(box("WaterSurface", (0, 0, 0), (3.9, 0.1, 2.5), "water"))
    ice = pit.add(box("Ice", (0, 0.05, 0), (3.9, 0.3, 2.5), "ice", active=False))

    door2frame = pool.add(door_frame("Door2Frame", (0, 0, 4.95), "x", 2.0, 3.2, "door"))
    door2 = pool.add(hinged_door("Door2Body", (-1, 0, 4.95), (-90, 0, -90), 2.0, 3.2, "door",
                                 bind(managers, "TouchDoor", 2)))
    walk2 = pool.add(touchable("Walk2", (0, 0, 4.95), (0, 1.6, 0), (2.0, 3.2, 0.02),
                               bind(managers, "GoStraight", 2)))

    # The water runs out of emit hole 1 over block 1 to emit hole 2 and down into the pool.
    # The blocks rise out of shafts in a stone step along the wall, which lifts a lowered
    # block's stub clear of the item bar in the main view. Blocks travel 5.5: a lowered block
    # shows a stub of 1 above the step, a raised one reaches the ceiling. Block 1 starts
    # lowered, block 2 raised.
    pool.add(box("BlockStep", (4.3, STEP_H / 2, 0), (1.2, STEP_H, 2.8), "stone"))
    block1 = pool.add(touchable("Block1", (4.3, LOWERED_TOP - BLOCK_H / 2, -0.65), (0, 0, 0),
                                (1.0, BLOCK_H, 1.0), bind(managers, "TouchBlock", 0)))
    block1.add(box("Block1Stone", (0, 0, 0), (1.0, BLOCK_H, 1.0), "darkstone"))
    block2 = pool.add(touchable("Block2", (4.3, LOWERED_TOP + TRAVEL - BLOCK_H / 2, 0.65),
                                (0, 0, 0), (1.0, BLOCK_H, 1.0), bind(managers, "TouchBlock", 1)))
    block2.add(box("Block2Stone", (0, 0, 0), (1.0, BLOCK_H, 1.0), "darkstone"))
    emithole1 = pool.add(touchable("EmitHole1", (4.88, 3.8, -1.9), (0, 0, 0), (0.2, 0.6, 0.6),
                                   bind(managers, "TouchEmitHole1")))
    emithole1.add(box("EmitHole1Mouth", (0, 0, 0), (0.45, 0.06, 0.45), "iron", rot=(0, 0, 90),
                      mesh="cylinder"))
    emithole2 = pool.add(touchable("EmitHole2", (4.88, 1.0, 1.9), (0, 0, 0), (0.2, 0.6, 0.6),
                                   bind(managers, "TouchEmitHole2")))
    emithole2.add(box("EmitHole2Mouth", (0, 0, 0), (0.45, 0.06, 0.45), "iron", rot=(0, 0, 90),
                      mesh="cylinder"))
    flowwater1 = pool.add(box("FlowWater1", (4.82, 1.9, -1.9), (0.06, 3.8, 0.4), "water"))
    flowwater2 = pool.add(box("FlowWater2", (3.4, 0.03, 2.3), (2.9, 0.06, 0.4), "water",
                                  active=False))
    blocktrigger = pool.add(Node("BlockTrigger", position=(3.8, 0, 0)))

    shelf = pool.add(Node("Bookshelf", position=(-1.0, 0, -4.6)))
    shelf.add(box("BookshelfBack", (0, 2.4, -0.25), (1.6, 4.8, 0.06), "darkwood"))
    for k, y in enumerate([0.05, 1.0, 2.0, 3.0, 4.0, 4.8]):
        shelf.add(box(f"BookshelfBoard{k + 1}", (0, y, 0), (1.6, 0.06, 0.5), "wood"))
    for k, s in enumerate((-1, 1)):
        shelf.add(box(f"BookshelfSide{k + 1}", (s * 0.8, 2.4, 0), (0.06, 4.8, 0.5), "wood"))
    # The item book stands out of reach on the top shelf; gravity brings it down 3.2.
    itembook = shelf.add(touchable("ItemBook", (0.4, 4.3, 0.05), (0, 0, 0), (0.2, 0.5, 0.4),
                                   bind(ctx.managers, "TouchBook", 0)))
    itembook.add(box("ItemBookCover", (0, 0, 0), (0.12, 0.5, 0.36), "redbook"))
    chaosbook = shelf.add(touchable("ChaosHintBook", (-0.4, 1.3, 0.05), (0, 0, 0), (0.2, 0.5, 0.4),
                                    bind(ctx.managers, "TouchBook", 1)))
    chaosbook.add(box("ChaosHintBookCover", (0, 0, 0), (0.12, 0.5, 0.36), "purplebook"))
    metalboards = []
    for k, x in enumerate([0.8, 1.75]):
        mb = pool.add(touchable(f"MetalBoard{k + 1}", (x, 0.7, -4.82), (0, 0, 0),
                                (0.85, 1.4, 0.12), bind(managers, "TouchMetal", k)))
        mb.add(box(f"MetalBoard{k + 1}Plate", (0, 0, 0), (0.8, 1.4, 0.05), "metalboard"))
        # What a raised board uncovers: a painted tree with block 1 rising, block 2 sinking.
        pool.add(quad(f"BoardPainting{k + 1}", (x, 0.7, -4.89), (0.72, 1.08), f"board{k + 1}",
                      yaw=180))
        metalboards.append(mb)

    notreadtext = panel("notreadtext")
    views = {
        "door2camera": closeup("Door2Camera", (10, 0.9, 3.6), 2.4, 0, 32, raise_px=150),
        "block1camera": closeup("Block1Camera", (14.3, 2.2, -1.2), 1.8, 90, 10, raise_px=330),
        "block2camera": closeup("Block2Camera", (14.3, 2.4, 1.2), 2.0, 90, 10),
        "itembookcamera": closeup("ItemBookCamera", world(itembook, (0, -0.5, 0)), 0.8, 180,
                                  -20),
        "metalboardcamera1": closeup("MetalBoardCamera1", (11.3, 1.1, -4.82), 1.1, 180, 10),
    }
    itemtext, itempages, itemback = book_text("ItemBookText", "book.item", 3)
    chaostext, chaospages, chaosback = book_text("ChaosHintBookText", "book.chaos", 2)
    books = {"itembook": itembook, "itembooktext": itemtext, "itembooktextbackbutton": itemback,
             "notreadtext": notreadtext, "chaoshinttext": chaostext,
             "chaoshintbooktextbackbutton": chaosback, "itembookpages": itempages,
             "chaoshintbookpages": chaospages, "gamemanager": ctx.managers}
    return Room(
        NAME, CENTRE, [pool], views,
        messages={f: panel(f) for f in ("emitholetext", "emithole1watertext",
                                        "emithole2watertext", "notreachdoortext")},
        fields={"GameManager": {"blocktrigger": blocktrigger, "bookmanager": ctx.managers},
                "BookManager": books,
                "DoorManager": {"door2frame": door2frame},
                "BlockManager": {"water": water, "ice": ice, "flowwater1": flowwater1,
                                 "flowwater2": flowwater2}},
        panels=[notreadtext, itemtext, chaostext],
        reach=Reach(
            main=[Pose(0, [door2, walk2]), Pose(90, [block1, block2, emithole1, emithole2]),
                  Pose(180, [itembook, chaosbook, *metalboards]), Pose(270, ["Door1Body", "Walk1"])],
            closeups={"block1camera": [block1, emithole1], "block2camera": [block2, emithole2],
                      "itembookcamera": [itembook], "metalboardcamera1": metalboards,
                      "door2camera": [door2, water]},
            # Block 1 (lowered) shows its stub above the step, block 2 (raised) the part
            # between the step and the ceiling; the water is touched once it has risen 2.5 to
            # the brim.
            areas={"Block1": ((0, BLOCK_H / 2 - 0.5, 0), (1.0, 1.0, 1.0)),
                   "Block2": ((0, (STEP_H + ROOM_H) / 2 - (LOWERED_TOP + TRAVEL - BLOCK_H / 2),
                               0), (1.0, ROOM_H - STEP_H, 1.0)),
                   "Water": ((0, 2.5, 0), (3.9, 0.4, 2.5))}))
