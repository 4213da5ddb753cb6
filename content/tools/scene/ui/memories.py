"""The memory list and its remember button.

MemoryManager stands alone on the `Memories` object: nothing else calls it. It fills the
list itself from ENTRIES, the first frame each entry's trigger is shown, and restores the
saved list the first frame the main view is (the game entered, new or continued).
"""

from scenelib import Node, bind
from scene.build import FULL, PAPER, button, image, inset, label
from scene.record import Part

# MemoryManager's picture fields in its own order, each with the picture drawn for it.
PICTURES = [
    ("clovermark", "suit_clover"), ("spademark", "suit_spade"), ("heartmark", "suit_heart"),
    ("diamark", "suit_diamond"), ("lightmark", "memory_lightmark"),
    ("cloverdoorback", "memory_cloverdoorback"), ("spadedoorback", "memory_spadedoorback"),
    ("heartdoorback", "memory_heartdoorback"), ("diadoorback", "memory_diadoorback"),
    ("treeS", "tex_board1"), ("treeC", "tex_board2"), ("treeY", "tex_board3"),
    ("treeP", "tex_board4"), ("paper", "tex_memo"), ("lion", "memory_lion"),
    ("dragonpaper", "memory_dragonpaper"),
]

# The hint flags MemoryManager numbers, in its order.
FLAGS = ["hinton", "clovermarkhinton", "spademarkhinton", "heartmarkhinton", "diamarkhinton",
         "h_hinton", "m_hinton", "q_hinton", "d_hinton", "treeShinton", "treeChinton",
         "treeYhinton", "treePhinton", "clover_in_hearthinton", "lightmarkhinton",
         "burnedpaperhinton", "dragonhinton"]

# (trigger object, picture field, flag or None), in the order they are checked each frame.
# Fifteen of the sixteen pictures: the diamond mark is left out, since the dial view's
# marks are all on the carved row too and the list has fifteen places.
ENTRIES = [
    ("DoorKeyCamera", "clovermark", "clovermarkhinton"),
    ("DoorKeyCamera", "spademark", "spademarkhinton"),
    ("DoorKeyCamera", "heartmark", "heartmarkhinton"),
    ("HandleCamera", "heartdoorback", None),
    ("HandleCamera", "cloverdoorback", None),
    ("HandleCamera", "diadoorback", None),
    ("HandleCamera", "spadedoorback", None),
    ("LightSphere", "lightmark", "lightmarkhinton"),
    ("MetalBoardCamera1", "treeS", "treeShinton"),
    ("MetalBoardCamera1", "treeC", "treeChinton"),
    ("MetalBoardCamera2", "treeY", "treeYhinton"),
    ("MetalBoardCamera2", "treeP", "treePhinton"),
    ("CheckSignMemo", "paper", "burnedpaperhinton"),
    ("Paint", "lion", None),
    ("StatueCamera", "dragonpaper", "dragonhinton"),
]

SHEET = [60, 200, 960, 1520]
THUMB = 160
THUMB_X = [100 + 180 * i for i in range(5)]
THUMB_Y = [330, 510, 690]
BIG = [215, 890, 650, 650]


def find(roots, name):
    for n in roots:
        if n.name == name:
            return n
        found = find(n.children, name)
        if found:
            return found
    return None


def remember_button(node, rect):
    """The HUD's remember button; `node` is the object MemoryManager sits on."""
    return button("RememberButton", rect, bind(node, "PushRememberButton"), "remember")


def build(ctx, node, roots, main_view, rememberbutton):
    """`roots` are every room's and view's objects the triggers are looked up in."""
    for _, pic in PICTURES:
        ctx.assets.picture(pic)
    ctx.assets.picture("remember")
    none = ctx.assets.picture("item_none")

    panel = Node("MemoryList", active=False)
    panel.add(image("MemoryListDim", FULL, [0, 0, 0, 0.55]))
    panel.add(image("MemoryListSheet", SHEET, PAPER))
    panel.add(label("MemoryListTitle", [60, 215, 960, 100], "@memory.title", 64,
                    [0.45, 0.25, 0.08, 1]))
    panel.add(button("MemoryListClose", [920, 220, 80, 80], bind(node, "CloseRemember"), "close"))
    slots = {}
    for i in range(15):
        r = [THUMB_X[i % 5], THUMB_Y[i // 5], THUMB, THUMB]
        n = i + 1
        slot = panel.add(button(f"memory{n}", r, bind(node, f"Memory{n}Hold"), "item_slot",
                                active=False))
        slots[f"memory{n}"] = slot
        slots[f"memory{n}image"] = slot.add(image(f"memory{n}image", inset(r, 12),
                                                  picture=none, pass_through=True))
        slots[f"memory{n}hold"] = slot.add(image(f"memory{n}hold", inset(r, -8),
                                                 picture="item_hold", pass_through=True,
                                                 active=False))
    panel.add(label("MemoryListNote", [60, 1560, 960, 120], "@memory.note", 40))
    big = panel.add(image("camerabigimage", BIG, picture=none, active=False))
    dragon = panel.add(image("dragonhintimage", BIG, picture=ctx.assets.picture("memory_dragonhint"),
                             active=False))

    triggers, pictures, flags = [], [], []
    for trigger, field, flag in ENTRIES:
        t = find(roots, trigger)
        if t is None:
            raise ValueError(f"memory trigger {trigger} is not in the scene")
        triggers.append(t)
        pictures.append(dict(PICTURES)[field])
        flags.append(FLAGS.index(flag) if flag else -1)

    node.comp("MemoryManager", rememberbutton=rememberbutton, memorylist=panel,
              dragonhintimage=dragon, camerabigimage=big, none=none,
              **{f: p for f, p in PICTURES}, **slots, bigimage=big,
              remembertriggers=triggers, rememberpictures=pictures, rememberflags=flags,
              restorewhen=main_view)
    return Part("memories", [node, panel], hidden=[panel])
