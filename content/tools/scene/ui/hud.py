"""The controls over the views: turn buttons, back button, menu and hint buttons, the item
bar and the magic list with its texts. All start hidden until the game is entered."""

from scenelib import Node, bind
from scene.build import PAPER, button, image, inset, label, panel_close
from scene.record import Part
from scene.ui.memories import remember_button

HINT_RECT = [24, 170, 150, 150]
MENU_RECT = [906, 170, 150, 150]
LEFT_RECT = [12, 860, 130, 200]
RIGHT_RECT = [938, 860, 130, 200]
BACK_RECT = [24, 1410, 160, 160]
MAGIC_BAR = [250, 1400, 580, 180]
MAGIC_X = [275, 465, 655]
MAGIC_Y, MAGIC_SIZE = 1415, 150
ITEM_BAR = [40, 1590, 1000, 180]
# Six item places and, in the seventh, the remember button.
ITEM_X = [55 + 140 * i for i in range(7)]
ITEM_Y, ITEM_SIZE = 1615, 130

# Which controls each kind of view shows: the main view turns, a close-up goes back and
# casts; the item bar, menu and hint are always there.
MAIN_CONTROLS = {"LeftButton": LEFT_RECT, "RightButton": RIGHT_RECT, "ItemList": ITEM_BAR,
                 "MenuButton": MENU_RECT, "HintButton": HINT_RECT}
CLOSEUP_CONTROLS = {"BackButton": BACK_RECT, "MagicList": MAGIC_BAR, "ItemList": ITEM_BAR,
                    "MenuButton": MENU_RECT, "HintButton": HINT_RECT}


def build(ctx, memories):
    """`memories` is the object MemoryManager sits on, which the remember button calls."""
    managers = ctx.managers
    hud = Node("HUD")
    leftbutton = hud.add(button("LeftButton", LEFT_RECT, bind(managers, "LeftTurn"), "turn_left",
                                active=False))
    rightbutton = hud.add(button("RightButton", RIGHT_RECT, bind(managers, "RightTurn"),
                                 "turn_right", active=False))
    menubutton = hud.add(button("MenuButton", MENU_RECT, bind(managers, "MenuPanelOn"), "menu",
                                active=False))
    hintbutton = hud.add(button("HintButton", HINT_RECT, bind(managers, "HintPanelOn"), "hint",
                                active=False))

    # Opaque, with a frame for every place, filled or not: the bar reads as six places.
    itemlist = hud.add(image("ItemList", ITEM_BAR, [0.13, 0.1, 0.08, 1], active=False))
    for i in range(6):
        itemlist.add(image(f"ItemFrame{i + 1}", [ITEM_X[i], ITEM_Y, ITEM_SIZE, ITEM_SIZE],
                           [0.7, 0.7, 0.7, 1], picture="item_slot", pass_through=True))
    slots, slotimages, slotholds = [], [], []
    for i in range(6):
        r = [ITEM_X[i], ITEM_Y, ITEM_SIZE, ITEM_SIZE]
        slot = itemlist.add(button(f"ItemSlot{i + 1}", r, bind(managers, "ItemHoldCheck", i),
                                   "item_slot", active=(i == 0)))
        # The wand is the starting inventory.
        slotimages.append(slot.add(image(f"ItemImage{i + 1}", inset(r, 12),
                                         picture="item_wand" if i == 0 else "item_none",
                                         pass_through=True)))
        slotholds.append(slot.add(image(f"ItemHold{i + 1}", inset(r, -10), picture="item_hold",
                                        pass_through=True, active=False)))
        slots.append(slot)
    # At the end of the bar, shown and hidden with it: there in the main view and every
    # close-up, and clear of every touch area as the bar is.
    rememberbutton = itemlist.add(remember_button(
        memories, [ITEM_X[6], ITEM_Y, ITEM_SIZE, ITEM_SIZE]))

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
        t = magiclist.add(image(f"{mname}Text", [60, 980, 960, 400], PAPER, active=False))
        t.add(label(f"{mname}TextLine", [100, 1000, 800, 370], f"@magic.{mname.lower()}", 46,
                    align="left"))
        panel_close(t, f"{mname}TextClose", [920, 995, 80, 80])
        magictexts.append(t)

    backbutton = hud.add(button("BackButton", BACK_RECT, bind(managers, "Back"), "back",
                                active=False))

    controls = [leftbutton, rightbutton, backbutton, itemlist, menubutton, magiclist, hintbutton]
    return Part(
        "HUD", [hud],
        fields={
            "GameManager": {
                "magicmanager": managers, "leftbutton": leftbutton, "rightbutton": rightbutton,
                "backbutton": backbutton, "itemlist": itemlist, "menubutton": menubutton,
                "magiclist": magiclist, "hintbutton": hintbutton},
            "MagicManager": {
                "gravitymagichold": magicholds[0], "freezemagichold": magicholds[1],
                "firemagichold": magicholds[2], "magicholds": magicholds,
                "magictext": magictexts, "gamemanager": managers},
            "ItemManager": {"backbutton": backbutton, "items": slots, "itemholds": slotholds,
                            "itemimages": slotimages}},
        hidden=controls + magicholds + magictexts + slotholds,
        controls={"main": MAIN_CONTROLS, "closeup": CLOSEUP_CONTROLS})
