"""Room 5, the chaos room: N the statue on its pedestal with the treasure table behind it,
E the tombstone, S the wall that the chaos raises, W door 4, the only way out."""

from scenelib import Node, bind
from scene.build import box, closeup, room, touchable, world
from scene.passages import openings
from scene.record import Pose, Reach, Room
from scene.ui.messages import book_text, panel

NAME, CENTRE = "chaos", (0, 10)


def build(ctx):
    chaos = room("ChaosRoom", CENTRE, "chaoswall", "chaosfloor", "ceiling",
                 openings(NAME, CENTRE), light=(1.0, 0.95, 1.0))
    chaos.add(box("Pedestal", (0, 0.4, 2.4), (1.2, 0.8, 1.2), "stone"))
    # The statue stands close to the middle of the room: it is touched by its upper body and
    # head, as the tombstone is by its upper part, clear of the item bar.
    statue = chaos.add(touchable("Statue", (0, 0.8, 2.4), (0, 1.2, 0), (1.0, 0.8, 1.0),
                                 bind(ctx.managers, "TouchStatue")))
    statue.add(box("StatueBody", (0, 0.6, 0), (0.6, 1.2, 0.5), "stone"))
    statue.add(box("StatueHead", (0, 1.4, 0), (0.4, 0.4, 0.4), "stone", mesh="sphere"))
    chaossphere = statue.add(box("ChaosSphereOnStatue", (0, 1.0, -0.4), (0.3, 0.3, 0.3), "chaossphere",
                   mesh="sphere", active=False))
    warpcrystal = statue.add(box("WarpCrystalOnStatue", (0, 1.0, -0.4), (0.1, 0.2, 0.1), "crystal", mesh="sphere",
                   active=False))
    # Touched by its top and what stands on it, as the hall's table is.
    treasuretable = chaos.add(touchable("TreasureTable", (0, 0, 4.0), (0, 1.15, 0),
                                        (3.0, 0.6, 1.2), bind(ctx.managers, "TouchTreasureTable")))
    treasuretable.add(box("TreasureTableTop", (0, 0.95, 0), (3.0, 0.1, 1.1), "wood"))
    for k, (lx, lz) in enumerate([(-1.4, -0.45), (1.4, -0.45), (-1.4, 0.45), (1.4, 0.45)]):
        treasuretable.add(box(f"TreasureTableLeg{k + 1}", (lx, 0.45, lz), (0.1, 0.9, 0.1),
                              "darkwood"))
    # Turned to face the player, so that its lid hinge is the far edge.
    treasurebox = treasuretable.add(touchable("TreasureBox", (0, 1.0, 0), (0, 0.2, 0),
                                              (0.8, 0.4, 0.6), bind(ctx.managers, "TouchTreasureBox"),
                                              rot=(0, 180, 0)))
    treasurebox.add(box("TreasureBoxBody", (0, 0.15, 0), (0.76, 0.3, 0.54), "treasure"))
    treasureboxcap = treasurebox.add(Node("TreasureBoxCap", position=(0, 0.3, -0.28)))
    treasureboxcap.add(box("TreasureBoxLid", (0, 0.03, 0.28), (0.8, 0.06, 0.58), "treasure"))
    treasurebook = treasuretable.add(touchable("TreasureHintBook", (-1.0, 1.0, 0), (0, 0.05, 0),
                                               (0.5, 0.15, 0.4), bind(ctx.managers, "TouchBook", 2)))
    treasurebook.add(box("TreasureHintBookCover", (0, 0.04, 0), (0.4, 0.08, 0.3), "goldbook"))
    memorybook = treasuretable.add(touchable("MemoryBook", (1.0, 1.0, 0), (0, 0.05, 0),
                                             (0.5, 0.15, 0.4), bind(ctx.managers, "TouchBook", 3)))
    memorybook.add(box("MemoryBookCover", (0, 0.04, 0), (0.4, 0.08, 0.3), "graybook"))
    tombstone = chaos.add(touchable("TombStone", (4.2, 0, 0), (0, 1.0, 0), (0.5, 1.2, 1.2),
                                    bind(ctx.managers, "TouchTombStone")))
    tombstone.add(box("TombStoneSlab", (0, 0.8, 0), (0.25, 1.6, 1.0), "darkstone"))
    # The chaos raises its wall on the south side, away from door 4: a player who comes in
    # without the warp crystal must still be able to walk back out and fetch it.
    closedwall = chaos.add(touchable("ClosedWall", (0, 0, -4.8), (0, 1.7, 0), (2.4, 3.4, 0.2),
                                     bind(ctx.managers, "TouchWall"), active=False))
    closedwall.add(box("ClosedWallStone", (0, 1.7, 0), (2.4, 3.4, 0.2), "darkstone"))
    calm = chaos.add(Node("ChaosRoomCalm", position=(0, 4.4, 0)))
    calm.add(box("Chandelier", (0, 0, 0), (0.8, 0.1, 0.8), "brass", mesh="torus"))
    # The chaos power wraps the statue, seen through: the room around stays in view, and the
    # player sees what to touch (a sphere round the middle of the room would hide it all).
    chaospower = chaos.add(box("ChaosPower", (0, 2.0, 2.4), (1.8, 1.8, 1.8), "chaospower",
                               mesh="sphere", active=False))
    flash1 = chaos.add(box("Flash1", (0, 2.5, 0), (0.001, 0.001, 0.001), "flash", mesh="sphere"))
    flash2 = chaos.add(box("Flash2", (0, 2.5, 0), (0.001, 0.001, 0.001), "flash", mesh="sphere"))

    views = {
        "treasurecamera": closeup("TreasureCamera", (0, 1.2, 14.0), 1.1, 0, 55),
        "statuecamera": closeup("StatueCamera", world(statue, (0, 1.2, 0)), 0.8, 0, 5),
    }
    treasuretext, _, _ = book_text("TreasureHintText", "book.treasure", 1)
    memorytext, memorypages, memoryback = book_text("MemoryText", "book.memory", 2)
    suprisetext, chaosfinishtext = panel("suprisetext"), panel("chaosfinishtext")
    chaosroom = {"closedwall": closedwall, "chaosroom": calm, "flash1": flash1, "flash2": flash2,
                 "suprisetext": suprisetext, "chaospower": chaospower, "chaossphere": chaossphere,
                 "warpclystal": warpcrystal, "chaosfinishtext": chaosfinishtext,
                 "statue": statue, "gamemanager": ctx.managers}
    books = {"treasurehinttext": treasuretext, "memorytext": memorytext,
             "memorytextbackbutton": memoryback, "memorybookpages": memorypages}
    return Room(
        NAME, CENTRE, [chaos], views,
        messages={f: panel(f) for f in ("treasureboxtext", "chaostext", "statuetext",
                                        "tombstonetext", "chaosroomtext")},
        fields={"GameManager": {"treasureboxcap": treasureboxcap,
                                "treasuretable": treasuretable, "chaosroommanager": ctx.managers},
                "BookManager": books, "ChaosRoomManager": chaosroom},
        panels=[treasuretext, memorytext, suprisetext, chaosfinishtext],
        reach=Reach(
            main=[Pose(0, [statue, treasuretable]), Pose(90, [tombstone]),
                  Pose(180, [closedwall]), Pose(270, ["Walk4"])],
            closeups={"treasurecamera": [treasurebox, treasurebook, memorybook],
                      "statuecamera": [statue]}))
