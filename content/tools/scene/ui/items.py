"""The inventory's panels: one check panel per item with its picture and description, the
combine control on both spheres' panels, the warp panel opened from the warp crystal's
panel, and the message shown when the hands are full."""

from scenelib import Node, bind
from scene.build import BUTTON, GOLD, PAPER, WHITE, button, image, label, panel_close
from scene.record import Part
from scene.ui.messages import panel

# The item picture table in the inventory's saved order, with each item's check panel field
# and the key of its description.
ITEMS = [("wand", "item_wand", "checkwand", "CheckWand"),
         ("warpcrystal", "item_warpcrystal", "checkwarpclystal", "CheckWarpCrystal"),
         ("lightsphereon", "item_lightsphere_on", "checklightsphereon", "CheckLightSphereOn"),
         ("lightsphereoff", "item_lightsphere_off", "checklightsphereoff", "CheckLightSphereOff"),
         ("hammer", "item_hammer", "checkhammer", "CheckHammer"),
         ("key", "item_key", "checkkey", "CheckKey"),
         ("signmemo", "item_signmemo", "checksignmemo", "CheckSignMemo"),
         ("darksphere", "item_darksphere", "checkdarksphere", "CheckDarkSphere"),
         ("chaossphere", "item_chaossphere", "checkchaossphere", "CheckChaosSphere")]
PICTURE_FIELDS = ["wandimage", "warpclystalimage", "lightsphereonimage", "lightsphereoffimage",
                  "hammerimage", "keyimage", "signmemoimage", "darksphereimage",
                  "chaossphereimage"]

CHECK_SHEET = [60, 330, 960, 1050]
# Door number -> the room that passage leads into, and that room's name.
WARP_ROOMS = [(1, "spring"), (2, "pool"), (3, "darkroom"), (4, "daemon"), (5, "chaos")]


def check_panel(managers, key, picture, name):
    p = image(name, CHECK_SHEET, PAPER, active=False)
    p.add(label(f"{name}Title", [120, 360, 840, 80], f"@item.{key}.name", 56))
    p.add(image(f"{name}Picture", [340, 460, 400, 400], picture=picture, pass_through=True))
    p.add(label(f"{name}Text", [110, 890, 860, 300], f"@item.{key}.text", 44, align="left"))
    if key in ("lightsphereon", "darksphere"):
        p.add(button(f"{name}Combine", [240, 1210, 600, 140], bind(managers, "MakeChaosSphere"),
                     key="@item.combine", color=BUTTON, size=48))
    if key == "warpcrystal":
        p.add(button(f"{name}Warp", [240, 1210, 600, 140], bind(managers, "WarpPanelOn"),
                     key="@item.warp", color=BUTTON, size=48))
    panel_close(p, f"{name}Close", [920, 345, 80, 80])
    return p


def build(ctx):
    managers = ctx.managers
    group = Node("ItemPanels")
    checks = {field: group.add(check_panel(managers, key, pic, name))
              for key, pic, field, name in ITEMS}

    warppanel = group.add(image("WarpPanel", [140, 420, 800, 980], [0.1, 0.12, 0.2, 0.95],
                                active=False))
    warppanel.add(label("WarpPanelTitle", [180, 450, 720, 90], "@warp.title", 54, GOLD))
    warprooms = []
    for door, (room, key) in enumerate(WARP_ROOMS):
        warprooms.append(warppanel.add(button(
            f"WarpRoom{door}", [240, 570 + 150 * door, 600, 120],
            bind(managers, "Warp", room), key=f"@warp.{key}", color=BUTTON, text_color=WHITE,
            size=50, active=False)))
    panel_close(warppanel, "WarpPanelClose", [840, 435, 80, 80])

    handsfull = panel("handsfulltext")
    group.add(handsfull)
    pictures = [ctx.assets.picture("item_none")] + [ctx.assets.picture(p) for _, p, _, _ in ITEMS]
    fields = {"warppanel": warppanel, "none": pictures[0], "sprites": pictures,
              "handsfulltext": handsfull, "gamemanager": managers, **checks}
    fields.update(dict(zip(PICTURE_FIELDS, pictures[1:])))
    return Part(
        "item panels", [group],
        fields={"ItemManager": fields,
                "WarpManager": {"warprooms": warprooms, "gamemanager": managers},
                "GameManager": {"itemmanager": managers}},
        hidden=list(checks.values()) + [warppanel, handsfull] + warprooms)
